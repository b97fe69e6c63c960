/*
 * Sets, finds, describes and clears configuration variables, then reads the tables directly to
 * check what was left. Numeric and string variables live in separate tables whose slots count from
 * 1, and a call leaves the slot it used in last_slot_found, with 0 for none. Later steps depend on
 * that field, so the order of calls matters. Two further calls copy between the numeric table and
 * the parameters in the working set and settings, where narrower fields decide how values are
 * extended or cut.
 */
#include "config/variables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "prepared_text.h"

namespace {

using config::pack_name;
using config::VariableKind;
using config_test::Model;

// Reads two characters without checking the length, so the argument needs at least two.
uint16_t name(const char* two) { return pack_name(uint8_t(two[0]), uint8_t(two[1])); }

TEST(ClearVariables, InstallsThePredefinedNamesAndEmptiesTheRest) {
    Model m;
    config::set_numeric_variable(m.program, name("XX"), 5);
    config::set_string_variable(m.program, name("S1"), "abc");
    // XX took slot 43, the first one behind the predefined names. Giving it a description as well
    // lets the test see that clearing removes name, value and description together.
    m.program.config.numeric[43].description = config::TextRef{0, 1, true};
    const size_t used = m.pc.heap.used();
    config::clear_variables(m.program);

    const config::ConfigState& c = m.program.config;
    // The per-character slots get a placeholder name, not 0, so a new ordinary name does not
    // settle in them.
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(c.numeric[slot].name, config::kPlaceholderName);
    EXPECT_EQ(c.numeric[9].name, 17219);   // "CC"
    EXPECT_EQ(c.numeric[17].name, 16191);  // "??"
    EXPECT_EQ(c.numeric[25].name, name("FP"));
    EXPECT_EQ(c.numeric[42].name, name("BH"));
    EXPECT_EQ(c.numeric[43].name, 0);
    EXPECT_EQ(c.numeric[43].value, 0);
    EXPECT_FALSE(c.numeric[43].description.present);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(c.strings[slot].name, 0);
        EXPECT_EQ(c.strings[slot].storage_size, 0);
    }
    EXPECT_LT(m.pc.heap.used(), used);  // the string's storage went back
    EXPECT_EQ(config::look_up_variable(m.program, name("XX")), VariableKind::kNone);
}

// Every predefined variable: the parameter it mirrors and how its width extends it.
struct Mirror {
    const char* name;
    // Writes the parameter itself, past the variables, so the value seen later can only come from
    // the copy.
    std::function<void(Program&)> set_parameter;
    int32_t value;  // the variable's value after parameters to variables
};

class ParametersToVariables : public testing::TestWithParam<Mirror> {};

TEST_P(ParametersToVariables, ExtendsByTheParametersWidth) {
    Model m;
    GetParam().set_parameter(m.program);
    config::parameters_to_variables(m.program);
    EXPECT_EQ(m.value(GetParam().name), GetParam().value) << GetParam().name;
}

