// The file system seam on the machine's own files (POSIX calls).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"

namespace platform {

namespace {

int failed() { return -(errno != 0 ? errno : EIO); }

FileKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::kRegular;
    if (S_ISDIR(mode)) return FileKind::kDirectory;
    if (S_ISLNK(mode)) return FileKind::kSymlink;
    return FileKind::kSpecial;
}

void fill(FileInfo& info, const struct stat& st) {
    info.kind = kind_of(st.st_mode);
    info.size = static_cast<int64_t>(st.st_size);
    info.mode = static_cast<uint32_t>(st.st_mode & 07777);
    info.mtime = static_cast<int64_t>(st.st_mtime);
}

int open_flags(FileAccess access, Creation creation) {
    int flags = access == FileAccess::kRead    ? O_RDONLY
                : access == FileAccess::kWrite ? O_WRONLY
                                               : O_RDWR;
    if (creation == Creation::kTruncate) flags |= O_CREAT | O_TRUNC;
    if (creation == Creation::kExclusive) flags |= O_CREAT | O_EXCL;
    // O_NONBLOCK: a FIFO without a partner, or a device, must not hold the open up;
    // such files are refused below and the flag is cleared for a regular file.
    return flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

class HostFileSystem final : public FileSystem {
public:
    int open(const std::string& path, FileAccess access, Creation creation) override {
        const int fd = ::open(path.c_str(), open_flags(access, creation), 0666);
        if (fd < 0) return failed();
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const int code = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
            ::close(fd);
            return -code;
        }
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        return fd;
    }

    int64_t read(int handle, void* buffer, size_t count) override {
        for (;;) {
            const ssize_t n = ::read(handle, buffer, count);
            if (n >= 0) return n;
            if (errno != EINTR) return failed();
        }
    }

    int64_t write(int handle, const void* buffer, size_t count) override {
        for (;;) {
            const ssize_t n = ::write(handle, buffer, count);
            if (n >= 0) return n;
            if (errno != EINTR) return failed();
        }
    }

    int64_t seek(int handle, int64_t position) override {
        const off_t at = lseek(handle, static_cast<off_t>(position), SEEK_SET);
        return at < 0 ? failed() : static_cast<int64_t>(at);
    }

    int64_t tell(int handle) override {
        const off_t at = lseek(handle, 0, SEEK_CUR);
        return at < 0 ? failed() : static_cast<int64_t>(at);
    }

    int info(int handle, FileInfo& info) override {
        struct stat st {};
        if (fstat(handle, &st) != 0) return failed();
        fill(info, st);
        return 0;
    }

    int set_mode(int handle, uint32_t mode) override {
        return fchmod(handle, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : failed();
    }

    int sync(int handle) override { return fsync(handle) == 0 ? 0 : failed(); }

    int close(int handle) override {
        // A failing close (a delayed write error) still releases the descriptor.
        return ::close(handle) == 0 || errno == EINTR ? 0 : failed();
    }

    int stat(const std::string& path, FileInfo& info, Links links) override {
        struct stat st {};
        const int r =
            links == Links::kFollow ? ::stat(path.c_str(), &st) : lstat(path.c_str(), &st);
        if (r != 0) {
            info = FileInfo{};
            return failed();
        }
        fill(info, st);
        return 0;
    }

    int check_access(const std::string& path, FileAccess access) override {
        const int mode = access == FileAccess::kRead    ? R_OK
                         : access == FileAccess::kWrite ? W_OK
                                                        : R_OK | W_OK;
        return ::access(path.c_str(), mode) == 0 ? 0 : failed();
    }

    int remove(const std::string& path) override {
        return unlink(path.c_str()) == 0 ? 0 : failed();
    }

    int rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : failed();
    }

    int make_directory(const std::string& path) override {
        return mkdir(path.c_str(), 0777) == 0 ? 0 : failed();
    }

    int sync_directory(const std::string& path) override {
        const int fd =
            ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return failed();
        const int r = fsync(fd) == 0 ? 0 : failed();
        ::close(fd);
        return r;
    }

    int link(const std::string& from, const std::string& to) override {
        return ::link(from.c_str(), to.c_str()) == 0 ? 0 : failed();
    }

    int list(const std::string& directory, std::vector<std::string>& names) override {
        DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
        if (dir == nullptr) return failed();
        while (const dirent* d = readdir(dir)) {
            const std::string name = d->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
        return 0;
    }

    int current_directory(std::string& path) override {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) == nullptr) return failed();
        path = buffer;
        return 0;
    }

    int change_directory(const std::string& path) override {
        return chdir(path.c_str()) == 0 ? 0 : failed();
    }

    int full_path(const std::string& path, std::string& full) override {
        char* resolved = realpath(path.empty() ? "." : path.c_str(), nullptr);
        if (resolved == nullptr) return failed();
        full = resolved;
        std::free(resolved);
        return 0;
    }

    int process_id() override { return static_cast<int>(getpid()); }

    // A process we may not signal still runs (EPERM); only ESRCH says it has ended.
    bool process_running(int pid) override {
        return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
    }
};

}  // namespace

std::shared_ptr<FileSystem> make_host_file_system() { return std::make_shared<HostFileSystem>(); }

}  // namespace platform
