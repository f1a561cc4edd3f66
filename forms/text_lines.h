#pragma once
// Captions break at spaces only (never after "/", "-" or "!"), each line centred.

#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace forms {

// A word wider than `width` stands on a line of its own.
QStringList breakAtSpaces(const QString& text, const QFontMetricsF& metrics, qreal width);

enum class VerticalPlacement { Top, Centre };

// Draws the lines centred across `box`, cut off at its edges.
void drawLines(QPainter& painter, const QRectF& box, const QStringList& lines, VerticalPlacement placement);

}  // namespace forms
