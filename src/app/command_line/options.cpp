#include "app/command_line/options.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "app/command_line/option_reader.h"
#include "frontends/common/ascii_case.h"

namespace app {
namespace {

struct AdaptorName {
    std::string_view name;
    int adaptor;
    int mode;  // the mode detection reports: the adaptor's highest-resolution mode
};

constexpr std::array<AdaptorName, 12> kAdaptors = {{
    {"CGA", platform::adaptor::kCga, 3},
    {"MCGA", platform::adaptor::kMcga, 5},
    {"EGA", platform::adaptor::kEga, 1},
    {"EGA64", platform::adaptor::kEga64, 1},
    {"EGAMono", platform::adaptor::kEgaMono, 3},
    {"IBM8514", platform::adaptor::kIbm8514, 0},
    {"HercMono", platform::adaptor::kHercMono, 0},
    {"ATT400", platform::adaptor::kAtt400, 5},
    {"VGA", platform::adaptor::kVga, 2},
    {"PC3270", platform::adaptor::kPc3270, 0},
    {"TEXT", platform::adaptor::kText, 0},
    {"NONE", platform::adaptor::kNone, 0},
}};

constexpr std::array<LongOption, 11> kOptions = {{
    {"help", false},
    {"version", false},
    {"headless", false},
    {"frontend", true},
    {"adaptor", true},
    {"printer", true},
    {"keys", true},
    {"keys-text", true},
    {"screen", true},
    {"shot", true},
    {"timeout", true},
}};

class OptionParser {
public:
    explicit OptionParser(const std::vector<std::string>& args) : reader_(args, kOptions) {}

    OptionsResult run() {
        while (result_.ok() && result_.options.action == Action::kRun && take(reader_.next())) {}
        if (result_.ok() && result_.options.action == Action::kRun && result_.options.keys_file &&
            result_.options.keys_text) {
            result_.error = "--keys and --keys-text cannot both be given";
        }
        return std::move(result_);
    }

private:
    // False at the end of the words.
    bool take(const OptionWord& word) {
        using Kind = OptionWord::Kind;
        switch (word.kind) {
            case Kind::kEnd: return false;
            case Kind::kOption: take_option(word.name, word.value); break;
            case Kind::kArgument:
                result_.error = word.value.rfind('-', 0) == 0 ? "unknown option " + word.value
                                                              : "unexpected argument " + word.value;
                break;
            case Kind::kEndOfOptions:
            case Kind::kUnknown: result_.error = "unknown option " + word.name; break;
            case Kind::kMissingValue: result_.error = word.name + " needs a value"; break;
            case Kind::kUnwantedValue: result_.error = word.name + " takes no value"; break;
        }
        return true;
    }

    // value is "" for the options that take none.
    void take_option(const std::string& name, const std::string& value) {
        Options& o = result_.options;
        if (name == "--help") {
            o.action = Action::kHelp;
        } else if (name == "--version") {
            o.action = Action::kVersion;
        } else if (name == "--headless") {
            set_front_end(FrontEndChoice::kHeadless, name);
        } else if (name == "--frontend") {
            if (value == "sdl") {
                set_front_end(FrontEndChoice::kSdl, name);
            } else if (value == "terminal") {
                set_front_end(FrontEndChoice::kTerminal, name);
            } else if (value == "headless") {
                set_front_end(FrontEndChoice::kHeadless, name);
            } else {
                result_.error =
                    "--frontend must be sdl, terminal or headless, not \"" + value + "\"";
            }
        } else if (name == "--adaptor") {
            if (!once(o.adaptor.has_value(), name)) return;
            o.adaptor = adaptor_by_name(value);
            if (!o.adaptor) {
                result_.error = "unknown adaptor \"" + value +
                                "\" (CGA MCGA EGA EGA64 EGAMono IBM8514 HercMono ATT400 VGA "
                                "PC3270 NONE)";
            }
        } else if (name == "--printer") {
            if (once(o.printer.has_value(), name)) o.printer = non_empty(value, name);
        } else if (name == "--keys") {
            if (once(o.keys_file.has_value(), name)) o.keys_file = non_empty(value, name);
        } else if (name == "--keys-text") {
            if (once(o.keys_text.has_value(), name)) o.keys_text = value;
        } else if (name == "--screen") {
            if (once(!o.screen_path.empty(), name)) o.screen_path = non_empty(value, name);
        } else if (name == "--shot") {
            if (once(!o.shot_path.empty(), name)) o.shot_path = non_empty(value, name);
        } else if (name == "--timeout") {
            if (!once(o.timeout_ms.has_value(), name)) return;
            o.timeout_ms = parse_seconds(value);
            if (!o.timeout_ms) {
                result_.error =
                    "--timeout must be a number of seconds from 0 to 86400, not \"" + value + "\"";
            }
        }
    }

    void set_front_end(FrontEndChoice choice, const std::string& name) {
        FrontEndChoice& current = result_.options.front_end;
        if (current != FrontEndChoice::kAuto && current != choice) {
            result_.error = name + " contradicts the front end chosen before it";
            return;
        }
        current = choice;
    }

    bool once(bool already, const std::string& name) {
        if (already) result_.error = name + " is given more than once";
        return !already;
    }

    std::string non_empty(const std::string& value, const std::string& name) {
        if (value.empty()) result_.error = name + " needs a value";
        return value;
    }

    OptionReader reader_;
    OptionsResult result_;
};

}  // namespace

std::optional<int64_t> parse_seconds(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double seconds = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds * 1000.0 > static_cast<double>(kMaxTimeoutMs)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "convert")
        return parse_convert_options(std::vector<std::string>(args.begin() + 1, args.end()));
    return OptionParser(args).run();
}

std::optional<platform::AdaptorAnswer> adaptor_by_name(std::string_view name) {
    for (const auto& entry : kAdaptors) {
        if (frontends::same_without_case(entry.name, name)) {
            return platform::AdaptorAnswer{entry.adaptor, entry.mode};
        }
    }
    return std::nullopt;
}

std::optional<FrontEndChoice> resolve_front_end(FrontEndChoice requested,
                                                const Surroundings& surroundings,
                                                std::string& error) {
    switch (requested) {
        case FrontEndChoice::kSdl:
            if (!surroundings.sdl_built) {
                error = "this quillon was built without the window front end (sdl)";
                return std::nullopt;
            }
            return requested;
        case FrontEndChoice::kTerminal:
        case FrontEndChoice::kHeadless: return requested;
        case FrontEndChoice::kAuto: break;
    }
    if (surroundings.sdl_built && surroundings.display_reachable) return FrontEndChoice::kSdl;
    if (surroundings.terminal) return FrontEndChoice::kTerminal;
    error = surroundings.sdl_built
                ? "no display and no terminal to run on (use --headless with --keys)"
                : "no terminal to run on (use --headless with --keys)";
    return std::nullopt;
}

std::string printer_destination(const std::optional<std::string>& option,
                                const std::string& environment_value,
                                const std::string& start_directory) {
    if (option) return *option;
    if (!environment_value.empty()) return environment_value;
    if (start_directory.empty()) return "lpt1.prn";
    if (start_directory.back() == '/') return start_directory + "lpt1.prn";
    return start_directory + "/lpt1.prn";
}

}  // namespace app
