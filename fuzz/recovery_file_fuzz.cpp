// Feeds arbitrary bytes as a recovery file: the start's offer reads its first lines
// and the restore reads it whole. Either refuses it or restores a font that can be
// written out again, without reading outside the input or the heap's blocks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "charstore/character_table.h"
#include "loadsave/recovery_file.h"
#include "platform/machine.h"
#include "platform/memory_file_system.h"
#include "state/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Machine pc;
    pc.heap.set_budget(4 << 20);
    auto files = std::make_shared<platform::MemoryFileSystem>();
    files->put_file("F.save", std::string(reinterpret_cast<const char*>(data), size));
    pc.dos.files = files;
    Program program(pc);
    charstore::start_up_characters(program);
    program.settings.cf = "";  // no configuration file to read back
    loadsave::RecoveryInfo info;
    if (!loadsave::read_recovery_info(program, "F.save", info)) return 0;
    try {
        if (loadsave::restore_recovery_file(program, "F.save")) {
            program.settings.cf = "";
            program.settings.fo = "OUT";
            loadsave::write_recovery_file(program);
        }
    } catch (const platform::SessionEnd&) {
        // A report that waits for a key: no front end is attached.
    }
    return 0;
}
