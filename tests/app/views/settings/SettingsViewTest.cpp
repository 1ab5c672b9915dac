/*
 * Builds a settings page that a test can drive like a user, and supplies the steps for driving it.
 * The constructor routes the stored replies, points the settings at the scripted server, makes the
 * view model, then builds the view through a QML engine and shows it in an active window. A view
 * that can't be built leaves a recorded failure and a null view, so tests assert on the view
 * before going on. Clicks and typing first scroll the item into the window, then send input events
 * and let the layout settle.
 */
#include "tests/app/views/settings/SettingsViewTest.h"

#include "app/shell/App.h"
#include "app/shell/ViewLocator.h"
#include "app/style/Theme.h"
#include "app/style/ThemeCatalog.h"

#include <QCoreApplication>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <chrono>

namespace Quorvex::Testing {

using namespace std::chrono_literals;

Core::ServerSettings StoredServerSettings()
{
    return Core::ServerSettings {.Enabled = false,
                                 .InstanceName = "INSTANCE-7",
                                 .Text3 = "host-7.corp",
                                 .Port = 9000,
                                 .UserName = "svc-print",
                                 .Password = "never-shown",
                                 .HasPassword = true,
                                 .Text8 = "/srv/inbox",
                                 .Text9 = "Q*",
                                 .Text10 = "/srv/archive",
                                 .Text11 = "retry=3",
                                 .PollIntervalSeconds = 30,
                                 .MaxLinesPerPage = 72,
                                 .Mode = SettingsViewModel::SecondServerMode.toStdString(),
                                 .CodePage = 1252};
}

Core::MailSettings StoredMailSettings()
{
    return Core::MailSettings {.Enabled = true,
                               .SmtpHost = "mail.corp.local",
                               .SmtpPort = 25,
                               .UseTls = false,
                               .UserName = "mailer",
                               .Password = "hidden",
                               .HasPassword = true,
                               .SenderAddress = "noreply@corp.local",
                               .SenderName = "Print Service",
                               .MaxAttachmentMegabytes = 10};
}

SettingsViewTest::SettingsViewTest()
    : ScriptedServerTest(RouteTable::PathMatch::Exact)
{
    // The JSON is put together by hand, so StoredServerInfo must hold no character that JSON would
    // need escaped.
    Route("GET", Paths::ServerInfo, ScriptedReply::Json(std::string(R"({"summary":")") + StoredServerInfo + R"("})"));
    RouteJson("GET", Paths::ServerSettings, StoredServerSettings());
    RouteJson("GET", Paths::MailSettings, StoredMailSettings());

    // Every test starts in the first theme, whatever the one before chose.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Themes().at(0));
    settings.ServerUrl = server.UrlText();
    page = std::make_unique<SettingsViewModel>(api, settings, themes);

    engine = std::make_unique<QQmlEngine>();
    App::ConfigureEngine(*engine);

    window = std::make_unique<QQuickWindow>();
    window->resize(1100, 800);
    // The colour is read once, so the window keeps it when a test changes the theme later.
    window->setColor(Theme::Instance()->WindowBackgroundBrush());

    // Built as the page host builds it: through the view locator.
    try {
        view.reset(ViewLocator::CreateViewFor(page.get(), *engine));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "SettingsView was not built: " << error.what();
        return;
    }
    // A view that isn't bound to this very page is dropped, so tests never run against the wrong
    // view model. ASSERT macros return from the function and can't be used in a constructor, hence
    // the recorded failure and plain return.
    if (view == nullptr || view->property(ViewLocator::ViewModelProperty).value<QObject*>() != page.get()) {
        ADD_FAILURE() << "the view locator gave no settings view";
        view.reset();
        return;
    }
    // This sets the visual parent only; the unique_ptr still owns the view.
    view->setParentItem(window->contentItem());
    view->setSize(window->size());
    // The view is the context object of both connections, so they end with it and never reach a
    // deleted item.
    QObject::connect(window.get(), &QWindow::widthChanged, view.get(), [this](int width) { view->setWidth(width); });
    QObject::connect(window.get(), &QWindow::heightChanged, view.get(),
                     [this](int height) { view->setHeight(height); });
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Polish();
}

SettingsViewTest::~SettingsViewTest()
{
    // The view goes first: it sits in the window, was created with the engine and is bound to the
    // page. The page goes last, so no binding outlives the object it reads.
    view.reset();
    window.reset();
    engine.reset();
    page.reset();
}

void SettingsViewTest::ShowPage()
{
    AwaitTask(page->OnPageShownAsync());
    Polish();
}

// Searches depth first and tests the root itself before its children, so where a name occurs twice
// the first one in child order wins. Passing a card or button as root narrows the search to names
// that repeat across the page.
QQuickItem* SettingsViewTest::FindIn(QQuickItem* root, const QString& objectName)
{
    if (root == nullptr) {
        return nullptr;
    }
    if (root->objectName() == objectName) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindIn(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem* SettingsViewTest::Find(const QString& objectName) const
{
    // After a failed construction the view is null; FindIn then returns null and the test fails
    // here without a crash.
    QQuickItem* found = FindIn(view.get(), objectName);
    if (found == nullptr) {
        ADD_FAILURE() << "no item named " << objectName.toStdString();
    }
    return found;
}

void SettingsViewTest::Polish()
{
    if (window == nullptr) {
        return;
    }
    // Layout work comes in rounds: a polish may post a deferred placement
    // (Qt.callLater) that asks for another polish.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        window->update();
        EXPECT_TRUE(QQuickTest::qWaitForPolish(window.get()));
    }
}

void SettingsViewTest::ScrollTo(QQuickItem* item)
{
    auto* flickable = qvariant_cast<QQuickItem*>(view->property("flickable"));
    ASSERT_NE(flickable, nullptr);
    // Settles the layout before measuring, since the position and content height may still be out
    // of date.
    Polish();
    auto* content = qvariant_cast<QQuickItem*>(flickable->property("contentItem"));
    ASSERT_NE(content, nullptr);
    // Measured against the content item, so the result doesn't depend on how far the page is
    // scrolled already.
    const double top = item->mapToItem(content, QPointF(0, 0)).y();
    const double viewport = flickable->height();
    const double contentHeight = flickable->property("contentHeight").toDouble();
    // Puts the item a third of the way down the viewport, within the scroll range. With a viewport
    // of 600 and content of 1200, an item at 900 asks for 700 and gets 600, while one at 50 asks
    // for -150 and gets 0. The inner max keeps the upper bound at 0 for content shorter than the
    // viewport, as clamp needs ordered bounds.
    const double wanted = std::clamp(top - viewport / 3, 0.0, std::max(0.0, contentHeight - viewport));
    flickable->setProperty("contentY", wanted);
    Polish();
}

void SettingsViewTest::Click(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString() << " is hidden";
    ScrollTo(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // A failed assertion in ScrollTo returns from ScrollTo alone, so this check also stops a click
    // that would land outside the window.
    ASSERT_TRUE(window->contentItem()->contains(centre))
        << item->objectName().toStdString() << " is outside the window";
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    Polish();
}

void SettingsViewTest::TypeInto(const QString& objectName, const QString& text)
{
    QQuickItem* field = Find(objectName);
    ASSERT_NE(field, nullptr);
    ScrollTo(field);
    field->forceActiveFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasActiveFocus()) << objectName.toStdString();
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    // Empty text would send no key and leave the selected text in place, so Delete clears it.
    if (text.isEmpty()) {
        QTest::keyClick(window.get(), Qt::Key_Delete);
    } else {
        for (const QChar character : text) {
            // toLatin1 gives 0 for a character outside Latin-1, so the text must stay within that
            // set.
            QTest::keyClick(window.get(), character.toLatin1());
        }
    }
    Polish();
}

bool SettingsViewTest::Shown(const QString& objectName) const
{
    QQuickItem* item = Find(objectName);
    // A missing item counts as hidden, but Find has already recorded a failure, so a misspelt name
    // can't satisfy a check that something is hidden.
    return item != nullptr && item->isVisible();
}

QString SettingsViewTest::TextOf(const QString& objectName) const
{
    QQuickItem* item = Find(objectName);
    return item == nullptr ? QString() : item->property("text").toString();
}

bool SettingsViewTest::CheckedOf(const QString& objectName) const
{
    QQuickItem* item = Find(objectName);
    return item != nullptr && item->property("checked").toBool();
}

QImage SettingsViewTest::Grab()
{
    Polish();
    return window->grabWindow();
}

} // namespace Quorvex::Testing
