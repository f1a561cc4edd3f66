#include "make_icon/ico_writer.h"

#include <cstddef>
#include <stdexcept>

#include "make_icon/byte_io.h"

namespace make_icon {
namespace {

constexpr std::uint16_t kIconResourceType = 1;
constexpr std::size_t kDirectorySize = 6;       // bytes: reserved, type, count
constexpr std::size_t kDirectoryEntrySize = 16;  // bytes
constexpr std::uint32_t kInfoHeaderSize = 40;    // bytes, BITMAPINFOHEADER
constexpr std::size_t kPaletteEntrySize = 4;     // bytes, RGBQUAD
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint32_t kUncompressed = 0;       // BI_RGB
constexpr int kMonochrome = 2;                   // colours
constexpr int kMonochromeBits = 1;               // bits per pixel, also of the AND mask
constexpr int kSixteenColourBits = 4;
constexpr int kBitsPerByte = 8;
// Colour rows and mask rows are both padded to this boundary.
constexpr int kRowAlignment = 32;                // bits; DIB rows end on a 32-bit boundary

struct Rgb {
    std::uint8_t red, green, blue;
};

constexpr std::array<Rgb, 2> kMonochromePalette{{{0, 0, 0}, {255, 255, 255}}};

// The standard 16-colour Windows palette, in its usual order.
constexpr std::array<Rgb, 16> kSixteenColourPalette{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};
// Positions in kSixteenColourPalette; reordering that table means changing these as well.
constexpr std::uint8_t kBlackIndex = 0;
constexpr std::uint8_t kSilverIndex = 7;
constexpr std::uint8_t kGreyIndex = 8;
constexpr std::uint8_t kCyanIndex = 14;
constexpr std::uint8_t kWhiteIndex = 15;
constexpr std::uint8_t kMonochromeWhiteIndex = 1;

// Two colours give 1 bit per pixel; any other count is treated as 4 bits.
int bitsPerPixel(const Picture& picture) { return picture.colours == kMonochrome ? kMonochromeBits : kSixteenColourBits; }

std::size_t rowBytes(int width, int bits)
{
    const int rowBits = width * bits;
    // Rounds up to whole 32-bit units of 4 bytes: 48 pixels at 4 bits are 192 bits and 24 bytes,
    // while 33 pixels at 1 bit take 8 bytes.
    return static_cast<std::size_t>((rowBits + kRowAlignment - 1) / kRowAlignment * (kRowAlignment / kBitsPerByte));
}

std::size_t paletteSize(const Picture& picture)
{
    return static_cast<std::size_t>(picture.colours) * kPaletteEntrySize;
}

// Header, palette, colour rows and mask rows. For 32 x 32 in 16 colours this is 40 + 64 + (16 + 4)
// * 32 = 744 bytes.
std::size_t imageSize(const Picture& picture)
{
    return kInfoHeaderSize + paletteSize(picture)
        + (rowBytes(picture.width, bitsPerPixel(picture)) + rowBytes(picture.width, kMonochromeBits)) * picture.height;
}

// Transparent and invert pixels keep the screen (AND 1); they differ in their colour bits:
// XOR with black leaves the screen, XOR with all ones inverts it.
bool masked(Pixel pixel) { return pixel == Pixel::Transparent || pixel == Pixel::Invert; }

// Transparent shares the index of black and Invert that of white; the mask bit from masked() tells
// them apart.
std::uint8_t paletteIndex(Pixel pixel, int colours)
{
    const bool mono = colours == kMonochrome;
    switch (pixel) {
    case Pixel::Transparent:
    case Pixel::Black: return kBlackIndex;
    case Pixel::Invert:
    case Pixel::White: return mono ? kMonochromeWhiteIndex : kWhiteIndex;
    case Pixel::Silver: return kSilverIndex;
    case Pixel::Grey: return kGreyIndex;
    case Pixel::Cyan: return kCyanIndex;
    }
    // The switch has no default, so a value outside the listed kinds arrives here instead of being
    // drawn in some colour.
    throw std::logic_error("unknown pixel kind");
}

// Packs one pixel row, leftmost pixel in the highest bits, padded with zeros.
template <typename Value>
void packRow(ByteWriter& out, const Picture& picture, int y, int bits, Value value)
{
    std::vector<std::uint8_t> row(rowBytes(picture.width, bits), 0);
    for (int x = 0; x < picture.width; ++x) {
        const int bit = x * bits;
        // Distance from the low end of the byte. At 4 bits, pixel 2 starts at bit 8 and is shifted
        // by 4, into the high half of byte 1; pixel 3 starts at bit 12 and is shifted by 0. At 1
        // bit, pixel 10 is shifted by 5.
        const int shift = kBitsPerByte - bits - bit % kBitsPerByte;
        row[static_cast<std::size_t>(bit / kBitsPerByte)] |= static_cast<std::uint8_t>(value(picture.at(x, y)) << shift);
    }
    out.append(row);
}

void writeImage(ByteWriter& out, const Picture& picture)
{
    const int bits = bitsPerPixel(picture);
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(picture.width));
    out.u32(static_cast<std::uint32_t>(picture.height * 2));  // colour bits and mask, stacked
    out.u16(kPlanes);
    out.u16(static_cast<std::uint16_t>(bits));
    out.u32(kUncompressed);
    // What remains is the colour bits and the mask: 744 - 40 - 64 = 640 bytes in the 32 x 32
    // example.
    out.u32(static_cast<std::uint32_t>(imageSize(picture) - kInfoHeaderSize - paletteSize(picture)));
    out.u32(0);  // horizontal resolution: unspecified
    out.u32(0);  // vertical resolution
    out.u32(0);  // colours used: all that the bit depth gives
    out.u32(0);  // important colours: all

