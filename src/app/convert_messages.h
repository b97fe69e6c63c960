#pragma once
// The texts `quillon convert` writes, in the command's own terms: a configuration's
// message was written for a screen, where it ends in the words of its pause.
#include <string>
#include <string_view>

namespace app {

// The line without the pause words at its end ("Hit return.", "Esc: abandon") and
// the blanks before them; a line of nothing else is left as it is.
std::string without_pause_words(std::string_view line);

// The extension a configuration file names for its files, in a line of its own
// "Extension: .psf" (usually in its opening comment), with the dot; "" when it
// names none or cannot be read.
std::string configuration_extension(const std::string& path);

}  // namespace app
