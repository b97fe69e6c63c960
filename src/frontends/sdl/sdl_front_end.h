#pragma once
// The window front end (SDL2): a window titled "Quillon 4.2" showing the text
// console drawn with the system's console font, or the graphics framebuffer, scaled
// to fill the window at 4:3 inside a margin in the border colour. Keys and the
// mouse are translated to the PC's; the close button types F9, so the program asks
// its quit question. A key script is typed first, then the person's input follows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/common/deadline.h"
#include "frontends/common/key_script.h"
#include "frontends/common/psf_font.h"
#include "frontends/common/screen_picture.h"
#include "frontends/sdl/picture_place.h"
#include "platform/front_end.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace frontends::sdl {

inline constexpr int kTimedOutStatus = 4;
inline constexpr const char* kWindowTitle = "Quillon 4.2";
// What adaptor detection answers in a window, unless --adaptor says otherwise.
inline constexpr platform::AdaptorAnswer kSdlAdaptor{platform::adaptor::kVga, 2};

class SdlFrontEnd : public platform::FrontEnd {
public:
    // Opens the window. Nothing, with the reason in `error`, when no display can be
    // reached or no console font is found. timeout_ms 0: no limit. The script must
    // outlive the front end.
    static std::unique_ptr<SdlFrontEnd> open(KeyScript& script, int64_t timeout_ms,
                                             std::string& error);
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
    ~SdlFrontEnd() override;  // closes the window and ends SDL

    void present(platform::Machine& pc) override;
    void poll(platform::Machine& pc) override;
    void wait(platform::Machine& pc, int milliseconds) override;

    // How many times the window was drawn, for tests: only a change draws it.
    int64_t draws() const { return draws_; }
    // How many pixels were uploaded to the texture in all, for tests: only the
    // rectangle that changed is.
    int64_t uploaded_pixels() const { return uploaded_pixels_; }
    // What the window shows, margin included, read back from the renderer, for tests.
    Picture window_picture() const;

private:
    // What the texture holds: the framebuffer as palette indices and the colours
    // they showed, or the text picture. A redraw of the same picture (the design
    // screen hides and shows its cursor at every pass) is told from a change by
    // these, and only the rectangle that changed is converted and uploaded.
    struct Shown {
        bool graphics = false;
        std::vector<uint8_t> pixels;     // graphics: palette indices
        std::array<Rgb, 256> colours{};  // graphics: what each index showed
        Picture text;                    // text: the picture with its cursor
        Rgb margin;
        platform::DotMarker design_cursor;  // graphics: the dot outlined, when magnified
        bool valid = false;                 // false: nothing uploaded yet
    };

    SdlFrontEnd(KeyScript& script, int64_t timeout_ms, PsfFont font);
    bool display_changed(const platform::Machine& pc) const;
    // Brings the texture up to date; true when the picture or its margin changed.
    bool update(const platform::Machine& pc);
    bool update_graphics(const platform::Graphics& graphics);
    bool update_text(const platform::Console& console);
    bool fit_texture(int width, int height);
    void show();
    // Outlines the design cursor's dot at the picture's scale, from 2x up, where its
    // image of a few framebuffer pixels is hard to find; the framebuffer is untouched.
    void outline_design_cursor(const Place& place);
    // Takes every event that has arrived; true when a key or mouse input was moved in.
    bool take_events(platform::Machine& pc);
    bool handle(platform::Machine& pc, const SDL_Event& event);
    // A person's key bytes go to the keyboard, or wait while a script is still
    // being typed (the script's keys come first).
    void type(platform::Machine& pc, const std::vector<uint8_t>& bytes);
    bool release_person_keys(platform::Machine& pc);
    void follow_mode(bool graphics);
    // Where the picture stands in the window now.
    Place current_place() const;
    // The pointer at a window position, as a pointer event at its picture pixel.
    void point(platform::Machine& pc, int window_x, int window_y);
    // F11 and Alt+Enter: the window fills the screen, or becomes a window again.
    void toggle_full_screen();
    void check_deadline() const;

    KeyScript& script_;
    Deadline deadline_;
    PsfFont font_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0, texture_height_ = 0;
    Shown shown_;
    std::vector<uint8_t> upload_;  // the changed rectangle in RGB, reused
    bool redraw_ = true;           // the window needs drawing whatever the machine says
    bool showed_graphics_ = false;
    int cursor_column_ = -1, cursor_row_ = -1;  // where the text cursor was drawn
    uint8_t buttons_ = 0;                       // the mouse buttons held, bit 0 left, bit 1 right
    std::vector<uint8_t> person_keys_;          // bytes typed while the script runs
    int64_t draws_ = 0;
    int64_t uploaded_pixels_ = 0;
};

}  // namespace frontends::sdl
