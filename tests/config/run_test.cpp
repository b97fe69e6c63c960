// Configuration runs: sections and end statements, FP and FS, the keyboard poll, the
// statement budget, the time limit and the trace.
#include "config/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/compaction.h"
#include "platform/front_end.h"
#include "run_fixture.h"

namespace {

using config::RunEnd;
using config::RunKind;
using config::Section;
using config_test::has_numeric;
using config_test::RunModel;

// The high nibble comes first and a space follows, so 0x1F gives "1F ". The unsigned parameter
// keeps both table indexes within 0 to 15.
std::string shell_hex(unsigned char c) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[c >> 4], digits[c & 15], ' '};
}

// Trailing blanks are cut so that the expected rows can be written without padding. For a blank
// row find_last_not_of answers npos, and npos + 1 wraps to 0, which leaves an empty string.
std::string row(RunModel& m, int n) {
    std::string text = testsupport::console_row(m.pc.console, n);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// KI sets AA before EI and BB after it, so the variables show how far a run got. In KS the jump to
// L1 passes over ESU only when CC is 65.
constexpr const char* kTwoParts = "N;E;KI;A:AA=1;EI;A:BB=2;ET;KS;J1,CC,EQ,65;ESU;L1;ES";

// With end letter T the run passes EI by and makes both variables.
TEST(Run, TheEntireFontRunsOnThroughEIToET) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kEndStatement);
    EXPECT_TRUE(has_numeric(m, "AA"));
    EXPECT_TRUE(has_numeric(m, "BB"));
    // The run leaves the position on the E of the statement that ended it. This text has a single
    // T, so finding it one further on identifies ET.
    EXPECT_EQ(config::char_at(m.program.config, m.program.config.position + 1u), 'T');
}

TEST(Run, TheHeaderOnlyStopsAtEI) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kI, 'I', RunKind::kPrinting),
              RunEnd::kEndStatement);
    EXPECT_TRUE(has_numeric(m, "AA"));
    EXPECT_FALSE(has_numeric(m, "BB"));
}

// In the first run CC is not 65, so J1 falls through to ESU.
TEST(Run, ESUReportsACodeNotFound) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kS, 'S', RunKind::kPrinting), RunEnd::kNotFound);
    // CC is set straight in its slot, and the free function then runs the text already in force
    // without installing or preparing it again. J1 now reaches L1 and the run ends at ES.
    m.program.config.numeric[config::kSlotCC].value = 65;
    EXPECT_EQ(config::run_section(m.program, Section::kS, 'S', RunKind::kPrinting),
              RunEnd::kEndStatement);
}

