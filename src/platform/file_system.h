#pragma once
// The seam under the DOS file services: the few calls they make on a file system.
// The host implementation uses the machine's files; the in-memory one
// (memory_file_system.h) serves tests and fuzzers and can inject faults.
//
// Every call returns a value >= 0 on success and a negative errno value on failure,
// so that the DOS layer maps failures to its codes in one place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class FileKind : uint8_t {
    kMissing,
    kRegular,
    kDirectory,
    kSymlink,  // only when asked not to follow links
    kSpecial,  // FIFO, device or socket
};

struct FileInfo {
    FileKind kind = FileKind::kMissing;
    int64_t size = 0;
    uint32_t mode = 0;  // permission bits (07777)
    int64_t mtime = 0;  // last change, seconds since the epoch
};

enum class FileAccess : uint8_t { kRead, kWrite, kReadWrite };
enum class Creation : uint8_t {
    kExisting,   // the file must exist
    kTruncate,   // created when missing, emptied when present
    kExclusive,  // created; fails with EEXIST when the name is taken
};
enum class Links : uint8_t { kFollow, kOwn };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens a regular file and returns its handle. A directory (EISDIR), FIFO or
    // device (ENXIO) is refused at once: opening never blocks.
    virtual int open(const std::string& path, FileAccess access, Creation creation) = 0;
    // One transfer at the handle's position; the count done (0 at end of file).
    virtual int64_t read(int handle, void* buffer, size_t count) = 0;
    virtual int64_t write(int handle, const void* buffer, size_t count) = 0;
    virtual int64_t seek(int handle, int64_t position) = 0;  // from the start
    virtual int64_t tell(int handle) = 0;
    virtual int info(int handle, FileInfo& info) = 0;
    virtual int set_mode(int handle, uint32_t mode) = 0;
    // Flushes the file's data to the disk.
    virtual int sync(int handle) = 0;
    virtual int close(int handle) = 0;

    virtual int stat(const std::string& path, FileInfo& info, Links links) = 0;
    // Whether this process may read or write the file or directory (EACCES if not).
    virtual int check_access(const std::string& path, FileAccess access) = 0;
    virtual int remove(const std::string& path) = 0;  // a file or link, never a directory
    // Replaces an existing `to`, atomically, as POSIX rename does.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int make_directory(const std::string& path) = 0;
    // Makes the directory's entries (renames, new names) durable.
    virtual int sync_directory(const std::string& path) = 0;
    // Gives the file `from` the second name `to`, which must be free (a hard link).
    // A file system without links answers EPERM, ENOTSUP, EOPNOTSUPP or EMLINK.
    virtual int link(const std::string& from, const std::string& to) = 0;
    // The names in a directory ("" the current one), without "." and "..".
    virtual int list(const std::string& directory, std::vector<std::string>& names) = 0;

    // The directory relative paths start from, as a full path ("/" and down).
    virtual int current_directory(std::string& path) = 0;
    virtual int change_directory(const std::string& path) = 0;
    // The full path of an existing file or directory, with links, "." and ".."
    // resolved: one directory gets one name however it is reached.
    virtual int full_path(const std::string& path, std::string& full) = 0;

    // Temporary files carry the number of the process that made them, so that a save
    // can tell the files of an ended process from those of a save still under way.
    virtual int process_id() = 0;
    virtual bool process_running(int pid) = 0;
};

// The machine's own file system.
std::shared_ptr<FileSystem> make_host_file_system();

}  // namespace platform
