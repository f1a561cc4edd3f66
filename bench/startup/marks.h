#pragma once
// Marks the moments a program's start reaches, written to standard error as
//
//   phases: main=.. app=.. shown=.. paint=.. painted=..
//
// in milliseconds from the fork when bench_first_frame started the program (it
// passes the moment in BENCH_FORK_NS), else from the first mark.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace bench {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class Marks {
public:
    Marks() : origin_(monotonicNs())
    {
        if (const char* fork = std::getenv("BENCH_FORK_NS"))
            origin_ = std::atoll(fork);
    }
    void mark(const char* name)
    {
        constexpr double kNsPerMs = 1e6;
        std::fprintf(stderr, "%s%s=%.2f", count_++ ? " " : "phases: ", name,
                     static_cast<double>(monotonicNs() - origin_) / kNsPerMs);
    }
    void end() const { std::fprintf(stderr, "\n"); }

private:
    long long origin_;
    int count_ = 0;
};

// Marks a window's first paint event ("paint") and the first turn of the event
// loop after it ("painted"), which ends the line.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(Marks& marks) : marks_(marks) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            marks_.mark("paint");
            QTimer::singleShot(0, [this] {
                marks_.mark("painted");
                marks_.end();
            });
        }
        return false;
    }

private:
    Marks& marks_;
};

}  // namespace bench
