#pragma once
// Format change and resizing: prepare computes the target format for a conversion
// kind and runs the format check on it; convert re-lays the current character's dots
// into a new record of that format and makes it current.
#include <cstdint>

struct Program;

namespace charstore {

enum class ConversionKind : uint8_t {
    kSameFormat = 0,          // the current format; sizes a blank character
    kReduceWidth = 1,         // CW - CW div b; every b-th column dropped
    kReduceHeight = 2,        // CH - CH div b
    kSetPrintWires = 3,       // PW' from the caller
    kSetPasses = 4,           // YD' from the caller
    kRotate = 5,              // a quarter turn counter-clockwise
    kPreset = 6,              // CW' CH' DF' PW' YD' LO' TO' from the caller; never converted
    kExpandWidth = 7,         // CW + CW div b; every (b+1)-th column repeated
    kExpandHeight = 8,        // CH + CH div b
    kSetWidth = 9,            // CW' from the caller
    kSetHeight = 10,          // CH' from the caller
    kSetDataFormat = 11,      // DF' from the caller
    kTrimWidth = 12,          // to the columns that hold dots
    kTrimHeight = 13,         // to the rows that hold dots
    kNormalize = 14,          // to the font cell FW x FH
    kChangeOrientation = 15,  // OR' from the caller; offsets only
    kResizeA = 16,            // CW * AW div BW, CH * AH div BH
    kResizeB = 17,            // CW * BW div AW, CH * BH div AH
};

// Fills the target format (store.target) for the kind and answers the format check's
// verdict on it, with its messages. b is the count of kinds 1, 2, 7 and 8 (0 for the
// others). A refusal leaves every record as it was.
bool prepare(Program& program, ConversionKind kind, uint8_t b = 0);
// After prepare answered true for the same kind and b: builds the new record, releases
// the old one, makes the target format current and stores the character. Does nothing
// for kinds 0, 6 and 15, or when no such prepare preceded it.
void convert(Program& program, ConversionKind kind, uint8_t b = 0);

inline constexpr const char* kNumberCrunching = "Doing a lot of number crunching...";

}  // namespace charstore
