#include "app/convert_messages.h"

#include <array>
#include <cctype>
#include <fstream>

namespace app {

namespace {

bool ends_with_no_case(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    const std::string_view tail = text.substr(text.size() - end.size());
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    return true;
}

std::string_view trimmed_end(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool extension_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Longer than any usual extension; a longer word is not taken for one.
constexpr size_t kLongestExtension = 16;
// The opening comment is near the start; a configuration is at most 64 KiB.
constexpr int kLinesLookedAt = 2000;

}  // namespace

std::string without_pause_words(std::string_view line) {
    static constexpr std::array<std::string_view, 3> kPauseWords = {"Hit return.", "Hit return",
                                                                    "Esc: abandon"};
    const std::string_view text = trimmed_end(line);
    for (std::string_view words : kPauseWords) {
        if (!ends_with_no_case(text, words)) continue;
        const std::string_view before = trimmed_end(text.substr(0, text.size() - words.size()));
        if (!before.empty()) return std::string(before);
    }
    return std::string(line);
}

std::string configuration_extension(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    constexpr std::string_view kKey = "Extension:";
    std::string line;
    for (int n = 0; n < kLinesLookedAt && std::getline(in, line); ++n) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        const size_t word = line.find_first_not_of(" \t", start + kKey.size());
        if (word == std::string::npos || line[word] != '.') return "";
        size_t end = word + 1;
        while (end < line.size() && extension_character(line[end])) ++end;
        const std::string extension = line.substr(word, end - word);
        return extension.size() > 1 && extension.size() <= kLongestExtension ? extension : "";
    }
    return "";
}

}  // namespace app
