#pragma once
// The name of a character (BDF STARTCHAR), kept beside its record like its Unicode
// map, so that conversions and moves keep it.
#include <string_view>

#include "state/char_store.h"

namespace charstore {

// The name, empty when the character has none.
std::string_view name_of(const CharacterEntry& entry);
// Gives the character a name (an empty text takes its name away); false, with the
// name as it was, when the heap cannot hold it (the failure handler has spoken). A
// code without a character keeps no name.
bool set_name(platform::Heap& heap, CharacterEntry& entry, std::string_view name);

}  // namespace charstore
