#include "forms/runtime.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QStyleFactory>

#include <X11/Xlib.h>

#include "forms/accessibility.h"
#include "forms/strings.h"

namespace forms {

namespace {

// The look of the platform the window descriptions were made for.
constexpr const char* kStyle = "Windows";

// Qt aborts when it cannot reach the display; say so plainly instead.
bool displayReachable(const char* program)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    if (!platform.startsWith("xcb") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    if (Display* display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return true;
    }
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        std::fprintf(stderr, "%s: no display to open: DISPLAY is not set\n", program);
    else
        std::fprintf(stderr, "%s: cannot open display \"%s\"\n", program, name.constData());
    return false;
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
    if (!displayReachable(program.c_str()))
        std::exit(EXIT_FAILURE);

    // Qt reads options from the command line; it gets the program's name alone.
    int argc = 1;
    char* argv[] = {program.data(), nullptr};
    int status = 0;
    {
        QApplication app(argc, argv);
        configureApplication(app, startup);
        const Ref<Form> window(new Form(*startup.startupForm, startup.handlers, Form::Showing::First));
        status = QApplication::exec();
    }
    std::exit(status);
}

}  // namespace forms
