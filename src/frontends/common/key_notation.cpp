#include "frontends/common/key_notation.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

#include "frontends/common/ascii_case.h"
#include "frontends/common/cp437.h"
#include "frontends/common/script_code.h"
#include "platform/keyboard.h"

namespace frontends {
namespace {

struct NamedKey {
    std::string_view name;
    bool extended;
    uint8_t code;  // the byte, or the scan code of an extended key
};

constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", false, platform::kEnter},
    {"Esc", false, platform::kEsc},
    {"Bksp", false, platform::kBackspace},
    {"Tab", false, platform::kTab},
    {"lt", false, '<'},
    {"F1", true, platform::scan::kF1},
    {"F2", true, platform::scan::kF2},
    {"F3", true, platform::scan::kF3},
    {"F4", true, platform::scan::kF4},
    {"F5", true, platform::scan::kF5},
    {"F6", true, platform::scan::kF6},
    {"F7", true, platform::scan::kF7},
    {"F8", true, platform::scan::kF8},
    {"F9", true, platform::scan::kF9},
    {"F10", true, platform::scan::kF10},
    {"Up", true, platform::scan::kUp},
    {"Down", true, platform::scan::kDown},
    {"Left", true, platform::scan::kLeft},
    {"Right", true, platform::scan::kRight},
    {"Home", true, platform::scan::kHome},
    {"End", true, platform::scan::kEnd},
    {"PgUp", true, platform::scan::kPgUp},
    {"PgDn", true, platform::scan::kPgDn},
    {"Ins", true, platform::scan::kIns},
    {"Del", true, platform::scan::kDel},
    {"AltBksp", true, platform::scan::kAltBackspace},
}};

const NamedKey* find_named_key(std::string_view name) {
    for (const auto& key : kNamedKeys) {
        if (same_without_case(key.name, name)) return &key;
    }
    return nullptr;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<CtrlA>" to "<CtrlZ>": the control byte the PC's Ctrl with that letter types.
std::optional<int> control_name(std::string_view name) {
    if (name.size() != 5 || !same_without_case(name.substr(0, 4), "Ctrl")) return std::nullopt;
    const int letter = std::toupper(static_cast<unsigned char>(name[4]));
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter - 'A' + 1;
}

// "<xHH>": the byte, or none when the name is not of that form.
std::optional<int> byte_name(std::string_view name) {
    if (const auto control = control_name(name)) return control;
    if (name.size() != 3 || (name[0] != 'x' && name[0] != 'X')) return std::nullopt;
    const int high = hex_digit(name[1]);
    const int low = hex_digit(name[2]);
    if (high < 0 || low < 0) return std::nullopt;
    return high * 16 + low;
}

std::optional<int32_t> parse_int(std::string_view text, int32_t limit) {
    if (text.empty()) return std::nullopt;
    size_t start = text[0] == '+' ? 1 : 0;
    int64_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    if (value < -static_cast<int64_t>(limit) || value > limit) return std::nullopt;
    return static_cast<int32_t>(value);
}

// "Mouse DX DY B" split at runs of blanks; none unless it has exactly that form.
std::optional<MouseMotion> mouse_name(std::string_view name, std::string& why) {
    std::array<std::string_view, 5> words{};
    size_t count = 0;
    size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && name[i] == ' ') ++i;
        if (i == name.size()) break;
        const size_t start = i;
        while (i < name.size() && name[i] != ' ') ++i;
        if (count == words.size()) {
            why = "<Mouse DX DY BUTTONS> needs three numbers";
            return std::nullopt;
        }
        words[count++] = name.substr(start, i - start);
    }
    if (count == 0 || !same_without_case(words[0], "Mouse")) return std::nullopt;
    if (count != 4) {
        why = "<Mouse DX DY BUTTONS> needs three numbers";
        return std::nullopt;
    }
    const auto dx = parse_int(words[1], kMaxMouseMickeys);
    const auto dy = parse_int(words[2], kMaxMouseMickeys);
    const auto buttons = parse_int(words[3], 3);
    if (!dx || !dy) {
        why = "mouse motion must be a whole number of mickeys from -1000000 to 1000000";
        return std::nullopt;
    }
    if (!buttons || *buttons < 0) {
        why = "mouse buttons must be 0 to 3 (bit 0 left, bit 1 right)";
        return std::nullopt;
    }
    return MouseMotion{*dx, *dy, static_cast<uint8_t>(*buttons)};
}

