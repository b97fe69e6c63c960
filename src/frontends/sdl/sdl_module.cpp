// The one entry point of quillon-sdl.so (see sdl_module.h). Everything else in
// the module is hidden, so the program's own copies of the shared front-end code
// are never mixed with the module's.
#include "frontends/sdl/sdl_module.h"

#include "frontends/sdl/sdl_front_end.h"

extern "C" __attribute__((visibility("default"))) platform::FrontEnd* quillon_open_window(
    frontends::KeyScript* script, int64_t timeout_ms, std::string* error) {
    // The type is checked here, where the function is defined, so that a change on
    // one side of the module boundary cannot go unnoticed.
    [[maybe_unused]] constexpr frontends::sdl::OpenWindowFunction checked = &quillon_open_window;
    if (script == nullptr || error == nullptr) return nullptr;
    return frontends::sdl::SdlFrontEnd::open(*script, timeout_ms, *error).release();
}
