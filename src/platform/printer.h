#pragma once
// LPT1 of the emulated PC. Bytes are sent one call each; an operation (a download,
// a test line, a form feed) is delivered to the destination when it ends, so that a
// "|command" destination receives each operation's bytes on its standard input.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Printer {
    // A path (file or device, appended to) or "|command".
    std::string destination = "lpt1.prn";
    std::vector<uint8_t> pending;  // bytes of the operation under way
};

void printer_output(Printer& printer, uint8_t byte);
// Delivers the pending bytes; false (with nothing lost silently) when the destination
// could not be written.
bool printer_end_operation(Printer& printer);

}  // namespace platform
