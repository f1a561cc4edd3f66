#include "forms/form_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "forms/strings.h"
#include "forms/title_bar.h"
#include "forms/units.h"
#include "forms/widgets.h"
#include "forms/x11_frame.h"

namespace forms {

namespace {

// Wayland compositors may leave the frame to the program, and Qt's own frame
// there always has minimize and maximize boxes.
bool drawsOwnTitleBar()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void fillWithBackColour(QWidget* widget, Colour back)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, toQColor(back));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

}  // namespace

FormWindow::FormWindow(const FormEntry& entry) : entry_(entry)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (entry.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (entry.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    if (drawsOwnTitleBar()) {
        // Qt drops the frameless hint beside any hint of a title or a box.
        flags = Qt::Window | Qt::FramelessWindowHint;
        titleBar_ = new TitleBar(this);
        client_ = new QWidget(this);
        client_->setFocusPolicy(Qt::NoFocus);
    }
    setWindowFlags(flags);
    setWindowTitle(decodeCp1253(entry.caption));
    fillWithBackColour(client_, entry.backColor);
    setFocusPolicy(Qt::NoFocus);
}

QSize FormWindow::designedSize() const
{
    const QSize client = twipsToPixels(entry_.client, logicalDpiX(), logicalDpiY()).size();
    return titleBar_ ? client + QSize(0, TitleBar::kHeight) : client;
}

void FormWindow::showAsStored()
{
    winId();
    windowHandle()->installEventFilter(this);
    askFrameOfWindowManager(this, entry_);
    const std::optional<X11WindowManager> wm = x11WindowManager();
    pinsMaximizedSize_ = wm && wm->keepsFixedSizeMaximized && entry_.border == FormBorder::FixedSingle;
    if (pinsMaximizedSize_)
        connect(screen(), &QScreen::availableGeometryChanged, this, &FormWindow::releaseGivenSize);
    if (entry_.windowState != WindowState::Maximized) {
        show();
        return;
    }
    // Nobody else would size it. A window manager must not be given a window
    // the size of the screen: some take that for a request of their own.
    if (wm && !wm->running)
        setGeometry(screen()->availableGeometry());
    showMaximized();
}

// X11 window managers take a fixed border from equal minimum and maximum sizes
// alone. Maximized, those may only be the size the window manager gave: its
// work area less the frame, once the window is on the screen.
void FormWindow::holdGivenSize()
{
    if (!pinsMaximizedSize_ || !(windowState() & Qt::WindowMaximized) || !windowHandle()->isExposed())
        return;
    const QSize given = screen()->availableGeometry().size().shrunkBy(windowHandle()->frameMargins());
    if (size() == given)
        setFixedSize(given);
}

// A work area that changes (a panel comes or goes) has the window manager give
// another size, which the size held would refuse.
void FormWindow::releaseGivenSize()
{
    if (windowState() & Qt::WindowMaximized)
        freeSize();
}

void FormWindow::freeSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        holdGivenSize();
    return QWidget::eventFilter(watched, event);
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    // A frame put around the window moves it.
    holdGivenSize();
    QWidget::moveEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    holdGivenSize();
    if (titleBar_) {
        titleBar_->setGeometry(0, 0, width(), TitleBar::kHeight);
        client_->setGeometry(0, TitleBar::kHeight, width(), height() - TitleBar::kHeight);
    }
    QWidget::resizeEvent(event);
}

// Out of the maximized state a fixed border keeps the designed size. Into it,
// the window first takes whatever size it is given: a minimum or maximum
// would contradict that, and Wayland compositors end a program for it.
void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && entry_.border == FormBorder::FixedSingle) {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            freeSize();
            holdGivenSize();
        } else if (!(windowState() & Qt::WindowMinimized)) {
            setFixedSize(designedSize());
        }
    }
    QWidget::changeEvent(event);
}

}  // namespace forms
