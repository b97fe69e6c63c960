#pragma once
// A file system held in memory, for tests and fuzzers: files, directories, links and
// special files under one root, and faults to inject (a write that fails after N
// bytes, a full disk, a rename or a sync that fails). It keeps its own current
// directory (the root at first): a path starting with "/" is taken from the root,
// any other from the current directory; "." and ".." components and repeated
// slashes are resolved.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class MemoryFileSystem final : public FileSystem {
public:
    struct Faults {
        int64_t write_budget = -1;     // bytes writes may still store, then EIO; -1 no limit
        int64_t capacity = -1;         // bytes all files may hold together (ENOSPC); -1 none
        int failing_rename = 0;        // the nth rename from now fails (1: the next); 0 none
        bool sync_fails = false;       // every file sync fails (EIO)
        bool reads_fail = false;       // every read fails (EIO)
        bool no_links = false;         // link fails with EPERM, as on a FAT file system
        bool creation_denied = false;  // no new name can be made (EACCES), as in a
                                       // directory that may not be written
        // Calls that may still act; once they are spent, every call fails with EIO
        // and changes nothing, as if the process had been killed there. -1: no end.
        int calls_before_stop = -1;
    };
    int pid = 1000;                      // the process this file system serves
    std::vector<int> running_processes;  // other processes that still run
    Faults faults;

    // Set-up and inspection for tests.
    // A file whose mode has no owner write bit (0200) is read-only to check_access.
    void put_file(const std::string& path, const std::string& bytes, uint32_t mode = 0644);
    void put_directory(const std::string& path);
    void put_special(const std::string& path);  // a FIFO or device
    void put_link(const std::string& path, const std::string& target);
    std::optional<std::string> contents(const std::string& path) const;  // regular files
    std::optional<uint32_t> mode_of(const std::string& path) const;
    std::vector<std::string> names() const;  // every entry, sorted
    size_t open_handles() const { return handles_.size(); }
    int64_t stored_bytes() const;  // what all files hold together

    int open(const std::string& path, FileAccess access, Creation creation) override;
    int64_t read(int handle, void* buffer, size_t count) override;
    int64_t write(int handle, const void* buffer, size_t count) override;
    int64_t seek(int handle, int64_t position) override;
    int64_t tell(int handle) override;
    int info(int handle, FileInfo& info) override;
    int set_mode(int handle, uint32_t mode) override;
    int sync(int handle) override;
    int close(int handle) override;
    int stat(const std::string& path, FileInfo& info, Links links) override;
    int remove(const std::string& path) override;
    int rename(const std::string& from, const std::string& to) override;
    int make_directory(const std::string& path) override;
    int sync_directory(const std::string& path) override;
    int link(const std::string& from, const std::string& to) override;
    int list(const std::string& directory, std::vector<std::string>& names) override;
    int check_access(const std::string& path, FileAccess access) override;
    int current_directory(std::string& path) override;
    int change_directory(const std::string& path) override;
    int full_path(const std::string& path, std::string& full) override;
    int process_id() override { return pid; }
    bool process_running(int process) override;

private:
    struct FileData {
        std::string bytes;
        uint32_t mode = 0644;
    };
    struct Node {
        FileKind kind = FileKind::kRegular;
        std::shared_ptr<FileData> file;  // regular files; shared with open handles
        std::string target;              // links
    };
    struct Handle {
        std::shared_ptr<FileData> file;
        int64_t position = 0;
        FileAccess access = FileAccess::kRead;
    };

    std::string normal(const std::string& path) const;   // from the root, no leading "/"
    std::string resolve(const std::string& path) const;  // follows links
    bool parent_exists(const std::string& path) const;
    Handle* handle(int id);
    bool stopped();  // counts a call against calls_before_stop

    std::map<std::string, Node> nodes_;  // by normal path; "" is the root
    std::map<int, Handle> handles_;
    std::string current_;  // normal path of the current directory; "" is the root
    int next_handle_ = 3;
};

}  // namespace platform
