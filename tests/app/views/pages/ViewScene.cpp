/*
 * Puts one page view into its own window and drives it by object name with synthetic mouse and
 * keyboard input. The constructor prepares the engine and theme, creates the view with its view
 * model and waits until the window is exposed; when creation fails, it records a test failure and
 * leaves the root empty, which Loaded reports. Input helpers send events to the window, not to the
 * item, so focus and position decide who receives them. They end with Settle, which waits for
 * requests and renders a frame, so a test can check results straight after a call.
 */
#include "tests/app/views/pages/ViewScene.h"

#include "app/shell/App.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "tests/support/ReplyWatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Quorvex::Testing {

namespace {

// Walks the visual tree depth first, a parent before its children. The starting item itself is
// never tested, only what lies below it.
void Collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found, bool firstOnly)
{
    for (QQuickItem* child : item->childItems()) {
        // Ends the loop when a nested call has found the match; without it the walk would go on
        // through the remaining siblings and add more items.
        if (firstOnly && !found.empty()) {
            return;
        }
        if (child->objectName() == name) {
            found.push_back(child);
            if (firstOnly) {
                return;
            }
        }
        Collect(child, name, found, firstOnly);
    }
}

// QTest types whole texts into widgets only; windows get them key by key.
void TypeInto(QWindow* window, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            // Only the low byte of each character is kept, so the text has to be plain ASCII.
            QTest::keyClick(window, static_cast<char>(c.unicode()));
        }
    }
}

} // namespace

ViewScene::ViewScene(const QString& viewName, QObject* viewModel, QSize size)
{
    WatchReplies();
    // The application's own engine set-up: module import path and icons.
    App::ConfigureEngine(engine_);
    ThemeCatalog::ApplyTheme(ThemeCatalog::FindTheme(ThemeCatalog::DefaultThemeName));

    window_.resize(size);
    window_.setColor(Qt::white);

    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qt/qml/Quorvex/%1.qml").arg(viewName)));
    // The view model is handed over as an initial property, so it is already set when the view's
    // bindings are first evaluated.
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}});
    if (created == nullptr) {
        ADD_FAILURE() << "the view does not load: " << component.errorString().toStdString();
        return;
    }
    root_.reset(qobject_cast<QQuickItem*>(created));
    // The cast gives null for an object that is not a visual item. Nothing owns that object yet,
    // so it is deleted by hand.
    if (!root_) {
        delete created;
        ADD_FAILURE() << "the view is not an item";
        return;
    }
    // The parent item only places the view in the scene; ownership stays with root_.
    root_->setParentItem(window_.contentItem());
    root_->setSize(QSizeF(size));
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) {
        ADD_FAILURE() << "the window is not shown";
    }
    Settle();
}

ViewScene::~ViewScene()
{
    // The view goes before the engine that created it.
    root_.reset();
}

QQuickItem* ViewScene::Find(const QString& name, QQuickItem* from) const
{
    std::vector<QQuickItem*> found;
    // As Collect skips its starting item, the view's own name is not found in this first pass but
    // in the second, which starts one level higher, at the window's content item. A call with an
    // explicit from has no such second pass.
    QQuickItem* start = from != nullptr ? from : root_.get();
    if (start != nullptr) {
        Collect(start, name, found, true);
    }
    if (found.empty() && from == nullptr) {
        // Popups and dialogs live in the window's overlay.
        Collect(window_.contentItem(), name, found, true);
    }
    return found.empty() ? nullptr : found.front();
}

// Stays below the view or the given item, with no second pass over the window as in Find.
std::vector<QQuickItem*> ViewScene::FindAll(const QString& name, QQuickItem* from) const
{
    std::vector<QQuickItem*> found;
    QQuickItem* start = from != nullptr ? from : root_.get();
    if (start != nullptr) {
        Collect(start, name, found, false);
    }
    return found;
}

bool ViewScene::IsShown(const QQuickItem* item)
{
    if (item == nullptr || item->width() <= 0 || item->height() <= 0) {
        return false;
    }
    // Opacity is not passed down into a child's own property, so a child of a fully transparent
    // parent is only recognised by walking up. Position plays no part in the result.
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0) {
            return false;
        }
    }
    return true;
}

void ViewScene::Settle()
{
    // The requests under way end and their results reach the view first.
    EXPECT_TRUE(WaitUntilRequestsSettled()) << "the client still has " << UnfinishedReplies() << " requests in flight";
    if (root_) {
        root_->polish();
    }
    // A rendered frame runs every pending polish (layouts) first.
    window_.grabWindow();
    // Delivers what rendering the frame has queued, so callers see its effects too.
    QCoreApplication::processEvents();
}

void ViewScene::Click(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    // Settling first matters because the centre is computed from the current layout; a pending
    // move would send the click to the old place. An item of 100 by 40 at (10, 20) is clicked at
    // (60, 40).
    Settle();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    Settle();
}

void ViewScene::Type(QQuickItem* item, const QString& text)
{
    ASSERT_NE(item, nullptr);
    item->forceActiveFocus(Qt::MouseFocusReason);
    // Moves the cursor behind the existing text, so the new text is appended: typing "b" into "a"
    // gives "ab".
    QTest::keyClick(&window_, Qt::Key_End);
    TypeInto(&window_, text);
    Settle();
}

void ViewScene::Retype(QQuickItem* item, const QString& text)
{
    ASSERT_NE(item, nullptr);
    item->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(&window_, Qt::Key_A, Qt::ControlModifier);
    // Typed characters replace the selection, but an empty text types nothing, so the selection
    // has to be deleted explicitly.
    if (text.isEmpty()) {
        QTest::keyClick(&window_, Qt::Key_Delete);
    } else {
        TypeInto(&window_, text);
    }
    Settle();
}

void ViewScene::PressKey(QQuickItem* item, Qt::Key key)
{
    ASSERT_NE(item, nullptr);
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window_, key);
    Settle();
}

void ViewScene::ScrollIntoView(const QString& flickableName, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    QQuickItem* flickable = Find(flickableName);
    ASSERT_NE(flickable, nullptr) << flickableName.toStdString();
    Settle();
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    // Mapped into the content item, the position does not depend on how far the view is already
    // scrolled.
    const QPointF top = item->mapToItem(content, QPointF(0, 0));
    // The lower limit of zero covers content shorter than the view, where a negative maximum would
    // break the precondition of clamp.
    const double maxY = std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
    // Leaves 40 units above the item where possible. With a content height of 2000 and a view
    // height of 900 the maximum is 1100: an item at 500 scrolls to 460, one at 20 to 0 and one at
    // 1900 to 1100.
    const double wanted = std::clamp(top.y() - 40.0, 0.0, maxY);
    flickable->setProperty("contentY", wanted);
    Settle();
}

bool ViewScene::Grab(const QString& path)
{
    // The page host's background, which the page itself leaves open.
    window_.setColor(Theme::Instance()->WindowBackgroundBrush());
    Settle();
    return window_.grabWindow().save(path);
}

QString ViewScene::TextOf(const QQuickItem* item)
{
    // The marker keeps a missing item from passing as one with empty text.
    return item != nullptr ? item->property("text").toString() : QStringLiteral("<no item>");
}

} // namespace Quorvex::Testing
