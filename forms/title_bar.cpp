/*
 * Paints a caption strip and turns left presses on it into a window move or a close. Painting,
 * pressing and releasing all ask closeBox() for the box, so the area drawn is the area hit. A
 * press there sets closing_, which draws the box sunken until the release decides whether to
 * close.
 */
#include "forms/title_bar.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qdrawutil.h>

namespace forms {

namespace {

constexpr int kMargin = 3;       // pixels around the close box
constexpr int kTitleIndent = 6;  // pixels before the title
constexpr int kCrossInset = 4;   // pixels between the close box's edge and its cross
constexpr int kCrossPen = 2;     // pixels
const QColor kActive(0, 0, 128);       // the classic active caption: navy
const QColor kInactive(128, 128, 128);

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    setFont(font);
}

QRect TitleBar::closeBox() const
{
    // In a bar 200 wide and 24 high the side is 18 and the left edge 179, leaving 3 pixels clear
    // on the right.
    const int side = height() - 2 * kMargin;
    return QRect(width() - kMargin - side, kMargin, side, side);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Covers the whole bar, as WA_OpaquePaintEvent requires.
    painter.fillRect(rect(), window()->isActiveWindow() ? kActive : kInactive);

    const QRect box = closeBox();
    painter.setPen(Qt::white);
    painter.drawText(QRect(kTitleIndent, 0, box.left() - kTitleIndent - kMargin, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, window()->windowTitle());

    const QBrush face = palette().button();
    qDrawWinButton(&painter, box, palette(), closing_, &face);
    QRect cross = box.adjusted(kCrossInset, kCrossInset, -kCrossInset, -kCrossInset);
    if (closing_)
        cross.translate(1, 1);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), kCrossPen));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (closeBox().contains(event->position().toPoint())) {
        closing_ = true;
        update();
    } else if (QWindow* handle = window()->windowHandle()) {
        // The platform carries the drag from here, so no move events are handled.
        handle->startSystemMove();
    }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A release whose press began outside the box closes nothing.
    if (event->button() != Qt::LeftButton || !closing_)
        return;
    // Cleared before the position test, so sliding off the box cancels the close and raises the
    // button.
    closing_ = false;
    update();
    if (closeBox().contains(event->position().toPoint()))
        window()->close();
}

void TitleBar::changeEvent(QEvent* event)
{
    // The fill colour depends on activation, so a change needs a repaint.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace forms
