/*
 * Keeps a whole file tree in one map from normal path to node, so an operation is largely a path
 * calculation followed by a map lookup. Paths pass through normal(), or through resolve() where a
 * link is to be followed, before they are looked up. Names and open handles share a regular file's
 * data through a shared pointer, so a file that is removed or replaced stays usable through its
 * open handles. Operations that can fail answer with a negated errno value. Injected faults are
 * tested inside the operations, and stopped() runs ahead of the other checks, before the tree
 * changes.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace platform {

namespace {

constexpr int kMaxLinkDepth = 8;

std::string parent_path(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

// Builds the key used in nodes_ by treating the components as a stack. With current directory
// "games", the path "../saves/./x" starts as [games], drops it at "..", skips "." and ends as
// "saves/x". The links on the way are not looked at, and the path need not exist.
std::string MemoryFileSystem::normal(const std::string& path) const {
    std::vector<std::string> parts;
    if (!path.starts_with('/')) {
        for (size_t start = 0; start < current_.size();) {
            const size_t slash = std::min(current_.find('/', start), current_.size());
            parts.push_back(current_.substr(start, slash - start));
            start = slash + 1;
        }
    }
    size_t start = 0;
    // The bound includes path.size(), so an empty path or a trailing slash gives one last empty
    // part, which is skipped below.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        // Without this, npos + 1 would wrap to 0 and the loop would start over without end.
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            // At the root ".." has nothing to drop and stays at the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

// Follows the link stored under the path itself, hop by hop. A link "a/b" with target "../c"
// becomes "/a/../c" and so "c". A path with no entry comes back as it is, which lets open create
// the file a dangling link points to.
std::string MemoryFileSystem::resolve(const std::string& path) const {
    std::string at = normal(path);
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        const auto it = nodes_.find(at);
        if (it == nodes_.end() || it->second.kind != FileKind::kSymlink) return at;
        at = normal("/" + parent_path(at) + "/" + it->second.target);  // beside the link
    }
    // Links that form a loop end here after kMaxLinkDepth hops. The result may then still name a
    // link, so callers check the kind of what they find.
    return at;
}

// The root needs no entry in nodes_, so a top-level name passes without a lookup. A parent that is
// a regular file does not count.
bool MemoryFileSystem::parent_exists(const std::string& path) const {
    const std::string parent = parent_path(path);
    if (parent.empty()) return true;
    const auto it = nodes_.find(parent);
    return it != nodes_.end() && it->second.kind == FileKind::kDirectory;
}

// Counts what is reachable by name: data kept alive just by an open handle is left out, so
// removing a file frees room under faults.capacity at once.
int64_t MemoryFileSystem::stored_bytes() const {
    int64_t total = 0;
    std::set<const FileData*> counted;  // a file with two names is stored once
    for (const auto& [path, node] : nodes_)
        if (node.file && counted.insert(node.file.get()).second)
            total += static_cast<int64_t>(node.file->bytes.size());
    return total;
}

// With calls_before_stop at 2, two calls pass and bring it to 0; the third and later ones are
// refused, since 0 is not lowered further. Each call uses up one, so call this once per operation,
// before any change.
bool MemoryFileSystem::stopped() {
    if (faults.calls_before_stop < 0) return false;
    if (faults.calls_before_stop == 0) return true;
    --faults.calls_before_stop;
    return false;
}

MemoryFileSystem::Handle* MemoryFileSystem::handle(int id) {
    const auto it = handles_.find(id);
    return it == handles_.end() ? nullptr : &it->second;
}

// Replaces whatever entry had the name and gives it fresh data; handles open on the earlier file
// keep the old data. Unlike open, it neither asks for a parent directory nor consults the faults.
void MemoryFileSystem::put_file(const std::string& path, const std::string& bytes, uint32_t mode) {
    Node node;
    node.file = std::make_shared<FileData>(FileData{bytes, mode});
    nodes_[normal(path)] = std::move(node);
}

void MemoryFileSystem::put_directory(const std::string& path) {
    nodes_[normal(path)] = Node{FileKind::kDirectory, nullptr, ""};
}

void MemoryFileSystem::put_special(const std::string& path) {
    nodes_[normal(path)] = Node{FileKind::kSpecial, nullptr, ""};
}

void MemoryFileSystem::put_link(const std::string& path, const std::string& target) {
    nodes_[normal(path)] = Node{FileKind::kSymlink, nullptr, target};
}

// A link is not followed: it has no data of its own, so it gives nullopt, as a directory does.
std::optional<std::string> MemoryFileSystem::contents(const std::string& path) const {
    const auto it = nodes_.find(normal(path));
    if (it == nodes_.end() || !it->second.file) return std::nullopt;
    return it->second.file->bytes;
}

std::optional<uint32_t> MemoryFileSystem::mode_of(const std::string& path) const {
    const auto it = nodes_.find(normal(path));
    if (it == nodes_.end() || !it->second.file) return std::nullopt;
    return it->second.file->mode;
}

std::vector<std::string> MemoryFileSystem::names() const {
    std::vector<std::string> all;
    for (const auto& [path, node] : nodes_) all.push_back(path);
    return all;
}

int MemoryFileSystem::open(const std::string& path, FileAccess access, Creation creation) {
    if (stopped()) return -EIO;
    const std::string at = resolve(path);
    auto it = nodes_.find(at);
    // Any existing entry is refused here, a directory included, before its kind is examined.
    if (it != nodes_.end() && creation == Creation::kExclusive) return -EEXIST;
    if (it == nodes_.end()) {
        if (creation == Creation::kExisting) return -ENOENT;
        if (faults.creation_denied) return -EACCES;
        // An empty path is the root, whose key must not be given to a regular file.
        if (at.empty() || !parent_exists(at)) return -ENOENT;
        Node node;
        node.file = std::make_shared<FileData>();
        it = nodes_.emplace(at, std::move(node)).first;
    }
    if (it->second.kind == FileKind::kDirectory) return -EISDIR;
    // Catches special files, and a link left over when resolve() ran out of hops.
    if (it->second.kind != FileKind::kRegular) return -ENXIO;
    // Comes after the kind checks because only regular files have data to clear. The data is
    // shared, so other handles and names see the file emptied too.
    if (creation == Creation::kTruncate) it->second.file->bytes.clear();
    // Numbers only go up, so a closed handle's number does not come to mean another file.
    const int id = next_handle_++;
    handles_[id] = Handle{it->second.file, 0, access};
    return id;
}

int64_t MemoryFileSystem::read(int id, void* buffer, size_t count) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    if (h == nullptr) return -EBADF;
    if (h->access == FileAccess::kWrite) return -EBADF;
    if (faults.reads_fail) return -EIO;
    const std::string& bytes = h->file->bytes;
    // A position at or past the end reads as end of file. The test also keeps the subtraction
    // below from wrapping.
    if (h->position >= static_cast<int64_t>(bytes.size())) return 0;
    const size_t n = std::min(count, bytes.size() - static_cast<size_t>(h->position));
    std::memcpy(buffer, bytes.data() + h->position, n);
    h->position += static_cast<int64_t>(n);
    return static_cast<int64_t>(n);
}

// Cuts the count down to what the faults allow, then stores that part. With capacity 10 and one
// file of 8 bytes, writing 6 at position 6 would end at 12: growth is 4, room is 2, so 4 bytes are
// stored. The next write finds no room and gets -ENOSPC.
int64_t MemoryFileSystem::write(int id, const void* buffer, size_t count) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    if (h == nullptr || h->access == FileAccess::kRead) return -EBADF;
    std::string& bytes = h->file->bytes;
    size_t n = count;
    int refusal = 0;
    if (faults.write_budget >= 0 && static_cast<int64_t>(n) > faults.write_budget) {
        n = static_cast<size_t>(faults.write_budget);
        refusal = EIO;
    }
    if (faults.capacity >= 0) {
        const int64_t end = h->position + static_cast<int64_t>(n);
        // Overwriting existing bytes takes no room, so only the part past the present end counts.
        const int64_t growth = std::max<int64_t>(0, end - static_cast<int64_t>(bytes.size()));
        const int64_t room = std::max<int64_t>(0, faults.capacity - stored_bytes());
        if (growth > room) {
            n -= static_cast<size_t>(growth - room);
            refusal = ENOSPC;
        }
    }
    if (n == 0 && refusal != 0) return -refusal;  // a short write first, the error next
    const size_t end = static_cast<size_t>(h->position) + n;
    // After a seek past the end, this fills the gap with zero bytes. It must precede the copy,
    // which needs the space to exist.
    if (bytes.size() < end) bytes.resize(end);
    std::memcpy(bytes.data() + h->position, buffer, n);
    h->position += static_cast<int64_t>(n);
    // Charges the bytes really stored, after both limits have cut the count.
    if (faults.write_budget >= 0) faults.write_budget -= static_cast<int64_t>(n);
    return static_cast<int64_t>(n);
}

int64_t MemoryFileSystem::seek(int id, int64_t position) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    if (h == nullptr) return -EBADF;
    if (position < 0) return -EINVAL;
    // A position past the end is accepted and does not change the file's size; a later write does.
    h->position = position;
    return position;
}

int64_t MemoryFileSystem::tell(int id) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    return h == nullptr ? -EBADF : h->position;
}

int MemoryFileSystem::info(int id, FileInfo& info) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    if (h == nullptr) return -EBADF;
    info = FileInfo{FileKind::kRegular, static_cast<int64_t>(h->file->bytes.size()), h->file->mode};
    return 0;
}

int MemoryFileSystem::set_mode(int id, uint32_t mode) {
    if (stopped()) return -EIO;
    Handle* h = handle(id);
    if (h == nullptr) return -EBADF;
    // Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops any file type
    // bits.
    h->file->mode = mode & 07777;
    return 0;
}

int MemoryFileSystem::sync(int id) {
    if (stopped()) return -EIO;
    if (handle(id) == nullptr) return -EBADF;
    return faults.sync_fails ? -EIO : 0;
}

int MemoryFileSystem::close(int id) {
    if (stopped()) return -EIO;
    return handles_.erase(id) == 1 ? 0 : -EBADF;
}

int MemoryFileSystem::stat(const std::string& path, FileInfo& info, Links links) {
    if (stopped()) return -EIO;
    // Reset first, so after -ENOENT the caller finds default values and not those of an earlier
    // call.
    info = FileInfo{};
    const std::string at = links == Links::kFollow ? resolve(path) : normal(path);
    // The root is answered here because it normally has no entry to find.
    if (at.empty()) {
        info.kind = FileKind::kDirectory;
        return 0;
    }
    const auto it = nodes_.find(at);
    if (it == nodes_.end()) return -ENOENT;
    info.kind = it->second.kind;
    if (it->second.file) {
        info.size = static_cast<int64_t>(it->second.file->bytes.size());
        info.mode = it->second.file->mode;
    }
    return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
    if (stopped()) return -EIO;
    // Looked up without resolve(), so removing a link takes away the link and not its target.
    const auto it = nodes_.find(normal(path));
    if (it == nodes_.end()) return -ENOENT;
    if (it->second.kind == FileKind::kDirectory) return -EISDIR;
    nodes_.erase(it);
    return 0;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    if (stopped()) return -EIO;
    // A value of 3 lets two renames past this test and fails the third; at 0 the fault is spent
    // and later renames go on.
    if (faults.failing_rename > 0 && --faults.failing_rename == 0) return -EIO;
    const std::string source = normal(from), target = normal(to);
    const auto it = nodes_.find(source);
    if (it == nodes_.end()) return -ENOENT;
    if (!parent_exists(target)) return -ENOENT;
    // Must come before the move below, which would otherwise do needless work on one and the same
    // entry.
    if (source == target) return 0;
    const auto existing = nodes_.find(target);
    if (existing != nodes_.end() && existing->second.kind == FileKind::kDirectory) return -EISDIR;
    // The node is taken out before its entry is erased, since erasing ends the iterator. Storing
    // it under the target replaces a file already there, whose data lives on while a handle or
    // another name holds it.
    Node node = std::move(it->second);
    nodes_.erase(it);
    nodes_[target] = std::move(node);
    return 0;
}

int MemoryFileSystem::make_directory(const std::string& path) {
    if (stopped()) return -EIO;
    const std::string at = normal(path);
    if (nodes_.count(at) != 0 || at.empty()) return -EEXIST;
    if (!parent_exists(at)) return -ENOENT;
    nodes_[at] = Node{FileKind::kDirectory, nullptr, ""};
    return 0;
}

int MemoryFileSystem::sync_directory(const std::string& path) {
    if (stopped()) return -EIO;
    FileInfo info;
    if (stat(path, info, Links::kFollow) != 0 || info.kind != FileKind::kDirectory) return -ENOTDIR;
    return 0;
}

int MemoryFileSystem::link(const std::string& from, const std::string& to) {
    if (stopped()) return -EIO;
    if (faults.no_links) return -EPERM;
    if (faults.creation_denied) return -EACCES;
    const std::string source = normal(from), target = normal(to);
    const auto it = nodes_.find(source);
    if (it == nodes_.end()) return -ENOENT;
    if (it->second.kind == FileKind::kDirectory) return -EPERM;
    // Unlike rename, an existing target is never replaced.
    if (nodes_.count(target) != 0) return -EEXIST;
    if (target.empty() || !parent_exists(target)) return -ENOENT;
    Node copy = it->second;  // shares the file's data, as a second name does
    nodes_[target] = std::move(copy);
    return 0;
}

int MemoryFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    if (stopped()) return -EIO;
    const std::string at = resolve(directory);
    const auto dir = nodes_.find(at);
    if (!at.empty() && (dir == nodes_.end() || dir->second.kind != FileKind::kDirectory))
        return -ENOTDIR;
    // Picks direct children only: for "a", the key "a/b" gives "b", while "a/b/c" has parent "a/b"
    // and is passed over. Names are appended in map order, and what the caller's vector already
    // held stays.
    for (const auto& [path, node] : nodes_)
        if (!path.empty() && parent_path(path) == at)
            names.push_back(path.substr(at.empty() ? 0 : at.size() + 1));
    return 0;
}

// Judges by the owner bits alone: a file of mode 0444 may be read, but asking to write, or to read
// and write, gives -EACCES.
int MemoryFileSystem::check_access(const std::string& path, FileAccess access) {
    const std::string at = resolve(path);
    const auto it = nodes_.find(at);
    if (it == nodes_.end()) return at.empty() ? 0 : -ENOENT;
    if (!it->second.file) return 0;  // directories and special files are open to all
    const uint32_t mode = it->second.file->mode;
    const bool readable = (mode & 0400) != 0, writable = (mode & 0200) != 0;
    const bool allowed = access == FileAccess::kRead    ? readable
                         : access == FileAccess::kWrite ? writable
                                                        : readable && writable;
    return allowed ? 0 : -EACCES;
}

int MemoryFileSystem::current_directory(std::string& path) {
    path = "/" + current_;
    return 0;
}

int MemoryFileSystem::change_directory(const std::string& path) {
    if (stopped()) return -EIO;
    const std::string at = resolve(path);
    if (!at.empty()) {
        const auto it = nodes_.find(at);
        if (it == nodes_.end()) return -ENOENT;
        if (it->second.kind != FileKind::kDirectory) return -ENOTDIR;
    }
    // Set only after the checks, so a failed change keeps the old directory. The resolved path is
    // stored, so a later ".." leads to the parent of a link's target, not of the link.
    current_ = at;
    return 0;
}

int MemoryFileSystem::full_path(const std::string& path, std::string& full) {
    const std::string at = resolve(path);
    if (!at.empty() && nodes_.count(at) == 0) return -ENOENT;
    full = "/" + at;
    return 0;
}

bool MemoryFileSystem::process_running(int process) {
    return process == pid || std::find(running_processes.begin(), running_processes.end(),
                                       process) != running_processes.end();
}

}  // namespace platform
