#include "app/style/AppStyle.h"

#include <string>

#include <QtGui/QFontDatabase>
#include <QtQml/QJSEngine>

namespace Quorvex {

static_assert(std::char_traits<char>::length(AppStyle::MonospaceFamilyList) == 37);

AppStyle::AppStyle(QObject* parent)
    : QObject(parent)
{
}

AppStyle* AppStyle::Instance()
{
    // Never deleted: QML engines may still hold it while static objects are torn down.
    static AppStyle* const instance = new AppStyle();
    return instance;
}

AppStyle* AppStyle::create(QQmlEngine*, QJSEngine*)
{
    AppStyle* const style = Instance();
    QJSEngine::setObjectOwnership(style, QJSEngine::CppOwnership);
    return style;
}

QString AppStyle::MonospaceFamily() const
{
    static const QString family = FirstInstalledFamily(MonospaceFamilies());
    return family;
}

QString AppStyle::FirstInstalledFamily(const QString& families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& part : families.split(u',', Qt::SkipEmptyParts)) {
        const QString family = part.trimmed();
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace Quorvex
