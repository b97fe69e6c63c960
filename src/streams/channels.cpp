#include "streams/channels.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "state/program.h"
#include "toolkit/console_io.h"
#include "toolkit/regions.h"
#include "toolkit/reports.h"

namespace streams {

namespace {

// Input positions stay below this, so that window_start + index never overflows
// 32 bits however far a run reads past the end of the file.
constexpr int64_t kPositionLimit =
    std::numeric_limits<int32_t>::max() - 2 * int64_t{transfer::kMaxBufferSize};

void report_no_memory(Program& program) { toolkit::report_no_memory(program); }

// A buffer size from the free memory: what is left after `keep` bytes, at most
// 65521; below 1 when nothing is left.
int64_t buffer_size_for(const Program& program, int64_t keep) {
    int64_t size = static_cast<int64_t>(program.pc.heap.largest_free_block()) - keep -
                   transfer::kReservedMemory;
    return std::min<int64_t>(size, transfer::kMaxBufferSize);
}

// Fills the input buffer with the window that starts at `start`. Bytes that lie
// outside the file are 0; the file is read only for the part inside it. False when
// the file could not be moved or read.
bool load_window(Program& program, int64_t start) {
    transfer::InputChannel& in = program.transfer.input;
    uint8_t* buffer = in.buffer.data();
    int64_t inside = 0;
    bool ok = true;
    if (start >= 0 && start < in.file_size) {
        inside = std::min<int64_t>(in.buffer_size, in.file_size - start);
        ++in.window_loads;
        size_t got = 0;
        if (platform::seek_file(program.pc.dos, in.file, start)) {
            got = platform::read_file(program.pc.dos, in.file, buffer, static_cast<size_t>(inside));
        }
        ok = got == static_cast<size_t>(inside);
        inside = static_cast<int64_t>(got);
    }
    std::memset(buffer + inside, 0, static_cast<size_t>(in.buffer_size - inside));
    return ok;
}

// Moves the window on to the bytes after it, as a sequential read of the file does.
void next_window(Program& program) {
    transfer::InputChannel& in = program.transfer.input;
    int64_t next = std::min<int64_t>(int64_t{in.window_start} + in.buffer_size, kPositionLimit);
    if (!load_window(program, next)) in.status = transfer::kStatusIoFailure;
    in.window_start = static_cast<int32_t>(next);
    in.index = 0;
}

// Where the file's data ends: before a final end-of-file mark, else at its size. The
// last byte is taken from the first window when that holds it, else read on its own
// (not counted as a window load: the buffer is not touched).
int32_t data_end_of(Program& program) {
    transfer::InputChannel& in = program.transfer.input;
    if (in.file_size == 0) return 0;
    const int32_t last = in.file_size - 1;
    uint8_t byte = 0;
    if (last < in.buffer_size) {
        byte = in.buffer.data()[last];
    } else if (!platform::seek_file(program.pc.dos, in.file, last) ||
               platform::read_file(program.pc.dos, in.file, &byte, 1) != 1) {
        return in.file_size;
    }
    return byte == transfer::kEndOfFileMark ? last : in.file_size;
}

bool flush_output(Program& program) {
    transfer::OutputChannel& out = program.transfer.output;
    if (out.count == 0) return true;
    bool ok = platform::write_file(program.pc.dos, out.file, out.buffer.data(), out.count);
    out.count = 0;
    if (!ok) out.write_failed = true;
    return ok;
}

int32_t wrapping_add(int32_t a, uint32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + b);
}

}  // namespace

