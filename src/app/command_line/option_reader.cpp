#include "app/command_line/option_reader.h"

#include <string_view>

namespace app {
namespace {

// getopt_long answers with an option's `val`: its index in the table, above the
// answers it gives of its own (1 for an argument, '?' and ':' for refusals).
constexpr int kFirstOptionAnswer = 0x100;

// "--name=value" is named "--name"; any other word is its own name.
std::string name_of(const std::string& word) {
    const size_t equals = word.find('=');
    if (word.rfind("--", 0) != 0 || equals == std::string::npos) return word;
    return word.substr(0, equals);
}

}  // namespace

OptionReader::OptionReader(const std::vector<std::string>& args,
                           std::span<const LongOption> options)
    : options_(options) {
    words_.reserve(args.size() + 1);
    words_.emplace_back("quillon");
    words_.insert(words_.end(), args.begin(), args.end());
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    for (size_t i = 0; i < options_.size(); ++i) {
        long_options_.push_back({options_[i].name,
                                 options_[i].takes_value ? required_argument : no_argument, nullptr,
                                 kFirstOptionAnswer + static_cast<int>(i)});
    }
    long_options_.push_back({nullptr, 0, nullptr, 0});
    optind = 0;  // getopt starts afresh: a whole new argv
    opterr = 0;
}

OptionWord OptionReader::next() {
    const int count = static_cast<int>(words_.size());
    if (position_ >= count) return {};
    const std::string& word = words_[static_cast<size_t>(position_)];
    if (word == "--") {
        ++position_;
        return {OptionWord::Kind::kEndOfOptions, word, {}};
    }
    // "-" first: every word in its place, the others answered as arguments (1);
    // ":" then: a missing value answered apart from an unknown option.
    const int answer = getopt_long(count, argv_.data(), "-:", long_options_.data(), nullptr);
    OptionWord read = classify(answer, word);
    position_ = optind;
    return read;
}

OptionWord OptionReader::classify(int answer, const std::string& word) const {
    using Kind = OptionWord::Kind;
    if (answer == -1) return {};
    if (answer == 1) return {Kind::kArgument, {}, optarg};
    const std::string name = name_of(word);
    const int index = (answer == '?' || answer == ':' ? optopt : answer) - kFirstOptionAnswer;
    const bool named_whole = index >= 0 && static_cast<size_t>(index) < options_.size() &&
                             name == std::string("--") + options_[static_cast<size_t>(index)].name;
    if (!named_whole) return {Kind::kUnknown, name, {}};
    if (answer == ':') return {Kind::kMissingValue, name, {}};
    if (answer == '?') return {Kind::kUnwantedValue, name, {}};
    return {Kind::kOption, name, optarg ? optarg : ""};
}

std::vector<std::string> OptionReader::rest() const {
    return {words_.begin() + position_, words_.end()};
}

}  // namespace app
