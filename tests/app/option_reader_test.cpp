#include "app/command_line/option_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/command_line/options.h"

namespace app {
namespace {

using Kind = OptionWord::Kind;

constexpr std::array<LongOption, 3> kTable = {{
    {"from", true},
    {"force", false},
    {"verify", false},
}};

struct ReadCase {
    std::vector<std::string> args;
    Kind kind;
    const char* name;
    const char* value;
};

// The first word read, for the forms getopt_long treats in its own way.
TEST(OptionReader, FirstWordOfEachForm) {
    const ReadCase cases[] = {
        {{"--from", "a"}, Kind::kOption, "--from", "a"},
        {{"--from=a=b"}, Kind::kOption, "--from", "a=b"},
        {{"--from="}, Kind::kOption, "--from", ""},
        {{"--from", "--force"}, Kind::kOption, "--from", "--force"},  // a value, as given
        {{"--from"}, Kind::kMissingValue, "--from", ""},
        {{"--force=yes"}, Kind::kUnwantedValue, "--force", ""},
        // getopt_long would take these unique abbreviations; names are written whole.
        {{"--fr", "a"}, Kind::kUnknown, "--fr", ""},
        {{"--verif"}, Kind::kUnknown, "--verif", ""},
        {{"--fro"}, Kind::kUnknown, "--fro", ""},
        {{"--f=1"}, Kind::kUnknown, "--f", ""},  // ambiguous as well
        {{"--=x"}, Kind::kUnknown, "--", ""},
        {{"-v"}, Kind::kUnknown, "-v", ""},
        {{"-vf=2"}, Kind::kUnknown, "-vf=2", ""},
        {{"-"}, Kind::kArgument, "", "-"},
        {{""}, Kind::kArgument, "", ""},
        {{"in.psf", "--force"}, Kind::kArgument, "", "in.psf"},  // nothing is moved
        {{}, Kind::kEnd, "", ""},
    };
    for (const ReadCase& c : cases) {
        OptionReader reader(c.args, kTable);
        const OptionWord word = reader.next();
        const std::string where = testing::PrintToString(c.args);
        EXPECT_EQ(word.kind, c.kind) << where;
        EXPECT_EQ(word.name, c.name) << where;
        EXPECT_EQ(word.value, c.value) << where;
    }
}

TEST(OptionReader, ReadsInOrderAndStopsAtTheDoubleDash) {
    OptionReader reader({"a", "--force", "--from=x", "b", "--", "--verify", "-"}, kTable);
    std::vector<std::string> seen;
    for (OptionWord word = reader.next(); word.kind != Kind::kEnd; word = reader.next()) {
        seen.push_back(word.name + ":" + word.value);
        if (word.kind == Kind::kEndOfOptions) break;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{":a", "--force:", "--from:x", ":b", "--:"}));
    EXPECT_EQ(reader.rest(), (std::vector<std::string>{"--verify", "-"}));
}

// getopt_long keeps its place between calls; a reader left in the middle of a word
// of short options must not leak into the next one.
TEST(OptionReader, EachReaderStartsAfresh) {
    {
        OptionReader abandoned({"-xyz", "--from", "a"}, kTable);
        EXPECT_EQ(abandoned.next().kind, Kind::kUnknown);
    }
    OptionReader reader({"--from", "b", "--verify"}, kTable);
    const OptionWord from = reader.next();
    EXPECT_EQ(from.kind, Kind::kOption);
    EXPECT_EQ(from.value, "b");
    EXPECT_EQ(reader.next().name, "--verify");
    EXPECT_EQ(reader.next().kind, Kind::kEnd);
}

TEST(Options, AbbreviationsAndTheDoubleDashAreRefusedAsBefore) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--head"}, "unknown option --head"},
        {{"--keys-t", "a"}, "unknown option --keys-t"},
        {{"--"}, "unknown option --"},
        {{"-"}, "unknown option -"},
        {{"convert", "--fr", "a"}, "unknown convert option --fr"},
        {{"convert", "--verify=no"}, "--verify takes no value"},
        {{"convert", "--to="}, "--to needs a value"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(parse_options(args).error, error) << testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace app