// Values at the edge of a width show how it is extended. 65535 in CW must not turn into -1, so it
// is filled with zeros, while -32768 in TO and -1 in AA must keep their signs.
INSTANTIATE_TEST_SUITE_P(
    Widths, ParametersToVariables,
    testing::Values(Mirror{"OR", [](Program& p) { p.chars.ws.orientation = 200; }, 200},
                    Mirror{"LO", [](Program& p) { p.chars.ws.lo = -5; }, -5},
                    Mirror{"TO", [](Program& p) { p.chars.ws.to = -32768; }, -32768},
                    Mirror{"CC", [](Program& p) { p.chars.ws.cc = 255; }, 255},
                    Mirror{"CW", [](Program& p) { p.chars.ws.cw = 65535; }, 65535},
                    Mirror{"CH", [](Program& p) { p.chars.ws.ch = 40000; }, 40000},
                    Mirror{"XD", [](Program& p) { p.chars.ws.xd = 250; }, 250},
                    Mirror{"DL", [](Program& p) { p.chars.ws.dl = 65000; }, 65000},
                    Mirror{"DF", [](Program& p) { p.chars.ws.df = 3; }, 3},
                    Mirror{"PW", [](Program& p) { p.chars.ws.pw = 24; }, 24},
                    Mirror{"YD", [](Program& p) { p.chars.ws.yd = 2; }, 2},
                    Mirror{"QP", [](Program& p) { p.settings.qp = -2; }, -2},
                    Mirror{"Q0", [](Program& p) { p.settings.q0 = 65535; }, 65535},
                    Mirror{"Q3", [](Program& p) { p.settings.q3 = 15; }, 15},
                    Mirror{"DC", [](Program& p) { p.chars.ws.dc = 50000; }, 50000},
                    Mirror{"AA", [](Program& p) { p.settings.aa = -1; }, -1},
                    Mirror{"FW", [](Program& p) { p.settings.fw = 60000; }, 60000},
                    Mirror{"FH", [](Program& p) { p.settings.fh = 20; }, 20},
                    Mirror{"BL", [](Program& p) { p.settings.bl = 33000; }, 33000},
                    Mirror{"OO", [](Program& p) { p.settings.oo = 1; }, 1},
                    Mirror{"YS", [](Program& p) { p.settings.ys = -3; }, -3},
                    Mirror{"MS", [](Program& p) { p.settings.ms = -40; }, -40},
                    Mirror{"MF", [](Program& p) { p.settings.mf = 12; }, 12},
                    Mirror{"GA", [](Program& p) { p.settings.ga = -2; }, -2},
                    Mirror{"HD", [](Program& p) { p.settings.hd = -1; }, -1},
                    Mirror{"Q4", [](Program& p) { p.settings.q4 = 200; }, 200},
                    Mirror{"Q6", [](Program& p) { p.settings.q6 = 14; }, 14},
                    Mirror{"AW", [](Program& p) { p.settings.aw = 65535; }, 65535},
                    Mirror{"BH", [](Program& p) { p.settings.bh = 7; }, 7}));

TEST(ParametersToVariables, PerCharacterSlotsComeFromTheWorkingSetAndFpFsStay) {
    Model m;
    m.program.chars.ws.v = {1, -2, 3, 2147483647, -2147483647 - 1};
    m.program.config.numeric[config::kSlotFP].value = 77;
    m.program.config.numeric[config::kSlotFS].value = 88;
    m.program.config.numeric[17].value = 99;
    config::parameters_to_variables(m.program);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.program.config.numeric[1 + i].value, m.program.chars.ws.v[i]);
    EXPECT_EQ(m.program.config.numeric[config::kSlotFP].value, 77);
    EXPECT_EQ(m.program.config.numeric[config::kSlotFS].value, 88);
    EXPECT_EQ(m.program.config.numeric[17].value, 99);
}

// The cut is a plain truncation: 300 - 256 = 44 for CC, 65556 - 65536 = 20 for CW, 256 becomes 0
// in HD and 0x1FF becomes 255 in Q4. The same -1 that is kept in a signed field reads 65535 in BH,
// which is unsigned.
TEST(VariablesToParameters, KeepsOnlyTheLowBitsWithoutARangeCheck) {
    Model m;
    auto set = [&](const char* n, int32_t v) {
        config::set_numeric_variable(m.program, name(n), v);
    };
    set("CC", 300);
    set("CW", 65536 + 20);
    set("LO", 70000);  // 70000 - 65536 = 4464
    set("TO", 65535);  // -1 in 16 signed bits
    set("HD", 256);
    set("AA", 255);  // -1 in 8 signed bits
    set("Q4", 0x1FF);
    set("BH", -1);
    set("DF", 2);
    // Slot 3 has only the placeholder name, so it is written by number. It belongs to v[2].
    m.program.config.numeric[3].value = -9;
    config::variables_to_parameters(m.program);

    const charstore::WorkingSet& ws = m.program.chars.ws;
    const shell::Settings& s = m.program.settings;
    EXPECT_EQ(ws.cc, 44);
    EXPECT_EQ(ws.cw, 20);
    EXPECT_EQ(ws.lo, 4464);
    EXPECT_EQ(ws.to, -1);
    EXPECT_EQ(s.hd, 0);
    EXPECT_EQ(s.aa, -1);
    EXPECT_EQ(s.q4, 255);
    EXPECT_EQ(s.bh, 65535);
    EXPECT_EQ(ws.df, 2);
    EXPECT_EQ(ws.v[2], -9);
}

