/*
 * Gives page-view tests a window, a QML engine and the input and lookup helpers on top of the
 * scripted server. A test sets its routes, calls Load with a view model, then finds items by
 * object name and acts on them; the input helpers settle the scene before they return. The fixture
 * owns the loaded view but not the view model, so a derived fixture that holds the view model as a
 * member has to call Unload in its own destructor.
 */
#include "tests/app/views/pages/ViewTest.h"

#include "app/shell/App.h"
#include "app/shell/ViewLocator.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/RecordMetaTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItemGrabResult>
#include <QSGRendererInterface>
#include <QTest>

namespace Quorvex::Testing {

namespace {

// Tests the item itself before its children and returns the first match, depth first. A null start
// gives null, so lookups can be chained without a check in between.
QQuickItem* Search(QQuickItem* item, const QByteArray& name)
{
    if (item == nullptr) {
        return nullptr;
    }
    if (item->objectName().toUtf8() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = Search(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Goes on below a match, so nested items of the same name are all collected. The starting item
// must not be null.
void Collect(QQuickItem* item, const QByteArray& name, std::vector<QQuickItem*>& found)
{
    if (item->objectName().toUtf8() == name) {
        found.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        Collect(child, name, found);
    }
}

} // namespace

// Routes match by prefix, so one route also answers for paths with something appended, such as a
// document's Id.
ViewTest::ViewTest()
    : ScriptedServerTest(RouteTable::PathMatch::Prefix)
{
    App::ConfigureEngine(engine);
    window.resize(1200, 820);
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));

    FileDialogs::SetOwner(&window);
}

ViewTest::~ViewTest()
{
    // Does nothing when Unload has already run, as the pointer is then empty.
    view_.reset();
}

void ViewTest::SetUpTestSuite()
{
    // Offscreen tests draw with the software scene graph (no GPU here); it
    // can be chosen once, before the first window.
    static const bool chosen = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        RegisterRecordMetaTypes();
        return true;
    }();
    (void)chosen;
}

QQuickItem* ViewTest::Load(QObject* viewModel)
{
    // The way the page host builds a page: through the view locator.
    QQuickItem* item = nullptr;
    // An exception while the view is built becomes a test failure with its message, and the caller
    // gets null.
    try {
        item = ViewLocator::CreateViewFor(viewModel, engine);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the view was not built: " << error.what();
        return nullptr;
    }
    // A returned item only counts as the page when it holds this very view model. Otherwise its
    // text goes into the failure message, and the item is deleted because view_ does not own it
    // yet.
    if (item == nullptr || item->property(ViewLocator::ViewModelProperty).value<QObject*>() != viewModel) {
        ADD_FAILURE() << "no page view for " << viewModel->metaObject()->className() << ": "
                      << Text(item).toStdString();
        delete item;
        return nullptr;
    }
    // Taking ownership also destroys a view loaded earlier.
    view_.reset(item);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    // The size is set by value, so these handlers are what makes the page follow a window resize.
    // With item as the context object, the connections end when the view is deleted.
    QObject::connect(&window, &QQuickWindow::widthChanged, item, [this, item] { item->setSize(window.size()); });
    QObject::connect(&window, &QQuickWindow::heightChanged, item, [this, item] { item->setSize(window.size()); });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    return item;
}

void ViewTest::Unload()
{
    view_.reset();
}

QQuickItem* ViewTest::SceneRoot() const
{
    // The popups' overlay hangs below the root item, beside the content.
    QQuickItem* root = window.contentItem();
    while (root->parentItem() != nullptr) {
        root = root->parentItem();
    }
    return root;
}

QQuickItem* ViewTest::Find(const char* objectName) const
{
    return Search(SceneRoot(), QByteArray(objectName));
}

QQuickItem* ViewTest::FindIn(QQuickItem* root, const char* objectName)
{
    return Search(root, QByteArray(objectName));
}

std::vector<QQuickItem*> ViewTest::FindAll(const char* objectName) const
{
    std::vector<QQuickItem*> found;
    Collect(SceneRoot(), QByteArray(objectName), found);
    return found;
}

QQuickItem* ViewTest::Get(const char* objectName) const
{
    QQuickItem* item = Find(objectName);
    // Records the failure but does not stop the test; the caller still receives null and has to
    // cope with it.
    EXPECT_NE(item, nullptr) << "no item named " << objectName;
    return item;
}

void ViewTest::Settle()
{
    ScriptedServerTest::Settle();
    // Events run before the frame, so that changes from finished requests are in the scene when it
    // is drawn, and once more afterwards for what the drawing has queued.
    QCoreApplication::processEvents();
    window.grabWindow();
    QCoreApplication::processEvents();
}

void ViewTest::Click(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    // The click goes to a position in the window, so for a hidden item it would land on whatever
    // is displayed there.
    ASSERT_TRUE(Shown(item)) << item->objectName().toStdString() << " is not shown";
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    Settle();
}

void ViewTest::Type(QQuickItem* item, const QString& text)
{
    ASSERT_NE(item, nullptr);
    // The cursor is not moved and nothing is cleared: the text goes in at the cursor or replaces a
    // selection made beforehand.
    item->forceActiveFocus();
    // ASCII text: each character as a key press and release.
    for (const QChar c : text) {
        QTest::keyClick(&window, c.toLatin1());
    }
    Settle();
}

void ViewTest::PressKey(QQuickItem* item, int key)
{
    ASSERT_NE(item, nullptr);
    item->forceActiveFocus();
    QTest::keyClick(&window, static_cast<Qt::Key>(key));
    Settle();
}

QImage ViewTest::Grab()
{
    // The page as the main view shows it: over the theme's window colour.
    window.setColor(Theme::Instance()->WindowBackgroundBrush());
    Settle();
    return window.grabWindow();
}

void ViewTest::SaveScreenshot(const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEX_SCREENSHOT_DIR");
    // The picture is taken and checked even when no directory is set, so rendering is tested on
    // every run and only the saving is optional.
    const QImage image = Grab();
    EXPECT_FALSE(image.isNull());
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
}

QString ViewTest::Text(const QQuickItem* item)
{
    // A missing item reads like an empty text, so a comparison with an empty string cannot tell
    // them apart; fetching the item through Get reports the missing one.
    return item != nullptr ? item->property("text").toString() : QString();
}

QColor ViewTest::ColorOf(const QObject* item, const char* property)
{
    return item != nullptr ? item->property(property).value<QColor>() : QColor();
}

} // namespace Quorvex::Testing
