// The least a Qt Widgets program shows: one maximized window filled with the
// slideshow's back colour. The start-up benchmark's floor; it marks its steps
// as the phase-marked slideshow does (marks.h), to set the two side by side.

#include <QApplication>
#include <QWidget>

#include "bench/startup/marks.h"

namespace {

const QColor kBackColour(128, 128, 255);

}  // namespace

int main(int argc, char** argv)
{
    bench::Marks marks;
    marks.mark("main");
    QApplication app(argc, argv);
    marks.mark("app");
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kBackColour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    bench::FirstPaint firstPaint(marks);
    window.installEventFilter(&firstPaint);
    window.showMaximized();
    marks.mark("form");  // shown: it has no controls to make
    return QApplication::exec();
}
