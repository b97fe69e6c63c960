/*
 * Output bytes gather in the printer's pending list until printer_end_operation takes them all and
 * delivers them in one go. The first character of the destination picks the route: a shell command
 * fed through a pipe, or a file opened, appended to and closed for each operation. Both routes
 * send their bytes through write_all and report failure as false.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace platform {

namespace {

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string file_path(const Printer& printer) {
    const std::string& d = printer.destination;
    if (d.empty() || d[0] == '/' || printer.base_directory.empty()) return d;
    return printer.base_directory + "/" + d;
}

bool append_to_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = write_all(fd, bytes);
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; an error reported only at closing also fails the delivery.
    return close(fd) == 0 && written;
}

// Blocks SIGPIPE while it lives, so that a command that stops reading makes our write
// fail with EPIPE instead of ending the program; a SIGPIPE raised meanwhile is taken
// off the pending set before the old mask comes back.
class SigpipeBlock {
public:
    SigpipeBlock() {
        sigemptyset(&pipe_set_);
        sigaddset(&pipe_set_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_set_, &old_set_);
    }
    ~SigpipeBlock() {
        const timespec no_wait{0, 0};
        while (sigtimedwait(&pipe_set_, nullptr, &no_wait) > 0) {}
        pthread_sigmask(SIG_SETMASK, &old_set_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t pipe_set_{}, old_set_{};
};

bool pipe_to_command(const std::string& command, const std::vector<uint8_t>& bytes) {
    int fds[2];
    // Close-on-exec keeps the child from inheriting the write end, which would stop it from ever
    // seeing end of file; the copy dup2 makes on standard input stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string shell = "/bin/sh", dash_c = "-c", text = command;
    char* argv[] = {shell.data(), dash_c.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's read end gone, a write fails with EPIPE once no reader is left, instead of
    // blocking on a full pipe.
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        return false;
    }
    bool written;
    {
        // Blocked only after the spawn, since a child inherits the signal mask.
        SigpipeBlock block;
        written = write_all(fds[1], bytes);
        // This must precede waitpid: a command that reads to end of file would otherwise wait for
        // us while we wait for it.
        close(fds[1]);
    }
    int status = 0;
    // The child is waited for even when writing failed, so no zombie process remains.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void printer_output(Printer& printer, uint8_t byte) { printer.pending.push_back(byte); }

bool printer_end_operation(Printer& printer) {
    if (printer.pending.empty()) return true;
    std::vector<uint8_t> bytes;
    // The list is emptied before delivery, so bytes of a failed operation are not sent again with
    // the next one.
    bytes.swap(printer.pending);
    const std::string& d = printer.destination;
    // A lone "|" names no command and fails.
    if (!d.empty() && d[0] == '|') return d.size() > 1 && pipe_to_command(d.substr(1), bytes);
    if (d.empty()) return false;
    return append_to_file(file_path(printer), bytes);
}

}  // namespace platform
