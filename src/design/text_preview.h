#pragma once
// The text preview: a line of text set in the font, each character at its own width
// and offsets on the baseline, at 1:1 and magnified; a code without a character is
// shown as a box of the font cell. Typed keys edit the line; Tab takes the printer
// screen's last test line; PgUp and PgDn change the magnification; Esc goes back.
#include <cstdint>
#include <string_view>

#include "design/glyph_drawing.h"

struct Program;

namespace design {

// Runs the preview over the graphics screen that is open (the overview's or the
// design screen's, which draw themselves again afterwards), in cells on the text
// adaptor (preview_cells.h). True when it ended with
// a function key, which is then the pending key; false after Esc.
bool text_preview(Program& program);

// What a key did to the preview: the text typed or edited (or nothing), PgUp and
// PgDn, a function key (now the pending key), Esc.
enum class PreviewKey { kText, kLarger, kSmaller, kFunctionKey, kEsc };
// Acts on a key read (0: reads the extended key's code that follows): Backspace, Tab
// and the printable keys edit the line, at most 80 characters.
PreviewKey take_preview_key(Program& program, uint8_t key);

// The line's height at 1:1 in dots above the baseline's row and from it down: the
// font cell BL and FH - BL, or more where characters reach beyond it.
void line_extent(const Program& program, std::string_view text, int& above, int& below);

// How far the pen moves for one character at 1:1: its left offset and width, at
// least 1; a missing character moves it by the font cell's width FW.
int preview_advance(const Program& program, uint8_t code);

// Draws the text with its baseline's top pixel row at baseline_y and the pen starting
// at x, each dot scale pixels; cut to the clip.
void draw_text_line(Program& program, std::string_view text, int x, int baseline_y, int scale,
                    uint8_t colour, const Clip& clip);

}  // namespace design
