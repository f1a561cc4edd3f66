/*
 * Turns the bytes of a cursor file into a CursorImage, and that into a Qt cursor. The directory's
 * first entry gives the size, the hot spot and the place of the image, which is then cut out and
 * read through a Reader of its own, so offsets inside it count from the bitmap header. A check
 * that fails throws a Fault, which parseCursorFile hands back as a CursorError. Between the two
 * steps the pixels are CursorPixel values, row by row from the top.
 */
#include "forms/cursor_file.h"

#include <array>
#include <string>

#include <QImage>
#include <QPixmap>

namespace forms {
namespace {

constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr std::size_t kDirectorySize = 6;      // bytes
constexpr std::size_t kEntrySize = 16;         // bytes
constexpr std::uint32_t kInfoHeaderSize = 40;  // bytes, BITMAPINFOHEADER
constexpr int kEntrySideZero = 256;            // pixels; an entry stores this side as 0
constexpr std::size_t kPaletteEntrySize = 4;   // bytes: blue, green, red, 0
constexpr std::size_t kMonoColours = 2;
constexpr std::size_t kRowAlign = 4;           // bytes per row are a multiple of this

// Thrown inside the parser only; parseCursorFile turns it into a CursorError.
struct Fault {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw Fault{std::move(message)}; }

// Little-endian reads that refuse, rather than run past, the end of their bytes.
class Reader {
public:
    Reader(std::span<const std::byte> bytes, std::string_view whole) : bytes_(bytes), whole_(whole) {}

