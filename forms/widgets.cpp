#include "forms/widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResource>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include "forms/fonts.h"
#include "forms/picture_loader.h"
#include "forms/strings.h"
#include "forms/text_lines.h"

namespace forms {

namespace {

constexpr int kBevel = 2;            // pixels of a button's or sunken edge's border
constexpr int kFocusInset = 4;       // pixels from the button's edge to its focus mark
constexpr int kCaptionMargin = 4;    // pixels kept clear on each side of a button caption
constexpr int kPressedShift = 1;     // pixels the caption moves while the button is down

QString captionOf(const ControlEntry& entry)
{
    return decodeCp1253(entry.props.caption);
}

// The platform's sunken edge, kBevel pixels wide, as around a text box.
void drawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    qDrawWinPanel(&painter, rect, palette, /*sunken=*/true);
}

}  // namespace

QColor toQColor(Colour c)
{
    return QColor(c.red(), c.green(), c.blue());
}

// The span points into the registered resource data, not into the local QResource, so it stays
// valid after the return while the resource is registered. A missing or compressed resource gives
// an empty span, since packed bytes could not be read in place.
std::span<const std::byte> resourceBytes(std::string_view path)
{
    const QResource resource(toQString(path));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return {reinterpret_cast<const std::byte*>(resource.data()), static_cast<std::size_t>(resource.size())};
}

// The entry is kept by reference and read at each paint, so it must outlive the widget; the same
// holds for LabelWidget.
ButtonWidget::ButtonWidget(const ControlEntry& entry, QWidget* parent) : QPushButton(parent), entry_(entry)
{
    setText(captionOf(entry));
    if (entry.props.font)
        setFont(makeFont(*entry.props.font));
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    // The bevel and face cover every pixel, so nothing beneath need be painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = isDown();
    const QColor face = entry_.props.style == ButtonStyle::Graphical && entry_.props.backColor
                            ? toQColor(*entry_.props.backColor)
                            : palette().color(QPalette::Button);
    const QBrush fill(face);
    qDrawWinButton(&painter, rect(), palette(), down, &fill);

    // A button of 2175 x 1215 twips is 145 x 81 pixels at 96 dpi; its caption gets 145 - 12 = 133
    // by 81 - 4 = 77.
    QRectF box = rect().adjusted(kBevel + kCaptionMargin, kBevel, -kBevel - kCaptionMargin, -kBevel);
    if (down)
        box.translate(kPressedShift, kPressedShift);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    const QStringList lines = breakAtSpaces(text(), QFontMetricsF(font()), box.width());
    drawLines(painter, box, lines, VerticalPlacement::Centre);

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        option.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter comes with the keypad modifier; it is Enter all the same.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key would step the show on by itself; one press, one click.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

LabelWidget::LabelWidget(const ControlEntry& entry, QWidget* parent)
    : QWidget(parent), entry_(entry), text_(captionOf(entry))
{
    if (entry.props.font)
        setFont(makeFont(*entry.props.font));
    setFocusPolicy(Qt::NoFocus);
    // Only an opaque label fills its whole rectangle. A transparent one needs Qt to paint what
    // lies beneath it first, or stale pixels would show around the letters.
    setAttribute(Qt::WA_OpaquePaintEvent, entry.props.backStyle == BackStyle::Opaque);
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Properties& p = entry_.props;
    QRect inner = rect();
    if (p.backStyle == BackStyle::Opaque) {
        const QColor back = p.backColor ? toQColor(*p.backColor) : palette().color(QPalette::Button);
        painter.fillRect(rect(), back);
    }
    if (p.border == BorderStyle::FixedSingle) {
        drawSunkenEdge(painter, rect(), palette());
        inner.adjust(kBevel, kBevel, -kBevel, -kBevel);
    }
    painter.setFont(font());
    painter.setPen(p.foreColor ? toQColor(*p.foreColor) : palette().color(QPalette::ButtonText));
    const QStringList lines = breakAtSpaces(text_, QFontMetricsF(font()), inner.width());
    drawLines(painter, inner, lines, VerticalPlacement::Top);
}

TextBoxWidget::TextBoxWidget(const ControlEntry& entry, QWidget* parent) : QLineEdit(parent)
{
    if (entry.props.font)
        setFont(makeFont(*entry.props.font));
    const Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};  // by Alignment
    setAlignment(across[static_cast<int>(entry.props.alignment)] | Qt::AlignVCenter);
    if (entry.props.backColor) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, toQColor(*entry.props.backColor));
        setPalette(pal);
    }
    // The edge is painted over the box's own; the margins keep the text where
    // the style's frame would have left it.
    setFrame(false);
    setTextMargins(kBevel, kBevel, kBevel, kBevel);
}

void TextBoxWidget::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    drawSunkenEdge(painter, rect(), palette());
}

ImageWidget::ImageWidget(const ControlEntry& entry, QWidget* parent)
    : QWidget(parent), source_(resourceBytes(entry.props.picture))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ImageWidget::deviceSize() const
{
    // Widget sizes are in logical pixels: 745 x 473 at a ratio of 1.5 gives 1118 x 710 device
    // pixels after rounding.
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void ImageWidget::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    // With the ratio set, drawImage at the origin maps one image pixel to one device pixel;
    // without it the photo would be drawn too large on a scaled screen.
    picture_.setDevicePixelRatio(devicePixelRatioF());
}

const QImage& ImageWidget::picture()
{
    // get() blocks until the decode is done and leaves the future invalid, so the result is taken
    // once and later calls return picture_ directly.
    if (pending_.valid())
        setPicture(pending_.get());
    return picture_;
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    // Calling picture() first collects a pending decode, which avoids decoding twice. A null image
    // has size 0 x 0, so a photo that was not set is decoded here too.
    if (picture().size() != deviceSize()) {
        setPicture(decodeJpegScaled(source_, deviceSize()));
    }
    QPainter painter(this);
    // The widget is marked opaque, so it must cover its rectangle even when decoding gave no
    // image.
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(QPointF(0, 0), picture_);
}

}  // namespace forms
