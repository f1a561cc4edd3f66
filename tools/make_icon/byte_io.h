/*
 * Moves numbers and whole files to and from byte vectors, low byte first whatever the machine's
 * own order. ByteWriter only appends, so its callers must write fields in file order, while
 * ByteReader takes an offset for each read and keeps no position. Failures to open, write or stay
 * inside the bytes are thrown as std::runtime_error.
 */
#pragma once
// Little-endian fields in and out of byte strings, and whole files as bytes: the layout
// of Windows icon and resource files, for make_icon and for the tests that read them back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace make_icon {

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushes before testing, because the destructor would swallow an error from the last write. A
    // failed open ends up here too.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value));
        // The casts keep the low eight bits, so 0x1234 is stored as 34 12.
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Never reads outside `bytes`: a field past the end throws std::runtime_error.
struct ByteReader {
    // A reference, not a copy: the vector must outlive the reader.
    const std::vector<std::uint8_t>& bytes;

    std::uint32_t u8(std::size_t at) const
    {
        if (at >= bytes.size())
            throw std::runtime_error("read past the end at " + std::to_string(at));
        return bytes[at];
    }
    // Wider reads go through u8(), which checks each byte. For the bytes 34 12 this gives 0x34 |
    // 0x12 << 8 = 0x1234.
    std::uint32_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::vector<std::uint8_t> slice(std::size_t at, std::size_t size) const
    {
        // Tests the offset first so that the subtraction cannot wrap, and avoids at + size, which
        // could overflow for a huge size. An empty slice exactly at the end is allowed.
        if (at > bytes.size() || size > bytes.size() - at)
            throw std::runtime_error("block runs past the end at " + std::to_string(at));
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
        return {first, first + static_cast<std::ptrdiff_t>(size)};
    }
};

}  // namespace make_icon
