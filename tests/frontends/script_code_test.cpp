// The compact form of a key script: every item comes back exactly as it went in,
// whatever its keys, and a key costs one or two bytes.
#include "frontends/common/script_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/key_notation.h"
#include "frontends/common/key_script.h"
#include "platform/machine.h"

namespace frontends {
namespace {

ScriptItem keys(std::vector<uint8_t> bytes) {
    ScriptItem item;
    item.keys = std::move(bytes);
    return item;
}

ScriptItem motions(std::vector<MouseMotion> mouse, std::vector<uint8_t> bytes = {}) {
    ScriptItem item = keys(std::move(bytes));
    item.mouse = std::move(mouse);
    return item;
}

ScriptItem shot() {
    ScriptItem item;
    item.kind = ScriptItem::Kind::kShot;
    return item;
}

std::vector<ScriptItem> round_trip(const std::vector<ScriptItem>& items) {
    ScriptCode code;
    for (const ScriptItem& item : items) code.add_item(item);
    std::vector<ScriptItem> back;
    ScriptItem item;
    for (size_t at = 0; code.read_item(at, item);) back.push_back(item);
    return back;
}

TEST(ScriptCode, ItemsComeBackAsTheyWentIn) {
    const std::vector<std::vector<ScriptItem>> cases = {
        {keys({'a'}), keys({0, platform::scan::kF1}), keys({0xFF}), keys({13})},
        // Escape values as keys: a lone 0, 0 before a byte below the scan codes, 0 0.
        {keys({0}), keys({0, 1}), keys({0, 4}), keys({0, 0}), keys({1}), keys({4})},
        // Groups: several keys, keys with motions, and an empty item.
        {keys({'a', 0, platform::scan::kUp, 'b'}), motions({{1, 2, 3}}, {'x'}), keys({})},
        // Motions at the limits and below zero, shots between and at the end.
        {motions({{kMaxMouseMickeys, -kMaxMouseMickeys, 1}}), shot(),
         motions({{-1, 0, 0}, {0, -1, 2}}), shot(), shot()},
    };
    for (const auto& items : cases) {
        EXPECT_EQ(round_trip(items), items) << testing::PrintToString(items.size());
    }
}

TEST(ScriptCode, TheFeederTypesTheSameKeysFromEitherParse) {
    const std::string text = "ab<F1><Ahead>cd<Mouse -5 7 1></Ahead><Shot><Esc><x80>";
    KeyScriptResult direct = parse_key_script(text);
    ASSERT_TRUE(direct.ok()) << direct.error;
    KeyNotationResult listed = parse_key_notation(text);
    ASSERT_TRUE(listed.ok()) << listed.error;
    KeyScript from_items(listed.items);

    platform::Machine a, b;
    a.mouse.present = b.mouse.present = true;
    while (direct.script.deliver_next(a)) {
        ASSERT_TRUE(from_items.deliver_next(b));
        EXPECT_EQ(a.keyboard.buffer, b.keyboard.buffer);
        EXPECT_EQ(a.mouse.buttons, b.mouse.buttons);
    }
    EXPECT_FALSE(from_items.deliver_next(b));
    EXPECT_EQ(direct.script.delivered(), 6u) << "a, b, F1, the group, Esc and x80";
    EXPECT_EQ(direct.script.shots_taken(), 1u);
    EXPECT_TRUE(direct.script.exhausted());
}

TEST(ScriptCode, RefusedTextGivesTheSameErrorAndNoKeys) {
    for (const char* text : {"ab<Foo>", "<Ahead></Ahead>", "<Ahead>x", "a\n<Mouse 1>"}) {
        KeyScriptResult direct = parse_key_script(text);
        EXPECT_EQ(direct.error, parse_key_notation(text).error) << text;
        EXPECT_FALSE(direct.ok()) << text;
        EXPECT_EQ(direct.script.code_size(), 0u) << text;
    }
}

// What a long script costs: a plain key one byte, an extended key two, a mouse
// motion eleven; the list of items parse_key_notation makes costs some 90 a key.
TEST(ScriptCode, AKeyCostsOneOrTwoBytes) {
    constexpr size_t kKeys = 20000;
    std::string plain(kKeys, 'x');
    std::string extended;
    std::string mouse;
    for (size_t i = 0; i < kKeys; ++i) extended += "<Up>";
    for (size_t i = 0; i < kKeys / 10; ++i) mouse += "<Mouse -80 40 3>";
    EXPECT_EQ(parse_key_script(plain).script.code_size(), kKeys);
    EXPECT_EQ(parse_key_script(extended).script.code_size(), 2 * kKeys);
    EXPECT_EQ(parse_key_script(mouse).script.code_size(), 11 * (kKeys / 10));
    EXPECT_EQ(parse_key_script("<Ahead>ab</Ahead>").script.code_size(), 6u);
}

}  // namespace
}  // namespace frontends
