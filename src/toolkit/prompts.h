#pragma once
// Prompts that read from the keyboard: file names, operation and parameter codes,
// character codes.
#include <cstdint>
#include <string>
#include <string_view>

struct Program;

namespace toolkit {

// Asks for a file name; kind is "configuration ", "Font Input ", "input " or
// "output ". The trimmed answer replaces name; empty means the user wants to stop.
// The line is read as DOS reads one: Backspace rubs out a character and Esc the
// whole line. Esc on an empty line or a function key leaves the prompt without an
// answer: name stays as it was and the result is false; a function key becomes the
// pending key, so that the caller leaves its screen too.
bool file_name_prompt(Program& program, bool not_found, std::string_view kind, std::string& name);

// A one-character code (Esc, "+", "-", digits), a two-letter code (first * 256 +
// second, upper case), 27 for cancel, or 0 when a function key set the pending key.
// The keys of also_single end the entry at once as one-character codes too.
uint16_t code_entry(Program& program, std::string_view also_single = {});

// Reads a character code in the base HD chooses. key: 13 accepted, 27 cancelled or
// refused, or the scan code of F1-F10 (";" to "D") with value 0.
void character_code_entry(Program& program, uint16_t& value, uint8_t& key);
// Reads a bank number of up to four digits in the base HD chooses, ended by Enter;
// key as above, and a number beyond `last` is refused (27).
void bank_entry(Program& program, uint32_t last, uint32_t& value, uint8_t& key);

}  // namespace toolkit
