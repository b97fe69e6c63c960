#pragma once
// File names between Linux and the program. Linux names are bytes, mostly UTF-8, of
// any length; the program shows and types names in CP437, in columns made for 8.3
// names. Each directory entry therefore has a shown name: its CP437 spelling when
// every character has a CP437 form and the name fits 8.3, else a shortened form
// ending in "~N" that is distinct from every other name in the directory and that
// stays the same for the rest of the run. A typed name is resolved back to the one
// file it names, so that what the listing shows can be erased, renamed or changed
// into, even after other files of the listing went.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace platform {

struct ShownName {
    std::string real;     // the bytes the directory holds
    std::string spelled;  // the name in CP437, "_" for a character without a form
    bool exact = false;   // every character had a form: typing `spelled` names the file
    std::string shown;    // what a listing shows, at most 12 characters
};

// The CP437 spelling of a Linux name: printable ASCII as itself, other characters
// by their CP437 byte from 80h up; controls, malformed UTF-8 and characters outside
// the code page become "_" and clear `exact`.
ShownName spell_name(std::string_view real);

// True when a CP437 name fits 8.3: at most 8 characters before the first ".", at
// most 3 after it.
bool fits_short_name(std::string_view name);

// A directory's shortened forms given so far: real name to shown name.
using ShortForms = std::map<std::string, std::string>;

// The shown names of a directory's entries, in the order given (a listing's order).
// A name keeps the form `given` holds for it while that form is still distinct;
// another shortened form takes the lowest N whose form differs, without regard to
// case, from every exactly spelled name and every form given, and is added there.
std::vector<ShownName> shown_names(const std::vector<std::string>& real_names, ShortForms& given);
// The same for a directory seen for the first time.
std::vector<ShownName> shown_names(const std::vector<std::string>& real_names);

enum class NameMatch { kExact, kCaseOnly, kNone, kAmbiguous };
struct ResolvedName {
    NameMatch match = NameMatch::kNone;
    size_t index = 0;  // into the table, for kExact and kCaseOnly
};

// The entry a typed name names: one whose shown name or exact spelling equals it;
// failing that, the only one that equals it without regard to case. Two or more
// such entries are ambiguous and name none.
ResolvedName resolve_name(const std::vector<ShownName>& table, std::string_view typed);

// A typed CP437 name as Linux bytes: bytes from 80h up become their UTF-8 characters.
std::string linux_name(std::string_view typed);

// A typed path as Linux bytes, each component resolved in the directory before it.
// A component that names no single entry is kept, as linux_name makes it, so that
// the service it is passed to fails with the usual code. Drive letters pass unchanged.
std::string resolve_path(Dos& dos, std::string_view typed);
// The same for a path whose last component is a name to be created: only the
// directories are resolved.
std::string resolve_new_path(Dos& dos, std::string_view typed);

// Find first / next as a listing shows names: the pattern's directories are
// resolved, its last component is matched against shown names and CP437 spellings,
// and each entry's `name` is its shown name; find_next goes on. Errors as
// find_first reports them.
bool find_first_shown(Dos& dos, FindState& state, std::string_view pattern, uint8_t attribute_mask,
                      DirEntry& entry);

}  // namespace platform
