#pragma once
// Compaction of a plain configuration file into the compact form the statements run
// from: letters outside quotes in upper case, no blanks outside quotes, no line ends,
// end-of-file marks or comments, and a final ".".
#include <cstdint>

namespace config {

// Compacts the `size` bytes at `data` in place and answers the compact length, the
// final "." included. The last byte of the file is never examined: a text file ends
// with a line end or an end-of-file mark. The result is never longer than `size`,
// except that a file of no bytes becomes "." (data needs room for one byte then).
uint32_t compact_in_place(uint8_t* data, uint32_t size);

}  // namespace config