// "U+263A": at least four hexadecimal digits, as code points are written.
std::string code_point_name(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

class Parser {
public:
    Parser(std::string_view text, ScriptCode& code) : text_(text), code_(code) {}

    std::string run() {
        while (pos_ < text_.size() && error_.empty()) step();
        if (error_.empty() && in_ahead_) {
            fail("<Ahead> without </Ahead>", ahead_line_, ahead_column_);
        }
        if (!error_.empty()) code_.clear();
        return error_;
    }

private:
    void step() {
        const size_t line = line_;
        const size_t column = column_;
        const char c = text_[pos_];
        if (c == '\r' || c == '\n') {  // line ends are not keys
            if (c == '\n') {
                ++line_;
                column_ = 1;
            }
            ++pos_;
            return;
        }
        if (c == '<') {
            bracket(line, column);
            return;
        }
        const auto cp = decode_utf8(text_, pos_);
        ++column_;
        if (!cp) {
            fail("text that is not UTF-8", line, column);
            return;
        }
        const auto key = typed_key_from_unicode(*cp);
        if (!key) {
            fail("character with no key (" + code_point_name(*cp) + ")", line, column);
            return;
        }
        if (*key == 0) {
            fail("a NUL character", line, column);
            return;
        }
        add_keys({*key});
    }

    void bracket(size_t line, size_t column) {
        const size_t close = text_.find('>', pos_ + 1);
        const size_t newline = text_.find('\n', pos_ + 1);
        if (close == std::string_view::npos || close > newline ||
            close - pos_ - 1 > kMaxKeyNameLength) {
            fail("\"<\" without a closing \">\" (write <lt> for the key \"<\")", line, column);
            return;
        }
        const std::string_view name = text_.substr(pos_ + 1, close - pos_ - 1);
        column_ += close + 1 - pos_;  // names are ASCII; others fail below
        pos_ = close + 1;
        name_item(name, line, column);
    }

    void name_item(std::string_view name, size_t line, size_t column) {
        if (const NamedKey* key = find_named_key(name)) {
            if (key->extended) {
                add_keys({0, key->code});
            } else {
                add_keys({key->code});
            }
            return;
        }
        if (const auto byte = byte_name(name)) {
            if (*byte == 0) {
                fail("<x00> (extended keys are written by name)", line, column);
                return;
            }
            add_keys({static_cast<uint8_t>(*byte)});
            return;
        }
        if (same_without_case(name, "Shot")) {
            if (in_ahead_) {
                fail("<Shot> inside <Ahead>", line, column);
                return;
            }
            code_.add_shot();
            return;
        }
        if (same_without_case(name, "Ahead")) {
            open_ahead(line, column);
            return;
        }
        if (same_without_case(name, "/Ahead")) {
            close_ahead(line, column);
            return;
        }
        std::string why;
        if (const auto motion = mouse_name(name, why)) {
            add_mouse(*motion);
            return;
        }
        if (!why.empty()) {
            fail(why, line, column);
            return;
        }
        fail("unknown key name <" + std::string(name) + ">", line, column);
    }

    void open_ahead(size_t line, size_t column) {
        if (in_ahead_) {
            fail("<Ahead> inside <Ahead>", line, column);
            return;
        }
        in_ahead_ = true;
        ahead_line_ = line;
        ahead_column_ = column;
        group_units_ = 0;
        code_.begin_group();
    }

    void close_ahead(size_t line, size_t column) {
        if (!in_ahead_) {
            fail("</Ahead> without <Ahead>", line, column);
            return;
        }
        if (group_units_ == 0) {
            fail("empty <Ahead> group", ahead_line_, ahead_column_);
            return;
        }
        in_ahead_ = false;
        code_.end_group();
    }

    // One key: a plain key's byte, or an extended key's 0 and scan code.
    void add_keys(std::initializer_list<uint8_t> bytes) {
        ++group_units_;
        code_.add_keys(std::span<const uint8_t>(bytes.begin(), bytes.size()));
    }

    void add_mouse(const MouseMotion& motion) {
        ++group_units_;
        code_.add_mouse(motion);
    }

    void fail(const std::string& what, size_t line, size_t column) {
        error_ = what + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 1, column_ = 1;  // of text_[pos_], counted in characters
    bool in_ahead_ = false;
    size_t ahead_line_ = 0, ahead_column_ = 0;
    size_t group_units_ = 0;  // keys and motions in the open <Ahead> group
    ScriptCode& code_;
    std::string error_;
};

}  // namespace

std::string parse_key_notation_into(std::string_view text, ScriptCode& code) {
    return Parser(text, code).run();
}

KeyNotationResult parse_key_notation(std::string_view text) {
    KeyNotationResult result;
    ScriptCode code;
    result.error = parse_key_notation_into(text, code);
    ScriptItem item;
    for (size_t at = 0; code.read_item(at, item);) result.items.push_back(item);
    return result;
}

}  // namespace frontends
