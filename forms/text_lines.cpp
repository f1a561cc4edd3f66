/*
 * Fills lines greedily with whole words and draws them centred; metrics passed to breakAtSpaces
 * should come from the font set on the painter, or lines are broken for a width they are not drawn
 * at.
 */
#include "forms/text_lines.h"

#include <QPainter>

namespace forms {

QStringList breakAtSpaces(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // With a width of 50, spaces of 5 and words of 30, 15 and 20, the first two share a line
        // (30 + 5 + 15 = 50) and the third starts another.
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
        } else {
            lines.append(line);
            line = word;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void drawLines(QPainter& painter, const QRectF& box, const QStringList& lines, VerticalPlacement placement)
{
    const QFontMetricsF metrics(painter.font());
    const qreal lineHeight = metrics.height();
    qreal y = box.top();
    // Three lines of 20 in a box of 40 start at (40 - 60) / 2 = -10, so the clip cuts equally at
    // top and bottom.
    if (placement == VerticalPlacement::Centre)
        y += (box.height() - lineHeight * static_cast<qreal>(lines.size())) / 2;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    for (const QString& line : lines) {
        const QRectF lineBox(box.left(), y, box.width(), lineHeight);
        painter.drawText(lineBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        y += lineHeight;
    }
    painter.restore();
}

}  // namespace forms
