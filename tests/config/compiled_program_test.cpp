// The compiled steps against the interpreter on the forms where they could part:
// statements without targets or values, expressions on the final ".", labels given
// by names or out of range, operators that never jump, descriptions, the guard, data
// statements met first in one kind of run and then in another, all traced. Each text
// runs on two programs, one through the interpreter alone, and everything a run can
// show must agree.
#include <gtest/gtest.h>

#include <string>

#include "config/prepare.h"
#include "config/variables.h"
#include "run_fixture.h"

namespace {

using config::RunEnd;
using config::RunKind;
using config_test::RunModel;

struct Case {
    const char* text;  // compact, run from position 0
    RunKind kind;
    const char* input;
    bool prepared = false;  // its labels found first (and its opening statements run)
};

const Case kCases[] = {
    {";A:XX=5,\"five\";A:YY=XX*2+%9-@1;A;A:X;A:ZZ;A:WW=;ET", RunKind::kPrinting, ""},
    {";A:NN=0;A:LB=1;L1;A:NN=NN+1;JLB,NN,LT,3;J1,NN,XX,0;J200,1,EQ,1;ET", RunKind::kPrinting, ""},
    {";A:NN=0;L1;A:NN=NN+1;J1,NN,LE,2;J1;J;JNN;A:QQ=NN", RunKind::kPrinting, ""},
    {";U:AA,\"a\";S:BB;W:CC;WS:DD;I:EE;IS:FF;U;U:A;ET", RunKind::kReading,
     "\x01\xFF\x02\x03\x04\x05\x80\x01\x7F\xFE"},
    {";H2:AA;D3:BB;B4:CC;HS:DD;H:EE=9;ET", RunKind::kReading, "x1F 123,1010 1234"},
    {";U:AA;P:0;U:BB;P:FP+2;U:CC;P;U:DD;ET", RunKind::kReading, "ABCDEFG"},
    {";Z1,2;U:AA;U:BB;U:CC;ET;L1;A:GG=1;R;U:DD;ET", RunKind::kReading, "abcdefgh"},
    {";W:300;WS:$0102;I:-1;H2:255;B4:5;HS:$1234;D3:7;U:;Y:\"ab\";Y:;Y;Y\"c\";ET", RunKind::kWriting,
     ""},
    {";T:S1=\"ab\",\"text\";T:S2=;T:S3=\"open;A:XX=@1;ET", RunKind::kPrinting, ""},
    {";Z1,3;W:1;W:2;ET;L1;R;P:0;W:9;P:FP+1;U:7;ET", RunKind::kWriting, ""},
    {";A:XX=", RunKind::kPrinting, ""},
    {";X:V1=3,\"one\";X:ZZ=4;X:V9=5;X:V1=V1+1;X;X:Q;ET", RunKind::kPrinting, ""},
    {";J1,1,EQ,", RunKind::kPrinting, ""},
    {";U:AA;Y:\"r\";ES", RunKind::kReading, "Q"},
    // Literals and descriptions holding ";": the run goes on after the literal.
    {";A:XX=1,\"a;A:XX=7\";A:YY=XX;T:S1=\"b;A:YY=9\";X:V1=2,\"c;A:V1=8\";ET", RunKind::kPrinting,
     ""},
    {";U:AA,\"d;U:AA\";U:BB;Y:\"e;U:BB\";ET", RunKind::kReading, "\x05\x06\x07"},
    {";W:1;Y:\"f;W:2\";W:3;ET", RunKind::kWriting, ""},
    // A jump to a label on the last statement, and to one never set.
    {";A:NN=0;J1,NN,EQ,0;A:NN=5;ET;L1", RunKind::kPrinting, ""},
    {";A:NN=1;J7,NN,EQ,1;A:NN=5;ET", RunKind::kPrinting, ""},
    // A name just before the ";" takes it: the expression, and the run, go on after.
    {";A:NN=1;A:MM=N;A:QQ=5;J1,NN,EQ,U;A:RR=5;A:SS=6;X:V1=T;A:TT=7;P:V;A:UU=8;ET",
     RunKind::kPrinting, ""},
    {";U:AA;P:N;U:BB;U:CC;Z1,F;U:DD;U:EE;ET", RunKind::kReading, "abcdefgh"},
    // Jumps between numbers, decided once; a name on either side is not.
    {";J1,1,LT,0;J1,1,QQ,1;J1,-2*3,EQ,$FFFA;JBK,BK,EQ,1;A:NN=BK;J1,2,GT,1;A:MM=1;ET",
     RunKind::kPrinting, ""},
    // FP set by the text is the file position again at the next statement; V1-V5
    // stored through their slots travel with the character.
    {";U:AA;A:FP=99;A:QQ=FP;A:FP=FP+1;U:BB;A:RR=FP;ET", RunKind::kReading, "abcdef"},
    {";X:V1=1;X:V2=2;A:V1=V1+5;A:V2=V1*V2;A:NN=V1;ET", RunKind::kPrinting, ""},
    // A "." or an "E" where a step leaves the position, after an assignment, a jump
    // taken and not, a passed-over statement and a data statement, met after loops
    // long enough for the steps to run back to back past the statements that poll.
    {"N;E;A:NN=0;L1;A:NN=NN+1;J1,NN,LT,70;A:MM=NN.5;ET", RunKind::kPrinting, "", true},
    {"N;E;A:NN=0;L1;A:NN=NN+1;J1,NN,LT,70;J2,0,EQ,0;A:QQ=1;L2;EP;A:RR=1;ET", RunKind::kPrinting, "",
     true},
    {"N;E;A:NN=0;L1;A:NN=NN+1;J1,NN,LT,70;K;ES;A:QQ=1;ET", RunKind::kPrinting, "", true},
    {"N;E;A:NN=0;L1;A:NN=NN+1;J3,NN,EQ,70;J1;L3;ET", RunKind::kPrinting, "", true},
    {"N;E;A:NN=0;L1;U:AA;A:NN=NN+1;J1,NN,LT,70;U:BB.;A:QQ=1;ET", RunKind::kReading,
     "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", true},
};

// All a run can show: how it ended, the screen with its trace, the Returns read,
// the variables, the file positions and the bytes written or printed.
std::string observe(RunModel& m, RunEnd end) {
    std::string seen = "end " + std::to_string(int(end)) + "\n" + m.screen();
    seen += "keys " + std::to_string(m.script->delivered()) + "\n";
    const config::ConfigState& config = m.program.config;
    for (const config::NumericVariable& v : config.numeric)
        seen += std::to_string(v.name) + "=" + std::to_string(v.value) + " ";
    for (uint16_t slot = 1; slot <= config::kStringSlots; ++slot)
        seen += "@" + std::string(config::string_value(config, slot)) + " ";
    seen += "\nstatements " + std::to_string(config.run.statements_run);
    seen += " position " + std::to_string(config.position);
    seen += " in " + std::to_string(streams::input_position(m.program));
    seen += " guard " + std::to_string(config.run.guard_on);
    seen += "\nprinted " + m.printed();
    return seen;
}

// Runs the case twice in a row (the second time through the steps the first made)
// and then as a run of the other kind, and answers what it showed. Traced, every
// statement runs on its own; untraced, the steps run back to back.
std::string run_case(const Case& c, bool interpret_only, bool traced) {
    RunModel m;
    m.program.config.run.interpret_only = interpret_only;
    m.program.config.run.trace = traced;
    std::string keys;
    for (int i = 0; i < 80 && traced; ++i) keys += "<Enter>";
    m.keys(keys);
    std::string seen;
    const char end_letter = c.text[std::string(c.text).size() - 1] == 'S' ? 'S' : 'T';
    try {
        if (c.kind == RunKind::kReading) m.input(c.input);
        if (c.kind == RunKind::kWriting) m.output();
        m.use_text(c.text);
        if (c.prepared) config::prepare_configuration(m.program);
        seen += observe(m, config::run_configuration(m.program, 0, end_letter, c.kind));
        if (c.kind == RunKind::kReading) streams::seek_input(m.program, 0);
        seen += observe(m, config::run_configuration(m.program, 0, end_letter, c.kind));
        const RunKind other = c.kind == RunKind::kReading ? RunKind::kPrinting : RunKind::kReading;
        if (other == RunKind::kReading) m.input(c.input);
        seen += observe(m, config::run_configuration(m.program, 0, end_letter, other));
    } catch (const platform::SessionEnd&) {
        seen += "session ended\n";
    }
    if (c.kind == RunKind::kWriting) seen += "written " + m.written();
    return seen;
}

TEST(CompiledProgram, EveryFormDoesWhatTheInterpreterDoes) {
    for (const Case& c : kCases) {
        for (const bool traced : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (traced ? " traced" : ""));
            EXPECT_EQ(run_case(c, false, traced), run_case(c, true, traced));
        }
    }
}

}  // namespace

