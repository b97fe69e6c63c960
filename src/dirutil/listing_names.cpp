#include "dirutil/listing_names.h"

namespace dirutil {

namespace {

// 1-based position of the first "." or length + 1 when there is none.
size_t dot_position(std::string_view name) {
    size_t dot = name.find('.');
    return dot == std::string_view::npos ? name.size() + 1 : dot + 1;
}

}  // namespace

std::string column_text(std::string_view name) {
    std::string_view shown = name.substr(0, kColumnNameWidth);
    size_t p = dot_position(shown);
    // An 8.3 name gets 9 - p blanks; no text grows past the column's 12 characters.
    size_t blanks = p < 9 ? 9 - p : 0;
    if (blanks > kColumnNameWidth - shown.size()) blanks = kColumnNameWidth - shown.size();
    std::string text(blanks, ' ');
    text.append(shown);
    return text;
}

}  // namespace dirutil
