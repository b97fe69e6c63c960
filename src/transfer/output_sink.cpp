/*
 * Sends output bytes to the file or the printer according to program.transfer.sink, which the
 * begin and end functions switch around each printer operation.
 */
#include "transfer/output_sink.h"

#include "shell/program.h"
#include "transfer/channels.h"

namespace transfer {

void put(Program& program, const uint8_t* source, uint16_t n) {
    if (program.transfer.sink == Sink::kFile) {
        write_output(program, source, n);
        return;
    }
    // The printer is unbuffered: one service call per byte, nothing checked.
    for (uint16_t i = 0; i < n; ++i) platform::printer_output(program.pc.printer, source[i]);
}

void begin_printer_operation(Program& program) {
    program.transfer.sink = Sink::kPrinter;
}

bool end_printer_operation(Program& program) {
    // Restored before the result is known, so output after a failed delivery goes to the file
    // again.
    program.transfer.sink = Sink::kFile;
    return platform::printer_end_operation(program.pc.printer);
}

}  // namespace transfer
