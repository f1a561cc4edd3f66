// A seeded random run of mouse presses and keys through the real window,
// compared with the reference model after every event. A failure prints the
// seed and the shortest event list found that still shows it.

#include <random>
#include <sstream>

#include <QLineEdit>
#include <gtest/gtest.h>

#include "support/ambrena_window.h"
#include "support/reveal_model.h"

namespace ambrena::test {
namespace {

// Feeds a repeatable list of random events to the real window and to a small model side by side,
// and compares the two after each event. A session pairs one window with one model and is replaced
// every 2,000 events, which makes 50 sessions for the whole run. On the first difference the
// session's events so far are replayed on new windows with parts left out, and the shortened list
// is printed. The end-of-program hook is shared, so each session or replay must point it at its
// own counter first.
constexpr std::uint32_t kSeed = 20070512;
constexpr int kEvents = 100'000;
constexpr int kWindowsEvery = 2'000;  // events before a fresh window and model
constexpr int kMargin = 3;            // pixels around a rectangle that presses may land in

// The values index the names in describe(), so both lists must keep the same order.
enum class Kind : std::uint8_t { Press, Tab, BackTab, Space, Enter, Escape, Letter };

struct Event {
    Kind kind;
    QPoint at;  // for presses
};

std::string describe(const Event& e)
{
    static const char* names[] = {"press", "Tab", "Shift+Tab", "Space", "Enter", "Escape", "letter"};
    std::ostringstream out;
    out << names[static_cast<int>(e.kind)];
    if (e.kind == Kind::Press)
        out << "(" << e.at.x() << "," << e.at.y() << ")";
    return out.str();
}

std::vector<Event> randomEvents(std::uint32_t seed, int count)
{
    // std::mt19937 gives the same sequence for a seed on every platform, and plain remainders
    // avoid the standard distributions, whose results differ between libraries. The printed seed
    // therefore rebuilds the same events.
    std::mt19937 rng(seed);
    std::vector<Event> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int roll = static_cast<int>(rng() % 100);
        if (roll < 45) {
            // In and around a control's rectangle, or anywhere in the design.
            QRect r = rng() % 10 == 0 ? QRect(0, 0, 1274, 768)
                                      : designRect(static_cast<Ctl>(rng() % kControlCount));
            // The margin lets presses fall just outside a control too, which tests its edges.
            r.adjust(-kMargin, -kMargin, kMargin, kMargin);
            const int x = r.left() + static_cast<int>(rng() % static_cast<unsigned>(r.width()));
            const int y = r.top() + static_cast<int>(rng() % static_cast<unsigned>(r.height()));
            // A rectangle at the left or top edge grows to -3, so negative positions are pulled
            // back to 0.
            events.push_back({Kind::Press, {std::max(0, x), std::max(0, y)}});
        } else {
            // Tab is listed twice, so it comes up in two of seven key draws.
            static const Kind keys[] = {Kind::Tab, Kind::Tab, Kind::BackTab, Kind::Space,
                                        Kind::Enter, Kind::Escape, Kind::Letter};
            events.push_back({keys[rng() % std::size(keys)], {}});
        }
    }
    return events;
}

struct Session {
    int exits = 0;
    Window w;
    Model model;

    void apply(const Event& e)
    {
        switch (e.kind) {
        case Kind::Press: w.clickAt(e.at); model.press(e.at); break;
        case Kind::Tab: Window::key(Qt::Key_Tab); model.tab(true); break;
        case Kind::BackTab: Window::key(Qt::Key_Backtab); model.tab(false); break;
        case Kind::Space: Window::key(Qt::Key_Space); model.activate(); break;
        case Kind::Enter: Window::key(Qt::Key_Return); model.activate(); break;
        // Escape and letters go to the window only; if they changed anything there, the next
        // comparison would show it.
        case Kind::Escape: Window::key(Qt::Key_Escape); break;
        case Kind::Letter: Window::key(Qt::Key_A); break;
        }
    }

    // Empty when the window agrees with the model.
    std::string mismatch() const
    {
        std::string out;
        for (std::size_t i = 0; i < kControlCount; ++i)
            if (w.form().control(i).visible() != model.flags[i])
                out += " Visible of " + std::string(windowDescription().controls[i].name);
        if (QApplication::focusWidget() != w[model.focus].widget())
            out += " focus (model: " + std::string(windowDescription().controls[place(model.focus)].name) + ")";
        if (exits != model.exits)
            out += " exits";
        // Between events each control must be back at a reference count of exactly 1, so a
        // reference kept by a handler shows up at once.
        for (std::size_t i = 0; i < kControlCount; ++i)
            if (w.form().control(i).refCount() != 1)
                out += " a reference left on " + std::string(windowDescription().controls[i].name);
        return out;
    }
};

// Replays events on a fresh window; the index of the first disagreement, or -1.
long firstMismatch(const std::vector<Event>& events, int& exits)
{
    Session run;
    forms::testing::setEndProgram([&] { ++run.exits; });
    for (std::size_t i = 0; i < events.size(); ++i) {
        run.apply(events[i]);
        if (!run.mismatch().empty()) {
            // The caller's exits is written only when a mismatch is found.
            exits = run.exits;
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::vector<Event> shrink(std::vector<Event> events)
{
    int unused = 0;
    // Tries to leave out ever smaller pieces: 8 events are tried in pieces of 4, 2 and then 1. An
    // empty list skips the loop.
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<Event> fewer(events.begin(), events.begin() + static_cast<long>(start));
            fewer.insert(fewer.end(), events.begin() + static_cast<long>(start + chunk), events.end());
            // If the shorter list still fails, it is kept and cut right after the failing event.
            // start stays put because new events have moved into that place; otherwise it moves
            // on, so the loop always ends.
            if (const long at = firstMismatch(fewer, unused); at >= 0)
                events.assign(fewer.begin(), fewer.begin() + at + 1);
            else
                start += chunk;
        }
    }
    return events;
}

TEST(Model, TheWindowFollowsTheModelThroughARandomRun)
{
    const std::vector<Event> events = randomEvents(kSeed, kEvents);
    for (int from = 0; from < kEvents; from += kWindowsEvery) {
        auto run = std::make_unique<Session>();
        forms::testing::setEndProgram([r = run.get()] { ++r->exits; });
        for (int i = from; i < std::min(kEvents, from + kWindowsEvery); ++i) {
            run->apply(events[static_cast<std::size_t>(i)]);
            if (const std::string diff = run->mismatch(); !diff.empty()) {
                // The failed window goes first, because the focus widget belongs to the whole
                // application and the replays open windows of their own.
                run.reset();
                // The replay starts where this session started, not at event 0, and includes the
                // failing event i.
                const std::vector<Event> failing(events.begin() + from, events.begin() + i + 1);
                std::string list;
                for (const Event& e : shrink(failing))
                    list += describe(e) + " ";
                forms::testing::setEndProgram({});
                FAIL() << "seed " << kSeed << ", event " << i << ":" << diff << "\nshortest list: " << list;
            }
        }
    }
    forms::testing::setEndProgram({});
}

}  // namespace
}  // namespace ambrena::test
