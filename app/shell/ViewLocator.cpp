/*
 * Maps view model classes to views through a registry of factories and creates the views on
 * request. CreateViewFor derives a name from the class, looks up the factory, runs it and places
 * the result in the parent, falling back to a placeholder text for an unregistered name. The
 * registry fills itself with the module's page views on first use, so Register works at any time
 * and can replace them. Errors in building a view are thrown as std::runtime_error for the caller
 * to handle.
 */
#include "app/shell/ViewLocator.h"

#include <stdexcept>

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include "app/viewmodels/ViewModelRoot.h"

namespace Quorvex {
namespace {

QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}

ViewLocator::Factory QmlFileFactory(const QUrl& url)
{
    // The lambda keeps its own copy of the URL, as it outlives this call. Nothing is loaded until
    // a view is asked for, so a broken QML file shows up only then.
    return [url](QQmlEngine& engine, QObject* viewModel) -> QObject* {
        QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
        if (component.isError()) {
            throw std::runtime_error(component.errorString().toStdString());
        }
        // The view model is passed during creation because QML refuses to create an object whose
        // required properties are not set; setting it afterwards would be too late.
        QObject* view = component.createWithInitialProperties(
            {{Latin1(ViewLocator::ViewModelProperty), QVariant::fromValue(viewModel)}});
        if (view == nullptr) {
            throw std::runtime_error(component.errorString().toStdString());
        }
        return view;
    };
}

// The page views of the Quorvex module, by name; each file lies in the
// module folder under the same name.
constexpr const char* PageViews[] = {
    "DashboardView", "ItemDetailView", "ProfileEditorView", "EntryListView", "SearchView", "SettingsView",
};

QHash<QString, ViewLocator::Factory> ModuleViews()
{
    QHash<QString, ViewLocator::Factory> views;
    for (const char* name : PageViews) {
        const QString file = Latin1(name) + QStringLiteral(".qml");
        // ModuleFolder begins with a colon, so putting qrc in front turns the resource path into a
        // URL. "SearchView" thus gets the key "Quorvex::SearchView" and loads SearchView.qml.
        views.insert(Latin1(ViewLocator::ViewNamespace) + Latin1(name),
                     QmlFileFactory(QUrl(QStringLiteral("qrc") + Latin1(ViewLocator::ModuleFolder) + file)));
    }
    return views;
}

QQmlComponent& PlaceholderComponent(QQmlEngine& engine)
{
    // One compiled placeholder per engine, owned by that engine.
    static QHash<QQmlEngine*, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent>& slot = components[&engine];
    // The pointer turns null when the engine deletes its component, so a new engine at the same
    // address gets a fresh one.
    if (slot.isNull()) {
        slot = new QQmlComponent(&engine, &engine);
        slot->setData(R"(
        import QtQuick
        import Quorvex
        Text {
            required property string message
            objectName: "viewPlaceholder"
            text: message
            padding: Units.stackMarginVertical
            wrapMode: Text.Wrap
            font.pixelSize: Units.fontSizeLarge
            color: Theme.TextMutedBrush
        }
    )",
                      QUrl(QStringLiteral("qrc:/Quorvex/ViewPlaceholder.qml")));
    }
    return *slot;
}

void Place(QQuickItem* item, QQuickItem* parent)
{
    // The QObject parent owns the item and the parent item puts it in the scene; both are needed.
    // Without a parent the caller owns the item.
    if (parent != nullptr) {
        item->setParent(parent);
        item->setParentItem(parent);
    }
}

} // namespace

ViewLocator::ViewLocator(QObject* parent)
    : QObject(parent)
{
}

ViewLocator* ViewLocator::Instance()
{
    // Never deleted: QML engines may still hold it while static objects are torn down.
    static ViewLocator* const instance = new ViewLocator();
    return instance;
}

ViewLocator* ViewLocator::create(QQmlEngine*, QJSEngine*)
{
    ViewLocator* const locator = Instance();
    // Keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(locator, QJSEngine::CppOwnership);
    return locator;
}

QHash<QString, ViewLocator::Factory>& ViewLocator::Registry()
{
    // Built once, on first use.
    static QHash<QString, Factory> registry = ModuleViews();
    return registry;
}

bool ViewLocator::Accepts(const QObject* data)
{
    return qobject_cast<const ViewModelRoot*>(data) != nullptr;
}

// A variant that holds no QObject pointer, or a null one, is not accepted.
bool ViewLocator::Accepts(const QVariant& data)
{
    if (!data.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        return false;
    }
    return Accepts(data.value<QObject*>());
}

QString ViewLocator::ViewNameFor(const QObject* data)
{
    if (data == nullptr) {
        return {};
    }
    // The class name includes the namespace and comes from the meta-object, so a subclass without
    // Q_OBJECT is given its base class's view.
    return Latin1(data->metaObject()->className())
        .replace(QStringLiteral("ViewModel"), QStringLiteral("View"), Qt::CaseSensitive);
}

QQuickItem* ViewLocator::CreateViewFor(QObject* data, QQmlEngine& engine, QQuickItem* parent)
{
    if (data == nullptr) {
        return nullptr;
    }
    const QString name = ViewNameFor(data);
    const auto found = Registry().constFind(name);
    if (found == Registry().cend()) {
        // A missing registration is no error: the user sees, for example, "Not found:
        // Quorvex::OrderView".
        return CreatePlaceholder(Latin1(PlaceholderPrefix) + name, engine, parent);
    }
    QObject* const created = found.value()(engine, data);
    auto* const view = qobject_cast<QQuickItem*>(created);
    // The factory may return null or an object that is no item. Deleting null does nothing, and
    // any other object would leak if it were not deleted before the throw.
    if (view == nullptr) {
        delete created;
        throw std::runtime_error(name.toStdString() + " is not a view");
    }
    Place(view, parent);
    return view;
}

QQuickItem* ViewLocator::CreatePlaceholder(const QString& text, QQmlEngine& engine, QQuickItem* parent)
{
    // The component is compiled once and reused, while each call creates a new text item from it.
    QQmlComponent& component = PlaceholderComponent(engine);
    QObject* const created = component.createWithInitialProperties({{QStringLiteral("message"), text}});
    auto* const item = qobject_cast<QQuickItem*>(created);
    if (item == nullptr) {
        delete created;
        throw std::runtime_error("the view placeholder cannot be built: " + component.errorString().toStdString());
    }
    Place(item, parent);
    return item;
}

void ViewLocator::Register(const QString& viewName, Factory factory)
{
    // Replaces an existing entry of that name; views already created stay as they are.
    Registry().insert(viewName, std::move(factory));
}

bool ViewLocator::IsRegistered(const QString& viewName)
{
    return Registry().contains(viewName);
}

QStringList ViewLocator::RegisteredViews()
{
    QStringList names = Registry().keys();
    // QHash gives its keys in no fixed order, so sorting makes the result repeatable.
    names.sort();
    return names;
}

} // namespace Quorvex