// Untraced runs against the limits that stop a run: the statements without I/O after
// each read or write count towards the idle limit one by one, so a run stops at the
// same statement both ways, with the same message, or runs to its end both ways.
TEST(CompiledProgram, TheRunLimitsStopAtTheSameStatement) {
    struct LimitCase {
        const char* text;
        RunKind kind;
        uint64_t idle_limit;
        size_t write_limit;
    };
    const char* const kWriting = "N,\"t\";A:NN=0;L1;W:1;A:NN=NN+1;A:MM=NN;L2;J1,NN,LT,50;ET";
    const char* const kReading = "N,\"t\";A:NN=0;L1;U:AA;A:NN=NN+1;J1,NN,LT,50;J3;L3;A:QQ=1;ET";
    const LimitCase cases[] = {
        {kWriting, RunKind::kWriting, 3, 1000},
        {kWriting, RunKind::kWriting, 4, 1000},
        {kWriting, RunKind::kWriting, 5, 1000},
        {kWriting, RunKind::kWriting, 5, 20},
        {kReading, RunKind::kReading, 2, 1000},
        {kReading, RunKind::kReading, 3, 1000},
        {kReading, RunKind::kReading, 6, 1000},
        {"N,\"t\";A:NN=0;L1;A:NN=NN+1;J1", RunKind::kPrinting, 7, 0},
        {"N,\"t\";A:NN=0;L1;A:NN=NN+1;J1", RunKind::kWriting, 9, 0},
        // Limits reached while the statements run back to back, between the ones
        // that poll the front end (labels after the "E" that ends the opening
        // statements: these loops go round).
        {"N;E;A:NN=0;L1;A:NN=NN+1;J1,0,EQ,0;ET", RunKind::kPrinting, 100, 0},
        {"N;E;A:NN=0;L1;A:NN=NN+1;J1,0,EQ,0;ET", RunKind::kWriting, 1000, 0},
        {"N;E;A:NN=0;L1;W:1;A:NN=NN+1;A:MM=NN;J1,NN,LT,50;ET", RunKind::kWriting, 1000, 61},
        {"N;E;A:NN=0;L1;U:AA;A:NN=NN+1;J1,NN,LT,200;ET", RunKind::kReading, 1000, 1000},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " idle " + std::to_string(c.idle_limit) + " write " +
                     std::to_string(c.write_limit));
        const auto run = [&](bool interpret_only) {
            RunModel m;
            m.program.config.run.interpret_only = interpret_only;
            m.program.config.run.idle_limit = c.idle_limit;
            m.program.config.run.write_limit = c.write_limit;
            m.keys("<Enter><Enter>");
            std::string seen;
            try {
                m.use_text(c.text);
                config::prepare_configuration(m.program);  // sets the labels
                if (c.kind == RunKind::kReading) m.input(std::string(60, 'x'));
                if (c.kind == RunKind::kWriting) m.output();
                seen = observe(m, config::run_configuration(m.program, 0, 'T', c.kind));
            } catch (const platform::SessionEnd&) {
                seen = "session ended\n" + m.screen();
            }
            if (c.kind == RunKind::kWriting) seen += "written " + m.written();
            return seen;
        };
        const std::string compiled = run(false);
        EXPECT_EQ(compiled, run(true));
    }
}