// A known adaptor overrules the QP the configuration asked for: 7 becomes 2. An unknown one leaves
// QP at 7 and switches graphics_available off. The flag is set at the start so that the first half
// can show it surviving and the second half can show it being cleared.
TEST(VariablesToParameters, TheAdaptorsGeometryReplacesQp) {
    Model m;
    m.program.shell.graphics_available = true;
    config::set_numeric_variable(m.program, name("GA"), 9);  // VGA: graphics mode 2
    config::set_numeric_variable(m.program, name("QP"), 7);
    config::variables_to_parameters(m.program);
    EXPECT_EQ(m.program.settings.ga, 9);
    EXPECT_EQ(m.program.settings.qp, 2);
    EXPECT_TRUE(m.program.shell.graphics_available);

    config::set_numeric_variable(m.program, name("GA"), 11);  // no such adaptor
    config::set_numeric_variable(m.program, name("QP"), 7);
    config::variables_to_parameters(m.program);
    EXPECT_EQ(m.program.settings.qp, 7);
    EXPECT_FALSE(m.program.shell.graphics_available);
}

// The free slots are 43 to 128, which makes 86. Setting a name that exists writes to its old slot,
// here 43 + 5 = 48, and uses up none. When the table is full the only sign is slot 0 in
// last_slot_found.
TEST(SetNumericVariable, NewNamesTakeTheFreeSlotsInOrderUntilTheTableIsFull) {
    Model m;
    for (int i = 0; i < 86; ++i) {
        config::set_numeric_variable(m.program, pack_name('N', uint8_t(i)), i);
        ASSERT_EQ(m.program.config.last_slot_found, 43 + i);
    }
    config::set_numeric_variable(m.program, pack_name('N', 5), 500);  // an old name
    EXPECT_EQ(m.program.config.last_slot_found, 48);
    EXPECT_EQ(m.program.config.numeric[48].value, 500);

    config::set_numeric_variable(m.program, name("ZZ"), 1);  // the 87th new name
    EXPECT_EQ(m.program.config.last_slot_found, 0);
    EXPECT_EQ(config::look_up_variable(m.program, name("ZZ")), VariableKind::kNone);
}

// A name made of "%" and a number addresses that slot directly. Writing slot 4 also updates v[3]
// of the current character at once, while slot 44 touches only the table. Numbers outside 1 to 128
// store nothing.
TEST(SetNumericVariable, ReferencesReachTheSlotAndSlotsOneToFiveFollowTheCharacter) {
    Model m;
    config::set_numeric_variable(m.program, pack_name('%', 4), 123);
    EXPECT_EQ(m.program.config.last_slot_found, 4);
    EXPECT_EQ(m.program.chars.ws.v[3], 123);
    config::set_numeric_variable(m.program, pack_name('%', 44), 9);  // not per-character
    EXPECT_EQ(m.program.chars.ws.v, (std::array<int32_t, 5>{0, 0, 0, 123, 0}));
    config::set_numeric_variable(m.program, pack_name('%', 0), 1);
    EXPECT_EQ(m.program.config.last_slot_found, 0);
    config::set_numeric_variable(m.program, pack_name('%', 129), 1);
    EXPECT_EQ(m.program.config.last_slot_found, 0);
}

