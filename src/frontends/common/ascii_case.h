#pragma once
// Comparing names the user types on the command line and in key scripts, where
// "--adaptor vga" and "<enter>" mean the same as "VGA" and "<Enter>".
#include <cctype>
#include <string_view>

namespace frontends {

// True when a and b are equal but for the case of their letters.
inline bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace frontends
