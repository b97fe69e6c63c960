#pragma once
// The emulated PC as one value: console, keyboard, graphics, mouse, DOS services,
// printer and heap, with the attached front end that shows it and feeds its input.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/interruption.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"

namespace platform {

class FrontEnd;

// Thrown by a front end's wait when the session must end at once (a key script ran
// out, the time limit passed); caught only in main, which writes the result files.
struct SessionEnd {
    int exit_status;
    int signal_number = 0;  // a signal that ends the session: main raises it again
};

struct Machine {
    Console console;
    Keyboard keyboard;
    Graphics graphics;
    Mouse mouse;
    Dos dos;
    Printer printer;
    Heap heap;
    AdaptorAnswer adaptor;  // what adaptor detection answers
    uint16_t startup_text_mode = kColourTextMode;
    FrontEnd* front_end = nullptr;  // none in model-only tests
    // Answers a signal from outside at the next wait or poll (interruption.h); when
    // none is set the session ends as the signal would.
    InterruptionHandler on_interruption;
};

// Start of a run: takes the environment and start directory from the process and makes
// a relative printer destination relative to that start directory.
void init_machine(Machine& pc);

// The one place the program may sleep: shows the display, then waits up to
// `milliseconds` (negative: until input arrives) and moves arrived input in. With no
// front end attached nothing can arrive: it throws SessionEnd{3}.
void wait_for_input(Machine& pc, int milliseconds);
// True when a key can be read without waiting. Takes a person's typed keys in, but
// never brings the next key of a script.
bool key_waiting(Machine& pc);
// One byte; waits. An extended key gives 0, and its scan code on the next call.
// With no front end attached and no key in the buffer it throws SessionEnd{3}.
uint8_t read_key(Machine& pc);
// A line typed with echo and Backspace editing, ended by Enter (not included; the
// cursor goes to the next line as Enter echoes CR LF). At most max_length characters
// are kept: further keys are neither kept nor echoed. Extended keys and control keys
// other than Enter and Backspace are read and ignored.
std::string read_line(Machine& pc, size_t max_length);

}  // namespace platform
