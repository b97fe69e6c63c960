#include "platform/temporary_files.h"

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

struct PathParts {
    std::string directory;  // with its trailing "/", or "" for the current one
    std::string name;
};

PathParts split(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(path)};
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

bool all_digits(std::string_view text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process number of a temporary file of `target_name`, or -1 when `name` is not
// one.
long owner_of(std::string_view name, std::string_view target_name) {
    const std::string prefix = "." + std::string(target_name) + ".";
    if (name.substr(0, prefix.size()) != prefix) return -1;
    std::string_view rest = name.substr(prefix.size());
    if (rest.size() < 4) return -1;
    const std::string_view role = rest.substr(rest.size() - 4);
    if (role != ".new" && role != ".bak" && role != ".old") return -1;
    rest.remove_suffix(4);
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return -1;
    const std::string_view pid = rest.substr(0, dot), serial = rest.substr(dot + 1);
    if (!all_digits(pid) || !all_digits(serial)) return -1;
    return std::strtol(std::string(pid).c_str(), nullptr, 10);
}

}  // namespace

std::string temporary_name(Dos& dos, std::string_view target, std::string_view role) {
    const PathParts parts = split(target);
    return parts.directory + "." + parts.name + "." + std::to_string(dos.files->process_id()) +
           "." + std::to_string(++dos.temporary_serial) + "." + std::string(role);
}

int remove_stale_temporaries(Dos& dos, std::string_view target, std::string_view in_use) {
    const PathParts parts = split(target);
    std::vector<std::string> names;
    const int pending = dos.error_code;
    if (!directory_names(dos, parts.directory, names)) {
        dos.error_code = pending;  // an unreadable directory only means none are cleared
        return 0;
    }
    const long self = dos.files->process_id();
    int removed = 0;
    for (const std::string& name : names) {
        const long owner = owner_of(name, parts.name);
        if (owner <= 0 || owner > 0x7fffffff) continue;
        const std::string path = parts.directory + name;
        const bool held =
            owner == self ? path == in_use : dos.files->process_running(static_cast<int>(owner));
        if (held || file_info(dos, path, Links::kOwn).kind != FileKind::kRegular) continue;
        if (erase_file(dos, path)) ++removed;
    }
    dos.error_code = pending;  // a file another save removed first is no failure
    return removed;
}

}  // namespace platform
