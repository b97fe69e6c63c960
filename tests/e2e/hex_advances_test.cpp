// GNU Unifont .hex made into BDF by unifont-hex.cfg and bdf.cfg: every glyph has
// the advance that hex2bdf (unifont-bin) gives it, 16 for the double-width ones;
// the font says ISO 10646 and SPACING "C" as hex2bdf does, so that FreeType finds
// a wide glyph through its Unicode character map.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "e2e/bdf_check/freetype_glyphs.h"
#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

const std::string kUnifont = "/usr/share/unifont/unifont.hex";

// DWIDTH by ENCODING.
std::map<long, std::string> advances(const std::string& bdf) {
    std::map<long, std::string> found;
    std::istringstream in(bdf);
    long code = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("ENCODING ")) code = std::stol(line.substr(9));
        if (line.starts_with("DWIDTH ")) found[code] = line.substr(7);
    }
    return found;
}

std::string field(const std::string& bdf, const std::string& keyword) {
    const size_t at = bdf.find("\n" + keyword + " ");
    if (at == std::string::npos) return "(none)";
    const size_t start = at + keyword.size() + 2;
    return bdf.substr(start, bdf.find('\n', start) - start);
}

TEST(UnifontHexToBdf, EveryAdvanceIsHex2bdfs) {
    if (!std::filesystem::exists(kUnifont)) GTEST_SKIP() << "unifont is not installed";
    if (!configtest::program_available("hex2bdf")) GTEST_SKIP() << "unifont-bin is not installed";
    testsupport::TempDir dir;
    const configtest::CommandResult reference =
        configtest::run_command("hex2bdf '" + kUnifont + "' > '" + dir.file("ref.bdf") + "'");
    ASSERT_EQ(reference.exit_status, 0) << reference.output;
    testsupport::BinaryRun run;
    run.args = {"convert",
                "--from",
                std::string(QUILLON_SOURCE_DIR) + "/configs/unifont-hex.cfg",
                kUnifont,
                "--to",
                std::string(QUILLON_SOURCE_DIR) + "/configs/bdf.cfg",
                dir.file("unifont.bdf")};
    const testsupport::BinaryResult result = testsupport::run_binary(run);
    ASSERT_EQ(result.exit_status, 0) << result.err;

    const std::string ours = testsupport::read_file_text(dir.file("unifont.bdf"));
    const std::string theirs = testsupport::read_file_text(dir.file("ref.bdf"));
    const std::map<long, std::string> want = advances(theirs);
    const std::map<long, std::string> got = advances(ours);
    ASSERT_EQ(got.size(), want.size());
    int differ = 0, wide = 0;
    for (const auto& [code, advance] : want) {
        const auto it = got.find(code);
        const std::string mine = it == got.end() ? "(none)" : it->second;
        if (mine != advance && ++differ <= 5)
            ADD_FAILURE() << "U+" << std::hex << code << ": " << mine << ", hex2bdf " << advance;
        if (advance == "16 0") ++wide;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(wide, 40000) << "the double-width glyphs";
    EXPECT_EQ(field(ours, "SPACING"), field(theirs, "SPACING"));
    EXPECT_EQ(field(ours, "CHARSET_REGISTRY"), "\"ISO10646\"");

    std::vector<bdftest::FreeTypeGlyph> glyphs;
    std::vector<int> missing;
    std::string message;
    if (!bdftest::freetype_unicode_glyphs(dir.file("unifont.bdf"), {0x4E00, 0x41}, glyphs, missing,
                                          message)) {
        if (bdftest::kFreeTypeBuilt) ADD_FAILURE() << message;
        return;
    }
    EXPECT_TRUE(missing.empty());
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].advance, 16);
    EXPECT_EQ(glyphs[1].advance, 8);
}

}  // namespace
