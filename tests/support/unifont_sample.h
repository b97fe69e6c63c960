#pragma once
// Lines as unifont.hex has them: codes 0000 to FFFF but the surrogates and the
// private use area (57,086 lines), 8 and 16 dots wide, in a fixed pseudo-random
// pattern. Header-only, so that the benchmarks use the same sample as the tests.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace testsupport {

inline constexpr const char* kInstalledUnifont = "/usr/share/unifont/unifont.hex";

// The installed unifont.hex when the unifont package is there, else the sample.
inline std::string unifont_hex() {
    std::ifstream in(kInstalledUnifont, std::ios::binary);
    std::string installed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!installed.empty()) return installed;
    std::mt19937 random(15);
    const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint32_t code = 2; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code < 0xF900) continue;
        char head[8];
        std::snprintf(head, sizeof head, "%04X:", code);
        text += head;
        const int count = code % 5 == 0 ? 64 : 32;
        for (int i = 0; i < count; ++i) text += digits[random() % 16];
        text += '\n';
    }
    return text;
}

}  // namespace testsupport
