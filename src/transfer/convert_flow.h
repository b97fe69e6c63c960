#pragma once
// A whole conversion without a screen: a font loaded from one file with one
// configuration and saved to another with a second one, through the same load and
// save flows as the screens. The Program runs in batch mode: every message is
// collected, nothing waits for a key, and anything reported fails the conversion. A
// configuration's warning abandons it unless the reports accept warnings.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"
#include "loadsave/save_flow.h"

struct Program;

namespace transfer {

struct ConversionRequest {
    std::string from_configuration;  // found path; "" when the load option needs none
    std::string to_configuration;    // found path; "" when the save option needs none
    std::string input;               // FI, as found
    std::string output;              // FO
    loadsave::BackupChoice backup = loadsave::BackupChoice::kNone;  // of a replaced FO
    char load_option = '1';        // "1" to "7", as on the load screen
    char save_option = '1';        // "1" to "7", as on the save screen
    std::optional<uint32_t> code;  // the current character code for options 4 to 7
    bool verify = false;           // the saved file read back through FreeType
    uint8_t scale = 1;             // 2 to 4: the font scaled that many times after the load
    // Variables set after each configuration's opening statements (--set NAME=VALUE).
    std::vector<std::pair<std::string, std::string>> settings;
};

// The variables a configuration knows: the predefined ones and every name its
// statements use. Reads and prepares it on the fresh Program given.
std::set<std::string> configuration_variable_names(Program& program, const std::string& path);

// The session end that a conversion's time limit throws from a poll of its front end.
inline constexpr int kConversionTimedOut = 4;

struct ConversionOutcome {
    bool converted = false;
    bool timed_out = false;  // the time limit ended it (the front end threw kConversionTimedOut)
    std::vector<std::string> messages;  // CP437 lines, oldest first
};

// Runs the request on a fresh Program (its reports' answers already set). A
// configuration's plain text is compacted in memory only: no "quillon.qlc" is
// written. The output is written only when the load succeeded.
ConversionOutcome convert_font(Program& program, const ConversionRequest& request);

// The load of convert_font alone (load option 1 of request.from_configuration), and
// the font loaded as the codecs take it, named after `collection` (the file the
// fonts of several loads go to), the advance as the reading configuration's AD.
ConversionOutcome load_for_collection(Program& program, const ConversionRequest& request,
                                      const std::string& collection, codecs::BitmapFont& font);

}  // namespace transfer
