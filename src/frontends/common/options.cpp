/*
 * Turns the argument list into an Options record or one error line, and settles choices that also
 * depend on the surroundings. parse_options hands a leading "convert" to the conversion's own
 * parser; otherwise an OptionParser walks the arguments once, sharing its index with option_value
 * so that a separate value is consumed along with its name. The first error, --help or --version
 * stops the walk. resolve_front_end and printer_destination receive facts about the environment as
 * parameters instead of looking them up, so their results depend on their arguments alone.
 */
#include "frontends/common/options.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "frontends/common/ascii_case.h"
#include "state/version.h"

namespace frontends {
namespace {

struct AdaptorName {
    std::string_view name;
    int adaptor;
    int mode;  // the mode detection reports: the adaptor's highest-resolution mode
};

// Searched from the top by adaptor_by_name without regard to case, so two names must differ by
// more than case. The size is written out: a new row needs it raised, and a size larger than the
// rows would leave blank entries with adaptor 0 and mode 0.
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

// Good for one run() only, since that moves the result out. It keeps a reference to the argument
// vector, which must outlive the parser.
class OptionParser {
public:
    explicit OptionParser(const std::vector<std::string>& args) : args_(args) {}

    // Stops at the first error, so a later argument cannot overwrite its message. Order therefore
    // matters: "--help --bogus" asks for help, while "--bogus --help" is an error.
    OptionsResult run() {
        while (index_ < args_.size() && result_.ok() && result_.options.action == Action::kRun) {
            // The index moves on before the call, so that option_value finds it already at the
            // argument after the option's name.
            take_argument(args_[index_++]);
        }
        // Checked after the loop because the two options may come in either order. It is skipped
        // when --help or --version ended the walk.
        if (result_.ok() && result_.options.action == Action::kRun && result_.options.keys_file &&
            result_.options.keys_text) {
            result_.error = "--keys and --keys-text cannot both be given";
        }
        return std::move(result_);
    }

private:
    // Sorts an argument into one of three kinds: a flag without a value, an option with one, or an
    // error. Only the second kind can consume a further argument.
    void take_argument(const std::string& arg) {
        const OptionWord word = split_option_word(arg);
        const std::string& name = word.name;
        const std::optional<std::string>& inline_value = word.inline_value;
        Options& o = result_.options;
        // Flags are settled before any value is looked for, so "--headless" leaves the next
        // argument alone and "--headless=1" is refused.
        if (name == "--help" || name == "--version" || name == "--headless") {
            if (inline_value) {
                result_.error = name + " takes no value";
            } else if (name == "--help") {
                o.action = Action::kHelp;
            } else if (name == "--version") {
                o.action = Action::kVersion;
            } else {
                set_front_end(FrontEndChoice::kHeadless, name);
            }
            return;
        }
        // Must name the same options as the chain in with_value. A name found only here would have
        // its value consumed and then dropped without an error; one found only there would be
        // reported as unknown.
        static constexpr std::array<std::string_view, 8> kWithValue = {
            "--frontend",  "--adaptor", "--printer", "--keys",
            "--keys-text", "--screen",  "--shot",    "--timeout"};
        bool known = false;
        for (auto option : kWithValue) known = known || option == name;
        if (!known) {
            // A leading dash decides the wording: "--foo=1" gives "unknown option --foo", without
            // its value, while "font.cfg" gives "unexpected argument font.cfg".
            result_.error =
                arg.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument " + arg;
            return;
        }
        // The next argument is taken whatever it looks like: in "--keys --shot" the key file is
        // named "--shot". An error arises only when the arguments have run out.
        const std::optional<std::string> value = option_value(word, args_, index_);
        if (!value) {
            result_.error = name + " needs a value";
            return;
        }
        with_value(name, *value);
    }

