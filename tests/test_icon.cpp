// The committed application icon, read back by a parser of its own: the directory, the
// palettes, the figure's colours and extent, the inverting ground of the two-colour image,
// and that the file is what make_icon writes from its pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "make_icon/byte_io.h"
#include "make_icon/ico_writer.h"
#include "make_icon/icon_picture.h"

namespace {

// AMBRENA_SOURCE_DIR must be a string literal, since it is joined to the path at compile time.
const std::filesystem::path kIconFile = AMBRENA_SOURCE_DIR "/assets/icon/ambrena.ico";
const std::filesystem::path kPictureFolder = AMBRENA_SOURCE_DIR "/tools/make_icon";

constexpr std::size_t kDirectorySize = 6;       // bytes
constexpr std::size_t kDirectoryEntrySize = 16;  // bytes
constexpr std::uint32_t kInfoHeaderSize = 40;    // bytes, BITMAPINFOHEADER
constexpr std::size_t kPaletteEntrySize = 4;     // bytes, RGBQUAD
constexpr int kRowAlignment = 32;                // bits
constexpr int kBitsPerByte = 8;

// The defaulted comparison supplies both equality for the palette checks and the ordering that
// std::set needs.
struct Rgb {
    int red, green, blue;
    auto operator<=>(const Rgb&) const = default;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kCyan{0, 255, 255};

// The order matters: a pixel stores a position in this table, and the palettes are compared entry
// by entry.
constexpr std::array<Rgb, 16> kStandardSixteenColours{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

using make_icon::ByteReader;

std::size_t rowBytes(int width, int bits)
{
    // Rounds the row up to whole 32-bit units. At 1 bit, 16 pixels give (16 + 31) / 32 = 1 unit,
    // or 4 bytes; at 4 bits, 32 pixels give (128 + 31) / 32 = 4 units, or 16 bytes.
    return static_cast<std::size_t>((width * bits + kRowAlignment - 1) / kRowAlignment * (kRowAlignment / kBitsPerByte));
}

// One image as parseIco reads it: the raw fields of its entry and header for the layout checks,
// then the decoded palette, colour indexes and mask. The entry and the header repeat some values,
// and both are kept so that each can be checked.
struct IcoImage {
    // The directory entry.
    std::uint32_t entryWidth, entryHeight, colourCount, entryPlanes, entryBits, bytesInRes, offset;
    // The DIB header.
    std::uint32_t headerSize, width, height, planes, bits, compression;
    std::vector<Rgb> palette;
    std::vector<int> colourIndex;  // row-major, row 0 at the top
    std::vector<bool> mask;        // 1: the screen shows through (or is inverted)

    int w() const { return static_cast<int>(width); }
    // The header counts the colour rows and the mask rows together, so a stored height of 64 means
    // 32 rows.
    int h() const { return static_cast<int>(height / 2); }
    // Doesn't check its arguments; x must be below w() and y below h().
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y * w() + x); }
    Rgb colour(int x, int y) const { return palette.at(static_cast<std::size_t>(colourIndex[at(x, y)])); }
    bool masked(int x, int y) const { return mask[at(x, y)]; }
};

struct IcoFile {
    std::uint32_t reserved, type;
    std::vector<IcoImage> images;
};

// One row-major plane of `bits`-bit values from bottom-up DIB rows starting at `from`.
std::vector<int> readPlane(const ByteReader& f, std::size_t from, int width, int height, int bits)
{
    std::vector<int> values;
    const std::size_t stride = rowBytes(width, bits);
    for (int y = 0; y < height; ++y) {
        // The bottom row is stored first, so y = 0 reads the last stored row.
        const std::size_t row = from + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            const std::uint32_t byte = f.u8(row + static_cast<std::size_t>(bit / kBitsPerByte));
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 8 - 4 - 0 =
            // 4 and takes the high half of the byte, and x = 1 shifts by 0 and takes the low half.
            // This works only while a value doesn't cross a byte, as with the 1 and 4 bits that
            // parseIco lets through.
            values.push_back(static_cast<int>(byte >> (kBitsPerByte - bits - bit % kBitsPerByte) & ((1u << bits) - 1)));
        }
    }
    return values;
}

