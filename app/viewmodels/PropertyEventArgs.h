#pragma once

#include <QtCore/QString>

#include <string_view>

namespace Quorvex {

// The argument of a property-changing or property-changed notification.
// One object exists per property name and kind for the whole program, shared
// by every class that has a property of that name, so raising a notification
// never allocates.
class PropertyEventArgs final {
public:
    // The shared argument of the changing notification for this name.
    [[nodiscard]] static const PropertyEventArgs& Changing(std::string_view propertyName);
    // The shared argument of the changed notification for this name.
    [[nodiscard]] static const PropertyEventArgs& Changed(std::string_view propertyName);

    [[nodiscard]] const QString& PropertyName() const noexcept { return name_; }
    [[nodiscard]] bool IsChanging() const noexcept { return changing_; }

    PropertyEventArgs(const PropertyEventArgs&) = delete;
    PropertyEventArgs& operator=(const PropertyEventArgs&) = delete;

private:
    PropertyEventArgs(QString name, bool changing)
        : name_(std::move(name))
        , changing_(changing)
    {
    }

    QString name_;
    bool changing_;
};

} // namespace Quorvex
