#include "config/variable_names.h"

#include <string_view>
#include <vector>

namespace config {

namespace {

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_name_character(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }
// A name stands where an operand or a target can start.
bool starts_operand_after(char c) {
    return c == ':' || c == '=' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/';
}

// The statements of the text, each without its ";", up to the final ".". A ";" or
// "." between quotes belongs to a text.
std::vector<std::string_view> statements_of(const ConfigState& config) {
    const std::string_view all(reinterpret_cast<const char*>(text(config)), final_position(config));
    std::vector<std::string_view> statements;
    bool in_quotes = false;
    size_t start = 0;
    for (size_t at = 0; at < all.size(); ++at) {
        if (all[at] == '"') in_quotes = !in_quotes;
        if (all[at] == ';' && !in_quotes) {
            statements.push_back(all.substr(start, at - start));
            start = at + 1;
        }
    }
    statements.push_back(all.substr(start));
    return statements;
}

// The names in `part`, whose first character may start an operand.
void add_names(std::string_view part, std::set<std::string>& names) {
    bool in_quotes = false;
    for (size_t at = 0; at + 1 < part.size(); ++at) {
        const char c = part[at];
        if (c == '"') in_quotes = !in_quotes;
        if (in_quotes || !is_letter(c) || !is_name_character(part[at + 1])) continue;
        if (at > 0 && !starts_operand_after(part[at - 1])) continue;
        names.insert(std::string(part.substr(at, 2)));
        ++at;
    }
}

// J label, left, comparison, right: every field but the comparison.
void add_jump_names(std::string_view statement, std::set<std::string>& names) {
    size_t field = 0, start = 1;
    for (size_t at = 1; at <= statement.size(); ++at) {
        if (at < statement.size() && statement[at] != ',') continue;
        if (field != 2) add_names(statement.substr(start, at - start), names);
        ++field;
        start = at + 1;
    }
}

}  // namespace

std::set<std::string> names_in_text(const ConfigState& config) {
    std::set<std::string> names;
    for (std::string_view statement : statements_of(config)) {
        if (statement.empty()) continue;
        switch (statement[0]) {
            case 'K':
            case 'L':
            case 'E':
            case 'N':
            case 'C': break;  // sections, labels, ends, the name, next character
            case 'J': add_jump_names(statement, names); break;
            case 'Z': add_names(statement.substr(1), names); break;
            default: {
                const size_t colon = statement.find(':');
                if (colon != std::string_view::npos) add_names(statement.substr(colon), names);
            }
        }
    }
    return names;
}

}  // namespace config
