// One step of the show: the forward button's handler run by a real click, and
// the whole window painted again, on each of the six steps in turn, in the
// maximized window and at the designed size.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include "forms/widgets.h"
#include "tests/support/ambrena_window.h"

namespace {

using ambrena::Ctl;
using ambrena::test::Window;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kSteps = 6;
// The forward buttons share one rectangle: Cb1 stands for them all.
constexpr Ctl kFirstForward = Ctl::Cb1;
// What each step leaves on top at the forward spot and at the photo area's
// centre; it shows that the step was taken.
constexpr std::array<Ctl, kSteps> kForwardAfter = {Ctl::Cb2, Ctl::Cb3, Ctl::Cb4, Ctl::Cb5, Ctl::Cb6, Ctl::Cb6};
constexpr std::array<Ctl, kSteps> kPhotoAfter = {Ctl::foto2, Ctl::foto3, Ctl::foto4, Ctl::foto5, Ctl::foto6, Ctl::foto8};

enum class Size : int { Maximized = 0, Designed = 1 };

// A window is made afresh for every timed step (its photos are decoded each
// time), so few iterations already take seconds.
constexpr int kIterations = 10;
constexpr int kRepetitions = 5;

void settle() { QApplication::processEvents(); }

// Waits for every photo, as a person, who cannot click within the first
// tens of milliseconds, never notices the ones still being decoded.
bool photosDecoded(const Window& w)
{
    bool all = true;
    for (std::size_t i = 0; i < w.form().controlCount(); ++i)
        if (auto* photo = dynamic_cast<forms::ImageWidget*>(w.form().control(i).widget()))
            all = !photo->picture().isNull() && all;
    return all;
}

// The window at the step before `step`, all its events handled.
void prepare(Window& w, Size size, int step)
{
    if (size == Size::Designed)
        w.widget()->showNormal();  // the window keeps its designed client area
    settle();
    w.widget()->repaint();
    for (int earlier = 1; earlier < step; ++earlier) {
        w.clickCentre(kFirstForward);
        settle();
    }
    settle();
}

bool stepTaken(const Window& w, int step)
{
    const auto index = static_cast<std::size_t>(step - 1);
    return w.hit(w.rectOf(kFirstForward).center()) == w[kForwardAfter[index]].widget() &&
           w.hit(w.rectOf(Ctl::foto1).center()) == w[kPhotoAfter[index]].widget();
}

// Timed: the click, in which the event loop runs the handler and repaints what
// it changed, then the whole window painted into a pixmap kept from the last
// iteration (a plain repaint() leaves the opaque photos to the backing store).
void BM_Step(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    const auto size = static_cast<Size>(state.range(1));
    QPixmap frame;
    double clickMs = 0;
    double renderMs = 0;
    bool checked = false;
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        if (!photosDecoded(w)) {
            state.SkipWithError("the photos are not decoded: are the assets in?");
            break;
        }
        prepare(w, size, step);
        if (frame.size() != w.widget()->size())
            frame = QPixmap(w.widget()->size());
        state.ResumeTiming();

        const auto start = Clock::now();
        w.clickCentre(kFirstForward);
        const auto clicked = Clock::now();
        w.widget()->render(&frame);
        const auto rendered = Clock::now();

        state.PauseTiming();
        clickMs += Ms(clicked - start).count();
        renderMs += Ms(rendered - clicked).count();
        if (!checked) {
            if (!stepTaken(w, step)) {
                state.SkipWithError("the click did not take the step");
                break;
            }
            checked = true;
            state.SetLabel(std::to_string(w.widget()->width()) + "x" + std::to_string(w.widget()->height()));
        }
        state.ResumeTiming();
    }
    state.counters["click_ms"] = benchmark::Counter(clickMs, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(renderMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Step)
    ->ArgNames({"step", "designed_size"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, kSteps, 1),
                   {static_cast<int>(Size::Maximized), static_cast<int>(Size::Designed)}})
    ->Iterations(kIterations)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns at every window it cannot size-hint.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv)
{
    // A bench of its own: it may pick the screen, which the program never does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" AMBRENA_BENCH_SCREEN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    standardHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    forms::configureApplication(app, ambrena::startupDescription());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
