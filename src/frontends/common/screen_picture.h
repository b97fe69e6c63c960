#pragma once
// Pictures of the display as a person sees it: the graphics framebuffer with its
// palette applied, or the text cells drawn with the console font, 8 x 16 pixels a
// cell. The window front end shows these pictures and --shot writes them as PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/box_glyphs.h"
#include "frontends/common/console_colours.h"
#include "frontends/common/psf_font.h"
#include "platform/machine.h"

namespace frontends {

inline constexpr int kCellWidth = 8, kCellHeight = 16;
inline constexpr int kTextPictureWidth = platform::kColumns * kCellWidth;  // 640
inline constexpr int kTextPictureHeight = platform::kRows * kCellHeight;   // 400

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top first
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
    bool operator==(const Picture&) const = default;
};

// What a text cell shows: its glyph in a foreground on a background, perhaps
// underlined (monochrome mode 7 has no colours: its attributes mean normal, bright,
// underlined, reverse or invisible).
struct CellColours {
    Rgb foreground, background;
    bool underline = false;
    bool operator==(const CellColours&) const = default;
};
CellColours cell_colours(uint8_t attribute, bool monochrome_mode);

// True when the display shows the framebuffer rather than the text cells.
bool shows_graphics(const platform::Machine& pc);

Picture graphics_picture(const platform::Graphics& graphics);
// What a text cell holding this CP437 byte shows, kCellWidth x kCellHeight: the
// box-drawing and block characters drawn at the cell's size (so that frames join
// across cells, and double lines are double whatever the font has), every other
// character the font's glyph: one taller or wider than a cell is cut to its middle,
// a smaller one centred.
GlyphBitmap cell_glyph(const PsfFont& font, uint8_t byte);
// The cells drawn with cell_glyph.
Picture text_picture(const platform::Console& console, const PsfFont& font);
// The text adaptor's design screen: each cell drawn with the console font, 8 x 16
// pixels a cell, as the terminal shows it.
Picture cells_picture(const platform::Graphics& graphics, const PsfFont& font);
// The display as it stands; the font is needed only in a text mode.
Picture display_picture(const platform::Machine& pc, const PsfFont* font);

bool write_png(const Picture& picture, const std::string& path, std::string& error);
std::optional<Picture> read_png(const std::string& path, std::string& error);

// Writes what a person would see as a PNG (--shot, <Shot>). A text mode needs the
// console font; when it cannot be found or the file not written, says why on
// standard error (the first form) or in `error`, and answers false.
bool write_shot(const platform::Machine& pc, const std::string& path);
bool write_shot(const platform::Machine& pc, const std::string& path, std::string& error);

}  // namespace frontends
