#pragma once
// The files a safe save keeps beside its target while it works, and the clearing of
// those that interrupted saves left behind.
//
// A name is ".NAME.PID.N.ROLE": hidden in listings, NAME the target's name, PID the
// process that made it, N a number that process counts up, ROLE "new" (the new
// content), "bak" (the next backup) or "old" (the previous backup, kept until the
// save is done). A process that has ended holds none of its files any more.
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace platform {

// A fresh name of `role` beside `target`, for this process.
std::string temporary_name(Dos& dos, std::string_view target, std::string_view role);

// Removes the temporary files of `target` that no running save holds: those of
// ended processes, and this process's own except `in_use`. The count removed.
int remove_stale_temporaries(Dos& dos, std::string_view target, std::string_view in_use);

}  // namespace platform
