#include "streams/output_sink.h"

#include "state/program.h"
#include "streams/channels.h"

namespace streams {

void put(Program& program, const uint8_t* source, uint16_t n) {
    program.transfer.bytes_put += n;
    if (program.transfer.sink == transfer::Sink::kFile) {
        if (!append_to_output_buffer(program.transfer.output, source, n))
            write_output(program, source, n);
        return;
    }
    // The printer is unbuffered: one service call per byte, nothing checked.
    for (uint16_t i = 0; i < n; ++i) platform::printer_output(program.pc.printer, source[i]);
}

void begin_printer_operation(Program& program) { program.transfer.sink = transfer::Sink::kPrinter; }

bool end_printer_operation(Program& program) {
    program.transfer.sink = transfer::Sink::kFile;
    return platform::printer_end_operation(program.pc.printer);
}

}  // namespace streams
