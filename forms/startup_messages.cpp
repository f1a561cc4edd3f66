/*
 * Swaps Qt's message handler for one that queues messages in file-wide state, which the class's
 * objects share. A fatal message ends the program with one line on stderr. Otherwise release(),
 * called directly or by the destructor, puts the former handler back and replays the queue in
 * order.
 */
#include "forms/startup_messages.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace forms {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category;  // Qt's categories are static strings
    QString text;
};

std::vector<HeldMessage> g_held;
// Only the pointer is kept, so the name must outlive the hold.
const char* g_program = "";
QtMessageHandler g_previous = nullptr;
bool g_holding = false;

// What the platform plugins would have opened, as the environment names it.
std::string missedDisplays()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const bool namesWayland = platform.contains("wayland");
    const bool namesX = platform.contains("xcb");
    std::vector<std::string> missed;
    if (!platform.isEmpty() && !namesWayland && !namesX)
        missed.push_back("the display platform \"" + platform.toStdString() + "\" does not start");
    // With QT_QPA_PLATFORM empty, WAYLAND_DISPLAY "wayland-1" and DISPLAY ":0", both displays are
    // listed, joined by "; ".
    if (namesWayland || (platform.isEmpty() && !wayland.isEmpty())) {
        const std::string name = wayland.isEmpty() ? "wayland-0" : wayland.toStdString();  // Wayland's default
        missed.push_back("the Wayland display \"" + name + "\" cannot be reached");
    }
    if (namesX || platform.isEmpty())
        missed.push_back(x.isEmpty() ? "DISPLAY is not set" : "the X display \"" + x.toStdString() + "\" cannot be opened");
    std::string line;
    for (const std::string& m : missed)
        line += (line.empty() ? "" : "; ") + m;
    return line;
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: no display to open: %s\n", g_program, missedDisplays().c_str());
        // Returning would let Qt go on to abort; _Exit also skips destructors, so the held
        // messages are dropped.
        std::_Exit(EXIT_FAILURE);
    }
    g_held.push_back({type, context.category, text});
}

}  // namespace

StartupMessages::StartupMessages(const char* program)
{
    g_program = program;
    g_previous = qInstallMessageHandler(hold);
    g_holding = true;
}

void StartupMessages::release()
{
    if (!g_holding)
        return;
    g_holding = false;
    // Must precede the replay: qt_message_output goes through the installed handler, and hold
    // would append to the vector being walked.
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& m : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category);
        qt_message_output(m.type, context, m.text);
    }
    g_held.clear();
}

}  // namespace forms
