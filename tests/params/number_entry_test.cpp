/*
 * Runs a table of texts through parse_number and compares each result, with an empty optional
 * standing for a refused text.
 */
#include "params/number_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ParseNumber, AcceptsSignedDecimalAndDollarHex) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Hex takes up to eight digits as a 32-bit pattern, so $FFFFFFFF is -1, while decimal
    // 2147483648 is refused. Blanks may lead but not trail.
    const Case cases[] = {
        {"20", 20},
        {"$20", 32},
        {"  7", 7},
        {"-5", -5},
        {"+12", 12},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"2147483648", std::nullopt},
        {"$", std::nullopt},
        {"$123456789", std::nullopt},
        {"-", std::nullopt},
        {"1 ", std::nullopt},
        {"$G", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(params::parse_number(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
