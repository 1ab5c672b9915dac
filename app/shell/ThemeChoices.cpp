/*
 * Adapts the theme catalogue to the interface the settings page uses, passing themes as plain
 * QObject pointers and casting them back to ColorTheme where needed. An object of another class
 * has an empty name, and applying it does nothing.
 */
#include "app/shell/ThemeChoices.h"

#include "app/style/ColorTheme.h"
#include "app/style/ThemeCatalog.h"

namespace Quorvex {

const QList<QObject*>& ThemeChoices::Themes() const
{
    // The catalogue's themes never change, so the list is made once.
    static const QList<QObject*> themes = [] {
        // Upcast copies of the catalogue's pointers; the list does not own the themes.
        QList<QObject*> list;
        for (ColorTheme* theme : ThemeCatalog::Themes()) {
            list.append(theme);
        }
        return list;
    }();
    return themes;
}

QObject* ThemeChoices::Find(const std::optional<std::string>& name) const
{
    return ThemeCatalog::FindTheme(name);
}

std::string ThemeChoices::NameOf(const QObject& theme) const
{
    const auto* colours = qobject_cast<const ColorTheme*>(&theme);
    return colours != nullptr ? colours->Name().toStdString() : std::string();
}

void ThemeChoices::Apply(const QObject& theme)
{
    if (const auto* colours = qobject_cast<const ColorTheme*>(&theme)) {
        ThemeCatalog::ApplyTheme(*colours);
    }
}

} // namespace Quorvex
