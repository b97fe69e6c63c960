#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// The build gives the way from the installed bin/ to the module's directory; an
// absolute directory is used as it stands.
#ifndef QUILLON_MODULE_FROM_BIN
#define QUILLON_MODULE_FROM_BIN "../lib/quillon"
#endif

namespace app {
namespace {

std::string executable_directory() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "";
    const std::string executable(buffer, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : executable.substr(0, slash);
}

// The module's front end, raising in the program's runtime the end of the session
// that the module wrote down.
class ModuleWindow : public platform::FrontEnd {
public:
    void attach(platform::FrontEnd* window) { window_.reset(window); }
    int* session_end() { return &session_end_; }

    void present(platform::Machine& pc) override {
        window_->present(pc);
        raise_session_end();
    }
    void poll(platform::Machine& pc) override {
        window_->poll(pc);
        raise_session_end();
    }
    void wait(platform::Machine& pc, int milliseconds) override {
        window_->wait(pc, milliseconds);
        raise_session_end();
    }

private:
    void raise_session_end() {
        if (session_end_ == frontends::sdl::kSessionGoesOn) return;
        const int status = session_end_;
        session_end_ = frontends::sdl::kSessionGoesOn;
        throw platform::SessionEnd{status};
    }

    std::unique_ptr<platform::FrontEnd> window_;
    int session_end_ = frontends::sdl::kSessionGoesOn;
};

std::string joined(const std::string& directory, const std::string& name) {
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

}  // namespace

std::vector<std::string> window_module_candidates(const std::string& program_directory,
                                                  const std::string& named_path) {
    if (!named_path.empty()) return {named_path};
    const std::string installed = QUILLON_MODULE_FROM_BIN;
    const std::string file = frontends::sdl::kModuleFileName;
    if (!installed.empty() && installed.front() == '/') {
        if (program_directory.empty()) return {joined(installed, file)};
        return {joined(program_directory, file), joined(installed, file)};
    }
    if (program_directory.empty()) return {};
    return {joined(program_directory, file), joined(joined(program_directory, installed), file)};
}

std::optional<frontends::sdl::OpenWindowFunction> load_window_module(std::string& error) {
    const char* named = std::getenv(kWindowModuleVariable);
    const std::vector<std::string> candidates =
        window_module_candidates(executable_directory(), named != nullptr ? named : "");
    if (candidates.empty()) {
        error = "the window front end needs SDL2 and its module " +
                std::string(frontends::sdl::kModuleFileName) +
                ", which cannot be found (the program's directory is unknown)";
        return std::nullopt;
    }
    std::string path = candidates.back();
    for (const std::string& candidate : candidates) {
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored)) {
            path = candidate;
            break;
        }
    }
    // A path with a slash is opened as it stands, never searched for along the
    // library path.
    if (path.find('/') == std::string::npos) path = "./" + path;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        error = "the window front end cannot start: SDL2 is not installed, or its module " + path +
                " cannot be loaded (" + (reason != nullptr ? reason : "no reason given") + ")";
        return std::nullopt;
    }
    void* entry = dlsym(module, frontends::sdl::kOpenWindowSymbol);
    if (entry == nullptr) {
        const char* reason = dlerror();
        error = "the window module " + path + " is not one of this program (" +
                (reason != nullptr ? reason : "no entry point") + ")";
        dlclose(module);
        return std::nullopt;
    }
    return reinterpret_cast<frontends::sdl::OpenWindowFunction>(entry);
}

std::unique_ptr<platform::FrontEnd> open_module_window(frontends::sdl::OpenWindowFunction open,
                                                       frontends::KeyScript& script,
                                                       int64_t timeout_ms, std::string& error) {
    auto window = std::make_unique<ModuleWindow>();
    platform::FrontEnd* opened = open(&script, timeout_ms, window->session_end(), &error);
    if (opened == nullptr) return nullptr;
    window->attach(opened);
    return window;
}

}  // namespace app
