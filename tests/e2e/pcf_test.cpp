// configs/pcf.cfg checked by the X11 tools: real fonts saved as PCF, read back by
// pcf2bdf and by FreeType, and laid out table for table as bdftopcf lays out the
// same font from the BDF that bdf.cfg writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "e2e/bdf_check/freetype_glyphs.h"
#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using bdftest::FreeTypeGlyph;
using configtest::run_command;

struct SourceFont {
    const char* name;
    const char* file;  // a PSF1 console font or an X11 PCF, gzipped
    bool proportional;
};

void PrintTo(const SourceFont& font, std::ostream* out) { *out << font.name; }

const SourceFont kFonts[] = {
    {"lat15", "/usr/share/consolefonts/Lat15-VGA16.psf.gz", false},
    {"fixed6x13", "/usr/share/fonts/X11/misc/6x13.pcf.gz", false},
    {"helvR12", "/usr/share/fonts/X11/75dpi/helvR12.pcf.gz", true},
};

// Type and format of each table of contents entry, in order.
std::vector<std::pair<uint32_t, uint32_t>> table_formats(const configtest::Bytes& pcf) {
    auto u32 = [&](size_t at) {
        return uint32_t(pcf[at]) | uint32_t(pcf[at + 1]) << 8 | uint32_t(pcf[at + 2]) << 16 |
               uint32_t(pcf[at + 3]) << 24;
    };
    std::vector<std::pair<uint32_t, uint32_t>> formats;
    if (pcf.size() < 8) return formats;
    for (uint32_t i = 0; i < u32(4) && 8 + 16 * (i + 1) <= pcf.size(); ++i)
        formats.emplace_back(u32(8 + 16 * i), u32(12 + 16 * i));
    return formats;
}

