#include "platform/machine.h"

#include "platform/front_end.h"

namespace platform {

void init_machine(Machine& pc) {
    init_dos(pc.dos);
    pc.printer.base_directory = pc.dos.start_directory;
}

namespace {

void answer_interruption(Machine& pc) {
    const int signal_number = take_interruption();
    if (signal_number == 0) return;
    if (pc.on_interruption) {
        pc.on_interruption(signal_number);
        return;
    }
    throw SessionEnd{128 + signal_number, signal_number};
}

}  // namespace

void wait_for_input(Machine& pc, int milliseconds) {
    answer_interruption(pc);
    // Without a front end no input can ever arrive, so a program waiting for it (a
    // polling loop included) would wait forever: the session ends instead.
    if (pc.front_end == nullptr) throw SessionEnd{3};
    pc.front_end->present(pc);
    pc.front_end->wait(pc, milliseconds);
    answer_interruption(pc);
}

bool key_waiting(Machine& pc) {
    if (pc.front_end != nullptr) pc.front_end->poll(pc);
    answer_interruption(pc);
    return !pc.keyboard.buffer.empty();
}

uint8_t read_key(Machine& pc) {
    while (pc.keyboard.buffer.empty()) wait_for_input(pc, -1);
    const uint8_t ch = pc.keyboard.buffer.front();
    pc.keyboard.buffer.pop_front();
    return ch;
}

std::string read_line(Machine& pc, size_t max_length) {
    std::string line;
    for (;;) {
        const uint8_t ch = read_key(pc);
        if (ch == 0) {
            read_key(pc);  // the scan code of an extended key, which edits nothing
        } else if (ch == kEnter) {
            write_line_end(pc.console);
            return line;
        } else if (ch == kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                rub_out(pc.console);
            }
        } else if (ch >= 32 && line.size() < max_length) {
            // Control keys (Esc, Tab, ...) have no place in a typed line.
            line.push_back(static_cast<char>(ch));
            write_char(pc.console, ch);
        }
    }
}

}  // namespace platform
