#pragma once
// A "%" statement as read once (config/text_line_statements.h): its letter, the
// positions of its target names, its words and its line text, and where it leaves
// the position, so that running it again reads none of its text. Kept by the
// position of its statement letter in ConfigState::text_line_forms; the forms hold
// text positions only, so they stay valid until another text is installed.
#include <array>
#include <cstdint>

namespace config {

// The most names %D reads numbers into, and words %W compares.
inline constexpr uint8_t kMostLineNames = 16;
inline constexpr uint8_t kMostLineWords = 32;

// A word of %W: its characters in the text and the position after its literal.
struct LineWord {
    uint16_t start = 0;
    uint16_t length = 0;
    uint16_t after = 0;
};

struct TextLineForm {
    uint8_t letter = 0;      // W D N L R, or another that does nothing
    bool has_colon = false;  // false: the position stays at `after_colon`, where the search stopped
    uint16_t after_colon = 0;

    // What a reading run takes after the colon: %W's and %D's target name (none:
    // the position stays at after_colon), %D's names or %W's words, and where the
    // position is left when no word matches.
    bool reading_known = false;
    bool has_target = false;
    uint16_t target = 0;
    uint16_t after_target = 0;
    uint8_t count = 0;
    std::array<uint16_t, kMostLineNames> names{};
    std::array<LineWord, kMostLineWords> words{};
    uint16_t reading_end = 0;

    // What a writing run of %D and %N takes: the line's text (none: an empty text)
    // and whether an expression follows it.
    bool writing_known = false;
    uint16_t line_start = 0;
    uint16_t line_length = 0;
    uint16_t after_line = 0;
    bool expression_follows = false;
};

}  // namespace config
