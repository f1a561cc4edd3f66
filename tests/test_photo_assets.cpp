// The committed photos must keep the exact JPEG structure the slideshow was
// built against, and the marker walker that checks it must not be fooled.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/jpeg_markers.h"

namespace {

using jpeg_markers::Problem;

// Compares the structure of the eight photo files with a table, using the marker walker, and then
// tests the walker itself on small byte lists written out by hand. The walk yields segments,
// restart markers and the first problem; describe() turns the same bytes into a layout with frame
// size, sampling and trailing bytes. The hand-made file has known offsets, the damaged ones must
// each give an exact problem and position, and the last test builds a segment and inserts it.
constexpr int kLumaH = 2;
constexpr int kFoto1RestartMcus = 4;
constexpr std::size_t kSoiBytes = 2;

// A file that cannot be opened gives an empty vector, which the walker reports as NoSoi, so the
// test fails at its first assertion.
std::vector<std::byte> readPhoto(const std::string& name)
{
    std::ifstream in(std::string(AMBRENA_SOURCE_DIR "/assets/photos/") + name, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
    const auto* p = reinterpret_cast<const std::byte*>(chars.data());
    return {p, p + chars.size()};
}

struct PhotoCase {
    const char* file;
    int width, height;
    int lumaV;        // 2: 4:2:0, 1: 4:2:2
    int restartMcus;  // 0: no DRI
    std::size_t trailing;
};

// foto1 is the odd one out: smaller, with 4:2:2 sampling, restart markers and nothing after its
// end marker.
const PhotoCase kPhotos[] = {
    {"foto1.jpg", 1600, 1200, 1, kFoto1RestartMcus, 0},
    {"foto2.jpg", 2576, 1952, 2, 0, 25},
    {"foto3.jpg", 2576, 1952, 2, 0, 52},
    {"foto4.jpg", 2576, 1952, 2, 0, 32},
    {"foto5.jpg", 2576, 1952, 2, 0, 53},
    {"foto6.jpg", 2576, 1952, 2, 0, 42},
    {"foto7.jpg", 2576, 1952, 2, 0, 41},
    {"foto8.jpg", 2576, 1952, 2, 0, 39},
};

TEST(PhotoAssets, EachFileHasItsExactStructure)
{
    for (const PhotoCase& p : kPhotos) {
        SCOPED_TRACE(p.file);
        const auto data = readPhoto(p.file);
        const auto walk = jpeg_markers::walk(data);
        ASSERT_TRUE(walk.clean()) << "problem at " << walk.problemOffset;
        const auto layout = jpeg_markers::describe(data);
        ASSERT_TRUE(layout && layout->frame);
        const auto& f = *layout->frame;

        EXPECT_EQ(f.marker, jpeg_markers::kSof0);
        EXPECT_EQ(layout->progressiveFrames, 0);
        EXPECT_EQ(f.precision, 8);
        EXPECT_EQ(f.width, p.width);
        EXPECT_EQ(f.height, p.height);
        // Must be an assertion that stops the test, since the lines below index three components.
        ASSERT_EQ(f.components.size(), 3u);
        EXPECT_EQ(f.components[0].h, kLumaH);
        EXPECT_EQ(f.components[0].v, p.lumaV);
        for (std::size_t c = 1; c < 3; ++c) {
            EXPECT_EQ(f.components[c].h, 1);
            EXPECT_EQ(f.components[c].v, 1);
        }
        // A file without a DRI segment has no interval at all; value_or(0) makes that equal to the
        // table's 0.
        EXPECT_EQ(layout->restartInterval.value_or(0), p.restartMcus);
        EXPECT_EQ(layout->scans, 1);
        EXPECT_TRUE(layout->exifFirst);
        // Segment 0 is the SOI marker with its two bytes, so the next segment has to start at
        // offset 2 with no gap.
        EXPECT_EQ(walk.segments.at(1).offset, kSoiBytes);
        EXPECT_EQ(layout->trailingBytes, p.trailing);
        // The end marker takes two bytes, so its offset, those two and the trailing bytes must
        // account for the whole file.
        EXPECT_EQ(layout->eoiOffset + 2 + p.trailing, data.size());

        // One restart marker between every four MCUs, none after the last.
        if (p.restartMcus > 0) {
            const int mcuW = 8 * kLumaH, mcuH = 8 * p.lumaV;
            // An MCU covers 8 pixels times the luma factors, and partly filled ones at the edges
            // count as whole. For foto1 that is 16 x 8 pixels, so 100 * 150 = 15000 MCUs.
            const int mcus = ((p.width + mcuW - 1) / mcuW) * ((p.height + mcuH - 1) / mcuH);
            // 15000 MCUs in groups of 4 make 3750 groups, with 3749 markers between them.
            EXPECT_EQ(walk.restartMarkers, std::size_t((mcus + p.restartMcus - 1) / p.restartMcus - 1));
        } else {
            EXPECT_EQ(walk.restartMarkers, 0u);
        }
    }
}

// Takes ints so that hex values and character literals can be mixed in one list.
std::vector<std::byte> bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> out;
    for (int v : values)
        out.push_back(std::byte(v));
    return out;
}

// A segment's length counts its own two bytes but not the marker, so the next one starts at offset
// + 2 + length. SOF0 at 12 with length 17 ends at 31, where the fill byte pushes DRI to 32.
std::vector<std::byte> craftedJpeg()
{
    // clang-format off
    return bytes({
        0xFF, 0xD8,                                             // SOI at 0
        0xFF, 0xE1, 0x00, 0x08, 'E', 'x', 'i', 'f', 0, 0,       // APP1 at 2, length 8
        0xFF, 0xC0, 0x00, 0x11, 8, 0x00, 0x10, 0x00, 0x20, 3,   // SOF0 at 12: 32 x 16, 3 components
        1, 0x21, 0, 2, 0x11, 1, 3, 0x11, 1,
        0xFF,                                                   // a fill byte
        0xFF, 0xDD, 0x00, 0x04, 0x00, 0x02,                     // DRI at 32: 2 MCUs
        0xFF, 0xDA, 0x00, 0x08, 3, 1, 0, 2, 0x11, 0,            // SOS at 38 (header cut short: fine for a walk)
        0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56,               // entropy data, FF00 and RST0
        0xFF, 0xD9,                                             // EOI at 55
        0xFF, 0xD8, 0x00,                                       // trailing, looks like another file
    });
    // clang-format on
}

TEST(MarkerWalker, ListsSegmentsOfACraftedFile)
{
    const auto data = craftedJpeg();
    const auto w = jpeg_markers::walk(data);
    ASSERT_TRUE(w.clean());
    ASSERT_EQ(w.segments.size(), 6u);
    const std::uint8_t markers[] = {0xD8, 0xE1, 0xC0, 0xDD, 0xDA, 0xD9};
    // The fill byte at 31 is not part of DRI, whose offset is that of the 0xFF directly before its
    // code.
    const std::size_t offsets[] = {0, 2, 12, 32, 38, 55};
    // SOI and EOI have no length field and are listed with length 0.
    const std::size_t lengths[] = {0, 8, 17, 4, 8, 0};
    for (std::size_t i = 0; i < w.segments.size(); ++i) {
        EXPECT_EQ(w.segments[i].marker, markers[i]) << i;
        EXPECT_EQ(w.segments[i].offset, offsets[i]) << i;
        EXPECT_EQ(w.segments[i].length, lengths[i]) << i;
    }
    EXPECT_EQ(w.restartMarkers, 1u);

    const auto l = jpeg_markers::describe(data);
    ASSERT_TRUE(l && l->frame);
    EXPECT_EQ(l->frame->width, 32);
    EXPECT_EQ(l->frame->height, 16);
    // The sampling byte 0x21 holds the horizontal factor in its high four bits and the vertical
    // one in its low four.
    EXPECT_EQ(l->frame->components[0].h, 2);
    EXPECT_EQ(l->frame->components[0].v, 1);
    EXPECT_EQ(l->restartInterval, 2);
    EXPECT_EQ(l->scans, 1);
    EXPECT_TRUE(l->exifFirst);
    // The trailing bytes begin like a new file, but the walk ends at the first EOI and only counts
    // them.
    EXPECT_EQ(l->trailingBytes, 3u);
    // The cut keeps the end marker itself: 55 + 2 = 57 bytes.
    EXPECT_EQ(jpeg_markers::cutAtEoi(data).size(), 57u);
}

TEST(MarkerWalker, ReportsDamageWithoutReadingPastTheEnd)
{
    struct Case {
        const char* name;
        std::vector<std::byte> data;
        Problem problem;
        std::size_t offset;
    };
    const auto whole = craftedJpeg();
    // The SOS header ends at 48, so this cut keeps two bytes of scan data, the last of them a lone
    // 0xFF.
    const std::vector<std::byte> cutInSos(whole.begin(), whole.begin() + 50);
    // For a faulty segment the offset is where its marker starts; for a missing EOI it is the size
    // of the data, such as 50 or 6. A length of 1 is bad because the field already counts its own
    // two bytes.
    const Case cases[] = {
        {"empty", {}, Problem::NoSoi, 0},
        {"not a JPEG", bytes({'G', 'I', 'F', '8'}), Problem::NoSoi, 0},
        // APP0 claims 0x0100 bytes but only 4 follow: reported, not over-read.
        {"length past the end", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x01, 0x00, 1, 2, 3, 4}), Problem::Truncated, 2},
        {"length field cut", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x01}), Problem::Truncated, 2},
        {"marker cut", bytes({0xFF, 0xD8, 0xFF}), Problem::Truncated, 2},
        {"length below two", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xD9}), Problem::BadLength, 2},
        {"byte between segments", bytes({0xFF, 0xD8, 0x00, 0xFF, 0xD9}), Problem::StrayByte, 2},
        {"ends inside the scan", cutInSos, Problem::MissingEoi, 50},
        {"no EOI after headers", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02}), Problem::MissingEoi, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size heap copy lets a sanitizer catch any over-read.
        const std::vector<std::byte> exact(c.data.begin(), c.data.end());
        const auto w = jpeg_markers::walk(exact);
        EXPECT_EQ(w.problem, c.problem);
        EXPECT_EQ(w.problemOffset, c.offset);
        // No partial layout is given for damaged data, whatever the problem.
        EXPECT_FALSE(jpeg_markers::describe(exact).has_value());
    }
}

TEST(MarkerSurgery, InsertsASegmentRightAfterSoi)
{
    const auto data = bytes({0xFF, 0xD8, 0xFF, 0xD9});
    const auto payload = bytes({'E', 'x', 'i', 'f', 0, 0, 'I', 'I'});
    const auto out = jpeg_markers::insertAfterSoi(data, jpeg_markers::makeSegment(jpeg_markers::kApp1, payload));
    // The length field reads 0x000A: eight bytes of payload plus the two of the field itself.
    EXPECT_EQ(out, bytes({0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x0A, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0xFF, 0xD9}));
    const auto l = jpeg_markers::describe(out);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->exifFirst);

    EXPECT_THROW(jpeg_markers::insertAfterSoi(bytes({0x00, 0xD8}), payload), std::invalid_argument);
    // The length field has 16 bits and includes itself, so 0xFFFF - 2 = 0xFFFD bytes is the
    // largest payload and one more must throw.
    EXPECT_THROW(jpeg_markers::makeSegment(jpeg_markers::kApp1, std::vector<std::byte>(0xFFFE)), std::length_error);
    EXPECT_NO_THROW(jpeg_markers::makeSegment(jpeg_markers::kApp1, std::vector<std::byte>(0xFFFD)));
}

}  // namespace
