#include "platform/file_replacement.h"

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// The temporary file in progress. A handler may read it at any moment, so the first
// byte, which makes the text non-empty, is written last and cleared first.
char g_in_progress[4096];

void note_in_progress(const std::string& name) {
    g_in_progress[0] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (name.empty() || name.size() >= sizeof g_in_progress) return;
    std::memcpy(g_in_progress + 1, name.data() + 1, name.size() - 1);
    g_in_progress[name.size()] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_in_progress[0] = name[0];
}

}  // namespace

namespace {

// Enough tries to step over the names left by interrupted saves.
constexpr int kTemporaryNameTries = 100;

struct PathParts {
    std::string directory;  // with its trailing "/", or "" for the current one
    std::string name;
};

PathParts split(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

// A name beside `path` that starts with "." (hidden in listings) and ends with the
// role of the file, numbered so that saves never meet each other's files.
std::string sibling_name(Dos& dos, std::string_view path, const char* role) {
    const PathParts parts = split(path);
    return parts.directory + "." + parts.name + "." + std::to_string(++dos.temporary_serial) + role;
}

std::string free_sibling(Dos& dos, std::string_view path, const char* role) {
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        std::string name = sibling_name(dos, path, role);
        if (file_info(dos, name, Links::kOwn).kind == FileKind::kMissing) return name;
    }
    return "";
}

bool flush_to_disk(Dos& dos, const std::string& path) {
    DosFile file;
    if (!open_file(dos, file, path, OpenMode::kRead)) return false;
    const bool synced = sync_file(dos, file);
    close_file(dos, file);
    return synced;
}

}  // namespace

bool begin_replacement(Dos& dos, Replacement& replacement, std::string_view target) {
    replacement = Replacement{};
    replacement.target = std::string(target);
    replacement.old = file_info(dos, target);
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        std::string name = sibling_name(dos, target, ".new");
        DosFile file;
        if (!create_new_file(dos, file, name)) {
            if (file_info(dos, name, Links::kOwn).kind != FileKind::kMissing) {
                io_result(dos);  // taken: try the next number
                continue;
            }
            return false;
        }
        replacement.temporary = name;
        note_in_progress(name);
        const bool kept = replacement.old.kind != FileKind::kRegular ||
                          set_file_mode(dos, file, replacement.old.mode);
        close_file(dos, file);
        if (!kept) {
            abandon_replacement(dos, replacement);
            return false;
        }
        return true;
    }
    return false;
}

bool commit_replacement(Dos& dos, Replacement& replacement, std::string_view backup) {
    if (!flush_to_disk(dos, replacement.temporary)) return false;
    const std::string& target = replacement.target;
    const bool keep_old = !backup.empty() && replacement.old.kind != FileKind::kMissing;
    // The older backup is moved aside, not erased, so that a failure later on can
    // put everything back.
    std::string aside;
    if (keep_old && file_info(dos, backup, Links::kOwn).kind != FileKind::kMissing) {
        aside = free_sibling(dos, backup, ".old");
        if (aside.empty() || !rename_file(dos, backup, aside)) return false;
    }
    if (keep_old && !rename_file(dos, target, backup)) {
        const int code = io_result(dos);
        if (!aside.empty()) rename_file(dos, aside, backup);
        io_result(dos);
        dos.error_code = code;
        return false;
    }
    if (!replace_file(dos, replacement.temporary, target)) {
        const int code = io_result(dos);
        if (keep_old) rename_file(dos, backup, target);
        if (!aside.empty()) rename_file(dos, aside, backup);
        io_result(dos);
        dos.error_code = code;  // the failure reported is the one that stopped the save
        return false;
    }
    replacement.temporary.clear();
    note_in_progress("");
    if (!aside.empty()) erase_file(dos, aside);
    // The new names are in place; a directory that cannot be flushed changes nothing
    // of what the save did, so it is not reported.
    sync_directory(dos, split(target).directory);
    io_result(dos);
    return true;
}

void abandon_replacement(Dos& dos, Replacement& replacement) {
    if (replacement.temporary.empty()) return;
    const int pending = dos.error_code;
    erase_file(dos, replacement.temporary);
    dos.error_code = pending;  // the failure that led here stays the one reported
    replacement.temporary.clear();
    note_in_progress("");
}

const char* replacement_in_progress() { return g_in_progress; }

}  // namespace platform