IcoFile parseIco(const std::vector<std::uint8_t>& bytes)
{
    // Walks the directory and follows each entry's offset to its image, where header, palette,
    // colour bits and mask lie one after another. Each position is worked out from the one before
    // it.
    const ByteReader f{bytes};
    IcoFile ico{f.u16(0), f.u16(2), {}};
    const std::uint32_t count = f.u16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = kDirectorySize + kDirectoryEntrySize * i;
        IcoImage image{};
        image.entryWidth = f.u8(e);
        image.entryHeight = f.u8(e + 1);
        image.colourCount = f.u8(e + 2);
        image.entryPlanes = f.u16(e + 4);
        image.entryBits = f.u16(e + 6);
        image.bytesInRes = f.u32(e + 8);
        image.offset = f.u32(e + 12);

        const std::size_t d = image.offset;
        image.headerSize = f.u32(d);
        image.width = f.u32(d + 4);
        image.height = f.u32(d + 8);
        image.planes = f.u16(d + 12);
        image.bits = f.u16(d + 14);
        image.compression = f.u32(d + 16);
        // Checked before anything depends on these fields: the header size places the palette, and
        // the bit count sets its length and the row width.
        if (image.headerSize != kInfoHeaderSize || (image.bits != 1 && image.bits != 4))
            throw std::runtime_error("image " + std::to_string(i) + " is not a 1- or 4-bit DIB");
        const std::size_t paletteAt = d + image.headerSize;
        const std::size_t colours = std::size_t{1} << image.bits;
        for (std::size_t c = 0; c < colours; ++c) {
            const std::size_t q = paletteAt + c * kPaletteEntrySize;
            // A palette entry stores blue, green, red and an unused byte, so the bytes are taken
            // in reverse.
            image.palette.push_back({int(f.u8(q + 2)), int(f.u8(q + 1)), int(f.u8(q))});
        }
        const std::size_t xorAt = paletteAt + colours * kPaletteEntrySize;
        const int bits = static_cast<int>(image.bits);
        image.colourIndex = readPlane(f, xorAt, image.w(), image.h(), bits);
        // The mask begins after the padded colour rows and has padded rows of its own at 1 bit per
        // pixel.
        const std::size_t andAt = xorAt + rowBytes(image.w(), bits) * static_cast<std::size_t>(image.h());
        for (int m : readPlane(f, andAt, image.w(), image.h(), 1))
            image.mask.push_back(m == 1);
        ico.images.push_back(std::move(image));
    }
    return ico;
}

// Parses the committed icon before each test. An exception while reading becomes a failure that
// names the file, and the test body is then skipped.
class IconFile : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            ico_ = parseIco(make_icon::readBytes(kIconFile));
        } catch (const std::exception& error) {
            FAIL() << kIconFile << ": " << error.what();
        }
    }
    // at() throws if the file holds fewer images than a test expects.
    const IcoImage& image(std::size_t i) const { return ico_.images.at(i); }
    IcoFile ico_;
};

// Positions of the images in the file; the pictures in kAmbrenaPictures follow the same order.
constexpr std::size_t kTwoColour32 = 0;
constexpr std::size_t kSixteenColour32 = 1;
constexpr std::size_t kSixteenColour16 = 2;

