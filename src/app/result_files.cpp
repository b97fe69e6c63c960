#include "app/result_files.h"

#include "frontends/common/screen_picture.h"
#include "frontends/common/screen_text.h"

namespace app {
namespace {

// Each <Shot> writes again; a file that cannot be written is reported once.
void add_error(std::vector<std::string>& errors, const std::string& error) {
    for (const std::string& known : errors) {
        if (known == error) return;
    }
    errors.push_back(error);
}

}  // namespace

void ResultFiles::write(const platform::Machine& pc) {
    std::string error;
    if (!screen_path.empty() && !frontends::write_screen_text(pc, screen_path, error)) {
        add_error(errors, error);
    }
    error.clear();
    if (!shot_path.empty() && !frontends::write_shot(pc, shot_path, error)) {
        add_error(errors, error.empty() ? "cannot write " + shot_path : error);
    }
}

}  // namespace app
