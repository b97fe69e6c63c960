#include "charstore/bank_text.h"

#include "state/program.h"
#include "toolkit/number_text.h"

namespace charstore {

std::string bank_text(const Program& program, Bank bank) {
    if (bank <= 0xFF || program.settings.hd != 1) return toolkit::code_text(program, bank);
    // Beyond FF in hexadecimal: three or four digits, 100 to 10FF.
    std::string text = toolkit::hex_word_text(bank);
    return text.substr(text[0] == '0' ? 1 : 0);
}

std::string code_with_bank_text(const Program& program, Code code) {
    const auto bank = static_cast<Bank>(code >> 8);
    std::string text = toolkit::code_text(program, static_cast<uint8_t>(code));
    if (bank != 0) text += " in bank " + bank_text(program, bank);
    return text;
}

std::string short_code_text(const Program& program, Code code) {
    const auto bank = static_cast<Bank>(code >> 8);
    std::string text = toolkit::code_text(program, static_cast<uint8_t>(code));
    return bank == 0 ? text : bank_text(program, bank) + ":" + text;
}

}  // namespace charstore
