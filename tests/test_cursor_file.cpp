// The committed magnifying-glass pointer, byte by byte and as read back, the
// reader on other sizes and on damaged files, and the QCursor made from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "forms/cursor_file.h"
#include "tools/make_cursor/cursor_writer.h"
#include "tools/make_cursor/magnifier.h"

namespace {

using forms::CursorImage;
using forms::CursorPixel;
using Bytes = std::vector<std::uint8_t>;

// 22 bytes of directory and entry, then 304 bytes of image data.
constexpr std::size_t kFileSize = 326;  // bytes
// Byte offsets of the parts of a 32x32 1-bit cursor file.
constexpr std::size_t kEntry = 6;
// The 6-byte directory and one 16-byte entry come first: 6 + 16 = 22.
constexpr std::size_t kHeader = 22;
// Follows the 40-byte bitmap header: 22 + 40 = 62.
constexpr std::size_t kPalette = 62;
// Follows two palette colours of 4 bytes each: 62 + 8 = 70.
constexpr std::size_t kImageBits = 70;
// 32 pixels of one bit each fill exactly 4 bytes, so rows of this size need no padding.
constexpr std::size_t kRowBytes = 4;
constexpr int kSide = 32;  // pixels
constexpr int kHotX = 9;
constexpr int kHotY = 8;

Bytes committedFile()
{
    // A file that can't be opened gives an empty vector, which the size check in SetUp then
    // reports.
    std::ifstream in(AMBRENA_SOURCE_DIR "/assets/cursor/magnifier.cur", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// at() throws when an offset is out of range, so a wrong offset fails the test instead of reading
// past the buffer.
unsigned le16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t le32(const Bytes& b, std::size_t at) { return le16(b, at) | std::uint32_t{le16(b, at + 2)} << 16; }
void put16(Bytes& b, std::size_t at, unsigned v)
{
    // The low byte goes first, and bits above the sixteenth are dropped by the casts.
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFFu);
    put16(b, at + 2, v >> 16);
}

std::variant<CursorImage, forms::CursorError> parse(const Bytes& b)
{
    // The span only borrows the bytes, so b must stay alive and unchanged during the call.
    return forms::parseCursorFile(std::as_bytes(std::span(b)));
}

CursorPixel pixelFor(char c)
{
    // Any character other than X and o counts as transparent.
    return c == 'X' ? CursorPixel::Black : c == 'o' ? CursorPixel::White : CursorPixel::Transparent;
}

// Every pixel of `image` against the text picture that made it.
void expectPicture(const CursorImage& image, std::span<const std::string_view> rows)
{
    // The sizes are checked first because the loops index both the rows and the pixels. A fatal
    // failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(image.height, static_cast<int>(rows.size()));
    ASSERT_EQ(image.width, static_cast<int>(rows.front().size()));
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), pixelFor(rows[y][x])) << "pixel (" << x << ", " << y << ")";
}

// Reads the committed file and parses it afresh for each test. Tests may change image, while bytes
// is const, so damage is done to copies.
class MagnifierFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can index bytes
        // and use image without checking again.
        ASSERT_EQ(bytes.size(), kFileSize);
        auto parsed = parse(bytes);
        // The message after << is evaluated only when the assertion fails, and then the variant
        // does hold the error.
        ASSERT_TRUE(std::holds_alternative<CursorImage>(parsed)) << std::get<forms::CursorError>(parsed).message;
        image = std::get<CursorImage>(std::move(parsed));
    }

    const Bytes bytes = committedFile();
    CursorImage image;
};

