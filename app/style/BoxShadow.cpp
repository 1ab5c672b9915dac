#include "app/style/BoxShadow.h"

#include <stdexcept>

#include <QtCore/QString>

namespace Quorvex {
namespace {

[[noreturn]] void Fail(QStringView shadow, const char* problem)
{
    throw std::invalid_argument(QStringLiteral("Invalid box shadow \"%1\": %2")
                                    .arg(shadow.toString(), QString::fromLatin1(problem))
                                    .toStdString());
}

BoxShadow ParseOne(QStringView shadow)
{
    const QList<QStringView> parts = shadow.split(u' ', Qt::SkipEmptyParts);
    qsizetype first = 0;
    BoxShadow result;
    if (!parts.isEmpty() && parts.front().compare(u"inset", Qt::CaseInsensitive) == 0) {
        result.IsInset = true;
        first = 1;
    }
    // Two to four lengths, then the colour.
    const qsizetype lengths = parts.size() - first - 1;
    if (lengths < 2 || lengths > 4) {
        Fail(shadow, "expected two to four lengths and a colour");
    }
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    for (qsizetype i = 0; i < lengths; ++i) {
        bool ok = false;
        values[i] = parts[first + i].toDouble(&ok);
        if (!ok) {
            Fail(shadow, "a length is not a number");
        }
    }
    if (values[2] < 0.0) {
        Fail(shadow, "the blur must not be negative");
    }
    result.OffsetX = values[0];
    result.OffsetY = values[1];
    result.Blur = values[2];
    result.Spread = values[3];
    result.Color = QColor::fromString(parts.back());
    if (!result.Color.isValid()) {
        Fail(shadow, "the colour cannot be read");
    }
    return result;
}

} // namespace

QList<BoxShadow> BoxShadow::ParseList(QStringView text)
{
    QList<BoxShadow> shadows;
    if (text.trimmed().isEmpty()) {
        Fail(text, "the text is empty");
    }
    for (QStringView part : text.split(u',')) {
        if (part.trimmed().isEmpty()) {
            Fail(text, "an entry of the list is empty");
        }
        shadows.append(ParseOne(part.trimmed()));
    }
    return shadows;
}

QVariantList BoxShadow::ToVariantList(const QList<BoxShadow>& shadows)
{
    QVariantList list;
    list.reserve(shadows.size());
    for (const BoxShadow& shadow : shadows) {
        list.append(QVariant::fromValue(shadow));
    }
    return list;
}

} // namespace Quorvex
