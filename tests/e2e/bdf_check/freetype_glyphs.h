#pragma once
// What FreeType makes of a BDF file, read back from the bdf_check program: one
// record per code of the font's character map. Header-only, so that any
// end-to-end test can include it.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/config_runs.h"

namespace bdftest {

struct FreeTypeGlyph {
    int code = 0, left = 0, top = 0, width = 0, rows = 0, advance = 0;
    std::vector<std::string> dots;  // each row as "0" and "1", leftmost first
    bool operator==(const FreeTypeGlyph&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FreeTypeGlyph& g) {
    out << "code " << g.code << " left " << g.left << " top " << g.top << " " << g.width << "x"
        << g.rows << " advance " << g.advance;
    for (const std::string& row : g.dots) out << " " << row;
    return out;
}

// True when the tests were built with FreeType, so a refusal is a fault.
inline constexpr bool kFreeTypeBuilt =
#ifdef QUILLON_BDF_CHECK
    true;
#else
    false;
#endif

// The glyphs of the file as FreeType loads them; false (with FreeType's words in
// `message`) when it refuses the file or the tests were built without FreeType.
inline bool freetype_glyphs(const std::string& bdf, std::vector<FreeTypeGlyph>& glyphs,
                            std::string& message) {
#ifdef QUILLON_BDF_CHECK
    const configtest::CommandResult result =
        configtest::run_command(std::string(QUILLON_BDF_CHECK) + " '" + bdf + "'");
    message = result.output;
    if (result.exit_status != 0) return false;
    std::istringstream lines(result.output);
    std::string word;
    while (lines >> word) {
        if (word == "glyphs") {
            lines >> word;
            continue;
        }
        FreeTypeGlyph g;
        lines >> g.code >> g.left >> g.top >> g.width >> g.rows >> g.advance;
        g.dots.resize(size_t(g.rows));
        for (std::string& row : g.dots) lines >> row;
        glyphs.push_back(g);
    }
    return true;
#else
    (void)bdf;
    (void)glyphs;
    message = "built without FreeType";
    return false;
#endif
}

}  // namespace bdftest
