#pragma once
// Windows code page 1253 (Greek): the encoding of every text in a window
// description. Texts are written in the source as UTF-8 and encoded at compile
// time, so a character outside the code page fails the build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QString>

namespace forms {

namespace cp1253 {

inline constexpr char16_t kUndefined = 0xFFFD;

// Unicode of the bytes 0x80 to 0xBF; 0xC0 to 0xFE follow U+0390 in order, but for 0xD2.
inline constexpr std::array<char16_t, 0x40> kHighTable = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    kUndefined, 0x2030, kUndefined, 0x2039, kUndefined, kUndefined, kUndefined, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    kUndefined, 0x2122, kUndefined, 0x203A, kUndefined, kUndefined, kUndefined, kUndefined,
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, kUndefined, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
};
inline constexpr std::uint8_t kGreekFirstByte = 0xC0;
inline constexpr char16_t kGreekFirstCodePoint = 0x0390;
inline constexpr std::uint8_t kUnassignedGreekByte = 0xD2;
inline constexpr std::uint8_t kUnassignedLastByte = 0xFF;

constexpr char16_t toUnicode(std::uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < kGreekFirstByte)
        return kHighTable[byte - 0x80];
    if (byte == kUnassignedGreekByte || byte == kUnassignedLastByte)
        return kUndefined;
    return static_cast<char16_t>(kGreekFirstCodePoint + (byte - kGreekFirstByte));
}

// Returns -1 for a code point that the code page lacks.
constexpr int fromUnicode(char32_t cp)
{
    for (int b = 0; b < 0x100; ++b)
        if (toUnicode(static_cast<std::uint8_t>(b)) == cp && cp != kUndefined)
            return b;
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char8_t text[N]{};
    consteval Utf8Literal(const char8_t (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

template <std::size_t N>
struct Encoded {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

// Not constexpr-callable with a bad text: the throw stops the compilation.
template <std::size_t N>
consteval Encoded<N> encode(const Utf8Literal<N>& in)
{
    Encoded<N> out;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<std::uint8_t>(in.text[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            len = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            len = 3;
        } else {
            throw "text holds a character outside code page 1253";
        }
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<std::uint8_t>(in.text[i + k]) & 0x3F);
        const int byte = fromUnicode(cp);
        if (byte < 0)
            throw "text holds a character outside code page 1253";
        out.bytes[out.size++] = static_cast<char>(byte);
        i += len;
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = encode(S);

}  // namespace cp1253

// A text of the window description, as its code-page 1253 bytes.
struct Cp1253Text {
    std::string_view bytes;
};

template <cp1253::Utf8Literal S>
constexpr Cp1253Text cp1253Text()
{
    return {std::string_view(cp1253::kEncoded<S>.bytes.data(), cp1253::kEncoded<S>.size)};
}

QString decodeCp1253(Cp1253Text text);

}  // namespace forms
