#pragma once
// Replacing a file so that no failure harms it: the new content goes to a temporary
// file beside the target, and only when all of it is written, closed and on the
// disk does it take the target's place (the old target becoming the backup, when
// one is asked for). Until then the target and its backup stay as they were, and
// the target is there at every instant, with its old content or its new: a crash
// at any point leaves no gap. Temporary files of interrupted saves are cleared by
// the next replacement of the same target (temporary_files.h).
//
//   Replacement r;
//   if (!begin_replacement(dos, r, "FONT.DAT")) ...;        // creates r.temporary
//   ... write r.temporary, close it, check for errors ...
//   if (failed || !commit_replacement(dos, r, "FONT.bak")) abandon_replacement(dos, r);
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace platform {

struct Replacement {
    std::string target;
    std::string temporary;  // empty when none was made
    FileInfo old;           // what the target was when the replacement began
};

// Creates the temporary file (empty, closed) in the target's directory, with the old
// target's permission bits when there is one. False with the DOS error code set
// when it cannot be made.
bool begin_replacement(Dos& dos, Replacement& replacement, std::string_view target);

// Puts the temporary file in the target's place: flushes it to the disk, then the old
// target (if any) gets the name `backup` too (when not empty: a hard link, or a copy
// where links are impossible), replacing an older backup, and the temporary file is
// renamed over the target; the directory is flushed last. False
// with the DOS error code set when a step fails; every step done is then undone, so
// that the target and the backup are as they were, and the temporary file remains
// for abandon_replacement.
bool commit_replacement(Dos& dos, Replacement& replacement, std::string_view backup);

// Removes the temporary file, if any.
void abandon_replacement(Dos& dos, Replacement& replacement);

// The temporary file of the replacement now in progress, as a path from the current
// directory, or "" when there is none: for a signal handler that ends the process and
// removes what a save left half-written. Safe to read in a signal handler.
const char* replacement_in_progress();

}  // namespace platform
