/*
 * Turns a text picture into the bytes of a one-image cursor file. encodeCursor() first has check()
 * reject unusable pictures, because the size arithmetic and the plane writer rely on equal rows
 * and a width and height of 1 to 256. It then works out the sizes that the headers need and sends
 * the fields to a ByteSink in file order. writePlane() runs twice at the end, for the image and
 * then for the mask.
 */
#include "tools/make_cursor/cursor_writer.h"

#include <stdexcept>
#include <string>

namespace make_cursor {
namespace {

constexpr std::uint16_t kTypeCursor = 2;
constexpr std::size_t kDirectorySize = 6;   // bytes
constexpr std::size_t kEntrySize = 16;      // bytes
constexpr std::uint32_t kInfoHeaderSize = 40;  // bytes, BITMAPINFOHEADER
constexpr int kMaxSide = 256;               // pixels; a directory entry stores 256 as 0
constexpr int kRowAlign = 4;                // bytes per row are a multiple of this

constexpr char kBlack = 'X';
constexpr char kWhite = 'o';
constexpr char kTransparent = '.';

// Collects bytes with the low byte of a number first, as the cursor format stores them:
// u16(0x1234) adds 34 12.
class ByteSink {
public:
    void u8(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v)
    {
        u8(v & 0xFFu);
        u8((v >> 8) & 0xFFu);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFFu);
        u16(v >> 16);
    }
    // Moves the bytes out, so this is the last call on a sink.
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

void check(const Picture& p)
{
    // Must come before front() below, which needs at least one row.
    if (p.rows.empty() || p.rows.size() > kMaxSide)
        throw std::invalid_argument("picture needs 1 to 256 rows");
    const std::size_t width = p.rows.front().size();
    if (width == 0 || width > kMaxSide)
        throw std::invalid_argument("picture needs 1 to 256 columns");
    for (std::size_t y = 0; y < p.rows.size(); ++y) {
        if (p.rows[y].size() != width)
            throw std::invalid_argument("row " + std::to_string(y) + " differs in length from row 0");
        for (char c : p.rows[y])
            if (c != kBlack && c != kWhite && c != kTransparent)
                throw std::invalid_argument("row " + std::to_string(y) + " has character '" + c + "'");
    }
    if (p.hotX < 0 || p.hotY < 0 || p.hotX >= static_cast<int>(width) || p.hotY >= static_cast<int>(p.rows.size()))
        throw std::invalid_argument("hot spot lies off the picture");
}

// Bottom row first, most significant bit leftmost, each row padded with zeros.
void writePlane(ByteSink& sink, const Picture& p, std::size_t rowBytes, bool (*bitOf)(char))
{
    // The index is unsigned, so it is tested before it is lowered; the loop runs from the last row
    // through row 0 and then stops.
    for (std::size_t y = p.rows.size(); y-- > 0;) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        // Column 10 goes to byte 10 / 8 = 1, bit 0x80 >> 2 = 0x20.
        for (std::size_t x = 0; x < p.rows[y].size(); ++x)
            if (bitOf(p.rows[y][x]))
                row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        for (std::uint8_t b : row)
            sink.u8(b);
    }
}

}  // namespace

std::vector<std::uint8_t> encodeCursor(const Picture& p)
{
    check(p);
    const auto width = static_cast<std::uint32_t>(p.rows.front().size());
    const auto height = static_cast<std::uint32_t>(p.rows.size());
    // Rounds the row up to whole groups of 32 pixels, four bytes each: width 32 gives 4 bytes and
    // width 33 gives 8.
    const std::uint32_t rowBytes = (width + 8 * kRowAlign - 1) / (8 * kRowAlign) * kRowAlign;
    const std::uint32_t bitsSize = 2 * rowBytes * height;  // image and mask
    const std::uint32_t paletteSize = 2 * 4;                // two entries of blue, green, red, 0
    // A 32 x 32 picture has 2 * 4 * 32 = 256 bytes of bits and 40 + 8 + 256 = 304 bytes of data.
    const std::uint32_t dataSize = kInfoHeaderSize + paletteSize + bitsSize;

    ByteSink s;
    s.u16(0);
    s.u16(kTypeCursor);
    s.u16(1);  // images

    // Only 256 is changed by the remainder, to the 0 that stands for it.
    s.u8(width % kMaxSide);
    s.u8(height % kMaxSide);
    s.u8(0);  // colour count
    s.u8(0);  // reserved
    s.u16(static_cast<unsigned>(p.hotX));
    s.u16(static_cast<unsigned>(p.hotY));
    s.u32(dataSize);
    // Offset of the image data: 6 + 16 = 22, as there is one directory entry.
    s.u32(kDirectorySize + kEntrySize);

    s.u32(kInfoHeaderSize);
    s.u32(width);
    s.u32(2 * height);  // image and mask stacked
    s.u16(1);           // planes
    s.u16(1);           // bits per pixel
    s.u32(0);           // no compression
    s.u32(bitsSize);
    for (int unused = 0; unused < 4; ++unused)  // resolution and colour counts
        s.u32(0);

    s.u32(0x00000000);  // index 0 black
    s.u32(0x00FFFFFF);  // index 1 white

    // The image bit and the mask bit together pick the result: white is 1 and 0, black 0 and 0,
    // transparent 0 and 1, which leaves the screen as it is. The image has to come before the
    // mask.
    writePlane(s, p, rowBytes, [](char c) { return c == kWhite; });
    writePlane(s, p, rowBytes, [](char c) { return c == kTransparent; });
    return s.take();
}

}  // namespace make_cursor