TEST_F(MagnifierFile, BytesFollowTheCursorLayout)
{
    EXPECT_EQ(le16(bytes, 0), 0u);  // reserved
    EXPECT_EQ(le16(bytes, 2), 2u);  // cursor
    EXPECT_EQ(le16(bytes, 4), 1u);  // images

    EXPECT_EQ(bytes[kEntry], kSide);
    EXPECT_EQ(bytes[kEntry + 1], kSide);
    EXPECT_EQ(bytes[kEntry + 2], 0);  // colour count
    EXPECT_EQ(bytes[kEntry + 3], 0);  // reserved
    EXPECT_EQ(le16(bytes, kEntry + 4), unsigned{kHotX});
    EXPECT_EQ(le16(bytes, kEntry + 6), unsigned{kHotY});
    // 304 = 40 for the header + 8 for the palette + 128 for the image bits + 128 for the mask,
    // where 128 is 32 rows of 4 bytes.
    EXPECT_EQ(le32(bytes, kEntry + 8), 304u);  // image data size
    EXPECT_EQ(le32(bytes, kEntry + 12), kHeader);

    EXPECT_EQ(le32(bytes, kHeader), 40u);  // header size
    EXPECT_EQ(le32(bytes, kHeader + 4), 32u);
    EXPECT_EQ(le32(bytes, kHeader + 8), 64u);  // image and mask
    EXPECT_EQ(le16(bytes, kHeader + 12), 1u);  // planes
    EXPECT_EQ(le16(bytes, kHeader + 14), 1u);  // bits per pixel
    EXPECT_EQ(le32(bytes, kHeader + 16), 0u);  // compression
    // Counts the image bits and the mask together: 2 * 128.
    EXPECT_EQ(le32(bytes, kHeader + 20), 256u);  // image size
    // The last four header fields, bytes 24 to 39, are all zero in this file.
    for (std::size_t at = kHeader + 24; at < kPalette; at += 4)
        EXPECT_EQ(le32(bytes, at), 0u) << "header byte " << at - kHeader;

    EXPECT_EQ(le32(bytes, kPalette), 0x00000000u);      // black
    EXPECT_EQ(le32(bytes, kPalette + 4), 0x00FFFFFFu);  // white
}

TEST_F(MagnifierFile, EqualsWhatTheToolWrites)
{
    // Fails when the picture or the writer changes without the file being written again.
    EXPECT_EQ(bytes, make_cursor::encodeCursor(make_cursor::magnifier()));
}

TEST_F(MagnifierFile, ReadsAsTheMagnifier)
{
    EXPECT_EQ(image.width, kSide);
    EXPECT_EQ(image.height, kSide);
    EXPECT_EQ(image.hotX, kHotX);
    EXPECT_EQ(image.hotY, kHotY);
    // The hot spot is the lens centre, which shows the screen beneath.
    EXPECT_EQ(image.at(kHotX, kHotY), CursorPixel::Transparent);

    auto count = [&](CursorPixel p) { return std::count(image.pixels.begin(), image.pixels.end(), p); };
    // The first three counts add up to 889 + 87 + 48 = 1024, which is each pixel of 32 x 32, so
    // none is left to invert.
    EXPECT_EQ(count(CursorPixel::Transparent), 889);
    EXPECT_EQ(count(CursorPixel::Black), 87);
    EXPECT_EQ(count(CursorPixel::White), 48);
    EXPECT_EQ(count(CursorPixel::Invert), 0);

    // The figure lies in columns 2 to 20 and rows 2 to 18, and everything around it must be
    // transparent.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x < 2 || x > 20 || y < 2 || y > 18) {
                ASSERT_EQ(image.at(x, y), CursorPixel::Transparent) << "pixel (" << x << ", " << y << ")";
            }

    EXPECT_EQ(image.at(7, 2), CursorPixel::Black);  // top of the rim
    EXPECT_EQ(image.at(7, 3), CursorPixel::White);
    EXPECT_EQ(image.at(3, 8), CursorPixel::White);  // left of the ring
    EXPECT_EQ(image.at(2, 8), CursorPixel::Black);
    EXPECT_EQ(image.at(20, 18), CursorPixel::Black);  // end of the handle
    EXPECT_EQ(image.at(21, 18), CursorPixel::Transparent);

    // Comes last because it covers each pixel; the single pixels above name the spot that went
    // wrong.
    expectPicture(image, make_cursor::magnifier().rows);
}

