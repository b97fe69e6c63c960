#pragma once
// The DOS file, directory and environment services of the emulated PC, on Linux.
// Failures set an error code in DOS numbering; reading it (io_result) clears it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// DOS error codes the services report.
namespace doserr {
inline constexpr int kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4, kAccessDenied = 5,
                     kInvalidHandle = 6, kInvalidDrive = 15, kCurrentDirectory = 16,
                     kNotSameDevice = 17, kNoMoreFiles = 18, kReadError = 100, kWriteError = 101,
                     kFileNotOpen = 103;
}

// File attributes as DOS reports them.
namespace attr {
inline constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kVolumeLabel = 0x08,
                         kDirectory = 0x10, kArchive = 0x20, kAnyFile = 0x3F;
}

struct Dos {
    int error_code = 0;  // last failure, 0 when none
    // The system's error number (errno) of the last failure, 0 when it had none; it
    // stays after io_result, for a message that names the cause (system_error_text).
    int system_error = 0;
    // Find first / next report here (as DOS keeps its own error for searches), so that
    // the end of every listing (18) does not stay pending for the next file operation.
    int find_error = 0;
    // The shortened names given so far, per directory (its full path): real name to
    // shown name. A listing stays on screen, so a name keeps its form while other
    // files come and go (see dos_names.h).
    std::map<std::string, std::map<std::string, std::string>> short_forms;
    std::map<std::string, std::string> environment;  // taken from the process at start
    std::string start_directory;                     // where the program started
    std::string program_directory;                   // where the running executable lies
    // Where the file services act: the machine's files, or an in-memory file system
    // that a test or fuzzer puts here before any file is opened.
    std::shared_ptr<FileSystem> files = make_host_file_system();
    uint32_t temporary_serial = 0;  // numbers the temporary files of safe saves
};

// Fills the environment, start directory and program directory from the running
// process.
void init_dos(Dos& dos);

// Returns the pending error code and clears it.
int io_result(Dos& dos);
// The system's text for an error number ("No space left on device"); "" for 0.
std::string system_error_text(int system_error);

enum class OpenMode { kRead, kWrite, kReadWrite };

// An open binary file; closes itself. Move-only.
class DosFile {
public:
    DosFile() = default;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    ~DosFile();
    bool is_open() const { return handle_ >= 0; }

private:
    friend struct FileAccessor;
    FileSystem* files_ = nullptr;  // the Dos's file system, which outlives its files
    int handle_ = -1;
};

// Each of these sets the error code on failure (file not open: 103). A path that starts
// with a drive letter and a colon ("A:", "c:\x") names a drive Linux does not have: 15.
// Only regular files open: a directory, FIFO or device is refused at once with 5.
bool open_file(Dos& dos, DosFile& file, std::string_view path, OpenMode mode);
bool create_file(Dos& dos, DosFile& file, std::string_view path);      // truncates
bool create_new_file(Dos& dos, DosFile& file, std::string_view path);  // existing name: 5
size_t read_file(Dos& dos, DosFile& file, void* buffer,
                 size_t count);  // bytes read; end of file is no error
bool write_file(Dos& dos, DosFile& file, const void* buffer, size_t count);
bool seek_file(Dos& dos, DosFile& file, int64_t position);  // from the start; negative: 100
int64_t file_size(Dos& dos, DosFile& file);                 // -1 on failure
int64_t file_position(Dos& dos, DosFile& file);             // -1 on failure
void close_file(Dos& dos, DosFile& file);
bool sync_file(Dos& dos, DosFile& file);                     // data on the disk; failure: 101
bool set_file_mode(Dos& dos, DosFile& file, uint32_t mode);  // permission bits

// What a path names (kMissing also when it cannot be examined); sets no error code.
FileInfo file_info(Dos& dos, std::string_view path, Links links = Links::kFollow);

// Whole-file conveniences built on the services above.
// A regular file (directories never match). The forms without a Dos look at the
// machine's own files; those with one at its file system.
bool file_exists(std::string_view path);
bool file_exists(Dos& dos, std::string_view path);

struct DirEntry {
    std::string name;  // as the directory holds it (Linux names may exceed 8.3)
    uint8_t attributes = 0;
    uint32_t size = 0;
    int64_t mtime = 0;  // seconds since the epoch
};

// Find first / find next over one directory. The pattern's last component may hold
// DOS wildcards ("*", "?"; "*.*" matches every name), matched without regard to case.
// Attributes: a name starting with "." (but "." and "..") is hidden, a file we may not
// write is read-only, anything neither a file nor a directory is a system entry; files
// carry the archive bit. Hidden, system and directory entries are found only when the
// mask holds their bit (normal files always); volume labels do not exist here. A
// directory other than "/" lists "." and ".." as DOS does for a subdirectory. Entries
// come sorted: "." and "..", then by name without regard to case.
struct FindState {
    std::vector<DirEntry> entries;
    size_t next = 0;
};
// Each returns false when there is no entry, with find_error 18 (no more files), 3 (path
// not found), 5 (directory not readable) or 15 (drive letter); error_code is untouched.
bool find_first(Dos& dos, FindState& state, std::string_view pattern, uint8_t attribute_mask,
                DirEntry& entry);
bool find_next(Dos& dos, FindState& state, DirEntry& entry);
// "*" any run of characters, "?" exactly one; a pattern ending in ".*" also matches a
// name without a dot ("*.*" matches every name), and one ending in "." matches names
// without a dot.
bool wildcard_match(std::string_view pattern, std::string_view name);
// True when the path starts with a drive letter and a colon.
bool has_drive_letter(std::string_view path);

// The file system's current directory: each Dos on an in-memory file system has its
// own, the host's is the process's.
std::string current_directory(Dos& dos);  // full path, cut to 79 characters; "" on failure
bool change_directory(Dos& dos, std::string_view path);  // empty path does nothing
bool make_directory(Dos& dos, std::string_view path);    // existing name: 5
bool erase_file(Dos& dos, std::string_view path);        // a directory: 5
// Never replaces an existing file (5), as DOS does not; across file systems: 17.
bool rename_file(Dos& dos, std::string_view from, std::string_view to);
// The rename a safe save needs: puts `from` in the place of an existing `to` at once.
bool replace_file(Dos& dos, std::string_view from, std::string_view to);
// Makes the renames and new names in a directory ("" the current one) durable.
bool sync_directory(Dos& dos, std::string_view path);
// Gives the file `from` the free name `to` as well (a hard link); existing name: 5.
// False without an error code when the file system has no links (copy instead).
bool link_file(Dos& dos, std::string_view from, std::string_view to);
// The names a directory holds ("" the current one); false with the code set when it
// cannot be read.
bool directory_names(Dos& dos, std::string_view directory, std::vector<std::string>& names);

std::string environment_variable(const Dos& dos, std::string_view name);  // "" if unset
// The name itself when it names a file, else the first directory of the list (":"
// separated) joined with "/" and the name that names a file, else "".
// Empty list entries are skipped; a directory already ending in "/" gets none added.
std::string file_search(std::string_view name, std::string_view directory_list);
std::string file_search(Dos& dos, std::string_view name, std::string_view directory_list);
// File names and paths the program holds are at most 79 characters: the longest a
// name prompt takes and the program's file name parameters keep.
inline constexpr size_t kMaxFileName = 79;
// file_search, with the name found cut to kMaxFileName characters.
std::string search_file_name(std::string_view name, std::string_view directory_list);
std::string search_file_name(Dos& dos, std::string_view name, std::string_view directory_list);

}  // namespace platform
