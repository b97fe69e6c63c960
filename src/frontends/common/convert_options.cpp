// The options of `quillon convert`.
#include <array>
#include <cctype>
#include <charconv>

#include "frontends/common/options.h"

namespace frontends {
namespace {

bool is_option(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// A character code: decimal 0 to 1114111, or hexadecimal (to 0x10FFFF) with "0x"
// before it.
std::optional<uint32_t> parse_code(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0x10FFFF)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// A variable name of the configuration language: two characters, upper case as the
// compact text holds them.
std::optional<std::string> variable_name(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    std::string name;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return name;
}

class ConvertParser {
public:
    explicit ConvertParser(const std::vector<std::string>& args) : args_(args) {
        result_.options.action = Action::kConvert;
    }

    OptionsResult run() {
        bool files_only = false;
        while (index_ < args_.size() && result_.ok() &&
               result_.options.action == Action::kConvert) {
            const std::string& arg = args_[index_++];
            if (files_only || !is_option(arg)) {
                options().files.push_back(arg);
            } else if (arg == "--") {
                files_only = true;
            } else {
                take_option(arg);
            }
        }
        if (result_.ok() && result_.options.action == Action::kConvert) check_complete();
        return std::move(result_);
    }

private:
    ConvertOptions& options() { return result_.options.convert; }

    void take_option(const std::string& arg) {
        const OptionWord word = split_option_word(arg);
        const std::string& name = word.name;
        const std::optional<std::string>& inline_value = word.inline_value;
        if (name == "--help") {
            if (inline_value) fail("--help takes no value");
            result_.options.action = Action::kHelp;
            return;
        }
        if (name == "--verify") {
            if (inline_value) fail("--verify takes no value");
            options().verify = true;
            return;
        }
        if (name == "--accept-warnings") {
            if (inline_value) fail("--accept-warnings takes no value");
            options().accept_warnings = true;
            return;
        }
        if (name == "--backup") {
            if (inline_value) fail("--backup takes no value");
            options().backup = true;
            return;
        }
        static constexpr std::array<std::string_view, 11> kWithValue = {
            "--from", "--to",   "--to-dir", "--ext",     "--load",
            "--save", "--code", "--set",    "--timeout", "--otc",
            "--scale"};
        bool known = false;
        for (auto option : kWithValue) known = known || option == name;
        if (!known) return fail("unknown convert option " + name);
        const std::optional<std::string> value = option_value(word, args_, index_);
        if (!value || value->empty()) return fail(name + " needs a value");
        with_value(name, *value);
    }

    void with_value(const std::string& name, const std::string& value) {
        ConvertOptions& o = options();
        if (name == "--from") {
            set_once(o.from, value, name);
        } else if (name == "--to") {
            set_once(o.to, value, name);
        } else if (name == "--to-dir") {
            set_once(o.to_dir, value, name);
        } else if (name == "--otc") {
            set_once(o.otc, value, name);
        } else if (name == "--ext") {
            set_once(o.ext, value, name);
        } else if (name == "--load" || name == "--save") {
            if (value.size() != 1 || value[0] < '1' || value[0] > '7')
                return fail(name + " must be an option from 1 to 7, not \"" + value + "\"");
            (name == "--load" ? o.load_option : o.save_option) = value[0];
            (name == "--load" ? o.load_given : o.save_given) = true;
        } else if (name == "--code") {
            if (o.code) return fail("--code is given more than once");
            o.code = parse_code(value);
            if (!o.code)
                fail("--code must be 0 to 1114111, or 0x0 to 0x10FFFF, not \"" + value + "\"");
        } else if (name == "--timeout") {
            const std::optional<int64_t> limit = parse_seconds(value);
            if (!limit)
                return fail("--timeout must be a number of seconds from 0 to 86400, not \"" +
                            value + "\"");
            o.timeout_ms = *limit;
        } else if (name == "--scale") {
            if (value.size() != 1 || value[0] < '2' || value[0] > '4')
                return fail("--scale must be 2, 3 or 4, not \"" + value + "\"");
            o.scale = static_cast<uint8_t>(value[0] - '0');
        } else if (name == "--set") {
            const size_t equals = value.find('=');
            std::optional<std::string> variable =
                equals == std::string::npos ? std::nullopt : variable_name(value.substr(0, equals));
            if (!variable && variable_name(value))
                return fail("--set " + value + " needs a value: --set " + value + "=VALUE");
            if (variable && equals + 1 == value.size())
                return fail("--set " + *variable + "= needs a value after \"=\"");
            if (!variable)
                return fail(
                    "--set needs NAME=VALUE with a variable name of two letters or digits, not \"" +
                    value + "\"");
            o.answers.emplace_back(*variable, value.substr(equals + 1));
        }
    }

    void check_complete() {
        const ConvertOptions& o = options();
        if (!o.otc.empty()) return check_collection(o);
        // Without --load or --save the user asked for a whole font: the message names
        // only what was given.
        if (o.load_option <= '4' && o.from.empty())
            return fail(o.load_given ? std::string("--load ") + o.load_option +
                                           " needs --from CONFIGURATION, the input's format"
                                     : "convert needs --from CONFIGURATION, the input's format");
        if (o.save_option <= '4' && o.to.empty())
            return fail(o.save_given ? std::string("--save ") + o.save_option +
                                           " needs --to CONFIGURATION, the output's format"
                                     : "convert needs --to CONFIGURATION, the output's format");
        if (!o.ext.empty() && o.to_dir.empty()) return fail("--ext needs --to-dir");
        if (o.verify && o.save_option != '1')
            return fail("--verify checks a whole font: it needs --save 1");
        if (!o.to_dir.empty()) {
            if (o.files.empty()) fail("convert needs at least one input file");
            return;
        }
        if (o.files.size() != 2)
            fail(
                "convert needs one input file and one output file (or --to-dir DIR and the "
                "inputs)");
    }

    // --otc: the inputs' fonts into one collection, so no other output is named.
    void check_collection(const ConvertOptions& o) {
        if (o.from.empty()) return fail("--otc needs --from CONFIGURATION");
        if (!o.to.empty() || !o.to_dir.empty() || !o.ext.empty())
            return fail("--otc is the output: it takes no --to, --to-dir or --ext");
        if (o.load_option != '1' || o.save_option != '1' || o.code)
            return fail("--otc collects whole fonts: it takes no --load, --save or --code");
        if (o.files.empty()) fail("--otc needs at least one input file");
    }

    void set_once(std::string& field, const std::string& value, const std::string& name) {
        if (!field.empty()) return fail(name + " is given more than once");
        field = value;
    }

    void fail(const std::string& message) {
        if (result_.ok()) result_.error = message;
    }

    const std::vector<std::string>& args_;
    size_t index_ = 0;
    OptionsResult result_;
};

}  // namespace

std::vector<std::string> ConvertOptions::inputs() const {
    if (!to_dir.empty() || !otc.empty() || files.empty()) return files;
    return {files.front()};
}

OptionsResult parse_convert_options(const std::vector<std::string>& args) {
    return ConvertParser(args).run();
}

}  // namespace frontends
