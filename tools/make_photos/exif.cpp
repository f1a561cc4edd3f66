/*
 * Builds the Exif block in memory from three strings and a fixed orientation. One pass over the
 * tag table writes the directory entries into one Writer and the longer strings into a second,
 * whose growing size supplies the offsets stored in the entries. The identifier, the directory and
 * the strings are then joined in that order, which those offsets depend on.
 */
#include "tools/make_photos/exif.h"

#include <cstdint>
#include <string_view>

namespace photos {
namespace {

constexpr char kExifId[] = "Exif\0";             // with the literal's own NUL: six bytes
constexpr std::uint16_t kLittleEndian = 0x4949;  // "II"
constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint32_t kFirstIfdOffset = 8;  // right after the TIFF header
constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kCountBytes = 2;
constexpr std::size_t kNextIfdBytes = 4;
constexpr std::size_t kInlineValueBytes = 4;
constexpr std::uint16_t kTypeAscii = 2;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTagMake = 0x010F;
constexpr std::uint16_t kTagModel = 0x0110;
constexpr std::uint16_t kTagOrientation = 0x0112;
constexpr std::uint16_t kTagDateTime = 0x0132;
constexpr std::uint16_t kOrientationUpright = 1;

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::string ascii;             // for ASCII entries, without the NUL
    std::uint16_t shortValue = 0;  // for SHORT entries
};

// Appends values low byte first, whatever the host's byte order, to match the "II" mark in the
// header.
class Writer {
public:
    void u16(std::uint16_t v)
    {
        bytes.push_back(std::byte(v & 0xFF));
        bytes.push_back(std::byte(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(std::uint16_t(v & 0xFFFF));
        u16(std::uint16_t(v >> 16));
    }
    void text(const std::string& s)
    {
        for (char c : s)
            bytes.push_back(std::byte(c));
        bytes.push_back(std::byte{0});
    }
    std::vector<std::byte> bytes;
};

}  // namespace

std::vector<std::byte> exifPayload(const CameraTags& tags)
{
    // Sorted by tag, as TIFF readers expect.
    const Entry entries[] = {
        {kTagMake, kTypeAscii, tags.make},
        {kTagModel, kTypeAscii, tags.model},
        {kTagOrientation, kTypeShort, {}, kOrientationUpright},
        {kTagDateTime, kTypeAscii, tags.dateTime},
    };
    const std::size_t count = std::size(entries);

    Writer tiff;
    tiff.u16(kLittleEndian);
    tiff.u16(kTiffMagic);
    tiff.u32(kFirstIfdOffset);
    tiff.u16(std::uint16_t(count));

    // Values longer than four bytes live after the IFD, each on an even offset.
    std::uint32_t dataOffset = std::uint32_t(kFirstIfdOffset + kCountBytes + count * kEntryBytes + kNextIfdBytes);
    // Offsets count from the TIFF header, not from the Exif identifier. With four entries the
    // strings start at 8 + 2 + 4 * 12 + 4 = 62; an 8-byte make goes there and a 12-byte model
    // follows at 70.
    Writer data;
    for (const Entry& e : entries) {
        tiff.u16(e.tag);
        tiff.u16(e.type);
        if (e.type == kTypeShort) {
            tiff.u32(1);
            tiff.u16(e.shortValue);
            // A SHORT fills the first half of the four-byte value field; these two bytes complete
            // the 12-byte entry.
            tiff.u16(0);
            continue;
        }
        // The stored length counts the NUL, so a string of three characters still fits inside the
        // entry and one of four does not.
        const std::uint32_t length = std::uint32_t(e.ascii.size() + 1);
        tiff.u32(length);
        if (length <= kInlineValueBytes) {
            Writer inlineValue;
            inlineValue.text(e.ascii);
            // Fills the unused part with zeros: "ab" becomes two letters, its NUL and one more
            // zero byte.
            inlineValue.bytes.resize(kInlineValueBytes);
            tiff.bytes.insert(tiff.bytes.end(), inlineValue.bytes.begin(), inlineValue.bytes.end());
            continue;
        }
        tiff.u32(dataOffset + std::uint32_t(data.bytes.size()));
        data.text(e.ascii);
        // The padding is not part of the stored length; it keeps the next offset even, as the
        // starting offset already is.
        if (data.bytes.size() % 2)
            data.bytes.push_back(std::byte{0});
    }
    tiff.u32(0);  // no further IFD

    std::vector<std::byte> out;
    for (char c : std::string_view(kExifId, sizeof kExifId))
        out.push_back(std::byte(c));
    out.insert(out.end(), tiff.bytes.begin(), tiff.bytes.end());
    out.insert(out.end(), data.bytes.begin(), data.bytes.end());
    return out;
}

}  // namespace photos
