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

// Reads what bdf_check printed: a glyph of each "char" line, the code of each
// "missing" line.
inline void parse_bdf_check(const std::string& output, std::vector<FreeTypeGlyph>& glyphs,
                            std::vector<int>& missing) {
    std::istringstream lines(output);
    std::string word;
    while (lines >> word) {
        if (word == "glyphs") {
            lines >> word;
            continue;
        }
        if (word == "missing") {
            int code = 0;
            lines >> code;
            missing.push_back(code);
            continue;
        }
        FreeTypeGlyph g;
        lines >> g.code >> g.left >> g.top >> g.width >> g.rows >> g.advance;
        g.dots.resize(size_t(g.rows));
        for (std::string& row : g.dots) lines >> row;
        glyphs.push_back(g);
    }
}

// The glyphs of the file as FreeType loads them; false (with FreeType's words in
// `message`) when it refuses the file or the tests were built without FreeType.
inline bool freetype_glyphs(const std::string& bdf, std::vector<FreeTypeGlyph>& glyphs,
                            std::string& message) {
#ifdef QUILLON_BDF_CHECK
    const configtest::CommandResult result =
        configtest::run_command(std::string(QUILLON_BDF_CHECK) + " '" + bdf + "'");
    message = result.output;
    if (result.exit_status != 0) return false;
    std::vector<int> missing;
    parse_bdf_check(result.output, glyphs, missing);
    return true;
#else
    (void)bdf;
    (void)glyphs;
    message = "built without FreeType";
    return false;
#endif
}

// The glyphs that the font's Unicode character map gives for these code points
// (FT_Select_Charmap, then FT_Get_Char_Index), in their order, each with its code
// point as its code; the code points it finds no glyph for go to `missing`. False
// as above, and when the font has no Unicode character map.
inline bool freetype_unicode_glyphs(const std::string& bdf, const std::vector<int>& code_points,
                                    std::vector<FreeTypeGlyph>& glyphs, std::vector<int>& missing,
                                    std::string& message) {
#ifdef QUILLON_BDF_CHECK
    std::string command = std::string(QUILLON_BDF_CHECK) + " --unicode '" + bdf + "'";
    for (int code : code_points) command += " " + std::to_string(code);
    const configtest::CommandResult result = configtest::run_command(command);
    message = result.output;
    if (result.exit_status != 0) return false;
    parse_bdf_check(result.output, glyphs, missing);
    return true;
#else
    (void)bdf;
    (void)code_points;
    (void)glyphs;
    (void)missing;
    message = "built without FreeType";
    return false;
#endif
}

}  // namespace bdftest
