/*
 * Checks how command-line words turn into a decision about what to run. parse_options takes the
 * words in order and returns a result carrying both the options and an error text, with ok()
 * telling which of the two counts. Choosing an adaptor, a front end and a printer destination is
 * left to separate functions that get their facts as arguments, so plain values can cover them
 * without a real display or terminal. The word convert in front switches to a second set of
 * options with rules of its own, tested at the end. Many tests are tables run through one loop,
 * where a new case is a new row.
 */
#include "frontends/common/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontends {
namespace {

using Args = std::vector<std::string>;

TEST(Options, NoArgumentsRunWithEverythingAtItsDefault) {
    const OptionsResult r = parse_options({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.action, Action::kRun);
    EXPECT_EQ(r.options.front_end, FrontEndChoice::kAuto);
    // These members are tested for holding a value, not for what it is: keys_text holding an empty
    // string would count as given here. The two paths below are plain strings, where empty itself
    // means not given.
    EXPECT_FALSE(r.options.adaptor || r.options.printer || r.options.keys_file ||
                 r.options.keys_text || r.options.timeout_ms);
    EXPECT_EQ(r.options.screen_path, "");
    EXPECT_EQ(r.options.shot_path, "");
}

TEST(Options, EveryOptionIsRecorded) {
    // Both spellings are mixed on purpose: the value as the next word, and the value after "=" as
    // in --screen=out.txt. The printer value keeps its leading bar and its spaces, since it
    // arrives as one word.
    const OptionsResult r = parse_options(
        {"--frontend", "terminal", "--adaptor", "egamono", "--printer", "|lp -o raw", "--keys",
         "k.txt", "--screen=out.txt", "--shot", "out.png", "--timeout", "2.5"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_EQ(o.front_end, FrontEndChoice::kTerminal);
    // Stops the test when no adaptor was recorded, because the next line reads through it.
    ASSERT_TRUE(o.adaptor);
    EXPECT_EQ(o.adaptor->adaptor, platform::adaptor::kEgaMono);
    EXPECT_EQ(o.printer, "|lp -o raw");
    EXPECT_EQ(o.keys_file, "k.txt");
    EXPECT_EQ(o.screen_path, "out.txt");
    EXPECT_EQ(o.shot_path, "out.png");
    // Seconds on the command line become whole milliseconds: 2.5 is stored as 2500.
    EXPECT_EQ(o.timeout_ms, 2500);
}

struct FrontEndCase {
    Args args;
    FrontEndChoice choice;
};

TEST(Options, FrontEndChoices) {
    // The last two rows name the same front end twice and are accepted. Only a differing second
    // choice is refused, unlike --screen or --timeout, where a second use is an error in itself.
    const FrontEndCase cases[] = {
        {{"--headless"}, FrontEndChoice::kHeadless},
        {{"--frontend", "headless"}, FrontEndChoice::kHeadless},
        {{"--frontend=sdl"}, FrontEndChoice::kSdl},
        {{"--frontend", "terminal"}, FrontEndChoice::kTerminal},
        {{"--headless", "--frontend", "headless"}, FrontEndChoice::kHeadless},
        {{"--headless", "--headless"}, FrontEndChoice::kHeadless},
    };
    for (const auto& c : cases) {
        const OptionsResult r = parse_options(c.args);
        EXPECT_TRUE(r.ok()) << testing::PrintToString(c.args) << ": " << r.error;
        EXPECT_EQ(r.options.front_end, c.choice) << testing::PrintToString(c.args);
    }
}

TEST(Options, HelpAndVersionEndParsingWhereTheyStand) {
    EXPECT_EQ(parse_options({"--help"}).options.action, Action::kHelp);
    EXPECT_EQ(parse_options({"--version"}).options.action, Action::kVersion);
    // Words are read from left to right and --help stops the reading, so --bogus behind it is
    // never judged. In the next check --bogus comes first and its error wins.
    EXPECT_EQ(parse_options({"--headless", "--help", "--bogus"}).options.action, Action::kHelp);
    EXPECT_FALSE(parse_options({"--bogus", "--help"}).ok());
    // A value that looks like an option is still the value.
    const OptionsResult text = parse_options({"--keys-text", "--help"});
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.options.action, Action::kRun);
    EXPECT_EQ(text.options.keys_text, "--help");
    // An empty value is accepted here, while --screen= and an empty --keys are refused in the
    // Refusals table. The comparison also fails if no value was recorded at all, so it tells an
    // empty script from a missing one.
    EXPECT_EQ(parse_options({"--keys-text="}).options.keys_text, "")
        << "an empty script is a script";
}

TEST(Options, AdaptorNamesWithoutRegardToCase) {
    struct AdaptorCase {
        const char* name;
        int adaptor, mode;
    };
    // Each row gives the adaptor number and the mode that a name must yield; the mode depends on
    // the adaptor, so VGA gives 9 and 2 while CGA gives 1 and 3. NONE is a known name whose answer
    // is 0 and 0, so callers must test whether there is an answer, not whether the number is zero.
    const AdaptorCase cases[] = {
        {"CGA", 1, 3},     {"mcga", 2, 5},    {"Ega", 3, 1},      {"EGA64", 4, 1},
        {"EGAMONO", 5, 3}, {"ibm8514", 6, 0}, {"HercMono", 7, 0}, {"att400", 8, 5},
        {"VGA", 9, 2},     {"pc3270", 10, 0}, {"none", 0, 0},
    };
    for (const auto& c : cases) {
        const auto answer = adaptor_by_name(c.name);
        // A missing answer ends the whole test here, since the lines below read through it; the
        // remaining rows are then not run.
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->adaptor, c.adaptor) << c.name;
        EXPECT_EQ(answer->mode, c.mode) << c.name;
    }
    // The whole name must match: "EGA6" and "Herc" are only beginnings of known names, and "VGA "
    // has a trailing space that is not trimmed.
    for (const char* bad : {"", "XGA", "VGA ", "EGA6", "Herc"}) {
        EXPECT_FALSE(adaptor_by_name(bad)) << bad;
    }
}

TEST(Options, Timeouts) {
    struct TimeoutCase {
        const char* text;
        std::optional<int64_t> ms;
    };
    // A row with nullopt must be refused. The upper limit is inclusive: 86400 passes and 86400.1
    // does not, and 0 is a valid timeout. The texts "+1", "1e3", "nan" and "inf" are ones strtod
    // would accept, so handing the text to it without a further check would break these rows.
    const TimeoutCase cases[] = {
        {"60", 60000},
        {"0", 0},
        {"0.001", 1},
        {"1.5", 1500},
        {"86400", kMaxTimeoutMs},
        {"86400.1", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"5s", std::nullopt},
        {"", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        const OptionsResult r = parse_options({"--timeout", c.text});
        EXPECT_EQ(r.ok(), c.ms.has_value()) << c.text << ": " << r.error;
        // For a refused text only the refusal matters; what timeout_ms then holds is left open.
        if (c.ms) {
            EXPECT_EQ(r.options.timeout_ms, c.ms) << c.text;
        }
    }
}

struct ErrorCase {
    Args args;
    const char* error;
};

TEST(Options, Refusals) {
    // Each text is the complete message, compared for equality, so changing any wording means
    // changing its row. Where two options clash over the front end, the message names the later
    // one: --headless after --frontend sdl blames --headless, and the reverse order blames
    // --frontend.
    const ErrorCase cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-h"}, "unknown option -h"},
        {{"file.qlc"}, "unexpected argument file.qlc"},
        {{"--adaptor"}, "--adaptor needs a value"},
        {{"--screen="}, "--screen needs a value"},
        {{"--keys", ""}, "--keys needs a value"},
        {{"--adaptor", "XGA"},
         "unknown adaptor \"XGA\" (CGA MCGA EGA EGA64 EGAMono IBM8514 HercMono ATT400 VGA PC3270 "
         "NONE)"},
        {{"--frontend", "x11"}, "--frontend must be sdl, terminal or headless, not \"x11\""},
        {{"--timeout", "-1"}, "--timeout must be a number of seconds from 0 to 86400, not \"-1\""},
        {{"--keys", "a", "--keys-text", "b"}, "--keys and --keys-text cannot both be given"},
        {{"--headless", "--frontend", "terminal"},
         "--frontend contradicts the front end chosen before it"},
        {{"--frontend", "sdl", "--headless"},
         "--headless contradicts the front end chosen before it"},
        {{"--screen", "a", "--screen", "b"}, "--screen is given more than once"},
        {{"--timeout", "1", "--timeout=2"}, "--timeout is given more than once"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=me"}, "--help takes no value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_options(c.args).error, c.error) << testing::PrintToString(c.args);
    }
}

TEST(Options, FrontEndResolution) {
    struct ResolutionCase {
        FrontEndChoice requested;
        Surroundings surroundings;  // sdl built, display, terminal
        std::optional<FrontEndChoice> chosen;
    };
    using F = FrontEndChoice;
    // Auto takes SDL only when it is built in and a display is reachable, then falls back to the
    // terminal, and otherwise chooses nothing. An explicit request is followed with fewer checks:
    // terminal is kept even without a terminal, and SDL even without a display, but SDL that is
    // not built in is refused.
    const ResolutionCase cases[] = {
        {F::kAuto, {true, true, true}, F::kSdl},
        {F::kAuto, {true, true, false}, F::kSdl},
        {F::kAuto, {true, false, true}, F::kTerminal},
        {F::kAuto, {false, true, true}, F::kTerminal},
        {F::kAuto, {false, false, false}, std::nullopt},
        {F::kAuto, {true, false, false}, std::nullopt},
        {F::kHeadless, {false, false, false}, F::kHeadless},
        {F::kTerminal, {true, true, false}, F::kTerminal},
        {F::kSdl, {true, false, false}, F::kSdl},
        {F::kSdl, {false, true, true}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from a refused row cannot carry over into the
        // next one.
        std::string error;
        const auto chosen = resolve_front_end(c.requested, c.surroundings, error);
        EXPECT_EQ(chosen, c.chosen)
            << static_cast<int>(c.requested) << " sdl " << c.surroundings.sdl_built << " display "
            << c.surroundings.display_reachable << " terminal " << c.surroundings.terminal;
        // A message must be present exactly when no front end was chosen.
        EXPECT_EQ(error.empty(), c.chosen.has_value()) << error;
    }
}

TEST(Options, PrinterDestination) {
    // The first argument wins over the second, and an empty second argument counts as not given.
    // Then the file lpt1.prn in the directory of the third argument is used, and a directory of
    // "/" must not give a double slash.
    EXPECT_EQ(printer_destination("/dev/usb/lp0", "|lp", "/home/a"), "/dev/usb/lp0");
    EXPECT_EQ(printer_destination(std::nullopt, "|lp -o raw", "/home/a"), "|lp -o raw");
    EXPECT_EQ(printer_destination(std::nullopt, "", "/home/a"), "/home/a/lpt1.prn");
    EXPECT_EQ(printer_destination(std::nullopt, "", "/"), "/lpt1.prn");
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage(usage_text());
    // The space after "--keys " matters: without it the text "--keys-text" would satisfy the
    // search even if --keys had been dropped from the usage.
    for (const char* option : {"--frontend", "--headless", "--adaptor", "--printer", "--keys ",
                               "--keys-text", "--screen", "--shot", "--timeout", "--help",
                               "--version", "QUILLON_HEAP", "QUILLON_PRINTER"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(version_text(), "quillon 4.2\n");
}

}  // namespace
}  // namespace frontends

namespace {

TEST(ConvertOptions, ParsesFilesOptionsAndAnswers) {
    // The two file names stand between options on purpose: words that are not options or their
    // values are collected in order, wherever they appear.
    const frontends::OptionsResult r = frontends::parse_options({"convert",
                                                                 "--from",
                                                                 "psf1.cfg",
                                                                 "in.psf",
                                                                 "--to=bdf.cfg",
                                                                 "out.bdf",
                                                                 "--load",
                                                                 "4",
                                                                 "--save",
                                                                 "5",
                                                                 "--code",
                                                                 "0x141",
                                                                 "--set",
                                                                 "rh=16",
                                                                 "--set",
                                                                 "NM=A B",
                                                                 "--accept-warnings",
                                                                 "--timeout",
                                                                 "2.5",
                                                                 "--scale",
                                                                 "3"});
    ASSERT_TRUE(r.ok()) << r.error;
    const frontends::ConvertOptions& c = r.options.convert;
    EXPECT_EQ(r.options.action, frontends::Action::kConvert);
    EXPECT_EQ(c.from, "psf1.cfg");
    EXPECT_EQ(c.to, "bdf.cfg");
    EXPECT_EQ(c.files, (std::vector<std::string>{"in.psf", "out.bdf"}));
    // Of the two files the last is the output, so inputs() leaves it out.
    EXPECT_EQ(c.inputs(), (std::vector<std::string>{"in.psf"}));
    // The load and save choices are kept as the digit character, not as a number: '4', not 4.
    EXPECT_EQ(c.load_option, '4');
    EXPECT_EQ(c.save_option, '5');
    // The code may be written in hexadecimal; 0x141 is 321.
    EXPECT_EQ(c.code, 0x141);
    EXPECT_TRUE(c.accept_warnings);
    EXPECT_EQ(c.timeout_ms, 2500);
    EXPECT_EQ(c.scale, 3);
    using Answer = std::pair<std::string, std::string>;
    // Unlike --from, --set may be repeated, and its answers keep their order. The name is raised
    // to upper case, so rh=16 becomes RH and 16, while the value stays as typed, space included.
    EXPECT_EQ(c.answers, (std::vector<Answer>{{"RH", "16"}, {"NM", "A B"}}));
}

TEST(ConvertOptions, RefusesWhatCannotRun) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Rows such as --load 8 give neither files nor configurations, yet expect the complaint about
    // the value, so values must be judged before completeness. The largest code is 1114111, or
    // 0x10FFFF, and both spellings of the next number are refused. A --scale of 22 must not pass
    // on its first digit, and a name of three letters in --set is refused.
    const Case cases[] = {
        {{"convert", "--from", "a.cfg", "in", "out"},
         "convert needs --to CONFIGURATION, the output's format"},
        {{"convert", "--to", "a.cfg", "in", "out"},
         "convert needs --from CONFIGURATION, the input's format"},
        {{"convert", "--to", "a.cfg", "--load", "2", "in", "out"},
         "--load 2 needs --from CONFIGURATION, the input's format"},
        {{"convert", "--from", "a.cfg", "--save", "3", "in", "out"},
         "--save 3 needs --to CONFIGURATION, the output's format"},
        {{"convert", "--backup=yes", "in", "out"}, "--backup takes no value"},
        {{"convert", "--from", "a.cfg", "--to", "b.cfg", "in"},
         "one input file and one output file"},
        {{"convert", "--from", "a.cfg", "--to", "b.cfg", "--to-dir", "d"},
         "at least one input file"},
        {{"convert", "--from", "a.cfg", "--to", "b.cfg", "--ext", "x", "in", "out"},
         "--ext needs --to-dir"},
        {{"convert", "--load", "8"}, "--load must be an option from 1 to 7"},
        {{"convert", "--code", "1114112"}, "--code must be 0 to 1114111"},
        {{"convert", "--code", "0x110000"}, "--code must be 0 to 1114111"},
        {{"convert", "--accept-warnings=yes"}, "--accept-warnings takes no value"},
        {{"convert", "--timeout", "soon"}, "--timeout must be a number of seconds"},
        {{"convert", "--scale", "1"}, "--scale must be 2, 3 or 4, not \"1\""},
        {{"convert", "--scale", "5"}, "--scale must be 2, 3 or 4"},
        {{"convert", "--scale", "22"}, "--scale must be 2, 3 or 4"},
        {{"convert", "--set", "RHX=1"}, "--set needs NAME=VALUE"},
        {{"convert", "--set", "RH"}, "--set RH needs a value: --set RH=VALUE"},
        {{"convert", "--set", "rh="}, "--set RH= needs a value"},
        {{"convert", "--from", "a", "--from", "b"}, "--from is given more than once"},
        {{"convert", "--headless"}, "unknown convert option --headless"},
        {{"convert", "--from"}, "--from needs a value"},
    };
    for (const Case& c : cases) {
        const frontends::OptionsResult r = frontends::parse_options(c.args);
        // Only a part of the message has to match here. A command wrongly accepted fails too,
        // since none of these texts can be found in an empty error.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.error << " / got: " << r.error;
    }
    // "--" ends the options: a file may begin with "-".
    const frontends::OptionsResult r =
        frontends::parse_options({"convert", "--from", "a", "--to", "b", "--", "-in", "-out"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.convert.files, (std::vector<std::string>{"-in", "-out"}));
}

}  // namespace
