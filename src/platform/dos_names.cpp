#include "platform/dos_names.h"

#include <optional>
#include <set>

#include "platform/ascii.h"
#include "platform/cp437.h"

namespace platform {

namespace {

constexpr size_t kShortNameWidth = 12;
constexpr char kNoForm = '_';

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

bool same_but_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

// The CP437 byte a name character is shown as; none for controls (the console
// would act on them) and for characters outside the code page.
std::optional<char> name_character(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<char>(code_point);
    if (auto byte = high_cp437_byte(code_point)) return static_cast<char>(*byte);
    return std::nullopt;
}

// The first characters of the spelling and the mark, 12 characters at most.
std::string shortened(const std::string& spelled, unsigned n) {
    const std::string mark = "~" + std::to_string(n);
    return spelled.substr(0, kShortNameWidth - mark.size()) + mark;
}

// Gives an entry whose name does not fit its shortened form. `reserved` holds the
// folded exact spellings of the directory and the forms already given.
void give_short_form(ShownName& name, std::set<std::string>& reserved) {
    for (unsigned n = 1;; ++n) {
        std::string form = shortened(name.spelled, n);
        // A form that is the entry's own exact spelling names nothing else.
        const bool own = name.exact && form == name.spelled;
        if (own || !reserved.count(folded(form))) {
            reserved.insert(folded(form));
            name.shown = std::move(form);
            return;
        }
    }
}

// Gives a name the form it was given before, unless that form is now the exact
// spelling of another entry (`spellings` holds them folded).
bool keep_given_form(ShownName& name, const ShortForms& given,
                     const std::set<std::string>& spellings) {
    const auto it = given.find(name.real);
    if (it == given.end()) return false;
    const bool own = name.exact && it->second == name.spelled;
    if (!own && spellings.count(folded(it->second))) return false;
    name.shown = it->second;
    return true;
}

struct SplitPath {
    std::string_view directory;  // "" for none; "/" for the root
    std::string_view last;
};

SplitPath split_last(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {"", path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::string joined(const std::string& directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    return directory.back() == '/' ? directory + std::string(name)
                                   : directory + "/" + std::string(name);
}

// Every entry of a Linux directory ("" for the current one), in listing order.
std::vector<DirEntry> all_entries(Dos& dos, const std::string& directory) {
    FindState state;
    DirEntry entry;
    const int find_error = dos.find_error;  // a look-up is not the user's search
    bool found = find_first(dos, state, joined(directory, "*"), attr::kAnyFile, entry);
    dos.find_error = find_error;
    if (!found) return {};
    return std::move(state.entries);
}

// The shortened forms given in a directory, found by its full path.
ShortForms& forms_in(Dos& dos, const std::string& directory) {
    std::string full;
    const bool found = dos.files->full_path(directory.empty() ? "." : directory, full) == 0;
    return dos.short_forms[found ? full : directory];
}

std::vector<std::string> real_names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DirEntry& e : entries) names.push_back(e.name);
    return names;
}

// One typed component in a Linux directory, as Linux bytes.
std::string resolve_component(Dos& dos, const std::string& directory, std::string_view typed) {
    if (typed.empty() || typed == "." || typed == "..") return std::string(typed);
    const std::vector<DirEntry> entries = all_entries(dos, directory);
    if (entries.empty()) return linux_name(typed);
    const std::vector<ShownName> table = shown_names(real_names(entries), forms_in(dos, directory));
    const ResolvedName resolved = resolve_name(table, typed);
    if (resolved.match == NameMatch::kExact || resolved.match == NameMatch::kCaseOnly) {
        return table[resolved.index].real;
    }
    return linux_name(typed);
}

std::string resolve_directories(Dos& dos, std::string_view typed) {
    std::string path = typed.starts_with('/') ? "/" : "";
    std::string_view rest = typed.substr(path.size());
    for (;;) {
        const size_t slash = rest.find('/');
        const std::string name = resolve_component(dos, path, rest.substr(0, slash));
        if (slash == std::string_view::npos) return joined(path, name);
        path = joined(path, name) + "/";
        rest = rest.substr(slash + 1);
    }
}

// The entry kinds DOS finds only when the mask asks for them.
bool admitted(uint8_t attributes, uint8_t mask) {
    const uint8_t restricting = attr::kHidden | attr::kSystem | attr::kDirectory;
    return (attributes & restricting & ~mask) == 0;
}

}  // namespace

ShownName spell_name(std::string_view real) {
    ShownName name;
    name.real = std::string(real);
    name.exact = true;
    size_t pos = 0;
    while (pos < real.size()) {
        const std::optional<char32_t> code_point = decode_utf8(real, pos);
        const std::optional<char> shown = code_point ? name_character(*code_point) : std::nullopt;
        name.exact = name.exact && shown.has_value();
        name.spelled += shown.value_or(kNoForm);
    }
    return name;
}

bool fits_short_name(std::string_view name) {
    const size_t dot = name.find('.');
    const size_t base = dot == std::string_view::npos ? name.size() : dot;
    const size_t extension = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    return base <= 8 && extension <= 3;
}

std::vector<ShownName> shown_names(const std::vector<std::string>& real, ShortForms& given) {
    std::vector<ShownName> table;
    table.reserve(real.size());
    std::set<std::string> spellings;
    for (const std::string& name : real) {
        table.push_back(spell_name(name));
        if (table.back().exact) spellings.insert(folded(table.back().spelled));
    }
    std::vector<ShownName*> unshown;
    for (ShownName& name : table) {
        if (name.exact && fits_short_name(name.spelled)) {
            name.shown = name.spelled;
        } else if (!keep_given_form(name, given, spellings)) {
            unshown.push_back(&name);
        }
    }
    std::set<std::string> reserved = std::move(spellings);
    for (const auto& entry : given) reserved.insert(folded(entry.second));
    for (ShownName* name : unshown) {
        give_short_form(*name, reserved);
        given[name->real] = name->shown;
    }
    return table;
}

std::vector<ShownName> shown_names(const std::vector<std::string>& real) {
    ShortForms given;
    return shown_names(real, given);
}

ResolvedName resolve_name(const std::vector<ShownName>& table, std::string_view typed) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].shown == typed || (table[i].exact && table[i].spelled == typed)) {
            return {NameMatch::kExact, i};
        }
    }
    ResolvedName found;
    for (size_t i = 0; i < table.size(); ++i) {
        const bool matches = same_but_case(table[i].shown, typed) ||
                             (table[i].exact && same_but_case(table[i].spelled, typed));
        if (!matches) continue;
        if (found.match == NameMatch::kCaseOnly) return {NameMatch::kAmbiguous, 0};
        found = {NameMatch::kCaseOnly, i};
    }
    return found;
}

