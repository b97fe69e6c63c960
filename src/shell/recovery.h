#pragma once
// Unsaved edits that survive the end of a session from outside: the answer to a
// hang-up, a kill or Ctrl+C (the font goes to its recovery file first), and the
// offer at the next start to take the edits back (loadsave/recovery_file.h).
struct Program;

namespace shell {

// What the program does with a signal taken up between keys. With unsaved changes
// the font is written to its recovery file; Ctrl+C at a front end where it is a key
// (the terminal) then asks the quit question as F9 does; otherwise, and without
// unsaved changes, the session ends as the signal ends it.
void answer_interruption(Program& program, int signal_number);

// At start-up: for each recovery file in the current directory, asks whether to
// restore it. The first one taken ends the offer.
void offer_recovery(Program& program);

}  // namespace shell
