#pragma once
// The command line: the options record and its pure parser, and the usage text
// that --help prints (and the man page is made from).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace frontends {

enum class FrontEndChoice { kAuto, kSdl, kTerminal, kHeadless };
enum class Action { kRun, kHelp, kVersion, kConvert };

// `quillon convert`: load each input with one configuration and save it with
// another, with no screen. Options 1 to 7 are those of the load and save screens.
struct ConvertOptions {
    std::string from;                // --from: the reading configuration
    std::string to;                  // --to: the writing configuration
    std::vector<std::string> files;  // the inputs, then the output unless --to-dir
    std::string to_dir;              // --to-dir: outputs go there, "" for none
    std::string ext;                 // --ext: the outputs' extension with --to-dir
    char load_option = '1';          // --load 1..7
    char save_option = '1';          // --save 1..7
    std::optional<uint32_t> code;    // --code: the current character code, bank * 256 + code
    bool accept_warnings = false;    // --accept-warnings: a configuration's warning does not stop
    bool backup = false;             // --backup: a replaced output is kept as OUTPUT.bak
    bool load_given = false, save_given = false;  // --load, --save were given
    bool verify = false;                          // --verify: the output read back through FreeType
    std::string otc;         // --otc: every input's font into this one collection
    int64_t timeout_ms = 0;  // --timeout: the limit of each conversion, 0 for none
    uint8_t scale = 1;       // --scale 2..4: every dot N x N, every metric times N
    // --set NAME=VALUE, in the order given: answers to a configuration's questions.
    std::vector<std::pair<std::string, std::string>> answers;

    std::vector<std::string> inputs() const;  // the files that are read
};

struct Options {
    Action action = Action::kRun;
    FrontEndChoice front_end = FrontEndChoice::kAuto;
    std::optional<platform::AdaptorAnswer> adaptor;  // --adaptor
    std::optional<std::string> printer;              // --printer
    std::optional<std::string> keys_file;            // --keys
    std::optional<std::string> keys_text;            // --keys-text
    std::string screen_path;                         // --screen, "" for none
    std::string shot_path;                           // --shot, "" for none
    // --timeout in milliseconds; 0 means no limit. Unset: the front end's default.
    std::optional<int64_t> timeout_ms;
    ConvertOptions convert;  // with Action::kConvert
};

struct OptionsResult {
    Options options;
    std::string error;  // one line, empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. "--name value" and "--name=value"
// are both accepted. --help and --version end the parsing where they stand. A first
// argument "convert" starts the conversion's own options (parse_convert_options).
OptionsResult parse_options(const std::vector<std::string>& args);

// A command-line word "--name" or "--name=value".
struct OptionWord {
    std::string name;
    std::optional<std::string> inline_value;
};
OptionWord split_option_word(const std::string& arg);
// The value of an option that takes one: the inline value, else the next argument
// (index then moves past it); nothing when there is neither.
std::optional<std::string> option_value(const OptionWord& word,
                                        const std::vector<std::string>& args, size_t& index);

// Seconds as a decimal number ("60", "2.5") from 0 to 86400, in milliseconds.
std::optional<int64_t> parse_seconds(std::string_view text);

// The options after "convert": the files, --from, --to, --to-dir, --ext, --load,
// --save, --code, --set and --help; an option needed by the chosen options that is
// missing is an error.
OptionsResult parse_convert_options(const std::vector<std::string>& args);

// The adaptor an --adaptor name stands for (CGA MCGA EGA EGA64 EGAMono IBM8514
// HercMono ATT400 VGA PC3270 NONE, without regard to case), with the mode that
// detection reports for it.
std::optional<platform::AdaptorAnswer> adaptor_by_name(std::string_view name);

// What the choice of front end depends on besides the command line.
struct Surroundings {
    bool sdl_built = false;          // the window front end (its module and SDL2) can be loaded
    bool display_reachable = false;  // a display to open a window on is named
    bool terminal = false;           // standard input and output are a terminal
};

// The front end to run: the one asked for, else sdl when built with it and a
// display is reachable, else terminal on a terminal. None, with `error` set, when
// there is none to run.
std::optional<FrontEndChoice> resolve_front_end(FrontEndChoice requested,
                                                const Surroundings& surroundings,
                                                std::string& error);

// Where LPT1 output goes: --printer, else QUILLON_PRINTER when not empty, else
// lpt1.prn in the start directory.
std::string printer_destination(const std::optional<std::string>& option,
                                const std::string& environment_value,
                                const std::string& start_directory);

// The longest --timeout accepted: a day; longer is almost surely a typing error.
inline constexpr int64_t kMaxTimeoutMs = 24LL * 60 * 60 * 1000;

// The text --help prints.
std::string_view usage_text();
// The text --version prints (one line, with its line end).
std::string version_text();

}  // namespace frontends