// Three ways to the same end: a section the text does not have, a text without an end statement,
// and a start position far beyond the text.
TEST(Run, AnUnsetSectionOrTheFinalDotEndsTheRun) {
    RunModel m;
    uint64_t before = m.program.config.run.statements_run;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kO, 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_EQ(m.program.config.run.statements_run, before);  // none ran

    RunModel n;
    // use_text appends the "." that this text lacks. YY exists, so both statements ran before it
    // was met.
    EXPECT_EQ(n.run(";A:XX=1;A:YY=2", 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_TRUE(has_numeric(n, "YY"));

    RunModel o;
    o.use_text(";A:XX=1;ET");
    // The text is 11 bytes long with its final dot, so position 60000 lies outside it and no
    // statement runs.
    EXPECT_EQ(config::run_configuration(o.program, 60000, 'T', RunKind::kPrinting),
              RunEnd::kFinalDot);
    EXPECT_FALSE(has_numeric(o, "XX"));
}

// The expression takes the 1 and leaves the position on the "." of 1.5. That dot counts as the end
// of the text although more statements follow, so YY is never made.
TEST(Run, ADotWhereAStatementLeftThePositionEndsTheRun) {
    RunModel m;
    EXPECT_EQ(m.run(";A:XX=1.5;A:YY=1;ET", 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_EQ(m.value("XX"), 1);
    EXPECT_FALSE(has_numeric(m, "YY"));
}

TEST(Run, FilePositionAndSizeOfAReadingRun) {
    RunModel m;
    // FP starts at 0 and FS is the 5 bytes of the file. U and W together take three bytes, which
    // puts FP at 3, and P:1 then moves it back to 1.
    m.read(";A:F0=FP;A:SZ=FS;U:XX;W:XX;A:F3=FP;P:1;A:F1=FP;ET", std::string(5, 'x'));
    EXPECT_EQ(m.value("F0"), 0);
    EXPECT_EQ(m.value("SZ"), 5);
    EXPECT_EQ(m.value("F3"), 3);
    EXPECT_EQ(m.value("F1"), 1);
}

TEST(Run, FilePositionAndSizeOfAWritingRunThatAppends) {
    RunModel m;
    m.output();
    const uint8_t old[3] = {7, 8, 9};  // the copied backup of an appending save
    // These bytes go through the same output before the run starts, so FS and FP both begin at 3
    // instead of 0. U:1 adds one byte and FP becomes 4.
    streams::write_output(m.program, old, 3);
    m.run(";A:SZ=FS;A:F0=FP;U:1;A:F1=FP;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.value("SZ"), 3);
    EXPECT_EQ(m.value("F0"), 3);
    EXPECT_EQ(m.value("F1"), 4);
    EXPECT_EQ(m.written(), config_test::bytes({7, 8, 9, 1}));
}

TEST(Run, APrintingRunLeavesFPAndFSAlone) {
    RunModel m;
    // The slots get values no file here would give. The sum 77 + 88 = 165 shows that neither the
    // start of the run nor the U:1 before the assignment changed them.
    m.program.config.numeric[config::kSlotFP].value = 77;
    m.program.config.numeric[config::kSlotFS].value = 88;
    m.run(";U:1;A:XX=FP+FS;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("XX"), 165);
}

// ---- The keyboard poll --------------------------------------------------------

TEST(Run, EscAbandonsTheRun) {
    // Esc is already waiting when the run begins, so it is seen before the first statement and XX
    // is not made.
    RunModel m;
    m.type("\x1b");
    EXPECT_EQ(m.run(";A:XX=1;ET", 'T', RunKind::kPrinting), RunEnd::kAbandoned);
    EXPECT_FALSE(has_numeric(m, "XX"));
}

TEST(Run, AFunctionKeyOnlySetsThePendingKey) {
    RunModel m;
    // The scan code is left in pending_key for the shell, and the run still goes on to ET.
    platform::push_extended_key(m.pc.keyboard, platform::scan::kF4);
    EXPECT_EQ(m.run(";A:XX=1;ET", 'T', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_EQ(m.program.shell.pending_key, platform::scan::kF4);
    EXPECT_TRUE(has_numeric(m, "XX"));
}

TEST(Run, OtherKeysAreDropped) {
    RunModel m;
    // Both keys must be gone from the buffer afterwards, and neither may show up as a pending key.
    m.type("7+");
    EXPECT_EQ(m.run(";A:XX=1;A:YY=1;ET", 'T', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_TRUE(m.pc.keyboard.buffer.empty());
    EXPECT_EQ(m.program.shell.pending_key, 0);
}

// A front end whose person presses Esc after a while, as during an endless loop.
class EscAfterPolls : public platform::FrontEnd {
public:
    explicit EscAfterPolls(int polls_until_esc) : polls_left_(polls_until_esc) {}
    void present(platform::Machine&) override {}
    void poll(platform::Machine& pc) override {
        ++polls;
        // The count is lowered before the test, so Esc arrives during exactly the poll numbered
        // polls_until_esc. Later polls take the count below zero and push nothing more.
        if (--polls_left_ == 0) platform::push_key(pc.keyboard, platform::kEsc);
    }
    // A run that waits for a key would otherwise block here, so the session is ended instead.
    void wait(platform::Machine&, int) override { throw platform::SessionEnd{3}; }
    int polls = 0;

private:
    int polls_left_;
};

TEST(Run, EscEndsALoopThatNeverEnds) {
    RunModel m;
    EscAfterPolls person(20);
    // The machine keeps only a pointer. person is destroyed before m, whose destructor then clears
    // that pointer.
    m.pc.front_end = &person;
    EXPECT_EQ(
        m.run_section("N;E;KI;L1;A:NN=NN+1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting),
        RunEnd::kAbandoned);
    // The poll that delivers Esc must be the last one.
    EXPECT_EQ(person.polls, 20);
    // More than 100 passes in 20 polls means that the keyboard is not polled at every statement,
    // or even at every pass.
    EXPECT_GT(m.value("NN"), 100);
}

TEST(Run, TheTimeLimitEndsALoopThatNeverEnds) {
    RunModel m;
    m.keys("");
    // keys("") made a front end with the limit 20000; this one uses the same empty script with 50.
    // The assignment destroys the first, so the machine's pointer has to be set again before the
    // run.
    m.front_end = std::make_unique<frontends::headless::HeadlessFrontEnd>(*m.script, 50);
    m.pc.front_end = m.front_end.get();
    try {
        m.run_section("N;E;KI;L1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting);
        ADD_FAILURE() << "the run ended by itself";
    } catch (const platform::SessionEnd& end) {
        // Keys running out throw SessionEnd too, so the status is compared to make sure that the
        // limit ended the run.
        EXPECT_EQ(end.exit_status, frontends::headless::kTimedOutStatus);
    }
}

TEST(Run, TheStatementBudgetEndsARun) {
    RunModel m;
    // The budget counts down with each statement and ends at 0, so it has to be set again before
    // another limited run. statements_run is compared as a difference from its value before the
    // run.
    m.program.config.run.statement_budget = 1000;
    uint64_t before = m.program.config.run.statements_run;
    EXPECT_EQ(m.run_section("N;E;KI;L1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kBudgetSpent);
    EXPECT_EQ(m.program.config.run.statements_run - before, 1000u);
    EXPECT_EQ(m.program.config.run.statement_budget, 0);
}

// ---- The trace ----------------------------------------------------------------

TEST(Run, TheTraceShowsEachStatementAndWaitsForReturn) {
    RunModel m;
    m.program.config.run.trace = true;
    // One Enter for each of the four statements. A fifth wait would find the script empty and
    // throw SessionEnd, which EXPECT_NO_THROW would report.
    m.keys("<Enter><Enter><Enter><Enter>");
    EXPECT_NO_THROW(m.run(";A:XX=65;T:S1=\"ab\";K;ET", 'T', RunKind::kPrinting));
    // An assignment shows its value in decimal and as four hex digits, so 65 gives 0041.
    // Statements without a value, such as K and ET, show just their text.
    EXPECT_EQ(row(m, 1), "A:XX=65 Value=65(dec) =0041(hex)");
    EXPECT_EQ(row(m, 2), "T:S1=\"ab\" Text=\"ab\"");
    EXPECT_EQ(row(m, 3), "K");
    EXPECT_EQ(row(m, 4), "ET");
    EXPECT_EQ(m.script->delivered(), 4u);
}

TEST(Run, TheTraceOfDataStatementsAndNegativeValues) {
    RunModel m;
    m.program.config.run.trace = true;
    m.keys("<Enter><Enter><Enter>");
    // S reads the byte FF as signed, so XX is -1, and the trace shows it in 16 bits as FFFF.
    m.input(config_test::bytes({0xFF}));
    EXPECT_NO_THROW(m.run(";S:XX;#Q:XX,\"\";ET", 'T', RunKind::kReading));
    EXPECT_EQ(row(m, 1), "S:XX Value=-1(dec) =FFFF(hex)");
    // The first -1 stands between the statement's text and the Value part that the trace adds.
    EXPECT_EQ(row(m, 2), "#Q:XX,\"\"-1 Value=-1(dec) =FFFF(hex)");
}

TEST(Run, TheTraceIsOffWithoutTheSwitch) {
    RunModel m;
    m.run(";A:XX=65;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(row(m, 1), "");
}

// ---- Scripts: tests/config/cases/run_*.case --------------------------------------
//
// A case holds a plain configuration ("== config", compacted as a file is), the input
// font file ("== input") and steps: "== read KI T" runs a section to its end letter
// over the input and checks the lines after it ("var NAME VALUE", "novar NAME",
// "string NAME TEXT", "char CODE BYTES..."); "== write KO T" and "== print KP P" run a
// section and compare the bytes written or printed with the lines after them. Byte
// lines are hex pairs; a line starting with "|" is that text followed by CR LF.

std::vector<std::string> case_files() {
    // The list is made before any test runs, because each name becomes a test of its own. A
    // missing directory makes directory_iterator throw.
    std::vector<std::string> files;
    std::filesystem::path directory =
        std::filesystem::path(QUILLON_SOURCE_DIR) / "tests/config/cases";
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("run_", 0) == 0 && entry.path().extension() == ".case")
            files.push_back(name);
    }
    // Directory order is unspecified, so sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

struct Step {
    std::string command;  // "config", "input", "read KI T", ...
    std::vector<std::string> lines;
};

// Each "== " line opens a step and the lines up to the next one belong to it. Lines before the
// first step are dropped, so a case may begin with remarks.
std::vector<Step> parse_case(const std::string& path) {
    std::ifstream in(path);
    std::vector<Step> steps;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            steps.push_back({line.substr(3), {}});
        } else if (!steps.empty()) {
            steps.back().lines.push_back(line);
        }
    }
    return steps;
}

std::string byte_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '|') {
            out += line.substr(1) + "\r\n";
            continue;
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // Pairs may be joined or apart: "1B40 0A" and "1B 40 0A" give the same three bytes. An
            // odd last digit is ignored.
            for (size_t i = 0; i + 1 < word.size(); i += 2)
                out.push_back(static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16)));
        }
    }
    return out;
}

config::Section section_of(const std::string& name) {
    // The letters must stand in the order of the Section enumerators, because the index found is
    // cast to one. "KO" has O at index 3, so it gives the fourth section. A case may name only
    // these seven.
    static const std::string letters = "ITSOCZP";
    return static_cast<config::Section>(letters.find(name.at(1)));
}

// Both sides of a comparison go through this, so a failure prints readable pairs instead of raw
// control bytes.
std::string hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) out += shell_hex(c);
    return out;
}

class Script : public testing::TestWithParam<std::string> {};

TEST_P(Script, RunsAsWritten) {
    const std::string path = std::string(QUILLON_SOURCE_DIR) + "/tests/config/cases/" + GetParam();
    // One model serves all steps of a case, so variables, characters and the text in force carry
    // over from step to step. A config step therefore has to come before the first run.
    RunModel m;
    std::string input;
    for (const Step& step : parse_case(path)) {
        std::istringstream command(step.command);
        std::string verb, section, end;
        command >> verb >> section >> end;
        if (verb == "config") {
            std::string plain;
            for (const std::string& line : step.lines) plain += line + "\r\n";
            std::vector<uint8_t> bytes(plain.begin(), plain.end());
            uint32_t length =
                config::compact_in_place(bytes.data(), static_cast<uint32_t>(bytes.size()));
            // Compaction shortens the bytes in place and answers the new length without resizing
            // the vector, so only that many bytes are taken.
            m.use_text(std::string(bytes.begin(), bytes.begin() + length));
            config::prepare_configuration(m.program);
            continue;
        }
        if (verb == "input") {
            // Only the bytes are kept here. Each read step writes them to a fresh file and so
            // starts again at its beginning.
            input = byte_lines(step.lines);
            continue;
        }
        SCOPED_TRACE(GetParam() + ": " + step.command);
        // A run uses up its budget, so every step gets a new one. A case that loops then ends with
        // kBudgetSpent and fails the check below instead of hanging.
        m.program.config.run.statement_budget = 100000;
        config::RunKind kind = verb == "read"    ? RunKind::kReading
                               : verb == "write" ? RunKind::kWriting
                                                 : RunKind::kPrinting;
        if (kind == RunKind::kReading) m.input(input);
        if (kind == RunKind::kWriting) m.output();
        if (kind == RunKind::kPrinting) streams::begin_printer_operation(m.program);
        RunEnd ended = config::run_section(m.program, section_of(section), end.at(0), kind);
        EXPECT_EQ(ended, RunEnd::kEndStatement);
        if (kind == RunKind::kReading) {
            streams::close_input(m.program);
            for (const std::string& line : step.lines) {
                std::istringstream words(line);
                std::string what, name;
                words >> what >> name;
                if (what == "var") {
                    int32_t value = 0;
                    words >> value;
                    EXPECT_EQ(m.value(name), value) << line;
                } else if (what == "novar") {
                    EXPECT_FALSE(has_numeric(m, name)) << line;
                } else if (what == "string") {
                    std::string text;
                    // The rest of the line is taken, so the text may contain spaces. With nothing
                    // after the name, the check is for an empty string.
                    std::getline(words >> std::ws, text);
                    EXPECT_EQ(m.string_value(name), text) << line;
                } else if (what == "char") {
                    // The code is decimal while the bytes after it are hex. Those bytes still
                    // start with a space, so byte_lines never takes them for a "|" line.
                    int code = std::stoi(name);
                    std::string rest;
                    std::getline(words, rest);
                    // Selecting makes this the current character, which is the one bitmap() reads.
                    // ASSERT leaves the test on failure, since the comparison would then concern
                    // another character.
                    ASSERT_TRUE(charstore::select(m.program, static_cast<uint8_t>(code))) << line;
                    EXPECT_EQ(hex(m.bitmap()), hex(byte_lines({rest}))) << line;
                } else if (!what.empty()) {
                    ADD_FAILURE() << "unknown check: " << line;
                }
            }
        } else if (kind == RunKind::kWriting) {
            // written() closes the output before reading the file back, so buffered bytes are
            // included.
            EXPECT_EQ(hex(m.written()), hex(byte_lines(step.lines)));
        } else {
            EXPECT_EQ(hex(m.printed()), hex(byte_lines(step.lines)));
            // The next print step must compare its own bytes alone, and the sink goes back to the
            // file for any write step that follows.
            m.pc.printer.pending.clear();
            m.program.transfer.sink = transfer::Sink::kFile;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Script, testing::ValuesIn(case_files()),
                         [](const testing::TestParamInfo<std::string>& case_info) {
                             // The last five characters are ".case". Test names may not contain
                             // "-", so run_a-b.case becomes run_a_b, and two files must not differ
                             // only in "-" and "_".
                             std::string name =
                                 case_info.param.substr(0, case_info.param.size() - 5);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
