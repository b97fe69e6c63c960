// The man page kept in step with the program's own usage text: every option, every
// environment variable and every exit status that `quillon --help` names is in it,
// and its title line carries the version that `quillon --version` reports.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/binary_runner.h"

namespace {

using testsupport::BinaryResult;
using testsupport::BinaryRun;
using testsupport::read_file_text;
using testsupport::run_binary;

// The man page's text with roff's escaped hyphens ("\-") as plain ones.
std::string man_page_text() {
    std::string text = read_file_text(std::string(QUILLON_SOURCE_DIR) + "/docs/quillon.1");
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') continue;
        plain += text[i];
    }
    return plain;
}

std::string quillon_output(const std::string& option) {
    BinaryRun run;
    run.args = {option};
    const BinaryResult result = run_binary(run);
    EXPECT_EQ(result.exit_status, 0) << option << ": " << result.err;
    return result.out;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern, int group) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.insert((*it)[group].str());
    }
    return found;
}

// The part of the usage text from the line `heading` to the next empty line.
std::string usage_section(const std::string& usage, const std::string& heading) {
    const size_t start = usage.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const size_t end = usage.find("\n\n", start + 1);
    return usage.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManPage, NamesEveryOptionOfTheUsageText) {
    const std::string usage = quillon_output("--help");
    const std::string page = man_page_text();
    const std::set<std::string> options = matches(usage, std::regex(R"((--[a-z][a-z-]*))"), 1);
    ASSERT_GE(options.size(), 5u) << "the usage text lists its options\n" << usage;
    for (const std::string& option : options) {
        // Each option has its own tagged paragraph, not just a mention.
        const std::regex paragraph("\\.TP\\n\\.B[IR]* " + option + "( |\\n)");
        EXPECT_TRUE(std::regex_search(page, paragraph)) << option << " has no paragraph";
    }
}

TEST(ManPage, NamesEveryEnvironmentVariableAndExitStatus) {
    const std::string usage = quillon_output("--help");
    const std::string page = man_page_text();
    const std::set<std::string> variables =
        matches(usage_section(usage, "Environment:"), std::regex(R"(\n  ([A-Z_]+) )"), 1);
    ASSERT_FALSE(variables.empty()) << usage;
    for (const std::string& variable : variables) {
        EXPECT_NE(page.find(".B " + variable + "\n"), std::string::npos) << variable;
    }
    const std::set<std::string> statuses =
        matches(usage_section(usage, "Exit status:"), std::regex(R"(\n  ([0-9]+) )"), 1);
    ASSERT_FALSE(statuses.empty()) << usage;
    const size_t section = page.find(".SH EXIT STATUS");
    ASSERT_NE(section, std::string::npos);
    for (const std::string& status : statuses) {
        EXPECT_NE(page.find(".TP\n.B " + status + "\n", section), std::string::npos) << status;
    }
}

TEST(ManPage, TitleCarriesTheProgramsVersion) {
    std::string version = quillon_output("--version");  // "quillon 4.2\n"
    while (!version.empty() && version.back() == '\n') version.pop_back();
    const std::string page = man_page_text();
    std::istringstream lines(page);
    std::string title;
    std::getline(lines, title);
    EXPECT_EQ(title.rfind(".TH QUILLON 1 ", 0), 0u) << title;
    EXPECT_NE(title.find("\"" + version + "\""), std::string::npos) << title << " / " << version;
}

}  // namespace
