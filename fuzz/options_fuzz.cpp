// The command line on any arguments (the input split at NUL bytes). Nothing may
// crash; what is accepted stays within its limits, and the
// "--name=value" spelling means the same as "--name value".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line/options.h"

namespace {

std::vector<std::string> split_arguments(std::string_view text) {
    std::vector<std::string> args;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\0', start);
        args.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return args;
        start = end + 1;
    }
}

bool same(const app::OptionsResult& a, const app::OptionsResult& b) {
    const app::Options& x = a.options;
    const app::Options& y = b.options;
    const bool same_adaptor = x.adaptor.has_value() == y.adaptor.has_value() &&
                              (!x.adaptor || (x.adaptor->adaptor == y.adaptor->adaptor &&
                                              x.adaptor->mode == y.adaptor->mode));
    return a.ok() == b.ok() && x.action == y.action && x.front_end == y.front_end && same_adaptor &&
           x.printer == y.printer && x.keys_file == y.keys_file && x.keys_text == y.keys_text &&
           x.screen_path == y.screen_path && x.shot_path == y.shot_path &&
           x.timeout_ms == y.timeout_ms;
}

void check_limits(const app::OptionsResult& result) {
    if (!result.ok()) {
        if (result.error.empty()) std::abort();
        return;
    }
    const app::Options& options = result.options;
    if (options.timeout_ms &&
        (*options.timeout_ms < 0 || *options.timeout_ms > app::kMaxTimeoutMs)) {
        std::abort();
    }
    // One script at most (--help and --version end the parsing before the check).
    if (options.action == app::Action::kRun && options.keys_file && options.keys_text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args =
        split_arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    const app::OptionsResult result = app::parse_options(args);
    check_limits(result);

    // A single "--name=value" as the last argument reads as "--name value".
    const std::string& last = args.back();
    const size_t equals = last.find('=');
    if (last.rfind("--", 0) == 0 && equals != std::string::npos && args.size() == 1) {
        const std::vector<std::string> spaced = {last.substr(0, equals), last.substr(equals + 1)};
        if (!same(result, app::parse_options(spaced)) && result.ok()) std::abort();
    }
    return 0;
}
