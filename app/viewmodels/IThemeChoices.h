#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <optional>
#include <string>

namespace Quorvex {

// The colour themes the settings page offers, and how the picked one becomes
// the application's colours. The page sees themes only as objects whose
// properties its view reads; the application provides the catalogue.
class IThemeChoices {
public:
    virtual ~IThemeChoices() = default;

    // Every theme, in the order the page lists them; the same objects on
    // every call, alive as long as the application.
    [[nodiscard]] virtual const QList<QObject*>& Themes() const = 0;
    // The theme saved under name; the first theme for an unknown or missing name.
    [[nodiscard]] virtual QObject* Find(const std::optional<std::string>& name) const = 0;
    // The name a theme is saved under.
    [[nodiscard]] virtual std::string NameOf(const QObject& theme) const = 0;
    // Re-colours every open view with theme.
    virtual void Apply(const QObject& theme) = 0;

protected:
    IThemeChoices() = default;
    IThemeChoices(const IThemeChoices&) = default;
    IThemeChoices& operator=(const IThemeChoices&) = default;
};

} // namespace Quorvex