TEST_F(IconFile, DirectoryDescribesThreeImagesLaidEndToEnd)
{
    struct Expected {
        std::uint32_t side, colours, bits;
    };
    const std::array<Expected, 3> expected{{{32, 2, 1}, {32, 16, 4}, {16, 16, 4}}};
    // Fatal, because the loop below reads as many images as are expected.
    ASSERT_EQ(ico_.reserved, 0u);
    ASSERT_EQ(ico_.type, 1u);  // icon, not cursor
    ASSERT_EQ(ico_.images.size(), expected.size());

    // Starts right after the directory: 6 + 3 * 16 = 54. The images take 304, 744 and 296 bytes,
    // so the offsets are 54, 358 and 1102, and the file ends at 1398.
    std::size_t nextOffset = kDirectorySize + kDirectoryEntrySize * expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const IcoImage& im = image(i);
        const Expected& e = expected[i];
        EXPECT_EQ(im.entryWidth, e.side);
        EXPECT_EQ(im.entryHeight, e.side);
        EXPECT_EQ(im.colourCount, e.colours);
        EXPECT_EQ(im.entryPlanes, 1u);
        EXPECT_EQ(im.entryBits, e.bits);
        EXPECT_EQ(im.offset, nextOffset);
        const int side = static_cast<int>(e.side), bits = static_cast<int>(e.bits);
        // For the second image this is 40 + 16 * 4 + (16 + 4) * 32 = 744.
        EXPECT_EQ(im.bytesInRes, kInfoHeaderSize + e.colours * kPaletteEntrySize
                                     + (rowBytes(side, bits) + rowBytes(side, 1)) * e.side);
        nextOffset = im.offset + im.bytesInRes;

        EXPECT_EQ(im.width, e.side);
        EXPECT_EQ(im.height, 2 * e.side);  // colour bits and mask, stacked
        EXPECT_EQ(im.planes, 1u);
        EXPECT_EQ(im.bits, e.bits);
        EXPECT_EQ(im.compression, 0u);
    }
    // The last image must end where the file ends, so no bytes are left over.
    EXPECT_EQ(nextOffset, std::filesystem::file_size(kIconFile));
}

TEST_F(IconFile, PalettesAreBlackAndWhiteAndTheStandardSixteenColours)
{
    EXPECT_EQ(image(kTwoColour32).palette, (std::vector<Rgb>{kBlack, kWhite}));
    const std::vector<Rgb> standard(kStandardSixteenColours.begin(), kStandardSixteenColours.end());
    EXPECT_EQ(image(kSixteenColour32).palette, standard);
    EXPECT_EQ(image(kSixteenColour16).palette, standard);
}

TEST_F(IconFile, SixteenColourFiguresUseTheFiveColoursOnATransparentGround)
{
    for (std::size_t i : {kSixteenColour32, kSixteenColour16}) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const IcoImage& im = image(i);
        std::set<Rgb> used;
        for (int y = 0; y < im.h(); ++y)
            for (int x = 0; x < im.w(); ++x) {
                // Under the mask the colour is combined with the screen by exclusive or. Black
                // leaves the screen as it is, and any other colour would alter it.
                if (!im.masked(x, y)) {
                    used.insert(im.colour(x, y));
                } else {
                    ASSERT_EQ(im.colour(x, y), kBlack) << "masked pixel " << x << "," << y << " inverts";
                }
            }
        // Comparing whole sets catches a missing colour as well as one that shouldn't be there.
        EXPECT_EQ(used, (std::set<Rgb>{kBlack, kGrey, kSilver, kCyan, kWhite}));
    }
}

TEST_F(IconFile, FigureFillsItsBoundingBox)
{
    struct Box {
        std::size_t image;
        int left, right, top, bottom;  // pixels, inclusive, from the top left
    };
    for (const Box& box : {Box{kTwoColour32, 5, 28, 6, 26}, Box{kSixteenColour32, 5, 28, 6, 26},
                           Box{kSixteenColour16, 2, 14, 3, 13}}) {
        SCOPED_TRACE("image " + std::to_string(box.image + 1));
        const IcoImage& im = image(box.image);
        // Starts inside out, so that the first figure pixel sets all four edges. With no such
        // pixel the box stays at -1 and fails.
        Box found{box.image, im.w(), -1, im.h(), -1};
        for (int y = 0; y < im.h(); ++y)
            for (int x = 0; x < im.w(); ++x)
                if (!im.masked(x, y)) {
                    found.left = std::min(found.left, x);
                    found.right = std::max(found.right, x);
                    found.top = std::min(found.top, y);
                    found.bottom = std::max(found.bottom, y);
                }
        EXPECT_EQ(found.left, box.left);
        EXPECT_EQ(found.right, box.right);
        EXPECT_EQ(found.top, box.top);
        EXPECT_EQ(found.bottom, box.bottom);
    }
}