    void need(std::size_t offset, std::size_t count, std::string_view part) const
    {
        // Subtracts rather than adds, since offset + count could wrap round; the first test keeps
        // the subtraction from going below zero.
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            fail(std::string(part) + " needs " + std::to_string(count) + " bytes at offset " + std::to_string(offset) +
                 " but the " + std::string(whole_) + " has " + std::to_string(bytes_.size()) + " bytes");
    }
    std::uint32_t u8(std::size_t at) const { return unsignedAt(at, 1); }
    std::uint32_t u16(std::size_t at) const { return unsignedAt(at, 2); }
    std::uint32_t u32(std::size_t at) const { return unsignedAt(at, 4); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::span<const std::byte> slice(std::size_t offset, std::size_t count, std::string_view part) const
    {
        need(offset, count, part);
        return bytes_.subspan(offset, count);
    }

private:
    std::uint32_t unsignedAt(std::size_t at, std::size_t count) const
    {
        need(at, count, "a field");
        std::uint32_t v = 0;
        // Goes from the last byte down, so the first ends up lowest: the bytes 28 00 00 00 read as
        // 40.
        for (std::size_t i = count; i-- > 0;)
            v = (v << 8) | std::to_integer<std::uint32_t>(bytes_[at + i]);
        return v;
    }

    std::span<const std::byte> bytes_;
    // Names the bytes in error messages. It is a view, so the text must outlive the reader; the
    // callers here pass literals.
    std::string_view whole_;
};

struct Entry {
    int width;
    int height;
    int hotX;
    int hotY;
    std::uint32_t size;
    std::uint32_t offset;
};

Entry readDirectory(const Reader& file)
{
    file.need(0, kDirectorySize, "the directory");
    if (file.u16(0) != 0)
        fail("not a cursor file: the reserved directory field is " + std::to_string(file.u16(0)));
    if (const auto type = file.u16(2); type == kTypeIcon)
        fail("an icon file, not a cursor file");
    else if (type != kTypeCursor)
        fail("not a cursor file: unknown resource type " + std::to_string(type));
    if (file.u16(4) == 0)
        fail("the cursor file holds no images");

    // Only the first image is used: the slideshow's pointers have one.
    constexpr std::size_t at = kDirectorySize;
    file.need(at, kEntrySize, "the first directory entry");
    auto side = [](std::uint32_t stored) { return stored == 0 ? kEntrySideZero : static_cast<int>(stored); };
    // In a cursor's entry the words at 4 and 6 are the hot spot; an icon keeps its planes and bit
    // count there.
    return Entry{side(file.u8(at)),       side(file.u8(at + 1)), static_cast<int>(file.u16(at + 4)),
                 static_cast<int>(file.u16(at + 6)), file.u32(at + 8), file.u32(at + 12)};
}

std::span<const std::byte> imageData(std::span<const std::byte> bytes, const Entry& e)
{
    // This test must come first: it keeps the subtraction in the next one from wrapping round.
    // subspan itself checks nothing.
    if (e.offset > bytes.size())
        fail("the image offset " + std::to_string(e.offset) + " lies past the end of the file (" +
             std::to_string(bytes.size()) + " bytes)");
    if (e.size > bytes.size() - e.offset)
        fail("the image of " + std::to_string(e.size) + " bytes at offset " + std::to_string(e.offset) +
             " runs past the end of the file (" + std::to_string(bytes.size()) + " bytes)");
    return bytes.subspan(e.offset, e.size);
}

// The palette's colour for each index, as a drawn pixel.
std::array<CursorPixel, kMonoColours> readPalette(const Reader& image, std::size_t at, std::size_t count)
{
    image.need(at, count * kPaletteEntrySize, "the palette");
    // With a palette of one colour the loop sets index 0 only, and index 1 stays white.
    std::array<CursorPixel, kMonoColours> colours{CursorPixel::Black, CursorPixel::White};
    for (std::size_t i = 0; i < count; ++i) {
        // The mask drops the fourth byte, so its value cannot make a black or white entry fail.
        const std::uint32_t bgr = image.u32(at + i * kPaletteEntrySize) & 0xFFFFFFu;
        if (bgr == 0)
            colours[i] = CursorPixel::Black;
        else if (bgr == 0xFFFFFFu)
            colours[i] = CursorPixel::White;
        else
            fail("palette colour " + std::to_string(i) + " is neither black nor white");
    }
    return colours;
}

CursorImage readImage(const Reader& image, const Entry& e)
{
    image.need(0, kInfoHeaderSize, "the bitmap header");
    const std::uint32_t headerSize = image.u32(0);
    // A longer header is accepted: the fields read here lie in its first 40 bytes, and the palette
    // is looked for after its stated size.
    if (headerSize < kInfoHeaderSize)
        fail("the bitmap header size " + std::to_string(headerSize) + " is below " + std::to_string(kInfoHeaderSize));
    const std::int32_t width = image.i32(4);
    const std::int32_t height = image.i32(8);
    if (width != e.width)
        fail("the bitmap width " + std::to_string(width) + " differs from the entry's " + std::to_string(e.width));
    // The header counts both planes, so a cursor 32 pixels high says 64 here. A negative height,
    // which would mean rows stored top-down, fails too, as the entry's height is at least 1.
    if (height != 2 * e.height)
        fail("the bitmap height " + std::to_string(height) + " is not twice the entry's " + std::to_string(e.height) +
             " (image and mask)");
    if (const auto planes = image.u16(12); planes != 1)
        fail("the bitmap has " + std::to_string(planes) + " planes");
    if (const auto bits = image.u16(14); bits != 1)
        fail("the bitmap has " + std::to_string(bits) + " bits per pixel; only 1-bit cursors are read");
    if (const auto compression = image.u32(16); compression != 0)
        fail("the bitmap uses compression " + std::to_string(compression));
    // The hot spot comes from unsigned words, so only its upper bounds need a test.
    if (e.hotX >= e.width || e.hotY >= e.height)
        fail("the hot spot (" + std::to_string(e.hotX) + ", " + std::to_string(e.hotY) + ") lies off the image");

    // A count of 0 means the full two colours of a 1-bit image.
    const std::uint32_t used = image.u32(32);
    if (used > kMonoColours)
        fail("a 1-bit bitmap with a palette of " + std::to_string(used) + " colours");
    const std::size_t paletteCount = used == 0 ? kMonoColours : used;
    const auto colours = readPalette(image, headerSize, paletteCount);
    const std::size_t paletteEnd = headerSize + paletteCount * kPaletteEntrySize;
    // Rounds each row up to whole groups of 32 pixels: a width of 32 gives 63 / 32 * 4 = 4 bytes,
    // a width of 33 gives 64 / 32 * 4 = 8.
    const std::size_t rowBytes = (static_cast<std::size_t>(e.width) + 8 * kRowAlign - 1) / (8 * kRowAlign) * kRowAlign;
    const std::size_t planeBytes = rowBytes * static_cast<std::size_t>(e.height);
    // The colour plane comes first, the mask right after it. slice checks that each is there in
    // full, which lets bit() index them without a test of its own.
    const auto xorPlane = image.slice(paletteEnd, planeBytes, "the image bits");
    const auto andPlane = image.slice(paletteEnd + planeBytes, planeBytes, "the mask bits");

    CursorImage out{e.width, e.height, e.hotX, e.hotY, {}};
    out.pixels.reserve(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height));
    auto bit = [&](std::span<const std::byte> plane, int x, int y) {
        const std::size_t row = static_cast<std::size_t>(e.height - 1 - y);  // stored bottom-up
        const auto byte = std::to_integer<unsigned>(plane[row * rowBytes + static_cast<std::size_t>(x) / 8]);
        // The leftmost pixel is a byte's highest bit: x = 10 is bit 5 of the row's byte 1.
        return ((byte >> (7 - x % 8)) & 1u) != 0;
    };
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            const bool index = bit(xorPlane, x, y);
            // A set mask bit keeps the screen: colour bit 0 lets it show through, 1 inverts it.
            // The palette is asked only where the mask bit is clear.
            if (bit(andPlane, x, y))
                out.pixels.push_back(index ? CursorPixel::Invert : CursorPixel::Transparent);
            else
                out.pixels.push_back(colours[index ? 1 : 0]);
        }
    return out;
}

}  // namespace

std::variant<CursorImage, CursorError> parseCursorFile(std::span<const std::byte> bytes)
{
    try {
        const Entry entry = readDirectory(Reader(bytes, "file"));
        return readImage(Reader(imageData(bytes, entry), "image data"), entry);
    } catch (const Fault& f) {
        // Only a Fault becomes an error value; another exception, such as a failed allocation,
        // goes on to the caller.
        return CursorError{f.message};
    }
}

// Needs the application object to exist already, as QPixmap does; the parser has no such need.
QCursor makeCursor(const CursorImage& image)
{
    // QImage leaves its pixels uninitialised, so the loops below must set each one, the
    // transparent ones included.
    QImage argb(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            QRgb colour = qRgba(0, 0, 0, 0);
            switch (image.at(x, y)) {
            case CursorPixel::Transparent: break;
            case CursorPixel::White: colour = qRgb(255, 255, 255); break;
            case CursorPixel::Black:
            // A pixmap with alpha cannot invert what lies under it, so these pixels are drawn
            // solid black.
            case CursorPixel::Invert: colour = qRgb(0, 0, 0); break;
            }
            argb.setPixel(x, y, colour);
        }
    return QCursor(QPixmap::fromImage(argb), image.hotX, image.hotY);
}

}  // namespace forms
