// The program's own start, step by step as forms::start takes it, with a
// mark (marks.h) as each step ends: main, app (QApplication made), configured
// (style and icon), form (the window shown, then its controls made while the
// photos are decoded on their threads), paint and painted.
//
//   bench_startup_phases decode
//
// instead decodes each photo at its frame's size, one after another and then
// all at once on threads as the runtime does, and prints the times.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "bench/startup/marks.h"
#include "forms/picture_loader.h"
#include "forms/runtime.h"
#include "forms/units.h"
#include "forms/widgets.h"
#include "slideshow/form_ambrena.h"

namespace {

constexpr double kNsPerMs = 1e6;
using forms::kDesignDpi;

struct Photo {
    std::string_view name;
    std::span<const std::byte> jpeg;
    QSize size;
};

std::vector<Photo> photos()
{
    std::vector<Photo> all;
    for (const forms::ControlEntry& e : ambrena::windowDescription().controls)
        if (e.cls == forms::ControlClass::Image)
            all.push_back({e.name, forms::resourceBytes(e.props.picture),
                           forms::twipsToPixels(e.rect, kDesignDpi, kDesignDpi).size()});
    return all;
}

double msSince(long long start) { return static_cast<double>(bench::monotonicNs() - start) / kNsPerMs; }

int decodeTimes()
{
    const std::vector<Photo> all = photos();
    double sum = 0;
    for (const Photo& p : all) {
        const long long start = bench::monotonicNs();
        const QImage image = forms::decodeJpegScaled(p.jpeg, p.size);
        const double ms = msSince(start);
        sum += ms;
        std::printf("%.*s (%zu bytes) to %dx%d: %.2f ms\n", static_cast<int>(p.name.size()), p.name.data(),
                    p.jpeg.size(), image.width(), image.height(), ms);
    }
    const long long start = bench::monotonicNs();
    std::vector<std::future<QImage>> decoded;
    for (const Photo& p : all)
        decoded.push_back(std::async(std::launch::async, forms::decodeJpegScaled, p.jpeg, p.size));
    for (auto& d : decoded)
        d.get();
    std::printf("one after another: %.2f ms; all at once on threads: %.2f ms\n", sum, msSince(start));
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "decode") == 0)
        return decodeTimes();

    bench::Marks marks;
    marks.mark("main");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    marks.mark("app");
    forms::configureApplication(app, ambrena::startupDescription());
    marks.mark("configured");
    const forms::StartupDescription& startup = ambrena::startupDescription();
    const forms::Ref<forms::Form> window(
        new forms::Form(*startup.startupForm, startup.handlers, forms::Form::Showing::First));
    marks.mark("form");
    // The first paint is handled only once the message loop runs.
    bench::FirstPaint firstPaint(marks);
    window->window()->installEventFilter(&firstPaint);
    return QApplication::exec();
}
