/*
 * Takes quoted literals out of a prepared text and checks the characters, the position left behind
 * and that the text itself is unchanged. A literal is only a reference into the text, which
 * text_of turns into characters on demand. The caller sets the position to the opening quote
 * before taking a literal.
 */
#include "config/text_literal.h"

#include <gtest/gtest.h>

#include "prepared_text.h"

namespace {

using config_test::Model;

struct Case {
    const char* what;
    std::string text;
    uint16_t start;  // position of the opening quote
    std::string literal;
    uint16_t after;  // position left
};

class TextLiteral : public testing::TestWithParam<Case> {};

TEST_P(TextLiteral, TakesTheCharactersUpToTheNextQuote) {
    const Case& c = GetParam();
    Model m;
    m.use_text(c.text);
    const std::string before = m.text();
    for (int time = 0; time < 2; ++time) {  // taking it again gives the same text
        m.program.config.position = c.start;
        config::TextRef ref = config::take_text_literal(m.program.config);
        EXPECT_TRUE(ref.present);
        EXPECT_EQ(std::string(config::text_of(m.program.config, ref)), c.literal) << c.what;
        EXPECT_EQ(m.program.config.position, c.after) << c.what;
    }
    EXPECT_EQ(m.text(), before) << c.what;  // the opening quote stays a quote
}

const std::string k59(59, 'x');
const std::string k300(300, 'y');

// Positions count from 0. In the first case the quote is at 2, the characters at 3 to 6 and the
// closing quote at 7, so 8 is left. An unclosed literal stops on the final dot and does not pass
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLiteral,
    testing::Values(Case{"plain", "Y:\"Ab c\";", 2, "Ab c", 8}, Case{"empty", "Y:\"\";", 2, "", 4},
                    Case{"59 characters, whose count is the code of ;", "Y:\"" + k59 + "\";E", 2,
                         k59, 63},
                    Case{"longer than 255: cut, position past the whole", "Y:\"" + k300 + "\";", 2,
                         k300.substr(0, 255), 304},
                    Case{"not closed: runs to the final dot", "Y:\"abc", 2, "abc", 6},
                    Case{"taken at the final dot", "Y:", 2, "", 2},
                    Case{"taken just before the final dot", "Y:\"", 2, "", 3}));

// The first reference starts at 200, far beyond this short text, and the default one is not marked
// present.
TEST(TextLiteral, ReferenceOutsideTheTextReadsEmpty) {
    Model m;
    m.use_text("Y:\"abc\";");
    config::TextRef stale{200, 10, true};
    EXPECT_TRUE(config::text_of(m.program.config, stale).empty());
    EXPECT_TRUE(config::text_of(m.program.config, config::TextRef{}).empty());
}

}  // namespace
