#pragma once
// Helpers for the character store's tests: a fresh Program on a bare Machine, a
// current character of a given format, and pictures of its dots as text rows
// ('#' set, '.' clear).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charstore/character_table.h"
#include "charstore/conversions.h"
#include "charstore/dot_layout.h"
#include "platform/machine.h"
#include "state/program.h"
#include "support/harness.h"

namespace charstore_test {

using Picture = std::vector<std::string>;

struct Shape {
    uint16_t cw, ch;
    uint8_t df = 1, pw = 8, yd = 1;
};

// Makes a blank character of this shape at code cc and makes it current.
inline bool make_character(Program& program, uint8_t cc, Shape shape, int16_t lo = 0,
                           int16_t to = 0) {
    charstore::Format& t = program.chars.target;
    t.cw = shape.cw;
    t.ch = shape.ch;
    t.df = shape.df;
    t.pw = shape.pw;
    t.yd = shape.yd;
    t.lo = lo;
    t.to = to;
    if (!charstore::prepare(program, charstore::ConversionKind::kPreset)) return false;
    program.chars.ws.cc = cc;
    return charstore::create_blank_character(program);
}

// The same at a whole code (bank * 256 + code).
inline bool make_character_at(Program& program, charstore::Code code, Shape shape) {
    charstore::Format& t = program.chars.target;
    t.cw = shape.cw;
    t.ch = shape.ch;
    t.df = shape.df;
    t.pw = shape.pw;
    t.yd = shape.yd;
    t.lo = 0;
    t.to = 0;
    if (!charstore::prepare(program, charstore::ConversionKind::kPreset)) return false;
    charstore::set_current_code(program.chars.ws, code);
    return charstore::create_blank_character(program);
}

// Writes the picture into the current character from its top-left corner.
inline void draw(Program& program, const Picture& picture) {
    for (size_t y = 0; y < picture.size(); ++y) {
        for (size_t x = 0; x < picture[y].size(); ++x) {
            charstore::write_dot(program.chars, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                 picture[y][x] == '#' ? 1 : 0);
        }
    }
}

// The whole current character, read dot by dot.
inline Picture picture_of(const Program& program) {
    const charstore::WorkingSet& ws = program.chars.ws;
    Picture rows;
    for (uint32_t y = 0; y < ws.ch; ++y) {
        std::string row;
        for (uint32_t x = 0; x < ws.cw; ++x) {
            row += charstore::read_dot(program.chars, static_cast<uint16_t>(x),
                                       static_cast<uint16_t>(y))
                       ? '#'
                       : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// A pseudo-random picture of w x h dots, the same for the same seed.
inline Picture noise(uint16_t w, uint16_t h, uint32_t seed) {
    Picture rows(h, std::string(w, '.'));
    uint32_t state = seed * 2654435761u + 1;
    for (auto& row : rows) {
        for (char& c : row) {
            state = state * 1103515245u + 12345u;
            if ((state >> 16) % 3 == 0) c = '#';
        }
    }
    return rows;
}

// Console rows 1-25 joined, for finding messages.
inline std::string console_text(const platform::Console& console) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += testsupport::console_row(console, row) + "\n";
    return text;
}

// A program on a bare machine (no front end): what model tests need.
struct Model {
    platform::Machine pc;
    Program program{pc};
    Model() { charstore::start_up_characters(program); }
    std::string screen() const { return console_text(pc.console); }
};

}  // namespace charstore_test