TEST_F(IconFile, TwoColourImageInvertsTheScreenAroundTheSameFigure)
{
    const IcoImage& mono = image(kTwoColour32);
    const IcoImage& colour = image(kSixteenColour32);
    for (int y = 0; y < mono.h(); ++y)
        for (int x = 0; x < mono.w(); ++x) {
            // Both images must have the same outline, so their masks agree at each pixel.
            ASSERT_EQ(mono.masked(x, y), colour.masked(x, y)) << "pixel " << x << "," << y;
            // White under the mask flips each bit of the screen's colour, which keeps the figure
            // visible on any ground.
            if (mono.masked(x, y)) {
                ASSERT_EQ(mono.colour(x, y), kWhite) << "ground pixel " << x << "," << y << " does not invert";
            }
        }
}

// What a decoded pixel shows, in the pictures' legend.
char symbolOf(const IcoImage& im, int x, int y)
{
    const Rgb c = im.colour(x, y);
    // Under the mask only black and white have a symbol; '?' stands for a pixel that the legend
    // can't express, and makes the row comparison show it.
    if (im.masked(x, y))
        return c == kBlack ? '.' : c == kWhite ? 'i' : '?';
    const std::array<std::pair<Rgb, char>, 5> symbols{
        {{kBlack, 'X'}, {kWhite, 'o'}, {kSilver, 's'}, {kGrey, 'g'}, {kCyan, 'c'}}};
    for (const auto& [rgb, symbol] : symbols)
        if (rgb == c)
            return symbol;
    return '?';
}

TEST_F(IconFile, IsWhatMakeIconWritesFromThePictures)
{
    std::vector<make_icon::Picture> pictures;
    // Read in the order of kAmbrenaPictures, which must be the order of the images in the file,
    // since they are compared by index.
    for (auto name : make_icon::kAmbrenaPictures)
        pictures.push_back(make_icon::readPicture(kPictureFolder / name));
    ASSERT_EQ(pictures.size(), ico_.images.size());

    // Pixel by pixel first, so that a fault in the writer shows where it lands.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(std::string(make_icon::kAmbrenaPictures[i]));
        const make_icon::Picture& picture = pictures[i];
        const IcoImage& im = image(i);
        ASSERT_EQ(picture.width, im.w());
        ASSERT_EQ(picture.height, im.h());
        for (int y = 0; y < im.h(); ++y) {
            // Whole rows are collected as text, so that a failure prints the drawn row beside the
            // decoded one.
            std::string drawn, decoded;
            for (int x = 0; x < im.w(); ++x) {
                drawn += make_icon::pixelSymbol(picture.at(x, y));
                decoded += symbolOf(im, x, y);
            }
            EXPECT_EQ(decoded, drawn) << "row " << y;
        }
    }
    // Compares every byte, including padding and directory fields that the pixels don't show.
    // EXPECT_TRUE keeps the byte vectors out of the failure message.
    EXPECT_TRUE(make_icon::encodeIcon(pictures) == make_icon::readBytes(kIconFile))
        << "assets/icon/ambrena.ico is stale: build the target regenerate_icon";
}

TEST(IconPicture, RejectsMalformedPictures)
{
    struct Case {
        const char* fault;
        std::string text;
    };
    // Each text breaks one rule of the picture format. The last row is 256 wide, while the width
    // in a directory entry is a single byte and holds at most 255.
    const Case cases[] = {
        {"no colours line", "XX\nXX\n"},
        {"unsupported colour count", "colours 256\nXX\n"},
        {"ragged rows", "colours 16\nXXX\nXX\n"},
        {"unknown character", "colours 16\nXZ\n"},
        {"cyan in a two-colour image", "colours 2\nXc\n"},
        {"no pixel rows", "# only a comment\ncolours 16\n"},
        {"wider than a directory entry holds", "colours 2\n" + std::string(256, 'X') + "\n"},
    };
    // The fault is printed on failure, since the loop would otherwise not show which text was
    // accepted.
    for (const Case& c : cases)
        EXPECT_THROW(make_icon::parsePicture(c.text), std::runtime_error) << c.fault;
}

}  // namespace
