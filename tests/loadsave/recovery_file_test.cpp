// The recovery file: what it keeps comes back whole, and a file that is cut short or
// damaged is refused with the font in memory left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charstore/character_table.h"
#include "loadsave/recovery_file.h"
#include "platform/memory_file_system.h"
#include "state/program.h"
#include "support/harness.h"

namespace {

using platform::MemoryFileSystem;
using testsupport::Session;

struct Started {
    explicit Started(std::shared_ptr<MemoryFileSystem> shared) : files(std::move(shared)) {
        session.run("");
        session.pc().dos.files = files;
        Program& p = session.program();
        p.settings.cf = "";
        p.settings.fo = "FONT.DAT";
    }
    bool write() {
        bool written = false;
        session.call("", [&](Program& p) { written = loadsave::write_recovery_file(p); });
        return written;
    }
    bool restore(const std::string& name) {
        bool restored = false;
        session.call("", [&](Program& p) { restored = loadsave::restore_recovery_file(p, name); });
        return restored;
    }
    Session session;
    std::shared_ptr<MemoryFileSystem> files;
};

TEST(RecoveryFile, WhatItKeepsComesBackWhole) {
    auto files = std::make_shared<MemoryFileSystem>();
    Started first(files);
    Program& p = first.session.program();
    p.settings.fi = "IN.PSF";
    // A second character, at a code of its own, becomes current.
    p.chars.ws.cc = 0x41;
    ASSERT_TRUE(first.session.call("", [](Program& q) { charstore::create_blank_character(q); }));
    p.chars.ws.bitmap[0] = 0xA5;
    ASSERT_TRUE(first.write());
    const std::string dump = *files->contents("FONT.DAT.save");

    Started second(files);
    second.session.program().settings.fo = "OTHER";
    ASSERT_TRUE(second.restore("FONT.DAT.save"));
    const Program& q = second.session.program();
    EXPECT_EQ(q.settings.fo, "FONT.DAT");
    EXPECT_EQ(q.settings.fi, "IN.PSF");
    EXPECT_EQ(charstore::current_code(q.chars.ws), 0x41);
    EXPECT_EQ(q.chars.table.count, p.chars.table.count);
    EXPECT_EQ(q.chars.ws.bitmap[0], 0xA5);
    // Written again, it is the same file byte for byte.
    files->remove("FONT.DAT.save");
    ASSERT_TRUE(second.write());
    EXPECT_EQ(*files->contents("FONT.DAT.save"), dump);
}

TEST(RecoveryFile, ACutOrDamagedFileIsRefusedAndTheFontStays) {
    auto files = std::make_shared<MemoryFileSystem>();
    Started first(files);
    ASSERT_TRUE(first.write());
    const std::string dump = *files->contents("FONT.DAT.save");

    Started second(files);
    Program& p = second.session.program();
    p.settings.fo = "MINE";
    const uint32_t count = p.chars.table.count;
    std::vector<std::string> damaged;
    for (size_t cut = 0; cut < dump.size(); ++cut) damaged.push_back(dump.substr(0, cut));
    damaged.push_back(dump + "x");  // bytes after the last character
    // The last length (the Unicode map's) made far larger than the file.
    std::string long_block = dump;
    for (size_t i = dump.size() - 4; i < dump.size(); ++i) long_block[i] = '\xFF';
    damaged.push_back(long_block);
    damaged.push_back("QUILLON RECOVERY 2\n" + dump.substr(19));  // another version
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damaged file " + std::to_string(i) + " of " + std::to_string(damaged.size()));
        files->put_file("BAD.save", damaged[i]);
        EXPECT_FALSE(second.restore("BAD.save"));
        EXPECT_EQ(p.settings.fo, "MINE");
        EXPECT_EQ(p.chars.table.count, count);
    }
}

}  // namespace
