/*
 * Loads configurations from real files and checks the text in force, the screen, the heap and the
 * files left behind. A name put in settings.cf leads either to a compact file, marked by a leading
 * "*" and taken as it stands, or to a plain one, which is compacted, saved in quillon.qlc and read
 * back. Failures keep the earlier text, keep the new compact text or fall back to the built-in
 * configuration, depending on how far the load got. The last two tests ask for the name at a
 * prompt instead.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/prepare.h"
#include "prepared_text.h"

namespace {

using config_test::Model;

const std::string kBuiltInStatements =
    "N,\"None\";E;KI;KT;KS;KO;KC;KZ;KP;#R:**,\"Need to specify configuration file.  Hit return.\";";

// Binary mode keeps "\r\n" and the byte counts exact, which the tests at the 65535 limit depend
// on. The stream closes on return, so the bytes are in the file before the loader opens it.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Each test works in a directory of its own, where "quillon.qlc" is written.
class ConfigFile : public testing::Test {
protected:
    // The working directory belongs to the whole process, so the old one is noted before the
    // change; quillon.qlc is then written inside dir_.
    void SetUp() override {
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    // Runs before dir_ is destroyed, so the process is no longer inside that directory when it
    // goes.
    void TearDown() override { std::filesystem::current_path(home_); }

    // An empty cf asks for the built-in configuration instead of a file.
    void read(const std::string& cf) {
        m.program.settings.cf = cf;
        config::read_configuration_file(m.program);
    }
    // Sees whatever is still on the screen, including earlier loads; a test that must tell two
    // loads apart replaces the console between them.
    bool shows(const std::string& text) const { return m.screen().find(text) != std::string::npos; }

    testsupport::TempDir dir_;
    std::filesystem::path home_;
    Model m;
};

// 89 characters and 91 dots make the 180 bytes that a later test finds as the length in force.
TEST_F(ConfigFile, BuiltInConfigurationIs89CharactersAnd91Dots) {
    EXPECT_EQ(kBuiltInStatements.size(), 89u);
    std::string built_in(reinterpret_cast<const char*>(config::kBuiltInConfiguration.data()),
                         config::kBuiltInLength);
    EXPECT_EQ(built_in, kBuiltInStatements + std::string(91, '.'));
}

// The "*" stands both in the saved file and in the text in force, because that text is read back
// from quillon.qlc and not kept from the compaction.
TEST_F(ConfigFile, PlainFileIsCompactedSavedAndReadBack) {
    write_file("font.cfg", "n,\"My Font\";  { the name }\r\na:cw = 8;\r\ne;\r\n");
    read("font.cfg");
    const std::string compact = "*N,\"My Font\";A:CW=8;E;.";
    EXPECT_TRUE(m.program.config.loaded);
    EXPECT_EQ(m.text(), compact);
    EXPECT_EQ(read_file("quillon.qlc"), compact);
    EXPECT_TRUE(shows("Reading configuration file: font.cfg"));
    EXPECT_TRUE(shows("Configuration file is being compacted and saved in quillon.qlc"));
    // The block holds exactly the file read back.
    EXPECT_EQ(m.program.config.block.size(), compact.size());
}

// Source and target are the same file here, so the source must be read in full before the target
// is opened for writing.
TEST_F(ConfigFile, PlainQuillonQlcIsReadBeforeItIsReplacedByItsCompactForm) {
    write_file("quillon.qlc", "n;a:x = 2;e;\r\n");
    read("quillon.qlc");
    EXPECT_EQ(m.text(), "*N;A:X=2;E;.");
    EXPECT_EQ(read_file("quillon.qlc"), "*N;A:X=2;E;.");
}

// The lower case letters show that a file with a leading "*" is not compacted again, and no
// quillon.qlc appears.
TEST_F(ConfigFile, CompactFileIsUsedAsItStands) {
    write_file("mine.qlc", "*n;a:x=1;E.");
    read("mine.qlc");
    EXPECT_TRUE(m.program.config.loaded);
    EXPECT_EQ(m.text(), "*n;a:x=1;E.");
    EXPECT_FALSE(std::filesystem::exists("quillon.qlc"));
    EXPECT_FALSE(shows("compacted"));
}

struct SmallFile {
    std::string file;
    std::string text;  // in force afterwards
};

class SmallFiles : public ConfigFile, public testing::WithParamInterface<SmallFile> {};

TEST_P(SmallFiles, EndWithTheFinalDot) {
    write_file("small.cfg", GetParam().file);
    read("small.cfg");
    EXPECT_TRUE(m.program.config.loaded);
    EXPECT_EQ(m.text(), GetParam().text);
}

// For "x" the only byte is dropped unread, leaving "." behind the mark. "*N;E" is already compact
// and merely gains its dot, while "*N;E." must not get a second one.
INSTANTIATE_TEST_SUITE_P(Cases, SmallFiles,
                         testing::Values(SmallFile{"", "*."}, SmallFile{"x", "*."},
                                         SmallFile{"\n", "*."}, SmallFile{"*", "*."},
                                         SmallFile{"*N;E", "*N;E."}, SmallFile{"*N;E.", "*N;E."}));

// The heap is measured before the first load, so coming back to that figure proves that the text
// block was given up.
TEST_F(ConfigFile, EmptyCfInstallsTheBuiltInConfigurationAndReleasesTheText) {
    write_file("font.cfg", "N;E;\n");
    const size_t before = m.pc.heap.used();
    read("font.cfg");
    EXPECT_GT(m.pc.heap.used(), before);
    // Wipes the "Reading" line of the first load, which would otherwise fail the last check.
    m.pc.console = platform::Console{};
    read("");
    EXPECT_FALSE(m.program.config.loaded);
    EXPECT_EQ(m.program.config.length, 180);
    EXPECT_EQ(m.text(), kBuiltInStatements + std::string(91, '.'));
    EXPECT_EQ(m.pc.heap.used(), before);
    EXPECT_FALSE(shows("Reading"));
}

// These files are refused before the old text is released, so it survives each of them. The
// missing file is simply never written.
TEST_F(ConfigFile, RefusalsKeepTheConfigurationInForce) {
    write_file("good.cfg", "N;E;\n");
    read("good.cfg");
    const std::string in_force = m.text();

    struct Refused {
        std::string name, bytes, message;
    };
    const Refused cases[] = {
        {"missing.cfg", "", "Configuration file cannot be opened"},
        {"big.cfg", std::string(65536, 'A'), "Configuration file larger than 65535 bytes"},
        // A compact file of 65535 bytes would need one more for its final ".".
        {"big.qlc", "*" + std::string(65534, 'A'), "Configuration file larger than 65535 bytes"},
    };
    for (const Refused& c : cases) {
        if (c.name != "missing.cfg") write_file(c.name, c.bytes);
        m.pc.console = platform::Console{};
        m.type("\r");
        read(c.name);
        EXPECT_TRUE(shows(c.message)) << c.name;
        EXPECT_TRUE(m.pc.keyboard.buffer.empty()) << c.name;  // the pause took its Return
        EXPECT_TRUE(m.program.config.loaded) << c.name;
        EXPECT_EQ(m.text(), in_force) << c.name;
    }
    EXPECT_EQ(platform::io_result(m.pc.dos), 0);  // no failure left for a later load
}

// Unlike a refusal, this failure comes after the old text has been released, so only the built-in
// configuration is left to fall back on. The message must appear twice, yet a single Return is
// used up.
TEST_F(ConfigFile, NoBlockForTheTextLeavesTheBuiltInConfiguration) {
    write_file("good.cfg", "N;E;\n");
    read("good.cfg");
    write_file("other.cfg", std::string(5000, 'A') + "\n");
    m.install_heap_message();
    m.pc.heap.set_budget(m.pc.heap.used() + 100);  // the old text goes, still too little
    m.type("\r");
    read("other.cfg");
    EXPECT_FALSE(m.program.config.loaded);
    EXPECT_EQ(m.text(), kBuiltInStatements + std::string(91, '.'));
    const std::string screen = m.screen();
    size_t first = screen.find(" Value too large or not enough memory.");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(screen.find(" Value too large or not enough memory.", first + 1), std::string::npos);
    EXPECT_TRUE(m.pc.keyboard.buffer.empty());
}

// The text in force has no leading "*": it is the compaction result still in memory, since nothing
// could be saved and read back.
TEST_F(ConfigFile, CompactTextStaysInForceWhenQuillonQlcCannotBeWritten) {
    std::filesystem::create_directory("quillon.qlc");  // no file can be made by that name
    write_file("font.cfg", "n;a:x=1;e;\n");
    m.type("\r");
    read("font.cfg");
    EXPECT_TRUE(m.program.config.loaded);
    EXPECT_EQ(m.text(), "N;A:X=1;E;.");
    EXPECT_TRUE(shows("quillon.qlc could not be written"));
    EXPECT_EQ(platform::io_result(m.pc.dos), 0);
}

// The plain file is 65535 bytes, just within the limit. Its compact text is 65534 letters and a
// ".", and the "*" makes the saved file 65536, which is refused, so the text in memory stays and
// begins with 'A'.
TEST_F(ConfigFile, CompactTextStaysInForceWhenQuillonQlcIsTooLargeToReadBack) {
    // 65534 letters and a line end: the compact text is 65535 bytes, the file one more.
    write_file("huge.cfg", std::string(65534, 'A') + "\n");
    m.type("\r");
    read("huge.cfg");
    EXPECT_TRUE(m.program.config.loaded);
    EXPECT_EQ(m.program.config.length, 65535);
    EXPECT_EQ(config::text(m.program.config)[0], 'A');
    EXPECT_EQ(config::text(m.program.config)[65534], '.');
    EXPECT_TRUE(shows("quillon.qlc could not be read back"));
}

// The prompt drops keys typed ahead, so these keys come through a front end.
TEST_F(ConfigFile, ChooseAsksAgainUntilANameIsFoundAlongPath) {
    std::filesystem::create_directory("fonts");
    write_file("fonts/laser.cfg", "n,\"Laser\";e;ki;\n");
    testsupport::Session session;
    Program& p = session.program();
    p.pc.dos.environment["PATH"] = dir_.path() + "/fonts";
    ASSERT_TRUE(session.call("nothing.cfg<Enter>laser.cfg<Enter>", [](Program& program) {
        charstore::start_up_characters(program);
        config::choose_configuration_file(program);
    }));
    EXPECT_EQ(p.settings.cf, dir_.path() + "/fonts/laser.cfg");
    const std::string screen = session.screen();
    EXPECT_NE(screen.find("configuration file not found. Enter filename or null to quit:"),
              std::string::npos);
    EXPECT_NE(screen.find(" Loading configuration..."), std::string::npos);
    EXPECT_TRUE(p.config.loaded);
    EXPECT_EQ(config::text_of(p.config, p.config.name), "Laser");
    // The text is *N,"Laser";E;KI;. and, counted from 0, 15 is the ";" right after KI.
    EXPECT_EQ(config::section_position(p.config, config::Section::kI), 15);
}

// Two blanks count as an empty answer: cf stays empty and no load begins.
TEST_F(ConfigFile, ChooseWithAnEmptyAnswerKeepsTheConfiguration) {
    testsupport::Session session;
    Program& p = session.program();
    p.settings.cf = "";
    ASSERT_TRUE(session.call("  <Enter>",
                             [](Program& program) { config::choose_configuration_file(program); }));
    EXPECT_EQ(p.settings.cf, "");
    EXPECT_FALSE(p.config.loaded);
    EXPECT_EQ(session.screen().find("Loading"), std::string::npos);
}

}  // namespace
