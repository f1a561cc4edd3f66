// Decoding embedded photos straight to the size at which they are drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <QColor>

#include "forms/picture_loader.h"
#include "tools/jpeg_markers.h"
#include "tools/make_photos/jpeg_encoder.h"

namespace {

const QSize kSlideSize(745, 473);  // a photo area on a small screen

std::vector<std::byte> readPhoto(const std::string& name)
{
    std::ifstream in(std::string(AMBRENA_SOURCE_DIR "/assets/photos/") + name, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
    const auto* p = reinterpret_cast<const std::byte*>(chars.data());
    return {p, p + chars.size()};
}

bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a == b;
}

// Mean absolute difference per channel, in 8-bit levels.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

TEST(PictureLoader, DecodesCommittedPhotosToTheExactSize)
{
    for (const char* file : {"foto1.jpg", "foto2.jpg"}) {
        SCOPED_TRACE(file);
        const auto jpeg = readPhoto(file);
        const QImage image = forms::decodeJpegScaled(jpeg, kSlideSize);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), kSlideSize);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);

        // The DCT-scaled path must show the same picture as a full decode
        // scaled by Qt: this catches swapped channels and wrong scale choices.
        const auto layout = jpeg_markers::describe(jpeg);
        ASSERT_TRUE(layout && layout->frame);
        const QSize fullSize(layout->frame->width, layout->frame->height);
        const QImage full = forms::decodeJpegScaled(jpeg, fullSize);
        ASSERT_EQ(full.size(), fullSize);
        const QImage reference = full.scaled(kSlideSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(image, reference), 3.0);
    }
}

TEST(PictureLoader, IgnoresBytesAfterTheEndOfImage)
{
    const auto jpeg = readPhoto("foto3.jpg");
    const auto cut = jpeg_markers::cutAtEoi(jpeg);
    ASSERT_LT(cut.size(), jpeg.size());
    const QImage withTrailer = forms::decodeJpegScaled(jpeg, kSlideSize);
    ASSERT_FALSE(withTrailer.isNull());
    EXPECT_TRUE(samePixels(withTrailer, forms::decodeJpegScaled(cut, kSlideSize)));

    // Even trailing bytes that look like the start of another JPEG.
    std::vector<std::byte> another(cut.begin(), cut.end());
    for (int b : {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10})
        another.push_back(std::byte(b));
    EXPECT_TRUE(samePixels(withTrailer, forms::decodeJpegScaled(another, kSlideSize)));
}

template <class ColourAt>
std::vector<std::byte> syntheticJpeg(int width, int height, ColourAt colourAt)
{
    constexpr int kQuality = 95;
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor c = colourAt(x, y);
            std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
            p[0] = std::uint8_t(c.red());
            p[1] = std::uint8_t(c.green());
            p[2] = std::uint8_t(c.blue());
        }
    }
    return photos::encodeJpeg(rgb, width, height, {kQuality, 2, 2, 0});
}

// A 64 x 48 picture: red top left, green top right, white bottom left, blue bottom right.
std::vector<std::byte> quadrantJpeg()
{
    constexpr int kW = 64, kH = 48;
    return syntheticJpeg(kW, kH, [](int x, int y) {
        const bool right = x >= kW / 2, bottom = y >= kH / 2;
        return !right && !bottom  ? QColor(Qt::red)
               : right && !bottom ? QColor(Qt::green)
               : !right           ? QColor(Qt::white)
                                  : QColor(Qt::blue);
    });
}

TEST(PictureLoader, KeepsCornersInPlaceAtANonProportionalSize)
{
    constexpr int kTolerance = 40;  // 8-bit levels: chroma subsampling blurs edges
    const QSize target(50, 90);     // taller than wide, unlike the 4:3 source
    const QImage image = forms::decodeJpegScaled(quadrantJpeg(), target);
    ASSERT_EQ(image.size(), target);
    struct Corner {
        QPoint at;
        QColor expected;
    };
    const Corner corners[] = {{{3, 3}, Qt::red}, {{46, 3}, Qt::green}, {{3, 86}, Qt::white}, {{46, 86}, Qt::blue}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.expected.name().toStdString());
        const QColor got = image.pixelColor(c.at);
        EXPECT_NEAR(got.red(), c.expected.red(), kTolerance);
        EXPECT_NEAR(got.green(), c.expected.green(), kTolerance);
        EXPECT_NEAR(got.blue(), c.expected.blue(), kTolerance);
        EXPECT_EQ(got.alpha(), 255);
    }
}

