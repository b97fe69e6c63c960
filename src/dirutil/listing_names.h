#pragma once
// How a directory entry's name is placed in a listing column 13 characters wide:
// the "." of an 8.3 name in the ninth position. Longer names, common on Linux, are
// cut to the 12 characters of a column and marked so that they stay distinct.
#include <set>
#include <string>
#include <string_view>

namespace dirutil {

inline constexpr size_t kColumnNameWidth = 12;

// Leading blanks and the name, as the listing writes them (at most 12 characters of
// name after the blanks).
std::string column_text(std::string_view name);

// Gives each listed name a distinct column form: names that fit are kept, a name
// that must be cut ends in "~N" with the lowest N not yet used in this listing.
class ShortNames {
public:
    std::string short_form(std::string_view name);
    void reset() { used_.clear(); }

private:
    std::set<std::string> used_;
};

}  // namespace dirutil