    const Rgb* palette = picture.colours == kMonochrome ? kMonochromePalette.data() : kSixteenColourPalette.data();
    for (int i = 0; i < picture.colours; ++i) {
        // Palette entries are stored blue first, the reverse of the order in Rgb.
        out.u8(palette[i].blue);
        out.u8(palette[i].green);
        out.u8(palette[i].red);
        out.u8(0);
    }
    // The picture counts rows from the top and the file stores the bottom row first, so both loops
    // run backwards.
    for (int y = picture.height - 1; y >= 0; --y)
        packRow(out, picture, y, bits, [&](Pixel p) { return paletteIndex(p, picture.colours); });
    for (int y = picture.height - 1; y >= 0; --y)
        packRow(out, picture, y, kMonochromeBits, [](Pixel p) { return masked(p) ? 1 : 0; });
}

// The directory's header, then each entry as far as the file and the group share it.
void writeDirectory(ByteWriter& out, const std::vector<Picture>& pictures, auto writeLocation)
{
    if (pictures.empty())
        throw std::invalid_argument("an icon needs at least one image");
    out.u16(0);  // reserved
    out.u16(kIconResourceType);
    out.u16(static_cast<std::uint16_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        out.u8(static_cast<std::uint8_t>(picture.width));
        out.u8(static_cast<std::uint8_t>(picture.height));
        out.u8(static_cast<std::uint8_t>(picture.colours));
        out.u8(0);  // reserved
        out.u16(kPlanes);
        out.u16(static_cast<std::uint16_t>(bitsPerPixel(picture)));
        out.u32(static_cast<std::uint32_t>(imageSize(picture)));
        writeLocation(i);
    }
}

}  // namespace

std::vector<std::uint8_t> encodeIcon(const std::vector<Picture>& pictures)
{
    ByteWriter out;
    std::size_t offset = kDirectorySize + kDirectoryEntrySize * pictures.size();
    writeDirectory(out, pictures, [&](std::size_t i) {
        out.u32(static_cast<std::uint32_t>(offset));
        offset += imageSize(pictures[i]);
    });
    for (const Picture& picture : pictures)
        writeImage(out, picture);
    return out.take();
}

std::vector<std::uint8_t> encodeIconImage(const Picture& picture)
{
    ByteWriter out;
    writeImage(out, picture);
    return out.take();
}

std::vector<std::uint8_t> encodeIconGroup(const std::vector<Picture>& pictures, std::uint16_t firstNumber)
{
    ByteWriter out;
    writeDirectory(out, pictures, [&](std::size_t i) { out.u16(static_cast<std::uint16_t>(firstNumber + i)); });
    return out.take();
}

}  // namespace make_icon