// Scaling down by too much in the decoder, then back up, would wash out or
// alias detail that the target size can still show, in either direction:
// every stripe must still be there.
TEST(PictureLoader, KeepsDetailThatTheTargetSizeCanShow)
{
    constexpr int kSource = 256, kPeriod = 4;  // pixels: finer than three eighths of the source can hold
    constexpr int kEdges = 2 * kSource / kPeriod;
    constexpr int kEdgeTolerance = 3;  // the cut stripes at either end
    constexpr int kMidGrey = 128;
    auto stripes = [](bool across) {
        return syntheticJpeg(kSource, kSource, [across](int x, int y) {
            return ((across ? x : y) / (kPeriod / 2)) % 2 ? QColor(Qt::white) : QColor(Qt::black);
        });
    };
    struct Case {
        bool across;  // stripes side by side, so detail runs along a row
        QSize target;
    };
    const Case cases[] = {{true, {224, 224}}, {true, {250, 90}}, {false, {90, 250}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target.width()) + "x" + std::to_string(c.target.height()));
        const QImage image = forms::decodeJpegScaled(stripes(c.across), c.target);
        ASSERT_EQ(image.size(), c.target);
        const int length = c.across ? image.width() : image.height();
        int edges = 0;
        bool wasLight = false;
        for (int i = 0; i < length; ++i) {
            const QRgb p = c.across ? image.pixel(i, image.height() / 2) : image.pixel(image.width() / 2, i);
            const bool light = qGray(p) >= kMidGrey;
            edges += i > 0 && light != wasLight;
            wasLight = light;
        }
        EXPECT_NEAR(edges, kEdges, kEdgeTolerance);
    }
}

TEST(PictureLoader, ReturnsNullForDamagedData)
{
    const auto jpeg = readPhoto("foto2.jpg");
    const auto layout = jpeg_markers::describe(jpeg);
    ASSERT_TRUE(layout);
    const std::span<const std::byte> whole(jpeg);

    std::vector<std::byte> badFrame(jpeg.begin(), jpeg.end());
    const auto walk = jpeg_markers::walk(jpeg);
    for (const auto& s : walk.segments)
        if (s.marker == jpeg_markers::kSof0)
            badFrame[s.offset + 4] = std::byte{0};  // precision 0: not a valid sample size

    struct Case {
        const char* name;
        std::span<const std::byte> data;
    };
    const std::vector<std::byte> noise(4096, std::byte{0x5A});
    const Case cases[] = {
        {"empty", {}},
        {"not a JPEG", noise},
        {"headers only", whole.first(600)},
        {"cut in the middle of the scan", whole.first(jpeg.size() / 2)},
        {"cut just before EOI", whole.first(layout->eoiOffset)},
        {"invalid frame header", badFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(forms::decodeJpegScaled(c.data, kSlideSize).isNull());
    }
    EXPECT_TRUE(forms::decodeJpegScaled(jpeg, QSize(0, 473)).isNull());
}

TEST(PictureLoader, GivesTheSameImagesFromManyThreadsAtOnce)
{
    constexpr int kThreads = 8;
    std::vector<std::vector<std::byte>> files;
    for (int i = 1; i <= kThreads; ++i)
        files.push_back(readPhoto("foto" + std::to_string(i) + ".jpg"));
    std::vector<QImage> reference;
    for (const auto& f : files)
        reference.push_back(forms::decodeJpegScaled(f, kSlideSize));

    std::vector<QImage> results(kThreads * 2);
    {
        std::vector<std::jthread> threads;
        // Two threads per file: the same data decoded concurrently, too.
        for (int t = 0; t < kThreads * 2; ++t)
            threads.emplace_back([&, t] { results[t] = forms::decodeJpegScaled(files[t % kThreads], kSlideSize); });
    }
    for (int t = 0; t < kThreads * 2; ++t) {
        SCOPED_TRACE(t);
        ASSERT_FALSE(reference[t % kThreads].isNull());
        EXPECT_TRUE(samePixels(results[t], reference[t % kThreads]));
    }
}

}  // namespace
