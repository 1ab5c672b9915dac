#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include "app/viewmodels/IThemeChoices.h"

namespace Quorvex {

// The settings page's themes: the built-in catalogue, applied to the one
// theme object every view reads its colours from.
class ThemeChoices final : public IThemeChoices {
public:
    ThemeChoices() = default;

    [[nodiscard]] const QList<QObject*>& Themes() const override;
    [[nodiscard]] QObject* Find(const std::optional<std::string>& name) const override;
    [[nodiscard]] std::string NameOf(const QObject& theme) const override;
    void Apply(const QObject& theme) override;
};

} // namespace Quorvex
