// Starts a program and times its first frame: the moment one screen pixel
// takes an expected colour, polled every half millisecond from the moment
// just before the fork. Then it reads the program's peak resident memory and
// ends it.
//
//   bench_first_frame X Y R,G,B TOLERANCE -- PROGRAM [ARGS...]
//
// Prints one line: "first_frame_ms=... peak_rss_kib=...". The program finds
// the moment of the fork in BENCH_FORK_NS (CLOCK_MONOTONIC nanoseconds), to
// time its own steps from there.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long kPollNs = 500'000;          // between two reads of the pixel
constexpr long kNsPerMs = 1'000'000;
constexpr long kTimeoutMs = 30'000;        // for the frame, and for a stale one to go
constexpr long kSettleMs = 300;            // after the frame, before the memory is read
constexpr long kTermWaitMs = 2'000;        // for the program to end on SIGTERM
constexpr int kExecFailed = 127;           // the child's status when exec fails

struct Rgb {
    int r = 0, g = 0, b = 0;
};

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sleepUntil(long long ns)
{
    const timespec t{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

void sleepMs(long ms) { sleepUntil(nowNs() + ms * kNsPerMs); }

class Pixel {
public:
    Pixel(Display* display, int x, int y) : display_(display), root_(DefaultRootWindow(display)), x_(x), y_(y) {}

    Rgb read() const
    {
        XImage* image = XGetImage(display_, root_, x_, y_, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {};
        const unsigned long p = XGetPixel(image, 0, 0);
        const Rgb c{channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask)};
        XDestroyImage(image);
        return c;
    }

private:
    static int channel(unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        const int shift = __builtin_ctzl(mask);
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = mask >> shift;
        return static_cast<int>(value * 255 / top);
    }

    Display* display_;
    Window root_;
    int x_, y_;
};

bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::optional<Rgb> parseRgb(const char* text)
{
    Rgb c;
    if (std::sscanf(text, "%d,%d,%d", &c.r, &c.g, &c.b) != 3)
        return std::nullopt;
    return c;
}

long peakRssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + std::strlen("VmHWM:"), nullptr, 10);
    return -1;
}

bool exited(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }

void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    const long long deadline = nowNs() + kTermWaitMs * kNsPerMs;
    int status = 0;
    while (nowNs() < deadline) {
        if (exited(pid, &status))
            return;
        sleepMs(1);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

int usage()
{
    std::fprintf(stderr, "usage: bench_first_frame X Y R,G,B TOLERANCE -- PROGRAM [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kFixedArgs = 6;  // X Y R,G,B TOLERANCE -- PROGRAM
    if (argc < kFixedArgs + 1 || std::strcmp(argv[5], "--") != 0)
        return usage();
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const std::optional<Rgb> expected = parseRgb(argv[3]);
    const int tolerance = std::atoi(argv[4]);
    if (!expected)
        return usage();
    char** program = argv + kFixedArgs;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_first_frame: cannot open the display\n");
        return 1;
    }
    const Pixel pixel(display, x, y);

    // A frame of the run before may still be on the screen.
    for (const long long deadline = nowNs() + kTimeoutMs * kNsPerMs; near(pixel.read(), *expected, tolerance);) {
        if (nowNs() > deadline) {
            std::fprintf(stderr, "bench_first_frame: the pixel already shows the expected colour\n");
            return 1;
        }
        sleepMs(1);
    }

    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        setenv("BENCH_FORK_NS", std::to_string(start).c_str(), 1);
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the parent's output is the result alone
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(kExecFailed);
    }

    long long framed = 0;
    for (long long next = start;;) {
        const Rgb shown = pixel.read();
        const long long at = nowNs();
        if (near(shown, *expected, tolerance)) {
            framed = at;
            break;
        }
        if (int status = 0; exited(pid, &status)) {
            std::fprintf(stderr, "bench_first_frame: %s ended (status %d) before its frame\n", program[0], status);
            return 1;
        }
        if (at - start > kTimeoutMs * kNsPerMs) {
            std::fprintf(stderr, "bench_first_frame: no frame within %ld ms; the pixel shows %d,%d,%d\n", kTimeoutMs,
                         shown.r, shown.g, shown.b);
            endChild(pid);
            return 1;
        }
        next += kPollNs;
        if (next < at)  // behind: poll at once, and keep the beat from here
            next = at;
        sleepUntil(next);
    }

    sleepMs(kSettleMs);
    const long peak = peakRssKib(pid);
    endChild(pid);
    XCloseDisplay(display);

    std::printf("first_frame_ms=%.2f peak_rss_kib=%ld\n", static_cast<double>(framed - start) / kNsPerMs, peak);
    return peak < 0 ? 1 : 0;
}
