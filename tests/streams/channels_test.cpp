// The font file channels: the input window, reads across it, seeks, the output
// buffer, seek and close of the output, and their status bytes.
#include "streams/channels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "state/program.h"
#include "support/harness.h"
#include "toolkit/console_io.h"

namespace {

using transfer::kReservedMemory;
using transfer::kStatusIoFailure;
using transfer::kStatusNoMemory;
using transfer::kStatusOk;

std::string pattern(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(i * 7 + i / 251));
    return s;
}

struct Channels {
    platform::Machine pc;
    Program program{pc};
    testsupport::TempDir dir;

    ~Channels() {
        streams::close_input(program);
        streams::close_output(program);
    }

    std::string make_file(const std::string& content, const char* name = "font.bin") {
        std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary)
            .write(content.data(), std::streamsize(content.size()));
        return path;
    }

    // Opens an input file of these bytes with a buffer of `buffer` bytes (0: as
    // large as memory allows).
    void open(const std::string& content, size_t buffer = 0) {
        if (buffer != 0)
            pc.heap.set_budget(pc.heap.used() + content.size() + kReservedMemory + buffer);
        streams::open_input(program, make_file(content));
        ASSERT_EQ(program.transfer.input.status, kStatusOk);
    }

    std::string read(uint16_t n) {
        std::string s(n, '\0');
        streams::read_input(program, reinterpret_cast<uint8_t*>(s.data()), n);
        return s;
    }

    std::string file(const char* name = "out.bin") {
        std::ifstream in(dir.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void write(const std::string& bytes) {
        streams::write_output(program, reinterpret_cast<const uint8_t*>(bytes.data()),
                              static_cast<uint16_t>(bytes.size()));
    }
};

// ---- Input --------------------------------------------------------------------

TEST(Input, ASmallFileIsReadWholeByOpen) {
    Channels c;
    std::string content = pattern(100);
    c.open(content);
    const transfer::InputChannel& in = c.program.transfer.input;
    EXPECT_EQ(in.buffer_size, 100);
    EXPECT_EQ(in.file_size, 100);
    EXPECT_EQ(in.window_loads, 1u);
    EXPECT_EQ(c.read(60), content.substr(0, 60));
    EXPECT_EQ(c.read(40), content.substr(60, 40));
    EXPECT_EQ(in.window_loads, 1u);  // the window beyond the end needs no file read
    EXPECT_EQ(c.read(3), std::string(3, '\0'));
    EXPECT_EQ(streams::input_position(c.program), 103);
}

// The input is exhausted when no byte is left, or only a final end-of-file mark.
TEST(Input, ExhaustedWhenNoDataByteIsLeft) {
    struct Case {
        const char* name;
        std::string content;
        size_t buffer;  // 0: as large as memory allows
        int32_t end;    // the first position that counts as exhausted
    };
    const Case cases[] = {
        {"the last byte is data", "abc", 0, 3},
        {"a final 1Ah is the end", "ab\x1a", 0, 2},
        {"1Ah elsewhere is data",
         "a\x1a"
         "b",
         0, 3},
        {"only the last 1Ah goes", "a\x1a\x1a", 0, 2},
        {"an empty file", "", 0, 0},
        {"a file of one 1Ah", "\x1a", 0, 0},
        {"the mark beyond the first window", pattern(39) + "\x1a", 16, 39},
        {"data beyond the first window", pattern(40), 16, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Channels c;
        c.open(k.content, k.buffer);
        // Finding the end loads no window: an empty file has none to load.
        EXPECT_EQ(c.program.transfer.input.window_loads, k.content.empty() ? 0u : 1u);
        for (int32_t at = 0; at <= int32_t(k.content.size()) + 1; ++at) {
            streams::seek_input(c.program, at);
            EXPECT_EQ(streams::input_exhausted(c.program), at >= k.end) << "at " << at;
        }
    }
}

// The bytes at hand are the file's own from the position on, within the window and
// before a final end-of-file mark; a reader that scans them and then reads a byte
// where they end sees every byte of the file once.
TEST(Input, BytesAtHandAreTheFilesUpToTheWindowOrTheDataEnd) {
    const std::string marked = pattern(39) + "\x1a";
    for (const std::string& content : {pattern(40), marked, std::string("ab\x1a"), std::string()}) {
        Channels c;
        c.open(content, content.size() > 16 ? 16 : 0);
        const size_t data_end =
            !content.empty() && content.back() == '\x1a' ? content.size() - 1 : content.size();
        std::string seen;
        while (!streams::input_exhausted(c.program)) {
            const std::span<const uint8_t> ahead = streams::input_bytes_at_hand(c.program);
            const int32_t at = streams::input_position(c.program);
            ASSERT_LE(at + ahead.size(), data_end);
            if (ahead.empty()) {
                seen.push_back(static_cast<char>(streams::read_input_byte(c.program)));
                continue;
            }
            seen.append(reinterpret_cast<const char*>(ahead.data()), ahead.size());
            streams::seek_input(c.program, at + static_cast<int32_t>(ahead.size()));
        }
        EXPECT_EQ(seen, content.substr(0, data_end));
        EXPECT_TRUE(streams::input_bytes_at_hand(c.program).empty());
    }
}

// Passing bytes at hand is reading them: the same position and next byte, and the
// status is left alone (a seek would set it to 0).
TEST(Input, PassingBytesAtHandReadsThemWithoutTouchingTheStatus) {
    Channels c;
    const std::string content = pattern(40);
    c.open(content, 16);
    c.program.transfer.input.status = kStatusIoFailure;  // as a failed load leaves it
    const std::span<const uint8_t> ahead = streams::input_bytes_at_hand(c.program);
    ASSERT_EQ(ahead.size(), 15u);  // the window's last byte waits for the next window
    streams::pass_input_at_hand(c.program, ahead.size());
    EXPECT_EQ(streams::input_position(c.program), 15);
    EXPECT_EQ(c.program.transfer.input.status, kStatusIoFailure);
    EXPECT_EQ(c.read(25), content.substr(15));
}

// A line is the bytes up to its line feed (a CR before it dropped), across windows,
// and the last line also ends with the data.
TEST(Input, LinesAreReadWholeAcrossWindows) {
    const std::string first = pattern(3) + "a line longer than the window\r\n";
    for (const std::string& rest : {std::string("last\x1a"), std::string("\n"), std::string()}) {
        Channels c;
        const std::string content = first + "second line\n" + rest;
        c.open(content, 7);
        EXPECT_EQ(streams::read_input_line(c.program), first.substr(0, first.size() - 2));
        EXPECT_EQ(streams::read_input_line(c.program), "second line");
        EXPECT_EQ(streams::read_input_line(c.program), rest == "\n" ? "" : rest.substr(0, 4));
        EXPECT_TRUE(streams::input_exhausted(c.program));
        EXPECT_EQ(streams::read_input_line(c.program), "");
    }
}

TEST(Input, ReadsAcrossWindowsAsTheFileIs) {
    Channels c;
    std::string content = pattern(250);
    c.open(content, 16);
    ASSERT_EQ(c.program.transfer.input.buffer_size, 16);
    std::string got;
    for (uint16_t n : {5, 11, 16, 1, 40, 3, 100, 74}) got += c.read(n);
    EXPECT_EQ(got, content);
    EXPECT_EQ(streams::input_position(c.program), 250);
}

TEST(Input, AReadEndingAtTheBufferEndLoadsTheNextWindowAtOnce) {
    Channels c;
    c.open(pattern(40), 16);
    c.read(16);
    EXPECT_EQ(c.program.transfer.input.window_start, 16);
    EXPECT_EQ(c.program.transfer.input.index, 0);
    EXPECT_EQ(c.program.transfer.input.window_loads, 2u);
}

TEST(Input, SeeksInsideTheWindowMoveOnlyTheIndex) {
    Channels c;
    std::string content = pattern(100);
    c.open(content, 16);
    c.read(20);  // window 16..31
    uint32_t loads = c.program.transfer.input.window_loads;
    streams::seek_input(c.program, 30);
    EXPECT_EQ(c.program.transfer.input.window_loads, loads);
    EXPECT_EQ(c.read(1), content.substr(30, 1));
    // Before the window: reloaded from the position.
    streams::seek_input(c.program, 3);
    EXPECT_EQ(c.program.transfer.input.window_loads, loads + 1);
    EXPECT_EQ(c.program.transfer.input.window_start, 3);
    EXPECT_EQ(c.read(20), content.substr(3, 20));
}

TEST(Input, SeeksOutsideTheFileReadZeros) {
    Channels c;
    c.open(pattern(10));
    streams::seek_input(c.program, 1000000);
    EXPECT_EQ(c.program.transfer.input.status, kStatusOk);
    EXPECT_EQ(c.read(4), std::string(4, '\0'));
    EXPECT_TRUE(streams::input_exhausted(c.program));

    streams::seek_input(c.program, 2);
    streams::seek_input(c.program, -5);
    EXPECT_EQ(c.program.transfer.input.status, kStatusIoFailure);
    EXPECT_EQ(streams::input_position(c.program), 2);
    EXPECT_EQ(c.read(1), pattern(10).substr(2, 1));
}

TEST(Input, ALongReadNearTheEndOfALargeWindowDoesNotWrap) {
    Channels c;
    std::string content = pattern(140000);
    c.open(content);
    ASSERT_EQ(c.program.transfer.input.buffer_size, 65521);
    streams::seek_input(c.program, 65000);  // inside the first window
    ASSERT_EQ(c.program.transfer.input.window_start, 0);
    EXPECT_EQ(c.read(65535), content.substr(65000, 65535));
    EXPECT_EQ(streams::input_position(c.program), 65000 + 65535);
    EXPECT_EQ(c.read(65535), content.substr(130535) + std::string(65535 - (140000 - 130535), '\0'));
}

TEST(Input, AnEmptyFileOpensAndReadsZeros) {
    Channels c;
    c.open("");
    EXPECT_EQ(c.program.transfer.input.buffer_size, 1);
    EXPECT_TRUE(streams::input_exhausted(c.program));
    EXPECT_EQ(c.read(3), std::string(3, '\0'));
}

TEST(Input, AMissingFileIsStatusTwoAndHoldsNothing) {
    Channels c;
    streams::open_input(c.program, c.dir.file("none.bin"));
    EXPECT_EQ(c.program.transfer.input.status, kStatusIoFailure);
    EXPECT_FALSE(streams::input_open(c.program));
    EXPECT_EQ(c.pc.heap.used(), 0u);
    streams::close_input(c.program);             // releases only what was acquired
    EXPECT_EQ(c.read(2), std::string(2, '\0'));  // and a read without input is harmless
    EXPECT_TRUE(streams::input_exhausted(c.program));
}

TEST(Input, TooLittleMemoryIsStatusThreeAfterTheMessage) {
    testsupport::Session s;
    Channels c;
    std::string path = c.make_file(pattern(100));
    s.pc().heap.set_budget(100 + kReservedMemory);  // no byte left for a buffer
    ASSERT_TRUE(s.call("<Enter>", [&](Program& p) { streams::open_input(p, path); }));
    EXPECT_EQ(s.program().transfer.input.status, kStatusNoMemory);
    EXPECT_FALSE(streams::input_open(s.program()));
    EXPECT_FALSE(s.program().transfer.input.file.is_open());
    EXPECT_EQ(s.row(1).substr(0, 38), " Value too large or not enough memory.");
    EXPECT_EQ(s.row(2).substr(0, 27), "Hit Return to continue. . .");
}

TEST(Input, TheBufferLeavesRoomForTheFileAndTheCharacters) {
    Channels c;
    c.pc.heap.set_budget(50000);
    streams::open_input(c.program, c.make_file(pattern(20000)));
    EXPECT_EQ(c.program.transfer.input.buffer_size, 50000 - 20000 - kReservedMemory);
}

// ---- Output -------------------------------------------------------------------

TEST(Output, AWriteThatFillsTheBufferWritesItAndGoesOn) {
    Channels c;
    c.pc.heap.set_budget(kReservedMemory + 20);
    streams::create_output(c.program, c.dir.file("out.bin"));
    ASSERT_EQ(c.program.transfer.output.status, kStatusOk);
    ASSERT_EQ(c.program.transfer.output.buffer_size, 20);
    std::string first = pattern(16), second = "0123456789";
    c.write(first);
    EXPECT_EQ(c.file(), "");
    c.write(second);  // 4 bytes complete the buffer, 6 start the next one
    EXPECT_EQ(c.file(), first + "0123");
    EXPECT_EQ(c.program.transfer.output.count, 6);
    EXPECT_EQ(streams::output_position(c.program), 26);
    EXPECT_EQ(c.program.transfer.output.size, 26);
    streams::close_output(c.program);
    EXPECT_EQ(c.file(), first + second);
    EXPECT_EQ(c.pc.heap.used(), 0u);
}

TEST(Output, ALargeWriteThroughASmallBuffer) {
    Channels c;
    c.pc.heap.set_budget(kReservedMemory + 7);
    streams::create_output(c.program, c.dir.file("out.bin"));
    std::string content = pattern(1000);
    c.write(content);
    EXPECT_EQ(streams::output_position(c.program), 1000);
    streams::close_output(c.program);
    EXPECT_EQ(c.file(), content);
}

TEST(Output, SeekReplacesBytesAlreadyWritten) {
    Channels c;
    streams::create_output(c.program, c.dir.file("out.bin"));
    c.write("abcdef");
    streams::seek_output(c.program, 0);
    c.write("XY");
    EXPECT_EQ(streams::output_position(c.program), 2);
    streams::seek_output(c.program, 8);  // past the end: the gap is zeros
    c.write("Z");
    streams::close_output(c.program);
    EXPECT_EQ(c.file(), std::string("XYcdef\0\0Z", 9));
}

TEST(Output, ANegativeSeekFailsAndKeepsThePosition) {
    Channels c;
    streams::create_output(c.program, c.dir.file("out.bin"));
    c.write("abc");
    streams::seek_output(c.program, -1);
    EXPECT_EQ(c.program.transfer.output.status, kStatusIoFailure);
    EXPECT_EQ(streams::output_position(c.program), 3);
    c.write("d");
    EXPECT_EQ(c.program.transfer.output.status, kStatusOk);
    streams::close_output(c.program);
    EXPECT_EQ(c.file(), "abcd");
}

TEST(Output, CreateFailuresHoldNothing) {
    Channels c;
    streams::create_output(c.program, c.dir.file("no/such/dir/out.bin"));
    EXPECT_EQ(c.program.transfer.output.status, kStatusIoFailure);
    EXPECT_FALSE(streams::output_open(c.program));
    c.write("x");  // harmless without a file
    EXPECT_EQ(c.program.transfer.output.status, kStatusIoFailure);

    testsupport::Session s;
    s.pc().heap.set_budget(kReservedMemory);
    std::string path = c.dir.file("out.bin");
    ASSERT_TRUE(s.call("<Enter>", [&](Program& p) { streams::create_output(p, path); }));
    EXPECT_EQ(s.program().transfer.output.status, kStatusNoMemory);
    EXPECT_FALSE(s.program().transfer.output.file.is_open());
    EXPECT_EQ(s.row(1).substr(0, 38), " Value too large or not enough memory.");
}

TEST(Output, CloseWritesTheRestAndReleasesTheBuffer) {
    Channels c;
    streams::create_output(c.program, c.dir.file("out.bin"));
    EXPECT_GT(c.pc.heap.used(), 0u);
    c.write("tail");
    streams::close_output(c.program);
    EXPECT_EQ(c.file(), "tail");
    EXPECT_EQ(c.pc.heap.used(), 0u);
    EXPECT_FALSE(c.program.transfer.output.file.is_open());
    streams::close_output(c.program);  // a second close does nothing
}

}  // namespace
