/*
 * Turns the text drawing of one icon image into a Picture and reports bad input with its line
 * number. readPicture loads the bytes and hands them to parsePicture, which takes the first line
 * that is neither blank nor a comment as the colour count and each later one as a pixel row. Every
 * character goes through parsePixel, which needs the colour count already known. One legend table
 * serves both directions, so pixelSymbol and the parser agree.
 */
#include "make_icon/icon_picture.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "make_icon/byte_io.h"

namespace make_icon {
namespace {

// A new Pixel kind needs an entry here, or pixelSymbol throws. '#' cannot become a symbol, because
// a row starting with it would be skipped as a comment.
constexpr std::array<std::pair<char, Pixel>, 7> kLegend{{
    {'.', Pixel::Transparent},
    {'i', Pixel::Invert},
    {'X', Pixel::Black},
    {'o', Pixel::White},
    {'s', Pixel::Silver},
    {'g', Pixel::Grey},
    {'c', Pixel::Cyan},
}};
constexpr int kMonochrome = 2;     // colours
constexpr int kSixteenColours = 16;
constexpr int kLargestSide = 255;  // pixels; an icon directory entry holds the side in one byte

constexpr std::string_view kColoursKeyword = "colours ";

// Transparent and Invert need no palette colour of their own: an icon expresses them through the
// AND mask combined with black or white colour bits.
bool fitsTwoColours(Pixel pixel)
{
    return pixel == Pixel::Transparent || pixel == Pixel::Invert || pixel == Pixel::Black
        || pixel == Pixel::White;
}

[[noreturn]] void fail(int lineNumber, const std::string& what)
{
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + what);
}

int parseColours(std::string_view line, int lineNumber)
{
    if (!line.starts_with(kColoursKeyword))
        fail(lineNumber, "expected \"colours 2\" or \"colours 16\" before the pixel rows");
    const std::string_view count = line.substr(kColoursKeyword.size());
    // The rest of the line must match exactly, so "02" or a trailing space is rejected.
    if (count == "2")
        return kMonochrome;
    if (count == "16")
        return kSixteenColours;
    fail(lineNumber, "an icon image here has 2 or 16 colours, not " + std::string(count));
}

Pixel parsePixel(char symbol, int colours, int lineNumber)
{
    for (const auto& [s, pixel] : kLegend) {
        if (s != symbol)
            continue;
        if (colours == kMonochrome && !fitsTwoColours(pixel))
            fail(lineNumber, std::string("'") + symbol + "' is not black, white, transparent or invert");
        return pixel;
    }
    fail(lineNumber, std::string("unknown pixel character '") + symbol + "'");
}

}  // namespace

char pixelSymbol(Pixel pixel)
{
    for (const auto& [symbol, p] : kLegend)
        if (p == pixel)
            return symbol;
    throw std::logic_error("pixel kind missing from the legend");
}

Picture parsePicture(std::string_view text)
{
    Picture picture;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline removes only the '\n'; a '\r' left from a Windows line ending would count as one
        // more pixel.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // Zero means the colours line has not been met yet; parseColours returns only 2 or 16, so
        // this branch runs once.
        if (picture.colours == 0) {
            picture.colours = parseColours(line, lineNumber);
            continue;
        }
        const int width = static_cast<int>(line.size());
        if (picture.height == 0)
            picture.width = width;
        else if (width != picture.width)
            fail(lineNumber, "row is " + std::to_string(width) + " pixels wide, the first was "
                                 + std::to_string(picture.width));
        for (char symbol : line)
            picture.pixels.push_back(parsePixel(symbol, picture.colours, lineNumber));
        ++picture.height;
    }
    // Also catches empty text and a file that ends after its colours line.
    if (picture.height == 0)
        fail(lineNumber, "no pixel rows");
    if (picture.width > kLargestSide || picture.height > kLargestSide)
        fail(lineNumber, "larger than " + std::to_string(kLargestSide) + " pixels a side");
    return picture;
}

Picture readPicture(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = readBytes(path);
    try {
        return parsePicture(std::string(bytes.begin(), bytes.end()));
    } catch (const std::runtime_error& error) {
        // Puts the path in front of the line number, since parsePicture knows only the text.
        // readBytes runs before the try, so its errors pass through unchanged.
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

}  // namespace make_icon
