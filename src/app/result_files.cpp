#include "app/result_files.h"

#include "frontends/common/screen_text.h"
#if __has_include("frontends/common/screen_picture.h")
#include "frontends/common/screen_picture.h"
#define QUILLON_HAVE_SHOT 1
#endif

namespace app {

bool shots_available() {
#ifdef QUILLON_HAVE_SHOT
    return true;
#else
    return false;
#endif
}

void ResultFiles::write(const platform::Machine& pc) {
    if (!screen_path.empty()) {
        std::string error;
        if (!frontends::write_screen_text(pc.console, screen_path, error)) errors.push_back(error);
    }
#ifdef QUILLON_HAVE_SHOT
    if (!shot_path.empty() && !frontends::write_shot(pc, shot_path)) {
        errors.push_back("cannot write " + shot_path);
    }
#endif
}

}  // namespace app