// The lines of a BDF file's header that start with one of the keys.
std::map<std::string, std::string> header_values(const std::string& bdf) {
    std::map<std::string, std::string> values;
    std::istringstream lines(bdf);
    std::string line;
    while (std::getline(lines, line) && line.rfind("CHARS ", 0) != 0) {
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) values[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return values;
}

class Pcf : public testing::TestWithParam<SourceFont> {
protected:
    void SetUp() override {
        if (!bdftest::kFreeTypeBuilt) GTEST_SKIP() << "built without FreeType";
        for (const char* program : {"pcf2bdf", "bdftopcf"})
            if (!configtest::program_available(program)) GTEST_SKIP() << program << " missing";
        const SourceFont& font = GetParam();
        if (!std::filesystem::exists(font.file)) GTEST_SKIP() << font.file << " not installed";
        const bool console = std::string(font.file).find(".psf") != std::string::npos;
        ASSERT_TRUE(configtest::write_file(dir.file(console ? "source.psf" : "source.pcf"),
                                           configtest::gunzip(font.file)));
        const std::pair<std::string, std::string> advance =
            font.proportional ? std::pair<std::string, std::string>{"A:AD=0", "A:AD=1"}
                              : std::pair<std::string, std::string>{};
        ASSERT_TRUE(configtest::copy_configuration("pcf.cfg", dir.file("pcf.cfg"), advance));
        ASSERT_TRUE(configtest::copy_configuration("bdf.cfg", dir.file("bdf.cfg"), advance));
        std::string from = "psf1.cfg", input = "source.psf";
        if (!console) {
            ASSERT_EQ(run("pcf2bdf -o source.bdf source.pcf"), 0);
            from = "bdf.cfg", input = "source.bdf";
        }
        ASSERT_EQ(
            run(quillon() + " convert --from " + from + " " + input + " --to ./bdf.cfg ours.bdf"),
            0);
        ASSERT_EQ(
            run(quillon() + " convert --from " + from + " " + input + " --to ./pcf.cfg ours.pcf"),
            0)
            << output;
    }

    static std::string quillon() { return QUILLON_BINARY; }

    int run(const std::string& command) {
        const char* path = std::getenv("PATH");
        const configtest::CommandResult result =
            run_command("cd '" + dir.path() + "' && PATH='" + std::string(QUILLON_SOURCE_DIR) +
                        "/configs:" + (path ? path : "") + "' DISPLAY= " + command);
        output = result.output;
        return result.exit_status;
    }

    std::vector<FreeTypeGlyph> glyphs_of(const std::string& name) {
        std::vector<FreeTypeGlyph> glyphs;
        std::string message;
        EXPECT_TRUE(bdftest::freetype_glyphs(dir.file(name), glyphs, message))
            << name << ": " << message;
        return glyphs;
    }

    testsupport::TempDir dir;
    std::string output;
};

// pcf2bdf gives back the BDF that bdf.cfg writes of the font: every glyph with its
// code, image and advance (through FreeType), and the cell in the properties.
TEST_P(Pcf, Pcf2bdfReadsBackTheFontAsBdfCfgWritesIt) {
    ASSERT_EQ(run("pcf2bdf -o back.bdf ours.pcf"), 0) << output;
    const std::vector<FreeTypeGlyph> ours = glyphs_of("ours.bdf");
    ASSERT_GT(ours.size(), 90u);
    EXPECT_EQ(glyphs_of("back.bdf"), ours);
    std::map<std::string, std::string> want =
        header_values(testsupport::read_file_text(dir.file("ours.bdf")));
    std::map<std::string, std::string> got =
        header_values(testsupport::read_file_text(dir.file("back.bdf")));
    for (const char* key : {"FONT", "SIZE", "FONTBOUNDINGBOX", "FAMILY_NAME", "PIXEL_SIZE",
                            "POINT_SIZE", "SPACING", "AVERAGE_WIDTH", "QUAD_WIDTH",
                            "CHARSET_REGISTRY", "CHARSET_ENCODING", "FONT_ASCENT", "FONT_DESCENT"})
        EXPECT_EQ(got[key], want[key]) << key;
}

TEST_P(Pcf, FreeTypeReadsThePcfAsTheBdf) {
    EXPECT_EQ(glyphs_of("ours.pcf"), glyphs_of("ours.bdf"));
}

// The tables bdftopcf writes, in its order and with its formats (byte and bit order,
// padding, compressed metrics, the ink tables only when the ink is not the box).
TEST_P(Pcf, TheTablesAndFormatsAreBdftopcfs) {
    ASSERT_EQ(run("bdftopcf -o theirs.pcf ours.bdf"), 0) << output;
    const auto theirs = table_formats(configtest::read_bytes(dir.file("theirs.pcf")));
    ASSERT_GE(theirs.size(), 8u);
    EXPECT_EQ(table_formats(configtest::read_bytes(dir.file("ours.pcf"))), theirs);
}

INSTANTIATE_TEST_SUITE_P(RealFonts, Pcf, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<SourceFont>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace

namespace {

struct X11Font {
    const char* file;
    bool monospaced;
};

// pcf.cfg loads an X11 font whole, gzipped as installed: what bdf.cfg then writes
// is, glyph for glyph, the image pcf2bdf gives of the file (and its advance, where
// the font is monospaced and the cell width is every advance).
TEST(PcfLoad, AnInstalledFontLoadsAsPcf2bdfGivesIt) {
    if (!bdftest::kFreeTypeBuilt) GTEST_SKIP() << "built without FreeType";
    if (!configtest::program_available("pcf2bdf")) GTEST_SKIP() << "pcf2bdf missing";
    const X11Font fonts[] = {{"/usr/share/fonts/X11/misc/6x13.pcf.gz", true},
                             {"/usr/share/fonts/X11/75dpi/helvR12.pcf.gz", false},
                             {"/usr/share/fonts/X11/100dpi/courB14.pcf.gz", true}};
    for (const X11Font& font : fonts) {
        if (!std::filesystem::exists(font.file)) continue;
        testsupport::TempDir dir;
        const char* path = std::getenv("PATH");
        const std::string env = "cd '" + dir.path() + "' && PATH='" +
                                std::string(QUILLON_SOURCE_DIR) + "/configs:" + (path ? path : "") +
                                "' DISPLAY= ";
        ASSERT_EQ(run_command(env + "pcf2bdf -o theirs.bdf '" + font.file + "'").exit_status, 0);
        const configtest::CommandResult loaded =
            run_command(env + QUILLON_BINARY + " convert --from pcf.cfg '" + font.file +
                        "' --to bdf.cfg ours.bdf");
        ASSERT_EQ(loaded.exit_status, 0) << font.file << ": " << loaded.output;
        std::vector<FreeTypeGlyph> ours, theirs;
        std::string message;
        ASSERT_TRUE(bdftest::freetype_glyphs(dir.file("ours.bdf"), ours, message)) << message;
        ASSERT_TRUE(bdftest::freetype_glyphs(dir.file("theirs.bdf"), theirs, message)) << message;
        ASSERT_EQ(ours.size(), theirs.size()) << font.file;
        for (size_t i = 0; i < ours.size(); ++i) {
            FreeTypeGlyph want = theirs[i];
            // Blank glyphs of no box become one clear dot.
            if (want.width == 0 || want.rows == 0) continue;
            if (!font.monospaced) want.advance = ours[i].advance;
            EXPECT_EQ(ours[i], want) << font.file;
        }
    }
}

// A damaged file: the conversion fails with the reader's line and writes nothing.
TEST(PcfLoad, ADamagedFileIsRefusedWithOneLineAndNothingWritten) {
    const char* const source = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " not installed";
    testsupport::TempDir dir;
    configtest::Bytes pcf = configtest::gunzip(source);
    struct Damage {
        const char* name;
        size_t keep;  // bytes kept of the file
        const char* says;
    };
    const Damage damages[] = {{"cut.pcf", pcf.size() / 2, "outside"},
                              {"toc.pcf", 30, "table of contents is cut"},
                              {"text.pcf", 0, "does not begin with the PCF mark"}};
    for (const Damage& d : damages) {
        configtest::Bytes bytes(pcf.begin(), pcf.begin() + long(d.keep));
        if (d.keep == 0) bytes = {'S', 'T', 'A', 'R', 'T'};
        ASSERT_TRUE(configtest::write_file(dir.file(d.name), bytes));
        const char* path = std::getenv("PATH");
        const configtest::CommandResult result =
            run_command("cd '" + dir.path() + "' && PATH='" + std::string(QUILLON_SOURCE_DIR) +
                        "/configs:" + (path ? path : "") + "' DISPLAY= " + QUILLON_BINARY +
                        " convert --from pcf.cfg " + d.name + " --to bdf.cfg out.bdf");
        EXPECT_EQ(result.exit_status, 1) << d.name;
        EXPECT_NE(result.output.find(d.says), std::string::npos) << d.name << ": " << result.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.bdf"))) << d.name;
    }
}

}  // namespace