// One name may exist in both tables, and the numeric variable then hides the string. "@" addresses
// the eight string slots by number and reports a string even for slot 8, which has no name yet. A
// failed lookup resets last_slot_found to 0, so an earlier result does not linger.
TEST(LookUpVariable, NumericBeforeStringAndReferencesBySlot) {
    Model m;
    config::set_string_variable(m.program, name("AB"), "x");
    EXPECT_EQ(config::look_up_variable(m.program, name("AB")), VariableKind::kString);
    EXPECT_EQ(m.program.config.last_slot_found, 1);
    config::set_numeric_variable(m.program, name("AB"), 2);
    EXPECT_EQ(config::look_up_variable(m.program, name("AB")), VariableKind::kNumeric);
    EXPECT_EQ(m.program.config.last_slot_found, 43);

    EXPECT_EQ(config::look_up_variable(m.program, pack_name('%', 9)), VariableKind::kNumeric);
    EXPECT_EQ(m.program.config.last_slot_found, 9);
    EXPECT_EQ(config::look_up_variable(m.program, pack_name('@', 8)), VariableKind::kString);
    EXPECT_EQ(config::look_up_variable(m.program, pack_name('@', 9)), VariableKind::kNone);
    EXPECT_EQ(m.program.config.last_slot_found, 0);
    EXPECT_EQ(config::look_up_variable(m.program, name("QQ")), VariableKind::kNone);
}

// A block is one byte larger than storage_size, so going from 3 to 8 characters trades 4 bytes for
// 9. Whether a text fits is judged by the storage, not by the current text: "xyz" is longer than
// the "a" before the growth but still goes into the 8-character block.
TEST(SetStringVariable, LongerTextReplacesTheStorageShorterTextKeepsIt) {
    Model m;
    config::set_string_variable(m.program, name("S1"), "abc");
    const config::StringVariable& s1 = m.program.config.strings[1];
    EXPECT_EQ(s1.storage_size, 3);
    EXPECT_EQ(config::string_value(m.program.config, 1), "abc");

    // Comparing addresses shows that the block was reused and not merely replaced by one of equal
    // size.
    const uint8_t* first = s1.storage.data();
    config::set_string_variable(m.program, name("S1"), "a");
    EXPECT_EQ(s1.storage.data(), first);
    EXPECT_EQ(s1.storage_size, 3);
    EXPECT_EQ(config::string_value(m.program.config, 1), "a");

    const size_t used = m.pc.heap.used();
    config::set_string_variable(m.program, name("S1"), "abcdefgh");
    EXPECT_EQ(s1.storage_size, 8);
    EXPECT_EQ(m.pc.heap.used(), used + 5);  // the 4-byte block went, a 9-byte one came
    EXPECT_EQ(config::string_value(m.program.config, 1), "abcdefgh");
    const uint8_t* second = s1.storage.data();
    config::set_string_variable(m.program, name("S1"), "xyz");
    EXPECT_EQ(s1.storage.data(), second);
    EXPECT_EQ(s1.storage_size, 8);
    EXPECT_EQ(config::string_value(m.program.config, 1), "xyz");

    config::set_string_variable(m.program, name("S1"), "");
    EXPECT_EQ(config::string_value(m.program.config, 1), "");
}

// The last argument asks for more storage than the text needs, which leaves room for longer texts
// later. Without it the storage follows the text, and that is limited to 255 characters.
TEST(SetStringVariable, QTextOwnsStorageFor127CharactersAndLongTextsAreCut) {
    Model m;
    config::set_string_variable(m.program, name("S1"), "ab", 127);
    EXPECT_EQ(m.program.config.strings[1].storage_size, 127);
    EXPECT_EQ(config::string_value(m.program.config, 1), "ab");

    config::set_string_variable(m.program, name("S2"), std::string(300, 'q'));
    EXPECT_EQ(config::string_value(m.program.config, 2), std::string(255, 'q'));
    EXPECT_EQ(m.program.config.strings[2].storage_size, 255);
}

TEST(SetStringVariable, CopyingAVariablesOwnTextIntoItselfIsSafe) {
    Model m;
    config::set_string_variable(m.program, name("S1"), "abc");
    // This view points into the storage of S1 itself. Asking for 127 characters forces a new
    // block, so the text has to be copied before the old block is given up.
    std::string_view own = config::string_value(m.program.config, 1);
    config::set_string_variable(m.program, name("S1"), own, 127);  // storage replaced
    EXPECT_EQ(config::string_value(m.program.config, 1), "abc");
}

