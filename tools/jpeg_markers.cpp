/*
 * Steps through a JPEG's markers by their length fields, and edits the byte string at that level.
 * walk() does the parsing and records the segments, the first problem and the place of EOI in a
 * Walk; describe() and cutAtEoi() both run it first and work from its result. The small readers at
 * the top do no bounds checks of their own, so their callers compare sizes before they read.
 * makeSegment() builds a segment that insertAfterSoi() can splice in, and neither of these walks
 * the data.
 */
#include "tools/jpeg_markers.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace jpeg_markers {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStuffedZero = 0x00;  // FF00 in entropy data is a literal FF
constexpr std::uint8_t kRst0 = 0xD0;
constexpr std::uint8_t kRst7 = 0xD7;
constexpr std::uint8_t kTem = 0x01;
// DHT, JPG and DAC have codes between SOF0 and SOF15 but do not start a frame, so isFrame() has to
// leave them out.
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kJpg = 0xC8;
constexpr std::uint8_t kDac = 0xCC;
constexpr std::uint8_t kSof15 = 0xCF;
constexpr std::size_t kMarkerBytes = 2;
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kMaxLength = 0xFFFF;
constexpr std::size_t kFrameHeaderBytes = 6;     // P, Y, X, Nf
constexpr std::size_t kFrameComponentBytes = 3;  // C, HV, Tq
constexpr std::size_t kDriPayloadBytes = 2;
constexpr std::array<std::byte, 6> kExifId{std::byte{'E'}, std::byte{'x'}, std::byte{'i'},
                                           std::byte{'f'}, std::byte{0},   std::byte{0}};

// Unchecked: the caller must know that i is below d.size().
std::uint8_t at(std::span<const std::byte> d, std::size_t i)
{
    return std::to_integer<std::uint8_t>(d[i]);
}

// Needs i + 1 below d.size(). The bytes 01 2C give 300; the result lies between 0 and 65535, so it
// fits an int.
int be16(std::span<const std::byte> d, std::size_t i)
{
    return (at(d, i) << 8) | at(d, i + 1);
}

bool startsWith(std::span<const std::byte> d, std::span<const std::byte> prefix)
{
    // The size test comes first, since std::equal would otherwise read past a short d.
    return d.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), d.begin());
}

bool isRestart(std::uint8_t m)
{
    return m >= kRst0 && m <= kRst7;
}

bool isFrame(std::uint8_t m)
{
    return m >= kSof0 && m <= kSof15 && m != kDht && m != kJpg && m != kDac;
}

// Returns the offset of the marker that ends the entropy-coded data at `pos`.
std::size_t skipEntropyData(std::span<const std::byte> d, std::size_t pos, Walk& w)
{
    // Looks at two bytes at a time, so a lone FF as the last byte ends the loop and counts as no
    // marker found.
    while (pos + 1 < d.size()) {
        if (at(d, pos) != kMarkerPrefix) {
            ++pos;
            continue;
        }
        const std::uint8_t next = at(d, pos + 1);
        if (next == kStuffedZero || isRestart(next)) {
            w.restartMarkers += isRestart(next) ? 1 : 0;
            pos += kMarkerBytes;
            continue;
        }
        // FF FF also ends up here; walk() then skips the fill bytes before it reads the marker.
        return pos;
    }
    return d.size();
}

void fail(Walk& w, Problem p, std::size_t offset)
{
    w.problem = p;
    w.problemOffset = offset;
}

// Valid only for segments that carry a length field. SOI and EOI are listed with length 0, for
// which the subtraction would wrap around; walk() lists the others only with a length of at least
// 2 that fits the data.
std::span<const std::byte> payloadOf(std::span<const std::byte> d, const Segment& s)
{
    const std::size_t start = s.offset + kMarkerBytes + kLengthBytes;
    return d.subspan(start, s.length - kLengthBytes);
}

std::optional<Frame> parseFrame(std::span<const std::byte> p, std::uint8_t marker)
{
    if (p.size() < kFrameHeaderBytes)
        return std::nullopt;
    Frame f;
    f.marker = marker;
    f.precision = at(p, 0);
    f.height = be16(p, 1);
    f.width = be16(p, 3);
    const std::size_t count = at(p, 5);
    // The component count comes from the data, so the size is tested again before the loop: three
    // components need 6 + 3 * 3 = 15 bytes.
    if (p.size() < kFrameHeaderBytes + count * kFrameComponentBytes)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t o = kFrameHeaderBytes + i * kFrameComponentBytes;
        // One byte holds both sampling factors: 0x21 gives h = 2 and v = 1.
        f.components.push_back({at(p, o), at(p, o + 1) >> 4, at(p, o + 1) & 0x0F});
    }
    return f;
}

}  // namespace

