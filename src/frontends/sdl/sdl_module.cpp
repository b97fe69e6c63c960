// The one entry point of quillon-sdl.so (see sdl_module.h). Everything else in
// the module is hidden, so the program's own copies of the shared front-end code
// are never mixed with the module's.
#include "frontends/sdl/sdl_module.h"

#include <memory>

#include "frontends/sdl/sdl_front_end.h"

namespace {

// The window front end as the program sees it: the end of the session is written
// to the program's status word instead of being thrown across the module boundary.
class SessionBoundary : public platform::FrontEnd {
public:
    SessionBoundary(std::unique_ptr<frontends::sdl::SdlFrontEnd> window, int* session_end)
        : window_(std::move(window)), session_end_(session_end) {}

    void present(platform::Machine& pc) override {
        guarded([&] { window_->present(pc); });
    }
    void poll(platform::Machine& pc) override {
        guarded([&] { window_->poll(pc); });
    }
    void wait(platform::Machine& pc, int milliseconds) override {
        guarded([&] { window_->wait(pc, milliseconds); });
    }

private:
    template <typename Call>
    void guarded(Call call) {
        try {
            call();
        } catch (const platform::SessionEnd& end) {
            *session_end_ = end.exit_status;
        }
    }

    std::unique_ptr<frontends::sdl::SdlFrontEnd> window_;
    int* session_end_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::FrontEnd* quillon_open_window(
    frontends::KeyScript* script, int64_t timeout_ms, int* session_end, std::string* error) {
    // The type is checked here, where the function is defined, so that a change on
    // one side of the module boundary cannot go unnoticed.
    [[maybe_unused]] constexpr frontends::sdl::OpenWindowFunction checked = &quillon_open_window;
    if (script == nullptr || session_end == nullptr || error == nullptr) return nullptr;
    std::unique_ptr<frontends::sdl::SdlFrontEnd> window =
        frontends::sdl::SdlFrontEnd::open(*script, timeout_ms, *error);
    if (!window) return nullptr;
    return new SessionBoundary(std::move(window), session_end);
}