namespace {

// A person who presses a key as the run polls the front end for the n-th time.
class KeyAtPoll : public platform::FrontEnd {
public:
    KeyAtPoll(int poll, uint8_t key) : poll_(poll), key_(key) {}
    void present(platform::Machine&) override {}
    void poll(platform::Machine& pc) override {
        if (++polls_ == poll_) platform::push_key(pc.keyboard, key_);
    }
    void wait(platform::Machine&, int) override { throw platform::SessionEnd{3}; }

private:
    int poll_;
    uint8_t key_;
    int polls_ = 0;
};

}  // namespace

// A statement budget that runs out, or Esc pressed, between statements that run back
// to back ends the run at the same statement as one statement at a time does: before
// and after the ones that poll the front end (every 64th), and far beyond.
TEST(CompiledProgram, ABudgetOrEscEndsTheRunAtTheSameStatement) {
    const char* const kLoop = "N;E;KI;A:NN=0;L1;A:NN=NN+1;A:MM=NN*2;J1,NN,LT,1000;ET";
    const auto run = [&](bool interpret_only, int64_t budget, int esc_at_poll) {
        RunModel m;
        m.keys("");
        KeyAtPoll person(esc_at_poll, platform::kEsc);
        if (esc_at_poll > 0) m.pc.front_end = &person;
        m.program.config.run.interpret_only = interpret_only;
        m.use_text(kLoop);
        config::prepare_configuration(m.program);
        m.program.config.run.statement_budget = budget;
        const RunEnd end =
            config::run_section(m.program, config::Section::kI, 'T', RunKind::kPrinting);
        m.pc.front_end = nullptr;
        return observe(m, end);
    };
    for (const int64_t budget : {1, 2, 3, 62, 63, 64, 65, 66, 127, 128, 129, 1000}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        EXPECT_EQ(run(false, budget, 0), run(true, budget, 0));
    }
    for (const int poll : {1, 2, 7}) {
        SCOPED_TRACE("Esc at poll " + std::to_string(poll));
        const std::string compiled = run(false, -1, poll);
        EXPECT_NE(compiled.find("end " + std::to_string(int(RunEnd::kAbandoned))),
                  std::string::npos);
        EXPECT_EQ(compiled, run(true, -1, poll));
    }
}
