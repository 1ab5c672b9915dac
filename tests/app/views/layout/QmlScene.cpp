/*
 * Wraps a QML fragment in a root Item, shows it in a real window and waits until the scene rests,
 * so that a test can look up items by objectName. The constructor configures the engine that Show
 * compiles with; Show fills root_, which Root and Find read, both giving null until then.
 */
#include "tests/app/views/layout/QmlScene.h"

#include "tests/app/views/layout/LayoutWalker.h"

#include "app/shell/App.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace Quorvex::Testing {

namespace {

// Searches depth first: a child's whole subtree comes before its next sibling, and the starting
// item itself is not matched.
QQuickItem* FindBelow(QQuickItem* item, const QString& name)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) {
            return child;
        }
        if (QQuickItem* found = FindBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

QmlScene::QmlScene()
{
    App::ConfigureEngine(engine_);
}

QmlScene::~QmlScene()
{
    // The items go first, while the window and engine they use still exist.
    root_.reset();
}

bool QmlScene::Show(const QByteArray& body, QSize size)
{
    const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
                                             "import Quorvex\nItem {\n") +
        body + QByteArrayLiteral("\n}\n");
    QQmlComponent component(&engine_);
    component.setData(qml, QUrl(QStringLiteral("qrc:/SceneCase.qml")));
    // A second Show destroys the earlier item here.
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) {
        ADD_FAILURE() << component.errorString().toStdString();
        return false;
    }
    window_.resize(size);
    root_->setParentItem(window_.contentItem());
    root_->setSize(QSizeF(size));
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) {
        ADD_FAILURE() << "the window is not shown";
        return false;
    }
    const bool settled = SettleScene(window_);
    EXPECT_TRUE(settled) << "the scene does not come to rest";
    return settled;
}

QQuickItem* QmlScene::Find(const QString& name) const
{
    return root_ ? FindBelow(root_.get(), name) : nullptr;
}

} // namespace Quorvex::Testing