std::string linux_name(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            append_utf8(out, cp437_to_unicode(byte));
        }
    }
    return out;
}

std::string resolve_path(Dos& dos, std::string_view typed) {
    if (has_drive_letter(typed)) return std::string(typed);
    return resolve_directories(dos, typed);
}

std::string resolve_new_path(Dos& dos, std::string_view typed) {
    if (has_drive_letter(typed)) return std::string(typed);
    const SplitPath split = split_last(typed);
    if (split.directory.empty()) return linux_name(split.last);
    return joined(resolve_directories(dos, split.directory), linux_name(split.last));
}

bool find_first_shown(Dos& dos, FindState& state, std::string_view pattern, uint8_t attribute_mask,
                      DirEntry& entry) {
    state = FindState{};
    if (has_drive_letter(pattern)) return find_first(dos, state, pattern, attribute_mask, entry);
    const SplitPath split = split_last(pattern);
    if (split.last.empty()) {
        dos.find_error = doserr::kNoMoreFiles;
        return false;
    }
    const std::string directory =
        split.directory.empty() ? "" : resolve_directories(dos, split.directory);
    // The whole directory, so that the shortened forms do not depend on the pattern;
    // a missing or unreadable directory is reported as the search reports it.
    if (!find_first(dos, state, joined(directory, "*"), attr::kAnyFile, entry)) return false;
    std::vector<DirEntry> entries = std::move(state.entries);
    const std::vector<ShownName> table = shown_names(real_names(entries), forms_in(dos, directory));
    state = FindState{};
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!admitted(entries[i].attributes, attribute_mask)) continue;
        if (!wildcard_match(split.last, table[i].shown) &&
            !wildcard_match(split.last, table[i].spelled)) {
            continue;
        }
        entries[i].name = table[i].shown;
        state.entries.push_back(std::move(entries[i]));
    }
    return find_next(dos, state, entry);
}

}  // namespace platform
