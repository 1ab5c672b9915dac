#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Quorvex {

// Fixed, theme-independent style values the QML components share: the font
// families and the font the monospaced texts use. Colours are not here; they
// all come from the Theme singleton.
class AppStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The preferred monospaced families, best first, as one text.
    Q_PROPERTY(QString MonospaceFamilies READ MonospaceFamilies CONSTANT FINAL)
    // The first of those families installed here (else the system's fixed font).
    Q_PROPERTY(QString MonospaceFamily READ MonospaceFamily CONSTANT FINAL)
    Q_PROPERTY(QString UiFamily READ UiFamily CONSTANT FINAL)

public:
    static constexpr const char* MonospaceFamilyList = "JetBrains Mono, Consolas, Courier New";
    static constexpr const char* UiFontFamily = "Inter";

    [[nodiscard]] static AppStyle* Instance();
    [[nodiscard]] static AppStyle* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    [[nodiscard]] QString MonospaceFamilies() const { return QString::fromLatin1(MonospaceFamilyList); }
    [[nodiscard]] QString MonospaceFamily() const;
    [[nodiscard]] QString UiFamily() const { return QString::fromLatin1(UiFontFamily); }

    // The first family of a comma-separated list that the font database knows;
    // the system's fixed-pitch family when none is installed.
    [[nodiscard]] static QString FirstInstalledFamily(const QString& families);

private:
    explicit AppStyle(QObject* parent = nullptr);
};

} // namespace Quorvex
