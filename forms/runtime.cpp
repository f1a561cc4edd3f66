/*
 * Brings the program up from its startup description and runs it to the end. start creates the
 * QApplication, configures it, builds and shows the form, runs the event loop and exits the
 * process with the loop's status, so it does not return; createStartupForm builds the same form
 * without showing it.
 */
#include "forms/runtime.h"

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "forms/accessibility.h"
#include "forms/startup_messages.h"
#include "forms/strings.h"

namespace forms {

namespace {

// The look of the platform the window descriptions were made for.
constexpr const char* kStyle = "Windows";

}  // namespace

void configureApplication(QApplication& app, const StartupDescription& startup)
{
    app.setApplicationName(toQString(startup.programName));
    // An unknown style name gives null, and Qt's default style then stays.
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
    // A local copy gives argv writable, null-terminated characters. QApplication keeps referring
    // to argc and argv, so they are declared outside its block and outlive it.
    std::string program(startup.programName);

    // Qt reads options from the command line; it gets the program's name alone.
    int argc = 1;
    char* argv[] = {program.data(), nullptr};
    int status = 0;
    {
        StartupMessages messages(program.c_str());
        QApplication app(argc, argv);
        messages.release();
        configureApplication(app, startup);
        // Declared after app so that it is released first: widgets must be gone before the
        // QApplication is.
        const Ref<Form> window(new Form(*startup.startupForm, startup.handlers, Form::Showing::First));
        status = QApplication::exec();
    }
    // std::exit does not destroy locals, so the block above has to close first.
    std::exit(status);
}

}  // namespace forms
