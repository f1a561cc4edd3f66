#include "forms/fonts.h"

#include <array>
#include <map>

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include "forms/strings.h"

namespace forms {

namespace {

struct Substitute {
    std::string_view face;
    std::array<const char*, 2> candidates;  // best first
};

// Comfortaa is a rounded, informal face like the one it stands in for.
constexpr std::array kSubstitutes = {
    Substitute{"Comic Sans MS", {"Comfortaa", "DejaVu Sans"}},
    Substitute{"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
};
constexpr const char* kLastResort = "DejaVu Sans";

bool hasGreek(const QString& family)
{
    return QFontDatabase::hasFamily(family) &&
           QFontDatabase::writingSystems(family).contains(QFontDatabase::Greek);
}

QString resolve(std::string_view face)
{
    const QString name = toQString(face);
    // hasFamily also answers for fontconfig aliases, so look for the face itself.
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive) && hasGreek(name))
        return name;
    for (const auto& s : kSubstitutes)
        if (s.face == face)
            for (const char* candidate : s.candidates)
                if (hasGreek(QString::fromLatin1(candidate)))
                    return QString::fromLatin1(candidate);
    return QString::fromLatin1(kLastResort);
}

}  // namespace

QString resolveFontFamily(std::string_view face)
{
    // The font database does not change while the program runs.
    static std::map<std::string_view, QString> cache;
    auto it = cache.find(face);
    if (it == cache.end())
        it = cache.emplace(face, resolve(face)).first;
    return it->second;
}

QFont makeFont(const FontSpec& spec)
{
    QFont font(resolveFontFamily(spec.face));
    font.setPointSizeF(spec.points);
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethrough);
    return font;
}

}  // namespace forms
