#pragma once
// Reads and edits the marker layer of a JPEG file without decoding any pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace jpeg_markers {

// The byte that follows 0xFF in a marker.
inline constexpr std::uint8_t kSoi = 0xD8;
inline constexpr std::uint8_t kEoi = 0xD9;
inline constexpr std::uint8_t kSos = 0xDA;
inline constexpr std::uint8_t kDri = 0xDD;
inline constexpr std::uint8_t kSof0 = 0xC0;  // baseline sequential, Huffman
inline constexpr std::uint8_t kSof2 = 0xC2;  // progressive, Huffman
inline constexpr std::uint8_t kApp1 = 0xE1;

struct Segment {
    std::uint8_t marker = 0;
    std::size_t offset = 0;  // of the 0xFF byte
    std::size_t length = 0;  // the length field's value (it counts itself); 0 for a lone marker
};

enum class Problem {
    None,
    NoSoi,       // the data does not begin with FFD8
    Truncated,   // a marker or its length runs past the end of the data
    StrayByte,   // a byte other than 0xFF where a marker must begin
    BadLength,   // a length field below 2
    MissingEoi,  // the data ends inside entropy-coded data
};

struct Walk {
    std::vector<Segment> segments;   // in file order, SOI first, EOI last when found
    std::size_t restartMarkers = 0;  // RSTn inside scans: counted, not listed
    std::optional<std::size_t> eoiOffset;
    Problem problem = Problem::None;
    std::size_t problemOffset = 0;

    bool clean() const { return problem == Problem::None; }
};

// Never reads outside `data`, whatever its lengths claim.
Walk walk(std::span<const std::byte> data);

struct Component {
    std::uint8_t id = 0;
    int h = 0;  // sampling factors
    int v = 0;
};

struct Frame {
    std::uint8_t marker = 0;  // SOFn
    int precision = 0;        // bits per sample
    int width = 0;
    int height = 0;
    std::vector<Component> components;
};

struct Layout {
    std::optional<Frame> frame;
    std::optional<int> restartInterval;  // in MCUs, from DRI; none when absent
    int scans = 0;
    int progressiveFrames = 0;  // SOF2 segments
    bool exifFirst = false;     // an "Exif\0\0" APP1 directly after SOI
    std::size_t eoiOffset = 0;
    std::size_t trailingBytes = 0;  // after the EOI marker
};

// Nothing when the walk is not clean or a frame or DRI payload is too short.
std::optional<Layout> describe(std::span<const std::byte> data);

// The data up to and including EOI; the whole data when there is none.
std::span<const std::byte> cutAtEoi(std::span<const std::byte> data);

// A marker segment: FF, marker, big-endian length, payload. Throws when the
// payload does not fit a 16-bit length.
std::vector<std::byte> makeSegment(std::uint8_t marker, std::span<const std::byte> payload);

// Throws when `jpeg` does not begin with SOI.
std::vector<std::byte> insertAfterSoi(std::span<const std::byte> jpeg, std::span<const std::byte> segment);

}  // namespace jpeg_markers
