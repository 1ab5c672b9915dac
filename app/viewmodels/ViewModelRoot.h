#pragma once

#include "app/viewmodels/PropertyEventArgs.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Quorvex {

// Names one observable property of Owner: the shared notification arguments
// for its name and the Qt NOTIFY signal that QML bindings listen to.
template <class Owner> struct PropertyNotifier final {
    const PropertyEventArgs* Changing;
    const PropertyEventArgs* Changed;
    void (Owner::*Signal)();
};

// Builds the notifier of property Name of Class, whose NOTIFY signal is
// Name##Changed. Resolved once per call site, so a setter that runs often
// does not look the name up again.
#define QUORVEX_NOTIFIER(Class, Name)                                                                                  \
    ([]() -> const ::Quorvex::PropertyNotifier<Class>& {                                                               \
        static const ::Quorvex::PropertyNotifier<Class> notifier {&::Quorvex::PropertyEventArgs::Changing(#Name),      \
                                                                  &::Quorvex::PropertyEventArgs::Changed(#Name),       \
                                                                  &Class::Name##Changed};                              \
        return notifier;                                                                                               \
    }())

// Common base of every view model. Besides the per-property NOTIFY signals of
// Qt it raises PropertyChanging before a value is stored and PropertyChanged
// after, each carrying the property's name.
class ViewModelRoot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class of the view models")

public:
    explicit ViewModelRoot(QObject* parent = nullptr);
    ~ViewModelRoot() override;

Q_SIGNALS:
    void PropertyChanging(const Quorvex::PropertyEventArgs& args);
    void PropertyChanged(const Quorvex::PropertyEventArgs& args);

protected:
    struct NoHook {
        template <class T> void operator()(const T&) const noexcept { }
    };

    // The setter of every observable property: compares, announces changing
    // (the property, then its dependents in order), stores, runs the change
    // hook with the stored value, announces changed (same order). Returns
    // whether the value changed; an equal value raises nothing and runs no
    // hook.
    template <class Owner, class T, class V, class Hook = NoHook>
    bool SetProperty(T& field, V&& value, const PropertyNotifier<Owner>& property,
                     std::initializer_list<PropertyNotifier<Owner>> dependents = {}, Hook&& hook = {})
    {
        static_assert(std::is_base_of_v<ViewModelRoot, Owner>);
        if (field == value) {
            return false;
        }
        RaiseChanging(property);
        for (const auto& dependent : dependents) {
            RaiseChanging(dependent);
        }
        field = std::forward<V>(value);
        hook(field);
        RaiseChanged(property);
        for (const auto& dependent : dependents) {
            RaiseChanged(dependent);
        }
        return true;
    }

    template <class Owner> void RaiseChanging(const PropertyNotifier<Owner>& property)
    {
        Q_EMIT PropertyChanging(*property.Changing);
    }

    template <class Owner> void RaiseChanged(const PropertyNotifier<Owner>& property)
    {
        Q_EMIT PropertyChanged(*property.Changed);
        (static_cast<Owner*>(this)->*property.Signal)();
    }
};

} // namespace Quorvex
