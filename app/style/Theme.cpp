#include "app/style/Theme.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>

namespace Quorvex {
namespace {

// a mixed into b: share 0 gives b, 1 gives a; the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double share)
{
    const auto channel = [share](double x, double y) { return x * share + y * (1.0 - share); };
    return QColor::fromRgbF(static_cast<float>(channel(a.redF(), b.redF())),
                            static_cast<float>(channel(a.greenF(), b.greenF())),
                            static_cast<float>(channel(a.blueF(), b.blueF())));
}

QColor Opaque(QColor colour)
{
    colour.setAlpha(255);
    return colour;
}

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
{
}

Theme* Theme::Instance()
{
    // Never deleted: QML engines may still hold it while static objects are torn down.
    static Theme* const instance = new Theme();
    return instance;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* const theme = Instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

QVariantMap Theme::Resources() const
{
    QVariantMap map;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        map.insert(it.key(), it.value());
    }
    return map;
}

QVariant Theme::Value(const QString& key) const
{
    return values.value(key);
}

bool Theme::Contains(const QString& key) const
{
    return values.contains(key);
}

void Theme::SetRequestedThemeVariant(Variant value)
{
    if (variant == value) {
        return;
    }
    variant = value;
    Announce();
}

void Theme::SetValue(const QString& key, const QVariant& value)
{
    Store(key, value);
    Announce();
}

void Theme::Apply(Variant value, const QList<Entry>& entries)
{
    variant = value;
    for (const Entry& entry : entries) {
        Store(entry.first, entry.second);
    }
    // One announcement, so bound views re-read the whole theme once, not once per key.
    Announce();
}

void Theme::Announce()
{
    const bool themed = Contains(QStringLiteral("TextPrimaryBrush"));
    if (themed && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setPalette(ControlPalette());
    }
    Q_EMIT Changed();
}

QColor Theme::ControlBackground() const
{
    // Light themes: white fields on the pale cards. Dark themes: the theme's own
    // card surface, made opaque, a step lighter than the page.
    if (!IsDark()) {
        return QColor(Qt::white);
    }
    return Opaque(CardBackgroundBrush().ColorAt(0));
}

QColor Theme::ControlBorder() const
{
    return Mix(TextPrimaryBrush(), ControlBackground(), IsDark() ? 0.34 : 0.30);
}

QColor Theme::ControlHoverBorder() const
{
    return Mix(TextPrimaryBrush(), ControlBackground(), 0.55);
}

QColor Theme::FocusRing() const
{
    // The accent; lifted towards white on dark pages, where the dark accents
    // (dark enough for white captions) would stand out too little.
    return IsDark() ? Mix(QColor(Qt::white), AccentBrush(), 0.35) : Opaque(AccentBrush());
}

QColor Theme::HighlightBackground() const
{
    return Mix(AccentBrush(), ControlBackground(), IsDark() ? 0.30 : 0.14);
}

QColor Theme::ToolTipBackground() const
{
    // The inverse of a field: dark on light themes, light on dark ones.
    return Opaque(TextPrimaryBrush());
}

QColor Theme::ToolTipText() const
{
    return ControlBackground();
}

QPalette Theme::ControlPalette() const
{
    const QColor window = WindowBackgroundBrush();
    const QColor text = TextPrimaryBrush();
    const QColor surface = ControlBackground();
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor shownText = disabled ? TextMutedBrush() : text;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, shownText);
        palette.setColor(group, QPalette::Base, surface);
        palette.setColor(group, QPalette::AlternateBase, Mix(text, surface, 0.04));
        palette.setColor(group, QPalette::Text, shownText);
        palette.setColor(group, QPalette::PlaceholderText, TextMutedBrush());
        palette.setColor(group, QPalette::Button, Mix(text, surface, 0.06));
        palette.setColor(group, QPalette::ButtonText, shownText);
        palette.setColor(group, QPalette::BrightText, QColor(Qt::white));
        palette.setColor(group, QPalette::Highlight, Opaque(AccentBrush()));
        palette.setColor(group, QPalette::HighlightedText, QColor(Qt::white));
        // Qt's dialogs draw their header, footer and list rows in Light.
        palette.setColor(group, QPalette::Light, surface);
        palette.setColor(group, QPalette::Midlight, Mix(text, surface, 0.10));
        palette.setColor(group, QPalette::Mid, ControlBorder());
        palette.setColor(group, QPalette::Dark, ControlHoverBorder());
        palette.setColor(group, QPalette::Shadow, QColor(Qt::black));
        palette.setColor(group, QPalette::Link, Opaque(AccentBrush()));
        palette.setColor(group, QPalette::LinkVisited, Opaque(AccentDarkBrush()));
        palette.setColor(group, QPalette::ToolTipBase, ToolTipBackground());
        palette.setColor(group, QPalette::ToolTipText, ToolTipText());
    }
    return palette;
}

void Theme::Store(const QString& key, const QVariant& value)
{
    if (!values.contains(key)) {
        keys.append(key);
    }
    values.insert(key, value);
}

QColor Theme::ColorValue(QStringView key) const
{
    return values.value(key.toString()).value<QColor>();
}

ThemeGradient Theme::GradientValue(QStringView key) const
{
    return values.value(key.toString()).value<ThemeGradient>();
}

QVariantList Theme::ListValue(QStringView key) const
{
    return values.value(key.toString()).toList();
}

} // namespace Quorvex