void open_input(Program& program, std::string_view path) {
    close_input(program);
    transfer::InputChannel& in = program.transfer.input;
    in.status = transfer::kStatusOk;
    in.window_loads = 0;
    if (!platform::open_file(program.pc.dos, in.file, path, platform::OpenMode::kRead)) {
        in.status = transfer::kStatusIoFailure;
        return;
    }
    int64_t size = platform::file_size(program.pc.dos, in.file);
    if (size < 0) {
        in.status = transfer::kStatusIoFailure;
        close_input(program);
        return;
    }
    in.file_size = static_cast<int32_t>(std::min(size, kPositionLimit));
    // The buffer never exceeds the file, but an empty file still gets one byte, so
    // that it reads as zeros instead of being refused for want of memory.
    int64_t buffer_size = std::min<int64_t>(buffer_size_for(program, in.file_size),
                                            std::max<int64_t>(in.file_size, 1));
    if (buffer_size < 1) {
        report_no_memory(program);
        in.status = transfer::kStatusNoMemory;
        close_input(program);
        return;
    }
    in.buffer = program.pc.heap.allocate(static_cast<size_t>(buffer_size));
    if (!in.buffer) {
        report_no_memory(program);
        in.status = transfer::kStatusNoMemory;
        close_input(program);
        return;
    }
    in.buffer_size = static_cast<int32_t>(buffer_size);
    in.window_start = 0;
    in.index = 0;
    if (!load_window(program, 0)) {
        in.status = transfer::kStatusIoFailure;
        close_input(program);
        return;
    }
    // A file clamped to the position limit has no reachable last byte to test.
    in.data_end = size == in.file_size ? data_end_of(program) : in.file_size;
}

void close_input(Program& program) {
    transfer::InputChannel& in = program.transfer.input;
    if (in.file.is_open()) platform::close_file(program.pc.dos, in.file);
    in.buffer.release();
    in.buffer_size = 0;
    in.file_size = 0;
    in.data_end = 0;
    in.window_start = 0;
    in.index = 0;
}

bool input_open(const Program& program) { return static_cast<bool>(program.transfer.input.buffer); }

int32_t input_position(const Program& program) { return input_position(program.transfer.input); }

bool input_exhausted(const Program& program) {
    const transfer::InputChannel& in = program.transfer.input;
    if (!in.buffer) return true;
    return int64_t{in.window_start} + in.index >= in.data_end;
}

void seek_input(Program& program, int32_t position) {
    transfer::InputChannel& in = program.transfer.input;
    in.status = transfer::kStatusOk;
    if (!in.buffer || position < 0) {
        in.status = transfer::kStatusIoFailure;
        return;
    }
    int64_t start = std::min<int64_t>(position, kPositionLimit);
    if (start >= in.window_start && start < int64_t{in.window_start} + in.buffer_size) {
        in.index = static_cast<uint16_t>(start - in.window_start);
        return;
    }
    if (!load_window(program, start)) in.status = transfer::kStatusIoFailure;
    in.window_start = static_cast<int32_t>(start);
    in.index = 0;
}

void read_input(Program& program, uint8_t* destination, uint16_t n) {
    transfer::InputChannel& in = program.transfer.input;
    if (!in.buffer) {
        std::memset(destination, 0, n);
        in.status = transfer::kStatusIoFailure;
        return;
    }
    uint32_t remaining = n;
    while (remaining > 0) {
        // 32-bit sum: index and a request of up to 65535 bytes cannot wrap here.
        uint32_t end = uint32_t{in.index} + remaining;
        if (end < static_cast<uint32_t>(in.buffer_size)) {
            std::memcpy(destination, in.buffer.data() + in.index, remaining);
            in.index = static_cast<uint16_t>(end);
            return;
        }
        uint32_t available = static_cast<uint32_t>(in.buffer_size) - in.index;
        std::memcpy(destination, in.buffer.data() + in.index, available);
        destination += available;
        remaining -= available;
        next_window(program);
    }
}

uint8_t read_input_byte(Program& program) {
    transfer::InputChannel& in = program.transfer.input;
    if (in.buffer && uint32_t{in.index} + 1 < static_cast<uint32_t>(in.buffer_size)) {
        return in.buffer.data()[in.index++];
    }
    uint8_t byte = 0;
    read_input(program, &byte, 1);
    return byte;
}

