#pragma once

#include <functional>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace Quorvex {

// Finds the view of a view model by name: the view model's class name with
// every "ViewModel" replaced by "View" (Quorvex::SearchViewModel ->
// Quorvex::SearchView), looked up in a registry of view factories built
// once: the six page views of the Quorvex module are registered under
// "Quorvex::<file name>", others by Register; a view model without a view gets a text
// naming the view that is missing. Views get their view model as the
// required property `viewModel`.
class ViewLocator final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Builds a view for a view model; returns a new object owned by the caller.
    using Factory = std::function<QObject*(QQmlEngine& engine, QObject* viewModel)>;

    // In front of the expected view name when there is no view.
    static constexpr const char* PlaceholderPrefix = "Not found: ";
    // The property every view receives its view model in.
    static constexpr const char* ViewModelProperty = "viewModel";
    // Module folder of the QML views and the namespace their names are given in.
    static constexpr const char* ModuleFolder = ":/qt/qml/Quorvex/";
    static constexpr const char* ViewNamespace = "Quorvex::";

    [[nodiscard]] static ViewLocator* Instance();
    [[nodiscard]] static ViewLocator* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // True exactly for objects whose class derives from ViewModelRoot.
    [[nodiscard]] static bool Accepts(const QObject* data);
    [[nodiscard]] static bool Accepts(const QVariant& data);
    Q_INVOKABLE [[nodiscard]] bool accepts(const QVariant& data) const { return Accepts(data); }

    // The full name of the view for data's class ("" for none).
    [[nodiscard]] static QString ViewNameFor(const QObject* data);

    // A new view for data, built in engine and placed in parent (which also
    // owns it) when one is given; the placeholder text when no view is
    // registered under the derived name; null for null data. Throws
    // std::runtime_error when the registered factory yields no item (a QML
    // file with errors, or a class that is not a view).
    [[nodiscard]] static QQuickItem* CreateViewFor(QObject* data, QQmlEngine& engine, QQuickItem* parent = nullptr);

    // The text block shown for a missing view (or a view that failed to build).
    [[nodiscard]] static QQuickItem* CreatePlaceholder(const QString& text, QQmlEngine& engine,
                                                       QQuickItem* parent = nullptr);

    // Registers (or replaces) the factory of a view by its full name.
    static void Register(const QString& viewName, Factory factory);
    [[nodiscard]] static bool IsRegistered(const QString& viewName);
    [[nodiscard]] static QStringList RegisteredViews();

private:
    explicit ViewLocator(QObject* parent = nullptr);
    static QHash<QString, Factory>& Registry();
};

} // namespace Quorvex
