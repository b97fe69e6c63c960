#pragma once
// The command line's words, read one at a time by glibc's getopt_long: long options
// only, "--name value" and "--name=value" alike, in the order given. The program's
// messages are its own, so getopt prints nothing, and a name must be written whole:
// getopt's unique abbreviations ("--fro" for --from) are refused as unknown.
#include <getopt.h>

#include <span>
#include <string>
#include <vector>

namespace app {

struct LongOption {
    const char* name;  // without the leading "--"
    bool takes_value;
};

struct OptionWord {
    enum class Kind {
        kEnd,            // no words left
        kOption,         // name and value (empty for an option without one)
        kArgument,       // a word that is no option ("-" is one); value holds it
        kEndOfOptions,   // "--": the words after it are arguments (rest())
        kUnknown,        // name is not an option of the table
        kMissingValue,   // the last word is an option that takes a value
        kUnwantedValue,  // "--name=value" for an option that takes none
    };
    Kind kind = Kind::kEnd;
    std::string name;  // "--name", or for kUnknown the word up to its "="
    std::string value;
};

// Reads `args` (the words after the program name) against `options`. getopt_long
// keeps its place in globals: one reader at a time, and none on another thread.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::span<const LongOption> options);
    OptionReader(const OptionReader&) = delete;  // argv_ points into words_
    OptionReader& operator=(const OptionReader&) = delete;

    OptionWord next();
    // The words after a "--" that next() reported.
    std::vector<std::string> rest() const;

private:
    OptionWord classify(int answer, const std::string& word) const;

    std::span<const LongOption> options_;
    std::vector<std::string> words_;  // the program name, then args: getopt's argv
    std::vector<char*> argv_;
    std::vector<option> long_options_;
    int position_ = 1;  // the argv index of the word next() reads
};

}  // namespace app