    // Stores one value, reporting a bad or repeated one through result_.error, which ends the loop
    // in run().
    void with_value(const std::string& name, const std::string& value) {
        Options& o = result_.options;
        if (name == "--frontend") {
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
            // Returns at once on a repeat, so that the message from once() is not replaced by the
            // one for an unknown name.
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
            // An empty text is accepted here, unlike the file options: the optional still tells
            // "given but empty" from "not given", for the repeat check and the conflict with
            // --keys.
            if (once(o.keys_text.has_value(), name)) o.keys_text = value;
        } else if (name == "--screen") {
            // A plain string has no separate state for "not given", so an empty path stands for
            // it. Refusing empty values through non_empty keeps this repeat check sound.
            if (once(!o.screen_path.empty(), name)) o.screen_path = non_empty(value, name);
        } else if (name == "--shot") {
            if (once(!o.shot_path.empty(), name)) o.shot_path = non_empty(value, name);
        } else if (name == "--timeout") {
            if (!once(o.timeout_ms.has_value(), name)) return;
            // A stored 0 still counts as given, so "--timeout 0 --timeout 5" is refused as a
            // repeat.
            o.timeout_ms = parse_seconds(value);
            if (!o.timeout_ms) {
                result_.error =
                    "--timeout must be a number of seconds from 0 to 86400, not \"" + value + "\"";
            }
        }
    }

    // kAuto means nothing has been chosen yet. Repeating the same choice is allowed, so
    // "--headless --frontend headless" passes, but "--frontend sdl --headless" is refused with
    // --headless named as the contradiction.
    void set_front_end(FrontEndChoice choice, const std::string& name) {
        FrontEndChoice& current = result_.options.front_end;
        if (current != FrontEndChoice::kAuto && current != choice) {
            result_.error = name + " contradicts the front end chosen before it";
            return;
        }
        current = choice;
    }

    // Returns true when the option may be stored; otherwise it has set the error and the caller
    // must leave the earlier value in place.
    bool once(bool already, const std::string& name) {
        if (already) result_.error = name + " is given more than once";
        return !already;
    }

    // Hands the value back even when it is empty. The error set here is what stops the parse, so
    // callers can assign the result without a test of their own.
    std::string non_empty(const std::string& value, const std::string& name) {
        if (value.empty()) result_.error = name + " needs a value";
        return value;
    }

