#pragma once
// Names and paths of a description are plain UTF-8 views; Qt wants QStrings.

#include <string_view>

#include <QString>

namespace forms {

inline QString toQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace forms
