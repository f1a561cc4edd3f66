/*
 * Decodes byte by byte: each byte gives one UTF-16 unit, an undefined one U+FFFD.
 */
#include "forms/cp1253.h"

namespace forms {

QString decodeCp1253(Cp1253Text text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.bytes.size()));
    for (char c : text.bytes)
        out.append(QChar(cp1253::toUnicode(static_cast<std::uint8_t>(c))));
    return out;
}

}  // namespace forms
