#pragma once
// The recovery file: the whole font as it stands, written beside FO when the session
// is ended from outside with unsaved changes (a hang-up, a kill, Ctrl+C), and
// offered back at the next start.
//
// It is the program's own lossless dump, whatever format the font came from or goes
// to, so that it can be read back without the configuration: a first line
// "QUILLON RECOVERY 2", the lines FO, FI and CF as they were, the configuration's
// numeric variables (name, value) and string variables (name, text), the current
// code, then every character as its code, its record (header and dots), its Unicode
// map, its metrics (advance and scalable width) and its name, and last what the font
// keeps besides: its name, the file it was loaded from, its properties, comments and
// glyphs without a code (each as a character without its code); numbers are 32-bit
// little-endian, texts and blocks a length first.
#include <cstdint>
#include <string>
#include <vector>

struct Program;

namespace loadsave {

// FO with ".save" added ("FONT.DAT.save"), or "quillon.save" when FO is empty.
std::string recovery_name(const std::string& fo);

// Writes the font to recovery_name(FO) through the safe save (no backup). Safe to
// call at any wait for input: it shows nothing and waits for nothing. False when
// the file could not be written; the DOS error code is then cleared.
bool write_recovery_file(Program& program);

// The recovery files in the current directory, by name.
std::vector<std::string> recovery_files_here(Program& program);

struct RecoveryInfo {
    std::string fo;  // the FO the edits were made for
    uint32_t characters = 0;
};
// Reads a recovery file's first lines; false when the file is not one.
bool read_recovery_info(Program& program, const std::string& path, RecoveryInfo& info);

// Replaces the font with the recovery file's, sets FO, FI and CF back and keeps the
// font as unsaved. False, with the font as it was, when the file is not a whole
// recovery file or memory cannot hold it.
bool restore_recovery_file(Program& program, const std::string& path);

// Removes FO's recovery file when this session wrote it or restored from it: its
// edits are now in FO. One this session did not take stays.
void remove_recovery_file(Program& program);

}  // namespace loadsave
