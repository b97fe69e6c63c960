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
    // A relative path destination is taken relative to this directory (the directory
    // the program started in), so that changing directory does not move LPT1's file.
    // Empty: relative to the current directory.
    std::string base_directory;
    std::vector<uint8_t> pending;  // bytes of the operation under way
};

void printer_output(Printer& printer, uint8_t byte);
// Delivers the pending bytes and empties the pending list. Returns false when the
// destination could not be written (or the command did not end with status 0), so that
// the caller can report the lost output. A "|command" runs under /bin/sh -c with the
// bytes on its standard input and its standard output and error discarded (they would
// garble a full-screen display).
bool printer_end_operation(Printer& printer);

}  // namespace platform