// At the top of the loop pos is where a marker has to begin. The walk stops at the first problem
// and keeps the segments found so far; the only return without a problem is the one at EOI.
Walk walk(std::span<const std::byte> d)
{
    Walk w;
    if (d.size() < kMarkerBytes || at(d, 0) != kMarkerPrefix || at(d, 1) != kSoi) {
        fail(w, Problem::NoSoi, 0);
        return w;
    }
    w.segments.push_back({kSoi, 0, 0});
    std::size_t pos = kMarkerBytes;
    while (pos < d.size()) {
        if (at(d, pos) != kMarkerPrefix) {
            fail(w, Problem::StrayByte, pos);
            return w;
        }
        // Leaves pos on the last FF of the run, so the recorded offset is that of the FF directly
        // before the marker code.
        while (pos + 1 < d.size() && at(d, pos + 1) == kMarkerPrefix)
            ++pos;  // fill bytes before a marker
        if (pos + 1 >= d.size()) {
            fail(w, Problem::Truncated, pos);
            return w;
        }
        const std::uint8_t m = at(d, pos + 1);
        if (m == kEoi) {
            w.segments.push_back({m, pos, 0});
            w.eoiOffset = pos;
            return w;
        }
        if (m == kSoi || m == kStuffedZero) {
            fail(w, Problem::StrayByte, pos);
            return w;
        }
        // These markers have no length field, so reading one would take the following bytes for a
        // length.
        if (isRestart(m) || m == kTem) {
            pos += kMarkerBytes;
            continue;
        }
        if (pos + kMarkerBytes + kLengthBytes > d.size()) {
            fail(w, Problem::Truncated, pos);
            return w;
        }
        const std::size_t length = be16(d, pos + kMarkerBytes);
        // The length counts its own two bytes, so 0 and 1 are impossible. Refusing them here also
        // keeps payloadOf() from wrapping.
        if (length < kLengthBytes) {
            fail(w, Problem::BadLength, pos);
            return w;
        }
        if (pos + kMarkerBytes + length > d.size()) {
            fail(w, Problem::Truncated, pos);
            return w;
        }
        w.segments.push_back({m, pos, length});
        // A segment at offset 2 with length 16 puts pos at 2 + 2 + 16 = 20, the next marker.
        pos += kMarkerBytes + length;
        // The length of SOS covers only its header. The scan data after it has no length, so its
        // end has to be searched for; the loop then goes on, which allows tables and further
        // scans.
        if (m == kSos) {
            pos = skipEntropyData(d, pos, w);
            if (pos >= d.size()) {
                fail(w, Problem::MissingEoi, d.size());
                return w;
            }
        }
    }
    fail(w, Problem::MissingEoi, d.size());
    return w;
}

std::optional<Layout> describe(std::span<const std::byte> d)
{
    const Walk w = walk(d);
    if (!w.clean())
        return std::nullopt;
    Layout l;
    // A clean walk always ended at EOI, so the optional holds a value here.
    l.eoiOffset = *w.eoiOffset;
    l.trailingBytes = d.size() - (l.eoiOffset + kMarkerBytes);
    // Segment 0 is SOI. The marker is compared before payloadOf() is called, which keeps an EOI in
    // second place, with its length of 0, away from it.
    l.exifFirst =
        w.segments.size() > 1 && w.segments[1].marker == kApp1 && startsWith(payloadOf(d, w.segments[1]), kExifId);
    for (const Segment& s : w.segments) {
        if (s.marker == kSos)
            ++l.scans;
        if (s.marker == kSof2)
            ++l.progressiveFrames;
        // Only the first frame header is parsed, while the SOF2 count above takes in later ones
        // too.
        if (isFrame(s.marker) && !l.frame) {
            l.frame = parseFrame(payloadOf(d, s), s.marker);
            if (!l.frame)
                return std::nullopt;
        }
        if (s.marker == kDri) {
            const auto p = payloadOf(d, s);
            if (p.size() < kDriPayloadBytes)
                return std::nullopt;
            if (const int interval = be16(p, 0); interval > 0)
                l.restartInterval = interval;  // zero switches restarts off
        }
    }
    return l;
}

// Returns a view into d, not a copy, so the caller's data must outlive it. An EOI inside a
// segment, such as that of an embedded thumbnail, is not found because the walk jumps over
// payloads.
std::span<const std::byte> cutAtEoi(std::span<const std::byte> d)
{
    const Walk w = walk(d);
    return w.eoiOffset ? d.first(*w.eoiOffset + kMarkerBytes) : d;
}

std::vector<std::byte> makeSegment(std::uint8_t marker, std::span<const std::byte> payload)
{
    // The two length bytes count too, so the longest payload is 65533 bytes. A payload of 300
    // gives 302, stored as 01 2E.
    const std::size_t length = payload.size() + kLengthBytes;
    if (length > kMaxLength)
        throw std::length_error("JPEG segment payload too long");
    std::vector<std::byte> s{std::byte{kMarkerPrefix}, std::byte{marker}, std::byte(length >> 8),
                             std::byte(length & 0xFF)};
    s.insert(s.end(), payload.begin(), payload.end());
    return s;
}

// Copies the segment in as it stands, so it must already be complete, as makeSegment() returns it.
// It becomes the second segment, where describe() looks for Exif.
std::vector<std::byte> insertAfterSoi(std::span<const std::byte> jpeg, std::span<const std::byte> segment)
{
    if (jpeg.size() < kMarkerBytes || at(jpeg, 0) != kMarkerPrefix || at(jpeg, 1) != kSoi)
        throw std::invalid_argument("data does not begin with SOI");
    std::vector<std::byte> out(jpeg.begin(), jpeg.begin() + kMarkerBytes);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + kMarkerBytes, jpeg.end());
    return out;
}

}  // namespace jpeg_markers
