// The PCF reader on every X11 font of the machine (/usr/share/fonts/X11), each
// compared glyph for glyph with pcf2bdf's BDF of it as FreeType loads that; and the
// PCF writer's file of what was read, read back by pcf2bdf, the same again. Refusals
// of damaged files are in tests/codecs/pcf_reader_test.cpp.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "codecs/pcf_reader.h"
#include "codecs/pcf_writer.h"
#include "e2e/bdf_check/freetype_glyphs.h"
#include "e2e/config_runs.h"
#include "support/harness.h"

namespace {

using bdftest::FreeTypeGlyph;
namespace fs = std::filesystem;

constexpr int kWorkers = 6;

FreeTypeGlyph as_freetype(const codecs::BitmapGlyph& g) {
    FreeTypeGlyph f;
    f.code = int(g.code);
    f.left = g.x_offset;
    f.top = g.y_offset + g.height;
    f.width = g.width;
    f.rows = g.height;
    f.advance = g.advance;
    for (uint32_t y = 0; y < g.height; ++y) {
        std::string row;
        for (uint32_t x = 0; x < g.width; ++x) row += g.dot(x, y) ? '1' : '0';
        f.dots.push_back(row);
    }
    return f;
}

// FreeType's glyphs of pcf2bdf's BDF of the PCF file, or a message.
std::string pcf2bdf_glyphs(const std::string& pcf, const std::string& bdf,
                           std::vector<FreeTypeGlyph>& glyphs) {
    const configtest::CommandResult made =
        configtest::run_command("pcf2bdf -o '" + bdf + "' '" + pcf + "'");
    if (made.exit_status != 0) return "pcf2bdf: " + made.output;
    std::string message;
    if (!bdftest::freetype_glyphs(bdf, glyphs, message)) return "FreeType: " + message;
    return "";
}

// What differs between the reader's glyphs and FreeType's; "" when nothing does.
std::string compare(const std::vector<FreeTypeGlyph>& ours,
                    const std::vector<FreeTypeGlyph>& theirs) {
    if (ours.size() != theirs.size())
        return std::to_string(ours.size()) + " glyphs, pcf2bdf has " +
               std::to_string(theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == theirs[i]) continue;
        std::ostringstream out;
        out << "ours: " << ours[i] << "\n  pcf2bdf: " << theirs[i];
        return out.str();
    }
    return "";
}

std::string check_font(const std::string& path, const std::string& work) {
    std::vector<uint8_t> packed = configtest::read_bytes(path), file;
    if (!codecs::inflate_if_gzip(packed, file)) return "does not inflate";
    const codecs::PcfRead read = codecs::read_pcf(file);
    if (!read.ok()) return "refused: " + read.refusal;
    std::vector<FreeTypeGlyph> ours;
    for (const codecs::BitmapGlyph& g : read.font.glyphs) ours.push_back(as_freetype(g));
    std::vector<FreeTypeGlyph> theirs;
    std::string failure = pcf2bdf_glyphs(path, work + "/theirs.bdf", theirs);
    if (failure.empty()) failure = compare(ours, theirs);
    if (!failure.empty()) return "read: " + failure;

    const codecs::PcfResult written = codecs::write_pcf(read.font);
    if (!written.ok()) return "write refused: " + written.refusal;
    if (!configtest::write_file(work + "/ours.pcf", written.bytes)) return "cannot write";
    std::vector<FreeTypeGlyph> back;
    failure = pcf2bdf_glyphs(work + "/ours.pcf", work + "/back.bdf", back);
    if (failure.empty()) failure = compare(back, theirs);
    return failure.empty() ? "" : "written: " + failure;
}

TEST(PcfFonts, EveryX11FontReadsAsPcf2bdfGivesItAndWritesBackTheSame) {
    if (!bdftest::kFreeTypeBuilt) GTEST_SKIP() << "built without FreeType";
    if (!configtest::program_available("pcf2bdf")) GTEST_SKIP() << "pcf2bdf missing";
    std::vector<std::string> fonts;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator("/usr/share/fonts/X11", error)) {
        const std::string name = entry.path().string();
        if (name.ends_with(".pcf") || name.ends_with(".pcf.gz")) fonts.push_back(name);
    }
    if (fonts.empty()) GTEST_SKIP() << "no X11 fonts installed";
    testsupport::TempDir dir;
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::map<std::string, std::string> failures;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            const std::string work = dir.file("w" + std::to_string(w));
            fs::create_directories(work);
            for (size_t i = next++; i < fonts.size(); i = next++) {
                const std::string failure = check_font(fonts[i], work);
                if (failure.empty()) continue;
                const std::lock_guard<std::mutex> hold(lock);
                failures[fonts[i]] = failure;
            }
        });
    }
    for (std::thread& t : workers) t.join();
    size_t shown = 0;
    for (const auto& [font, failure] : failures)
        if (shown++ < 10) ADD_FAILURE() << font << ": " << failure;
    EXPECT_EQ(failures.size(), 0u) << "of " << fonts.size() << " fonts";
}

}  // namespace
