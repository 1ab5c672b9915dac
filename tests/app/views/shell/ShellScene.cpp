/*
 * Gives the shell tests an engine configured by App and a window to render and click in, along
 * with helpers to find items, prepare the settings file and read painted colours. QML text becomes
 * an object in Create; Show keeps that object in the scene, parents it to the window's content
 * item and waits until the window is exposed. Tests then reach inner items by object name through
 * FindItem.
 */
#include "tests/app/views/shell/ShellScene.h"

#include "app/shell/App.h"

#include <QtCore/QFile>
#include <QtQml/QQmlComponent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace Quorvex::Testing {

ShellScene::ShellScene()
    : engine_(std::make_unique<QQmlEngine>())
    , window_(std::make_unique<QQuickWindow>())
{
    App::ConfigureEngine(*engine_);
    window_->resize(400, 300);
}

// The shown object goes before the window it is parented into, and the engine that both it and its
// bindings depend on goes last.
ShellScene::~ShellScene()
{
    shown_.reset();
    window_.reset();
    engine_.reset();
}

std::unique_ptr<QObject> ShellScene::Create(const QByteArray& qml)
{
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/ShellTest.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    return object;
}

QQuickItem* ShellScene::Show(const QByteArray& qml, QSizeF size)
{
    // The new object is built before the old one is deleted. Pointers from an earlier call dangle
    // afterwards, since the scene owns what it shows.
    shown_ = Create(qml);
    auto* item = qobject_cast<QQuickItem*>(shown_.get());
    EXPECT_NE(item, nullptr) << "not an item";
    if (item != nullptr) {
        Show(item, size);
    }
    return item;
}

void ShellScene::Show(QQuickItem* item, QSizeF size)
{
    item->setParentItem(window_->contentItem());
    item->setSize(size);
    window_->resize(size.toSize());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

QQuickItem* FindItem(QObject* root, const QString& objectName)
{
    if (root == nullptr) {
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(root);
    if (item != nullptr && item->objectName() == objectName) {
        return item;
    }
    if (item != nullptr) {
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = FindItem(child, objectName)) {
                return found;
            }
        }
    }
    // This pass reaches objects that are not visual children, such as popups. Children already
    // covered above are skipped.
    for (QObject* child : root->children()) {
        if (qobject_cast<QQuickItem*>(child) != nullptr && item != nullptr && child->parent() == root &&
            item->childItems().contains(static_cast<QQuickItem*>(child))) {
            continue; // already searched through the visual tree
        }
        if (QQuickItem* found = FindItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

void WriteSettings(const std::string& serverUrl, const std::string& themeName, bool paneOpen)
{
    AppSettings settings;
    settings.ServerUrl = serverUrl;
    settings.ThemeName = themeName;
    settings.IsPaneOpen = paneOpen;
    settings.Save();
}

void RemoveSettings()
{
    QFile::remove(QString::fromStdString(AppSettings::SettingsFilePath()));
}

QColor PixelAt(QQuickWindow& window, QQuickItem* item, QPointF point)
{
    const QImage image = window.grabWindow();
    const QPointF inScene = item->mapToScene(point);
    // The grabbed image is in device pixels: at a ratio of 2, scene point (10, 5) is pixel (20,
    // 10).
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(static_cast<int>(inScene.x() * ratio), static_cast<int>(inScene.y() * ratio)));
}

} // namespace Quorvex::Testing
