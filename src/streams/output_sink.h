#pragma once
// The output sink: where writing and printing runs send their bytes.
#include <cstdint>

struct Program;

namespace streams {

// Sends n bytes to the output file (write output) or, while the sink is the printer,
// to LPT1 one byte per printer-service call, first to last.
void put(Program& program, const uint8_t* source, uint16_t n);

// The printer screen's operations: the sink is the printer from begin to end; ending
// turns it back to the file and delivers the operation's bytes to the printer's
// destination. Returns false when the destination could not take them.
void begin_printer_operation(Program& program);
bool end_printer_operation(Program& program);

}  // namespace streams