std::string read_input_line(Program& program) {
    std::string line;
    while (!input_exhausted(program)) {
        // The bytes at hand are scanned in place for the line feed.
        const std::span<const uint8_t> ahead = input_bytes_at_hand(program);
        if (ahead.empty()) {
            const uint8_t b = read_input_byte(program);
            if (b == '\n') break;
            line += static_cast<char>(b);
            continue;
        }
        const auto* found =
            static_cast<const uint8_t*>(std::memchr(ahead.data(), '\n', ahead.size()));
        const size_t piece = found ? static_cast<size_t>(found - ahead.data()) : ahead.size();
        line.append(reinterpret_cast<const char*>(ahead.data()), piece);
        pass_input_at_hand(program, found ? piece + 1 : piece);
        if (found) break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::span<const uint8_t> input_bytes_at_hand(const Program& program) {
    const transfer::InputChannel& in = program.transfer.input;
    if (!in.buffer) return {};
    // The buffer's last byte is read only after the next window is loaded, as
    // read_input_byte does.
    const int64_t window_end = int64_t{in.window_start} + in.buffer_size - 1;
    const int64_t end = std::min<int64_t>(window_end, in.data_end);
    const int64_t at = int64_t{in.window_start} + in.index;
    if (at >= end) return {};
    return {in.buffer.data() + in.index, static_cast<size_t>(end - at)};
}

void pass_input_at_hand(Program& program, size_t n) {
    program.transfer.input.index = static_cast<uint16_t>(program.transfer.input.index + n);
}

void create_output(Program& program, std::string_view path) {
    close_output(program);
    transfer::OutputChannel& out = program.transfer.output;
    out.status = transfer::kStatusOk;
    out.size = 0;
    out.position = 0;
    out.count = 0;
    out.write_failed = false;
    if (!platform::create_file(program.pc.dos, out.file, path)) {
        out.status = transfer::kStatusIoFailure;
        return;
    }
    int64_t buffer_size = buffer_size_for(program, 0);
    if (buffer_size >= 1) out.buffer = program.pc.heap.allocate(static_cast<size_t>(buffer_size));
    if (!out.buffer) {
        report_no_memory(program);
        out.status = transfer::kStatusNoMemory;
        // Nothing may stay held when the save gives up here.
        platform::close_file(program.pc.dos, out.file);
        return;
    }
    out.buffer_size = static_cast<int32_t>(buffer_size);
}

bool output_open(const Program& program) {
    return static_cast<bool>(program.transfer.output.buffer);
}

int32_t output_position(const Program& program) { return output_position(program.transfer.output); }

void write_output(Program& program, const uint8_t* source, uint16_t n) {
    transfer::OutputChannel& out = program.transfer.output;
    if (append_to_output_buffer(out, source, n)) return;
    out.status = transfer::kStatusOk;
    if (!out.buffer) {
        out.status = transfer::kStatusIoFailure;
        return;
    }
    uint32_t remaining = n;
    while (remaining > 0) {
        uint32_t end = uint32_t{out.count} + remaining;
        if (end < static_cast<uint32_t>(out.buffer_size)) {
            std::memcpy(out.buffer.data() + out.count, source, remaining);
            out.count = static_cast<uint16_t>(end);
            out.position = wrapping_add(out.position, remaining);
            out.size = out.position;
            return;
        }
        uint32_t fits = static_cast<uint32_t>(out.buffer_size) - out.count;
        std::memcpy(out.buffer.data() + out.count, source, fits);
        source += fits;
        remaining -= fits;
        out.count = static_cast<uint16_t>(out.buffer_size);
        out.position = wrapping_add(out.position, fits);
        out.size = out.position;
        if (!flush_output(program)) {
            out.status = transfer::kStatusIoFailure;
            return;
        }
    }
}

void seek_output(Program& program, int32_t position) {
    transfer::OutputChannel& out = program.transfer.output;
    out.status = transfer::kStatusOk;
    if (!out.buffer) {
        out.status = transfer::kStatusIoFailure;
        return;
    }
    if (!flush_output(program)) {
        out.status = transfer::kStatusIoFailure;
        return;
    }
    if (position < 0 || !platform::seek_file(program.pc.dos, out.file, position)) {
        out.status = transfer::kStatusIoFailure;
        int64_t at = platform::file_position(program.pc.dos, out.file);
        if (at >= 0) out.position = static_cast<int32_t>(std::min<int64_t>(at, kPositionLimit));
        return;
    }
    out.position = position;
}

void close_output(Program& program) {
    transfer::OutputChannel& out = program.transfer.output;
    if (out.buffer && !flush_output(program)) out.status = transfer::kStatusIoFailure;
    if (out.file.is_open()) platform::close_file(program.pc.dos, out.file);
    out.buffer.release();
    out.buffer_size = 0;
    out.count = 0;
}

}  // namespace streams
