#include "app/viewmodels/ShownText.h"

namespace Quorvex {

const QString ShownText::Ellipsis = QStringLiteral("\u2026");

QString ShownText::Cut(const QString& text)
{
    if (text.size() <= MaxLength) {
        return text;
    }
    // Counts characters, not UTF-16 units: a surrogate pair is one.
    qsizetype units = 0;
    for (qsizetype characters = 0; characters < MaxLength && units < text.size(); ++characters) {
        units +=
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
    }
    if (units >= text.size()) {
        return text;
    }
    return text.left(units) + Ellipsis;
}

QString ShownText::Of(std::string_view utf8)
{
    // A character takes at most four bytes: more than that many bytes cannot
    // all be shown, so only a prefix is converted (a split character at its
    // end becomes one replacement character, which the cut then drops).
    constexpr std::size_t enough = static_cast<std::size_t>(MaxLength) * 4 + 4;
    if (utf8.size() <= enough) {
        return Cut(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    return Cut(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(enough)));
}

QString ShownText::Of(const std::optional<std::string>& utf8)
{
    return utf8 ? Of(std::string_view(*utf8)) : QString();
}

} // namespace Quorvex
