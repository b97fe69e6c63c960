#include "charstore/bank_text.h"

#include "toolkit/number_text.h"

namespace charstore {

std::string bank_text(const Program& program, Bank bank) {
    return toolkit::code_text(program, bank);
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
