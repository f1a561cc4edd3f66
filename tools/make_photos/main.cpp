// Renders the slideshow's eight photos and writes them, byte for byte the
// same on every run, as JPEG files with an Exif block and trailing bytes.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/jpeg_markers.h"
#include "tools/make_photos/exif.h"
#include "tools/make_photos/jpeg_encoder.h"
#include "tools/make_photos/noise.h"
#include "tools/make_photos/scenes.h"

namespace {

using namespace photos;

constexpr int kQuality = 90;
constexpr int kSmallWidth = 1600, kSmallHeight = 1200;  // pixels
constexpr int kLargeWidth = 2576, kLargeHeight = 1952;  // pixels
constexpr int kLumaH = 2;                               // luminance columns per chroma column, in every photo
constexpr int kSampling420 = 2;                         // luminance rows per chroma row
constexpr int kSampling422 = 1;
// Counted in MCUs, which at 2 by 1 luminance sampling are 16 by 8 pixels: a row of foto1 has 1600
// / 16 = 100 of them, so 25 restart intervals.
constexpr int kFoto1RestartMcus = 4;
constexpr std::size_t kComponents = 3;  // Y, Cb, Cr
constexpr char kMake[] = "Ambrena";
constexpr char kModel[] = "make_photos";

// Everything that distinguishes one photo. make builds the file from these values and verify
// compares the finished file with the same ones, so a changed row alters both the output and the
// expectation.
struct Plan {
    const char* file;
    int width;
    int height;
    int lumaV;
    int restartMcus;
    std::size_t trailingBytes;
    const char* dateTime;
    Scene scene;
    std::uint32_t seed;
};

// The dates and seeds are constants rather than clock or random values, which keeps the output
// repeatable. Changing a seed changes the scene and the trailing bytes as well.
const Plan kPlans[] = {
    {"foto1.jpg", kSmallWidth, kSmallHeight, kSampling422, kFoto1RestartMcus, 0, "2007:05:12 20:41:07",
     seasideTownAtDusk, 101},
    {"foto2.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 25, "2007:05:13 10:15:32", mountainLake, 202},
    {"foto3.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 52, "2007:05:14 16:02:45", oliveGrove, 303},
    {"foto4.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 32, "2007:05:15 11:20:18", lectureHall, 404},
    {"foto5.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 53, "2007:05:16 08:47:51", harbourWithBoats, 505},
    {"foto6.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 42, "2007:05:17 21:12:09", cityStreetAfterRain, 606},
    {"foto7.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 41, "2007:05:18 12:33:40", poppyField, 707},
    {"foto8.jpg", kLargeWidth, kLargeHeight, kSampling420, 0, 39, "2007:05:19 23:58:14", nightSkyOverHills, 808},
};

// Bytes after the picture, as some editors leave them: no reader may mind.
std::vector<std::byte> trailer(std::size_t count, std::uint32_t seed)
{
    // A generator of its own, so the bytes depend only on the seed and not on how many numbers the
    // scene drew.
    Random r(seed);
    std::vector<std::byte> out(count);
    for (std::byte& b : out)
        b = std::byte(r.next() & 0xFF);
    return out;
}

// Puts the photo's file name in the message, because main prints nothing else to tell which plan
// failed.
void check(bool ok, const Plan& p, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string(p.file) + ": " + what);
}

// The file must have exactly the structure the slideshow's tests expect.
void verify(std::span<const std::byte> file, const Plan& p)
{
    const auto layout = jpeg_markers::describe(file);
    // Must come first: the lines below dereference both the layout and its frame.
    check(layout && layout->frame, p, "marker walk failed");
    const auto& f = *layout->frame;
    check(f.marker == jpeg_markers::kSof0 && f.width == p.width && f.height == p.height, p, "frame");
    check(f.components.size() == kComponents && f.components[0].h == kLumaH && f.components[0].v == p.lumaV, p,
          "sampling");
    // A plan with 0 restart MCUs gets no DRI segment, so a missing interval counts as 0.
    check(layout->restartInterval.value_or(0) == p.restartMcus, p, "restart interval");
    check(layout->scans == 1 && layout->exifFirst, p, "scan or Exif");
    check(layout->trailingBytes == p.trailingBytes, p, "trailing bytes");
}

// Runs one plan from empty canvas to finished file. The scene draws on the canvas and returns the
// look that develop then applies, so the scene must run first. It touches no shared mutable data
// of this file, which lets main run several at once.
std::vector<std::byte> make(const Plan& p)
{
    Canvas canvas(p.width, p.height);
    const Develop look = p.scene(canvas, p.seed);
    const std::vector<std::uint8_t> rgb = develop(canvas, look);
    const auto jpeg = encodeJpeg(rgb, p.width, p.height, {kQuality, kLumaH, p.lumaV, p.restartMcus});
    const auto exif = jpeg_markers::makeSegment(jpeg_markers::kApp1, exifPayload({kMake, kModel, p.dateTime}));
    // The encoder writes no JFIF block, so the Exif segment placed here directly follows SOI, as
    // verify demands.
    auto file = jpeg_markers::insertAfterSoi(jpeg, exif);
    const auto tail = trailer(p.trailingBytes, p.seed);
    file.insert(file.end(), tail.begin(), tail.end());
    // Runs after the tail is added, since the number of trailing bytes is checked too.
    verify(file, p);
    return file;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path outDir = argc > 1 ? argv[1] : AMBRENA_PHOTOS_DIR;
    const std::size_t count = std::size(kPlans);
    std::vector<std::vector<std::byte>> files(count);
    std::vector<std::exception_ptr> errors(count);
    std::vector<double> seconds(count);
    {
        // The jthreads join when this scope closes, so the results below are complete before they
        // are read. Each worker writes only the elements at its own index, so no lock is needed.
        std::vector<std::jthread> workers;
        for (std::size_t i = 0; i < count; ++i) {
            // The index is captured by value because the loop variable moves on while the worker
            // runs.
            workers.emplace_back([&, i] {
                const auto start = std::chrono::steady_clock::now();
                try {
                    files[i] = make(kPlans[i]);
                } catch (...) {
                    // An exception leaving a thread would end the program, so it is kept here and
                    // reported after the join.
                    errors[i] = std::current_exception();
                }
                seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        }
    }
    int status = 0;
    // Reporting in plan order keeps the lines in the same sequence whichever worker finishes
    // first. One failed photo sets the exit status but does not stop the others from being
    // written.
    for (std::size_t i = 0; i < count; ++i) {
        if (errors[i]) {
            try {
                std::rethrow_exception(errors[i]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "make_photos: %s\n", e.what());
            }
            status = 1;
            continue;
        }
        const auto path = outDir / kPlans[i].file;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(files[i].data()), std::streamsize(files[i].size()));
        // Flushing before the test brings out errors still hidden in the buffer; a file that could
        // not be opened fails here too.
        if (!out.flush()) {
            std::fprintf(stderr, "make_photos: cannot write %s\n", path.c_str());
            status = 1;
            continue;
        }
        std::printf("%s  %zu bytes  %.1f s\n", path.c_str(), files[i].size(), seconds[i]);
    }
    return status;
}
