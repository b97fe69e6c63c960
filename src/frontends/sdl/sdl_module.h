#pragma once
// The window front end as a module of its own (quillon-sdl.so), so that SDL2 and
// the libraries it pulls in (X11, Wayland, audio, D-Bus) are loaded only when a
// window is opened. The module exports one C function, named kOpenWindowSymbol,
// of the type OpenWindowFunction; the program finds it with the dynamic loader.
// Module and program are built together from the same headers, so the C++ types
// that cross (the key script, the front end, std::string) are the same on both
// sides.
#include <cstdint>
#include <string>

#include "frontends/common/key_script.h"
#include "platform/front_end.h"

namespace frontends::sdl {

// Opens the window front end typing `script` first (it must outlive the front
// end), ending the session after `timeout_ms` (0: no limit). Nothing, with the
// reason in `*error`, when no window can be opened. The caller deletes the front
// end before the module could go away.
//
// The program links its C++ runtime in and the module uses the shared one, so no
// exception may pass between them: the front end answered here never throws. When
// the session ends inside it (the time limit), it writes the exit status to
// `*session_end` (which the caller set to kSessionGoesOn) and returns; the program's
// side raises SessionEnd from there.
using OpenWindowFunction = platform::FrontEnd* (*)(KeyScript* script, int64_t timeout_ms,
                                                   int* session_end, std::string* error);

inline constexpr int kSessionGoesOn = -1;
inline constexpr const char* kOpenWindowSymbol = "quillon_open_window";
inline constexpr const char* kModuleFileName = "quillon-sdl.so";

}  // namespace frontends::sdl