TEST_F(MagnifierFile, PaletteAndMaskDecideThePixel)
{
    Bytes changed = bytes;
    // Pixel (0, 0) sits in the last stored row; a set image bit under a set mask bit inverts.
    changed[kImageBits + (kSide - 1) * kRowBytes] |= 0x80;
    // Swaps the two palette colours. Pixels outside the mask must change colour, as (7, 2) does
    // from black to white. Under the mask the raw bit decides and not its colour: the hot spot
    // stays transparent although bit 0 now means white, and (0, 0) inverts although bit 1 now
    // means black.
    put32(changed, kPalette, 0x00FFFFFF);
    put32(changed, kPalette + 4, 0x00000000);
    auto parsed = parse(changed);
    ASSERT_TRUE(std::holds_alternative<CursorImage>(parsed));
    const auto& swapped = std::get<CursorImage>(parsed);
    EXPECT_EQ(swapped.at(0, 0), CursorPixel::Invert);
    EXPECT_EQ(swapped.at(7, 2), CursorPixel::White);
    EXPECT_EQ(swapped.at(7, 3), CursorPixel::Black);
    EXPECT_EQ(swapped.at(kHotX, kHotY), CursorPixel::Transparent);
}

// Widths that are not a multiple of 32 bits pad each row; 256 is stored as 0.
TEST(CursorFileSizes, ReadsOtherSizes)
{
    // Rows are padded to whole 32-bit words: widths 1 and 16 take 4 bytes, 33 and 48 take 8.
    const std::vector<std::pair<int, int>> sizes = {{16, 16}, {48, 48}, {33, 5}, {1, 1}, {256, 3}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::vector<std::string> text(static_cast<std::size_t>(height));
        // The index repeats every five columns as 0, 1, 2, 0, 1, giving ".Xo.X", so the pattern
        // doesn't line up with the bytes. Column 5, for example, gives (35 + 0 + 1) % 3 = 0 in the
        // first row.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                text[y] += ".Xo"[(x * 7 + y * 3 + x / 5) % 3];
        // These views point into text, so text must not change or go away while rows is in use.
        const std::vector<std::string_view> rows(text.begin(), text.end());
        // Puts the hot spot on the bottom right pixel, the last position inside the image.
        const Bytes file = make_cursor::encodeCursor({rows, width - 1, height - 1});

        auto parsed = parse(file);
        ASSERT_TRUE(std::holds_alternative<CursorImage>(parsed)) << std::get<forms::CursorError>(parsed).message;
        const auto& image = std::get<CursorImage>(parsed);
        EXPECT_EQ(image.hotX, width - 1);
        EXPECT_EQ(image.hotY, height - 1);
        expectPicture(image, rows);
    }
}

// One way to spoil a good file. apply changes a copy of the bytes, and what names the case in the
// trace.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    const char* message;  // part of the error expected
};

// The returned function runs after this call has ended, so it captures its argument by value, as
// do the helpers below.
std::function<void(Bytes&)> truncateTo(std::size_t size)
{
    return [size](Bytes& b) { b.resize(size); };
}
std::function<void(Bytes&)> set16(std::size_t at, unsigned v)
{
    return [=](Bytes& b) { put16(b, at, v); };
}
std::function<void(Bytes&)> set32(std::size_t at, std::uint32_t v)
{
    return [=](Bytes& b) { put32(b, at, v); };
}
std::function<void(Bytes&)> set8(std::size_t at, std::uint8_t v)
{
    return [=](Bytes& b) { b.at(at) = v; };
}

