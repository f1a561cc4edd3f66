#pragma once
// Fonts of a window description. The faces it names are Windows fonts; where a
// face is missing, or lacks the Greek letters, an installed face of the same
// kind that has them takes its place, so that no caption mixes two faces.

#include <QFont>
#include <QString>

#include "forms/description.h"

namespace forms {

QString resolveFontFamily(std::string_view face);
QFont makeFont(const FontSpec& spec);

}  // namespace forms
