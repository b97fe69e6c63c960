#pragma once
// How a directory entry's shown name is placed in a listing column 13 characters
// wide: the "." of an 8.3 name in the ninth position.
#include <string>
#include <string_view>

namespace dirutil {

inline constexpr size_t kColumnNameWidth = 12;

// Leading blanks and the name, as the listing writes them (at most 12 characters of
// name after the blanks).
std::string column_text(std::string_view name);

}  // namespace dirutil
