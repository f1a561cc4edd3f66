#include "forms/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QStyleFactory>

#include "forms/accessibility.h"
#include "forms/strings.h"

namespace forms {

namespace {

// The look of the platform the window descriptions were made for.
constexpr const char* kStyle = "Windows";

// Qt gives up on a display it cannot reach with a fatal message and an abort.
// While it starts, its messages are held back: on the fatal one the program
// says in one line which display it missed and fails; otherwise they go out.
struct StartupMessage {
    QtMsgType type;
    const char* category;  // Qt's categories are static strings
    QString text;
};
std::vector<StartupMessage> g_heldMessages;
const char* g_program = "";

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
    if (namesWayland || (platform.isEmpty() && !wayland.isEmpty()))
        missed.push_back("the Wayland display \"" + (wayland.isEmpty() ? std::string("wayland-0") : wayland.toStdString()) +
                         "\" cannot be reached");
    if (namesX || platform.isEmpty())
        missed.push_back(x.isEmpty() ? std::string("DISPLAY is not set")
                                     : "the X display \"" + x.toStdString() + "\" cannot be opened");
    std::string line;
    for (const std::string& m : missed)
        line += (line.empty() ? "" : "; ") + m;
    return line;
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: no display to open: %s\n", g_program, missedDisplays().c_str());
        std::_Exit(EXIT_FAILURE);
    }
    g_heldMessages.push_back({type, context.category, text});
}

void releaseStartupMessages(QtMessageHandler previous)
{
    qInstallMessageHandler(previous);
    for (const StartupMessage& m : g_heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category);
        qt_message_output(m.type, context, m.text);
    }
    g_heldMessages.clear();
}

}  // namespace

void configureApplication(QApplication& app, const StartupDescription& startup)
{
    app.setApplicationName(toQString(startup.programName));
    if (QStyle* style = QStyleFactory::create(QString::fromLatin1(kStyle)))
        QApplication::setStyle(style);
    if (!startup.applicationIcon.empty())
        QApplication::setWindowIcon(QIcon(toQString(startup.applicationIcon)));
    installAccessibility();
}

Ref<Form> createStartupForm(const StartupDescription& startup)
{
    return Ref<Form>(new Form(*startup.startupForm, startup.handlers));
}

void start(const StartupDescription& startup)
{
    std::string program(startup.programName);
    g_program = program.c_str();

    // Qt reads options from the command line; it gets the program's name alone.
    int argc = 1;
    char* argv[] = {program.data(), nullptr};
    int status = 0;
    {
        const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
        QApplication app(argc, argv);
        releaseStartupMessages(previous);
        configureApplication(app, startup);
        const Ref<Form> window(new Form(*startup.startupForm, startup.handlers, Form::Showing::First));
        status = QApplication::exec();
    }
    std::exit(status);
}

}  // namespace forms
