#pragma once
// Buffered channels of the font files: a large window of the input file, and a
// buffer that collects bytes for the output file. Results are in the status bytes.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "transfer/state/transfer_state.h"

struct Program;

namespace streams {

// Opens the input file (FI as found by the load) and fills the buffer with its first
// window. Status 2 when the file cannot be opened or read, 3 when no buffer can be had
// (after " Value too large or not enough memory." and the Hit Return pause).
void open_input(Program& program, std::string_view path);
// Closes the file and releases the buffer, whichever of them was acquired.
void close_input(Program& program);
bool input_open(const Program& program);
// True once no byte of the file is left to read. A final 1Ah (the DOS end-of-file
// mark) is no data: a file that ends in it is exhausted when the mark is next.
bool input_exhausted(const Program& program);
int32_t input_position(const Program& program);
// The positions from the channel records, without a call: the run loop asks at
// every statement.
inline int32_t input_position(const transfer::InputChannel& in) {
    return in.window_start + in.index;
}
inline int32_t output_position(const transfer::OutputChannel& out) { return out.position; }
// The next byte read is the one at `position`. A negative position fails (status 2)
// and leaves the input position as it was.
void seek_input(Program& program, int32_t position);
// Copies the next n bytes to destination and advances the input position by n.
// Bytes outside the file read as 0.
void read_input(Program& program, uint8_t* destination, uint16_t n);
// One byte, as read_input with n = 1.
uint8_t read_input_byte(Program& program);
// The rest of the input line: its line feed read and dropped, and a CR before it.
std::string read_input_line(Program& program);
// The bytes from the input position on that the buffer holds now, up to the end of
// the data (a final 1Ah is none): what a reader may scan without a read per byte, then
// pass with seek_input. Empty once the data is used up, and also where the buffer
// must be filled again first (read_input_byte does that).
std::span<const uint8_t> input_bytes_at_hand(const Program& program);
// Passes n of the bytes input_bytes_at_hand gave (n at most their count), as n reads
// of a byte would: the status stays as it is.
void pass_input_at_hand(Program& program, size_t n);

// Creates the output file (replacing one of that name) and gets the buffer.
void create_output(Program& program, std::string_view path);
bool output_open(const Program& program);
int32_t output_position(const Program& program);
// Appends n bytes at the output position.
void write_output(Program& program, const uint8_t* source, uint16_t n);
// What write_output does when the n bytes fit in the buffer beside those collected
// (the usual case), without a call; false, changing nothing, when they do not.
inline bool append_to_output_buffer(transfer::OutputChannel& out, const uint8_t* source,
                                    uint16_t n) {
    const uint32_t end = uint32_t{out.count} + n;
    if (!out.buffer || end >= static_cast<uint32_t>(out.buffer_size)) return false;
    out.status = transfer::kStatusOk;
    if (n != 0) std::memcpy(out.buffer.data() + out.count, source, n);  // source may be null
    out.count = static_cast<uint16_t>(end);
    out.position = static_cast<int32_t>(static_cast<uint32_t>(out.position) + n);  // wraps
    out.size = out.position;
    return true;
}
// Writes the collected bytes; the next byte is written at `position`. A negative
// position fails (status 2) and leaves the output position at the file's position.
void seek_output(Program& program, int32_t position);
// Writes the collected bytes, closes the file and releases the buffer. A failed final
// write sets status 2 (the DOS error code stays pending for the caller's report); the
// file is closed and the buffer released all the same, so nothing stays held.
void close_output(Program& program);

}  // namespace streams