TEST(SetStringVariable, NinthNameStoresNothing) {
    Model m;
    for (int i = 0; i < 8; ++i)
        config::set_string_variable(m.program, pack_name('S', uint8_t('1' + i)), "v");
    config::set_string_variable(m.program, name("SX"), "w");
    EXPECT_EQ(m.program.config.last_slot_found, 0);
    EXPECT_EQ(config::look_up_variable(m.program, name("SX")), VariableKind::kNone);
    // With all eight slots taken, a reference by number still reaches an existing slot and
    // replaces its "v".
    config::set_string_variable(m.program, pack_name('@', 3), "third");
    EXPECT_EQ(config::string_value(m.program.config, 3), "third");
}

TEST(SetStringVariable, NoStorageGivesTheEmptyTextAndAMessage) {
    Model m;
    m.install_heap_message();
    config::set_string_variable(m.program, name("S1"), "ab");
    // With the budget equal to what is in use, no block can be added. The Return is typed
    // beforehand because the message pauses for it.
    m.pc.heap.set_budget(m.pc.heap.used());
    m.type("\r");
    config::set_string_variable(m.program, name("S1"), "longer text");
    // The old text "ab" is not kept when the longer one fails. The variable itself survives in
    // slot 1, with no storage.
    EXPECT_EQ(config::string_value(m.program.config, 1), "");
    EXPECT_EQ(m.program.config.strings[1].storage_size, 0);
    EXPECT_EQ(m.program.config.last_slot_found, 1);
    EXPECT_TRUE(m.pc.keyboard.buffer.empty());  // the pause took its Return
    const std::string screen = m.screen();
    size_t first = screen.find("Value too large or not enough memory.");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just behind the first hit requires the message to be on the screen twice.
    EXPECT_NE(screen.find("Value too large or not enough memory.", first + 1), std::string::npos);
    EXPECT_NE(screen.find("Hit Return"), std::string::npos);
}

// Position 2 is the XX after "A:" and position 9 the SS after "T:". Only the name is taken from
// the text: XX becomes 41, the value passed in, and not the 1 written there. The cache keeps the
// numeric slot under the position of the name, so a later lookup there can go straight to it.
TEST(VariablesAtAPosition, UseTheNameWrittenThereAndCacheNumericSlots) {
    Model m;
    m.use_text("A:XX=1;T:SS=\"t\";");
    config::set_numeric_variable_at(m.program, 2, 41);
    EXPECT_EQ(m.program.config.last_slot_found, 43);
    EXPECT_EQ(m.program.config.cached_reference[2], 43);
    EXPECT_EQ(config::look_up_variable_at(m.program, 2), VariableKind::kNumeric);
    EXPECT_EQ(m.value("XX"), 41);

    config::set_string_variable_at(m.program, 9, "text");
    EXPECT_EQ(m.program.config.last_slot_found, 1);
    EXPECT_EQ(config::look_up_variable_at(m.program, 9), VariableKind::kString);
    EXPECT_EQ(m.program.config.cached_reference[9], 0);  // strings are looked up each time
    // A numeric SS made later is found before the string, as by name.
    config::set_numeric_variable(m.program, name("SS"), 1);
    EXPECT_EQ(config::look_up_variable_at(m.program, 9), VariableKind::kNumeric);
}

// The slot comes from the call just before, and the kind only chooses the table. After the failed
// lookup of NO the slot is 0, and the description must be dropped even though the array has an
// element 0.
TEST(DescribeLastSlot, AttachesToTheSlotOfTheGivenTableOrToNothing) {
    Model m;
    config::TextRef text{3, 2, true};
    config::set_numeric_variable(m.program, name("XX"), 1);
    config::describe_last_slot(m.program.config, VariableKind::kNumeric, text);
    EXPECT_TRUE(m.program.config.numeric[43].description.present);
    config::set_string_variable(m.program, name("S1"), "a");
    config::describe_last_slot(m.program.config, VariableKind::kString, text);
    EXPECT_TRUE(m.program.config.strings[1].description.present);
    config::look_up_variable(m.program, name("NO"));
    config::describe_last_slot(m.program.config, VariableKind::kNumeric, text);  // slot 0
    EXPECT_FALSE(m.program.config.numeric[0].description.present);
}

}  // namespace
