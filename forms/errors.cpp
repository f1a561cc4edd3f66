/*
 * Carries a failed control operation from the call that notices it to the user. checkResultObj
 * throws a RuntimeError whose text describe builds; an ErrorFrame in the handler gives back its
 * references as the error passes; dispatch then hands it to the hook set through testing, or else
 * to a message box followed by endProgram. The hooks are file-wide variables that the testing
 * setters overwrite.
 */
#include "forms/errors.h"

#include <QApplication>
#include <QMessageBox>

#include "forms/form.h"
#include "forms/seams.h"
#include "forms/strings.h"

namespace forms {

namespace {

std::string_view operationName(Operation op)
{
    switch (op) {
    case Operation::VisiblePut: return "Setting Visible";
    }
    return "An operation";
}

std::string describe(ResultCode code, const std::string& control, ControlClass iface, Operation op)
{
    constexpr int kHexDigits = 8;  // a 32-bit result code
    // The cast to unsigned makes a negative code print as its 32-bit pattern: -1 comes out as
    // 0xFFFFFFFF.
    return QStringLiteral("%1 on %2 (%3) failed (result 0x%4).")
        .arg(toQString(operationName(op)), QString::fromStdString(control), toQString(className(iface)))
        .arg(QString::number(static_cast<std::uint32_t>(code), 16).toUpper().rightJustified(kHexDigits, u'0'))
        .toStdString();
}

testing::VisiblePutFault g_putFault;
testing::UnhandledErrorHandler g_unhandled;
std::function<void()> g_end;

void standardHandling(const RuntimeError& error)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QString::fromStdString(error.what()) + QStringLiteral(" The program ends."));
    endProgram();
}

}  // namespace

// The base is built first, so describe reads the name before the move into control empties it.
RuntimeError::RuntimeError(ResultCode c, std::string name, ControlClass i, Operation o)
    : std::runtime_error(describe(c, name, i, o)), code(c), control(std::move(name)), iface(i), op(o)
{
}

void checkResultObj(ResultCode code, const Control& control, ControlClass iface, Operation op)
{
    if (code < 0)
        throw RuntimeError(code, std::string(control.name()), iface, op);
}

ErrorFrame::ErrorFrame(Form& window) : window_(&window) {}

ErrorFrame::~ErrorFrame()
{
    temporary_.reset();
    window_.reset();
}

Control& ErrorFrame::objSet(Control& control)
{
    // The new reference is counted before the old one is released, so setting the same control
    // again cannot bring its count to zero in between.
    temporary_ = Ref<Control>(&control);
    return control;
}

void endProgram()
{
    if (g_end)
        g_end();
    else
        QCoreApplication::exit(0);
}

void dispatch(ClickHandler handler, Form& window)
{
    try {
        handler(window);
    } catch (const RuntimeError& error) {
        // Frames inside the handler have unwound by now, so their references are gone before a
        // message box opens.
        if (g_unhandled)
            g_unhandled(error);
        else
            standardHandling(error);
    }
}

namespace seams {
const testing::VisiblePutFault& visiblePutFault() { return g_putFault; }
}  // namespace seams

namespace testing {
void setVisiblePutFault(VisiblePutFault fault) { g_putFault = std::move(fault); }
void setUnhandledErrorHandler(UnhandledErrorHandler handler) { g_unhandled = std::move(handler); }
void setEndProgram(std::function<void()> end) { g_end = std::move(end); }
}  // namespace testing

}  // namespace forms