    const std::vector<std::string>& args_;
    // The next argument not yet read; advanced by run() and, for a separate value, by
    // option_value.
    size_t index_ = 0;
    OptionsResult result_;
};

}  // namespace

// Splits at the first "=" only, so "--keys-text=a=b" yields the value "a=b". Words without two
// leading dashes stay whole. "--shot=" yields an empty inline value, which is not the same as
// none.
OptionWord split_option_word(const std::string& arg) {
    const size_t equals = arg.find('=');
    if (arg.rfind("--", 0) != 0 || equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// An inline value wins and leaves the index alone, even when it is empty: "--shot= x" does not
// take "x" as its value.
std::optional<std::string> option_value(const OptionWord& word,
                                        const std::vector<std::string>& args, size_t& index) {
    if (word.inline_value) return word.inline_value;
    if (index < args.size()) return args[index++];
    return std::nullopt;
}

std::optional<int64_t> parse_seconds(std::string_view text) {
    // Signs are refused up front because the range test below would let "-0" through: negative
    // zero is not less than zero.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double seconds = 0;
    // The fixed format knows no exponent, so "1e3" stops at the "e" and fails the test that the
    // whole text was read. from_chars also ignores the locale: the decimal sign is a point
    // everywhere.
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    // from_chars accepts "nan", which compares false with both bounds, hence the isfinite test.
    // The upper bound is inclusive: 86400 gives 86400000, equal to kMaxTimeoutMs, and passes.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds * 1000.0 > static_cast<double>(kMaxTimeoutMs)) {
        return std::nullopt;
    }
    // Rounds because the product can fall just short of a whole number: 1.005 * 1000.0 comes out
    // slightly below 1005, and truncation would give 1004.
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

OptionsResult parse_options(const std::vector<std::string>& args) {
    // Only an exact first word counts; "convert" after another option is an unexpected argument.
    // The word itself is left out of the copy passed on.
    if (!args.empty() && args.front() == "convert")
        return parse_convert_options(std::vector<std::string>(args.begin() + 1, args.end()));
    return OptionParser(args).run();
}

std::optional<platform::AdaptorAnswer> adaptor_by_name(std::string_view name) {
    for (const auto& entry : kAdaptors) {
        if (same_without_case(entry.name, name)) {
            return platform::AdaptorAnswer{entry.adaptor, entry.mode};
        }
    }
    return std::nullopt;
}

// Writes to error only when it returns nothing; on success the caller's string is left untouched.
std::optional<FrontEndChoice> resolve_front_end(FrontEndChoice requested,
                                                const Surroundings& surroundings,
                                                std::string& error) {
    switch (requested) {
        case FrontEndChoice::kSdl:
            // An explicit request is tested only against what was built. An unreachable display
            // does not turn it down, nor does it fall back to the terminal.
            if (!surroundings.sdl_built) {
                error = "this quillon was built without the window front end (sdl)";
                return std::nullopt;
            }
            return requested;
        case FrontEndChoice::kTerminal:
        case FrontEndChoice::kHeadless: return requested;
        case FrontEndChoice::kAuto: break;
    }
    // The window comes before the terminal when both are possible. The headless front end is never
    // picked here; it has to be asked for.
    if (surroundings.sdl_built && surroundings.display_reachable) return FrontEndChoice::kSdl;
    if (surroundings.terminal) return FrontEndChoice::kTerminal;
    error = surroundings.sdl_built
                ? "no display and no terminal to run on (use --headless with --keys)"
                : "no terminal to run on (use --headless with --keys)";
    return std::nullopt;
}

// The first source present wins. An option is returned as it stands, OptionParser having refused
// an empty one, whereas an empty environment value counts as not set.
std::string printer_destination(const std::optional<std::string>& option,
                                const std::string& environment_value,
                                const std::string& start_directory) {
    if (option) return *option;
    if (!environment_value.empty()) return environment_value;
    // Gives a name relative to the current directory, and must come before the next test, since
    // back() on an empty string is undefined.
    if (start_directory.empty()) return "lpt1.prn";
    // Avoids a doubled slash: "/" gives "/lpt1.prn", and "/home/a" gives "/home/a/lpt1.prn" by the
    // last line.
    if (start_directory.back() == '/') return start_directory + "lpt1.prn";
    return start_directory + "/lpt1.prn";
}

// The view refers to a string literal, so it stays valid for the whole run. Names, defaults and
// limits are written out by hand and must be changed together with the parser and kAdaptors.
std::string_view usage_text() {
    // A raw string: line breaks and spaces print exactly as they stand, and a closing parenthesis
    // directly followed by a double quote would end it early.
    return R"(Usage: quillon [OPTION]...
  or:  quillon convert --from CONFIG INPUT --to CONFIG OUTPUT [OPTION]...
  or:  quillon convert --from CONFIG --to CONFIG --to-dir DIR INPUT...
  or:  quillon convert --from CONFIG --otc OUT.otc INPUT...
Edit bit-mapped character fonts: printer soft fonts, dot-matrix download
characters and screen fonts, in file formats described by configuration files.

Without options the program shows its main menu in a window when a display is
reachable, else in the terminal.

Options:
  --frontend sdl|terminal|headless
                       choose the front end: a window, the terminal, or none
                       (key scripts only)
  --headless           the same as --frontend headless
  --adaptor NAME       the graphics adaptor the program finds: CGA, MCGA, EGA,
                       EGA64, EGAMono, IBM8514, HercMono, ATT400, VGA, PC3270,
                       TEXT (the design screen in character cells) or NONE
                       (case does not matter); default VGA, in the terminal
                       TEXT
  --printer DEST       where printer output goes: a file or device (appended
                       to), or |COMMAND, which gets each operation's bytes on its
                       standard input; default $QUILLON_PRINTER, else lpt1.prn
                       in the start directory
  --keys FILE          type the keys of a key script file first
  --keys-text TEXT     type the keys of TEXT first
  --screen OUT.txt     write the 25 text rows as UTF-8 when the program ends
  --shot OUT.png       write a picture of the screen when the program ends
  --timeout SECONDS    end with status 4 after this time; default 60 in the
                       headless front end, no limit otherwise; 0 for no limit
  --help               show this text and end
  --version            show the version and end

Conversion (quillon convert): loads each INPUT with one configuration and
saves it with another, with no screen, as the load and save screens would;
messages go to standard error and no key is ever awaited. Configurations are
looked for in the current directory, along PATH and among the installed ones.
  --from CONFIG        the configuration that reads the input
  --to CONFIG          the configuration that writes the output
  --to-dir DIR         save each INPUT in DIR, named after it with the
                       extension of --ext
  --ext EXT            with --to-dir: the outputs' extension; default the one
                       the writing configuration's "Extension:" line names
                       (psf1.cfg: .psf), else its name (my.cfg: .my), .txt
                       for --save 5 and 6, .hex for --save 7
  --backup             keep an output that is replaced as OUTPUT.bak (the
                       whole name and .bak: lat15.psf.bak); default none
  --load 1..7          the load screen's option: 1 entire font (default),
                       2 header only, 3 trailer only, 4 the character --code,
                       5 to 7 the character --code from a matrix or hex file
  --save 1..7          the save screen's option: 1 entire font (default),
                       2 header only, 3 trailer, 4 the character --code
                       (appended or put in place as the configuration says),
                       5 to 7 that character as a matrix or hex file
  --code N             the current character code, 0 to 1114111 or 0x0 to
                       0x10FFFF (codes above 255 lie in banks 1 and up)
  --set NAME=VALUE     set the variable NAME (two letters) after each
                       configuration's opening statements, and answer a
                       question for it; a name the configurations do not use
                       is an error (status 2); may be repeated
  --scale N            write the font N times as large (2, 3 or 4): every dot
                       as N x N dots, every size and offset times N
  --accept-warnings    save even when the configuration warns that something
                       is not kept (the warning is still written)
  --otc OUT.otc        load every INPUT with --from and save their fonts as one
                       OpenType collection of bitmap fonts, a face each (the
                       sizes of one family); no --to
  --verify             read the output back through FreeType (BDF, PCF, OTB)
                       and fail, naming the first codes, when any glyph's
                       image, advance or code differs from the font loaded
  --timeout SECONDS    end the conversion of an input that takes longer, with
                       status 4 and its output left as it was; default none
A conversion fails when anything is reported: a refusal, a question without
an answer, a message of the configuration shown with a pause. A warning of
the configuration abandons the save, leaving the output and its backup as
they were, unless --accept-warnings is given.

Key scripts: each character types its key; line ends are ignored; <Enter> <Esc>
<Bksp> <Tab> <F1>...<F10> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn>
<Ins> <Del> <AltBksp> <CtrlA>...<CtrlZ> name keys; <lt> types "<"; <xHH> types
the byte HH (hexadecimal); <Mouse DX DY BUTTONS> moves the mouse by DX, DY
mickeys with the buttons held (1 left, 2 right); <Shot> writes the --screen and
--shot files at that moment; keys between <Ahead> and </Ahead> are typed
together. A key is typed each time the program waits for one.

Exit status:
  0  the quit question was answered yes
  1  a --screen or --shot file could not be written; for convert, an input
     was not converted (the others were)
  2  the command line, the key script or the environment was refused
  3  the key script ran out while the program waited for a key (headless)
  4  the --timeout passed (for convert: it ended the conversion of an input)

Environment:
  QUILLON_HEAP         the heap budget in bytes, or with a K, M or G suffix
                       (default 64M)
  QUILLON_WRITE_LIMIT  the most bytes a configuration run may write before it
                       is stopped, as QUILLON_HEAP (default 1G)
  QUILLON_PRINTER      the printer destination when --printer is not given
  QUILLON_CONSOLE_FONT the console font of the window front end
)";
}

// The first literal is made a std::string so that each + appends to a string.
std::string version_text() { return std::string("quillon ") + state::kVersion + "\n"; }

}  // namespace frontends
