#pragma once
// What the load and save screens share: the screen with its seven options, the CC
// command and the message shown when an option needs a configuration file.
#include <cstdint>
#include <string>

struct Program;

namespace transfer {

enum class Verb { kLoad, kSave };

// Draws the screen for the verb and reads an operation code: "1" to "7", a two-letter
// code, 27 for Esc, or 0 after a function key (the pending key is then set).
uint16_t transfer_screen(Program& program, Verb verb);
// What the load and save screens do alike: shows the screen until an option "1" to
// "7" is chosen that can run (options 1 to 4 need a configuration file; without one
// the message is shown), carrying out the CC, CF, FI and FO commands on the way.
// Returns the option, or 0 when Esc or a function key ends the screen.
uint16_t choose_option(Program& program, Verb verb);
// CC: selects the code typed, or creates a blank character of the current format for it.
void character_code_command(Program& program);
void configuration_required_message(Program& program);
// FI and FO: the file name prompt of that kind in the current region.
void file_name_command(Program& program, const char* kind, std::string& name);

inline constexpr uint16_t kCancelCode = 27;
inline constexpr uint16_t two_letter(char a, char b) {
    return static_cast<uint16_t>(static_cast<uint8_t>(a) * 256 + static_cast<uint8_t>(b));
}

}  // namespace transfer