TEST_F(MagnifierFile, RejectsDamagedFiles)
{
    // Each case spoils one thing in an otherwise good file, so the message shows which check
    // caught it. For example, a size of 305 ends at 22 + 305 = 327, one byte past the file. A size
    // of 100 holds the header and palette (48 bytes) but not the 128 bytes of image bits, and 200
    // holds those (176) but not the mask. The largest offsets and sizes show that sums of 32-bit
    // values must not wrap round to a small number.
    const Damage cases[] = {
        {"empty", truncateTo(0), "directory"},
        {"cut in the directory", truncateTo(5), "directory"},
        {"cut in the entry", truncateTo(21), "directory entry"},
        {"cut in the header", truncateTo(61), "past the end"},
        {"last byte missing", truncateTo(325), "past the end"},
        {"reserved field set", set16(0, 1), "reserved"},
        {"icon type", set16(2, 1), "icon"},
        {"unknown type", set16(2, 3), "unknown resource type"},
        {"no images", set16(4, 0), "no images"},
        {"offset past end", set32(kEntry + 12, 400), "offset"},
        {"offset at the top of the range", set32(kEntry + 12, 0xFFFFFFFF), "past the end"},
        {"size past end", set32(kEntry + 8, 305), "past the end"},
        {"offset pushes the image past end", set32(kEntry + 12, kHeader + 1), "past the end"},
        {"image data shorter than a header", set32(kEntry + 8, 39), "bitmap header"},
        {"palette missing", set32(kEntry + 8, 40), "palette"},
        {"image bits missing", set32(kEntry + 8, 100), "image bits"},
        {"mask bits missing", set32(kEntry + 8, 200), "mask bits"},
        {"old core header", set32(kHeader, 12), "header size"},
        {"header size far past the data", set32(kHeader, 0xFFFFFFF0), "palette"},
        {"entry width mismatch", set8(kEntry, 16), "width"},
        {"header width mismatch", set32(kHeader + 4, 16), "width"},
        {"entry height mismatch", set8(kEntry + 1, 16), "twice"},
        {"header height without the mask", set32(kHeader + 8, 32), "twice"},
        {"top-down header height", set32(kHeader + 8, static_cast<std::uint32_t>(-64)), "twice"},
        {"two planes", set16(kHeader + 12, 2), "planes"},
        {"4 bits per pixel", set16(kHeader + 14, 4), "bits per pixel"},
        {"compressed", set32(kHeader + 16, 1), "compression"},
        {"three palette colours", set32(kHeader + 32, 3), "palette of 3"},
        {"red in the palette", set32(kPalette, 0x00FF0000), "neither black nor white"},
        {"hot spot off the image", set16(kEntry + 4, kSide), "hot spot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied for each case, so that damage doesn't add up from one case to the next.
        Bytes damaged = bytes;
        c.apply(damaged);
        // A fresh buffer of exactly the damaged size, so that a sanitizer sees any read past it.
        const Bytes exact(damaged.begin(), damaged.end());
        auto parsed = parse(exact);
        ASSERT_TRUE(std::holds_alternative<forms::CursorError>(parsed));
        EXPECT_NE(std::get<forms::CursorError>(parsed).message.find(c.message), std::string::npos)
            << std::get<forms::CursorError>(parsed).message;
    }
}

TEST_F(MagnifierFile, MakesAnArgbCursor)
{
    // The committed picture has no inverting pixel, so one is set by hand at index 8 * 32 = 256,
    // the first column of the hot spot's row.
    image.pixels[static_cast<std::size_t>(kHotY * kSide)] = CursorPixel::Invert;  // (0, hot y)
    // Qt needs a QGuiApplication to exist before a QPixmap can be made.
    const QCursor cursor = forms::makeCursor(image);
    EXPECT_EQ(cursor.hotSpot(), QPoint(kHotX, kHotY));
    // A fixed format with plain alpha lets the pixels be compared as exact values; qRgb stands for
    // full opacity, so the drawn pixels are checked for that too.
    const QImage drawn = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(kSide, kSide));
    EXPECT_EQ(drawn.pixel(kHotX, kHotY), qRgba(0, 0, 0, 0));
    EXPECT_EQ(drawn.pixel(7, 2), qRgb(0, 0, 0));
    EXPECT_EQ(drawn.pixel(7, 3), qRgb(255, 255, 255));
    EXPECT_EQ(drawn.pixel(0, kHotY), qRgb(0, 0, 0));  // invert cannot be shown, so drawn black
}

}  // namespace
