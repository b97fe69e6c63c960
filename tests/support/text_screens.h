#pragma once
// The text adaptor's screens through the headless front end: the program runs in a
// fresh directory that holds the console font Lat15-VGA16 as lat15.psf, with the
// shipped configurations on PATH, types the keys, and the screen it shows at the end
// (what --screen writes) comes back as text.
#include <optional>
#include <string>

namespace testsupport {

inline const std::string kTextScreenFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";

// The screen after the keys (a <Shot> and the quit are added), or nothing, with a
// test failure, when the program did not end well.
std::optional<std::string> text_adaptor_screen(const std::string& keys);

}  // namespace testsupport
