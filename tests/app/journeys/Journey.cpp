/*
 * Drives the real main view in a test window the way a person would and reads back what it shows.
 * Start builds the window, the services and the shell view model, and the other steps need it to
 * have run. Lookups walk the visual tree by object name, input goes to the window as mouse and key
 * events, and waits poll a condition through WaitFor. Most input steps end in Settle, so the next
 * lookup sees a scene with its events run and a frame drawn. Since settling can destroy items,
 * pointers held across it are guarded or looked up again.
 */
#include "tests/app/journeys/Journey.h"

#include "app/services/AppSettings.h"
#include "app/shell/App.h"
#include "app/shell/ViewHost.h"
#include "app/style/ThemeCatalog.h"
#include "app/viewmodels/ProfileEditorViewModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>

namespace Quorvex::Testing {

using namespace std::chrono_literals;

namespace {

// Depth first, a parent before its children; item itself is not tested. With firstOnly, found must
// come in empty, because a filled vector is what stops the search.
void Collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found, bool firstOnly)
{
    for (QQuickItem* child : item->childItems()) {
        // A match made deeper down comes back only through found, so each level checks it before
        // going on to the next sibling.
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

// The first item below root whose text is text and that a person can click
// (a delegate of a popup's list).
QQuickItem* FindClickable(QQuickItem* root, const QString& text)
{
    for (QQuickItem* child : root->childItems()) {
        // Requiring a clicked() signal passes over a plain label that carries the same text inside
        // the delegate.
        if (child->isVisible() && child->property("text").toString() == text &&
            child->metaObject()->indexOfSignal("clicked()") >= 0) {
            return child;
        }
        if (QQuickItem* found = FindClickable(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// Null when the view is null, holds no "pageHost", or that item is not a ViewHost.
ViewHost* HostOf(QQuickItem* view)
{
    std::vector<QQuickItem*> found;
    if (view != nullptr) {
        Collect(view, QStringLiteral("pageHost"), found, true);
    }
    return found.empty() ? nullptr : qobject_cast<ViewHost*>(found.front());
}

} // namespace

Journey::Journey()
{
    // The chooser captures this, so it must not outlive the fixture; the destructor replaces it.
    // saveChoice is read when a save asks, so a test can set it any time before that.
    FileDialogs::SetSaveChooser([this](FileDialogs::SaveRequest request) -> QCoro::Task<std::optional<QString>> {
        savePrompts.push_back(request.SuggestedFileName);
        co_return saveChoice;
    });
}

Journey::~Journey()
{
    // The view goes before the view models it shows.
    view_.reset();
    // Goes while services_, which made it, still exists.
    shell_.reset();
    FileDialogs::SetSaveChooser({});
    // The data folder is shared by the tests of the process, so settings left here would reach the
    // next one.
    QFile::remove(QString::fromStdString(AppSettings::SettingsFilePath()));
}

void Journey::SetUpTestSuite()
{
    // The settings file goes to a private folder, never the user's own.
    static QTemporaryDir dataHome;
    // The folder is static: it is made on the first call and lasts until the process ends, so
    // later suites get the same path.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
}

void Journey::Start(QSize size)
{
    // Saved before the shell is made below, since the shell takes the server's address from this
    // file.
    AppSettings settings;
    settings.ServerUrl = server.UrlText();
    settings.Save();

    App::ConfigureEngine(engine_);
    ThemeCatalog::ApplyTheme(ThemeCatalog::FindTheme(ThemeCatalog::DefaultThemeName));
    QQmlComponent component(&engine_, QUrl(QString::fromLatin1(App::MainViewUrl)));
    // The cast gives null when creation fails or the root is not an item; the assertion then
    // prints the component's errors.
    view_.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(view_, nullptr) << component.errorString().toStdString();
    // This sets the visual parent, which does not own the item; view_ still does.
    view_->setParentItem(window_.contentItem());
    view_->setSize(QSizeF(size));
    window_.resize(size);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    // The dashboard's refresh timer stays out of the way: journeys reload
    // by what the person does.
    services_ = std::make_unique<ShellServices>(ApiTimeouts {10s, 10s});
    shell_ = services_->MakeShell(std::chrono::hours {1});
    view_->setProperty("viewModel", QVariant::fromValue(shell_.get()));
    // An empty list counts as not loaded yet, so the sample data must hold at least one job.
    WaitFor([this] { return !shell_->Dashboard()->RecentJobs().IsEmpty(); }, "the dashboard's first load");
    Settle();
}

void Journey::Navigate(PageIndex page)
{
    ViewHost* host = HostOf(view_.get());
    ASSERT_NE(host, nullptr);
    const int index = static_cast<int>(page);
    // Searched from the whole view, as the navigation lies outside the page. Profiles, for
    // example, has the value 2 and gives "navigationEntry2".
    QQuickItem* entry = FindItem(("navigationEntry" + std::to_string(index)).c_str(), view_.get());
    ASSERT_NE(entry, nullptr);
    Click(entry);
    // The index can change before the host has built its view, so both are awaited.
    WaitFor([&] { return shell_->SelectedPageIndex() == index && host->View() != nullptr; }, "the page's view");
    Settle();
}

QQuickItem* Journey::Page() const
{
    ViewHost* host = HostOf(view_.get());
    return host != nullptr ? host->View() : nullptr;
}

// Searches the page first and falls back to the whole window only when no from is given, so a
// match in the page wins over one in a popup. Hidden items are found too; Shown tells whether one
// can be seen.
QQuickItem* Journey::FindItem(const char* name, QQuickItem* from) const
{
    std::vector<QQuickItem*> found;
    QQuickItem* start = from != nullptr ? from : Page();
    if (start != nullptr) {
        Collect(start, QString::fromLatin1(name), found, true);
    }
    if (found.empty() && from == nullptr) {
        // Popups live in the window's overlay.
        Collect(window_.contentItem(), QString::fromLatin1(name), found, true);
    }
    return found.empty() ? nullptr : found.front();
}

QQuickItem* Journey::Item(const char* name, QQuickItem* from) const
{
    QQuickItem* item = FindItem(name, from);
    // ASSERT_ macros need a void function, so the failure is recorded here and the caller still
    // receives null.
    EXPECT_NE(item, nullptr) << "no item " << name;
    return item;
}

// Unlike FindItem, this does not fall back to the window's overlay; without a page the result is
// empty.
std::vector<QQuickItem*> Journey::Items(const char* name, QQuickItem* from) const
{
    std::vector<QQuickItem*> found;
    QQuickItem* start = from != nullptr ? from : Page();
    if (start != nullptr) {
        Collect(start, QString::fromLatin1(name), found, false);
    }
    return found;
}

bool Journey::Shown(const QQuickItem* item) const
{
    if (item == nullptr || item->width() <= 0 || item->height() <= 0) {
        return false;
    }
    // An item's opacity property does not include that of its ancestors, so a faded-out parent is
    // found only by walking up.
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0) {
            return false;
        }
    }
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Any overlap with the window is enough, and scrolling areas are not considered; InView does
    // that.
    return inScene.intersects(QRectF(QPointF(0, 0), QSizeF(window_.size())));
}

bool Journey::InView(const QQuickItem* item) const
{
    if (!Shown(item)) {
        return false;
    }
    for (const QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        // Compared by class name, which also matches derived types such as ListView.
        if (!at->inherits("QQuickFlickable")) {
            continue;
        }
        const QRectF box = item->mapRectToItem(at, QRectF(0, 0, item->width(), item->height()));
        // Only the top edge counts, with half a pixel of tolerance for fractional positions. In an
        // area 400 high, an item whose top is at 380 passes even if it is 60 high; one at 400 does
        // not.
        if (box.top() < -0.5 || box.top() >= at->height()) {
            return false;
        }
    }
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return inScene.top() >= -0.5 && inScene.top() < window_.height();
}

// The marker for a null item keeps it apart from an item whose text is empty.
QString Journey::Text(const QQuickItem* item)
{
    return item != nullptr ? item->property("text").toString() : QStringLiteral("<no item>");
}

void Journey::ScrollIntoView(QQuickItem* item)
{
    // Settling may refill a list and take the row with it.
    const QPointer<QQuickItem> target(item);
    // Works from the innermost scrolling area outwards. item must not be null. Both pointers turn
    // null if settling destroys their items, which ends the loop.
    for (QPointer<QQuickItem> at = item->parentItem(); target && at; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable")) {
            continue;
        }
        // Mapped afresh for each area, because scrolling an inner one has moved the item.
        const QRectF box = target->mapRectToItem(at, QRectF(0, 0, target->width(), target->height()));
        double shift = 0;
        // In an area 400 high, an item from 450 to 490 gives a shift of 490 - 400 + 12 = 102, so
        // its bottom lands at 388, 12 above the edge.
        if (box.bottom() > at->height()) {
            shift = box.bottom() - at->height() + 12;
        }
        if (box.top() + shift < 0) {
            shift = box.top() - 12;
        }
        if (shift != 0) {
            // Content shorter than its area would give a negative limit, and std::clamp needs its
            // lower bound not to exceed the upper. Content 300 high in an area of 400 gives 0.
            const double maxY = std::max(0.0, at->property("contentHeight").toDouble() - at->height());
            const double y = std::clamp(at->property("contentY").toDouble() + shift, 0.0, maxY);
            at->setProperty("contentY", y);
            Settle();
        }
    }
}

void Journey::Click(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointer<QQuickItem> target(item);
    Settle();
    ASSERT_TRUE(target) << "what was to be clicked went away while the scene settled";
    // A person scrolls to what they want to click.
    ScrollIntoView(target);
    ASSERT_TRUE(target) << "what was to be clicked went away while it was scrolled into view";
    ClickNow(target);
}

void Journey::ClickRow(const char* cardName, int index)
{
    // A reply still on its way may refill the list while the scene settles,
    // so the row is looked up again after each step that runs events.
    Settle();
    QQuickItem* row = Row(cardName, index);
    ASSERT_NE(row, nullptr) << "no row " << index << " in " << cardName;
    ScrollIntoView(row);
    row = Row(cardName, index);
    ASSERT_NE(row, nullptr) << "no row " << index << " in " << cardName << " after scrolling";
    // ClickNow rather than Click, which would settle again first and could lose the row just
    // looked up.
    ClickNow(row);
}

void Journey::ClickNow(QQuickItem* item)
{
    ASSERT_TRUE(Shown(item)) << "a person cannot click " << item->objectName().toStdString();
    // The press goes to the window at this point, so an item lying on top there receives it
    // instead.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    Settle();
}

void Journey::PressKey(QQuickItem* item, Qt::Key key)
{
    ASSERT_NE(item, nullptr);
    // With the Tab reason, Qt Quick Controls treat the focus as coming from the keyboard and set
    // visualFocus.
    item->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window_, key);
    Settle();
}

void Journey::Retype(QQuickItem* item, const QString& text)
{
    ASSERT_NE(item, nullptr);
    Click(item);
    // Select all and delete, so an empty text just clears the field.
    QTest::keyClick(&window_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window_, Qt::Key_Delete);
    for (const QChar c : text) {
        // The character travels as the event's text, so it needs no matching Qt::Key value.
        QTest::sendKeyEvent(QTest::Click, &window_, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Settle();
}

void Journey::Choose(QQuickItem* comboBox, const QString& text)
{
    ASSERT_NE(comboBox, nullptr);
    Click(comboBox);
    auto* popup = comboBox->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    // A popup reports opened once its enter transition has ended, so the entries are no longer
    // moving when one is clicked.
    WaitFor([&] { return popup->property("opened").toBool(); }, "the combo box's list");
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    QQuickItem* entry = FindClickable(content, text);
    ASSERT_NE(entry, nullptr) << "no entry " << text.toStdString();
    Click(entry);
    // visible stays true during the exit transition, so this waits until the popup is really gone.
    WaitFor([&] { return !popup->property("visible").toBool(); }, "the combo box's list to close");
    Settle();
}

void Journey::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&window_, key, modifiers);
    Settle();
}

QQuickItem* Journey::Focused() const
{
    QQuickItem* focused = window_.activeFocusItem();
    // The content item holds the active focus when no other item does, which counts here as no
    // focus.
    return focused == window_.contentItem() ? nullptr : focused;
}

bool Journey::FocusIn(const QQuickItem* item) const
{
    // Walks up from the focused item, since a control may hand the focus to an inner item. A null
    // item gives false.
    for (const QQuickItem* at = Focused(); item != nullptr && at != nullptr; at = at->parentItem()) {
        if (at == item) {
            return true;
        }
    }
    return false;
}

void Journey::TabTo(QQuickItem* item, const char* what)
{
    ASSERT_NE(item, nullptr) << what;
    // A round of the chain ends where it started.
    const QPointer<QQuickItem> start(Focused());
    // At least one Tab is pressed, even when the focus is already in item. The limit ends the
    // search when the start can't be met again, for instance because nothing had the focus at
    // first.
    for (int presses = 0; presses < 200; ++presses) {
        Key(Qt::Key_Tab);
        if (FocusIn(item)) {
            return;
        }
        if (presses > 0 && Focused() == start) {
            break;
        }
    }
    FAIL() << "Tab never reaches " << what;
}

bool Journey::QuestionShown() const
{
    // FindItem, not Item: a dialog that does not exist is an ordinary answer here, not a failure.
    return Shown(FindItem("questionDialog"));
}

QString Journey::QuestionText() const
{
    return QuestionShown() ? Text(FindItem("questionText")) : QString();
}

void Journey::Answer(bool yes)
{
    ASSERT_TRUE(QuestionShown()) << "no question to answer";
    Click(Item(yes ? "yesButton" : "noButton"));
    WaitFor([this] { return !QuestionShown(); }, "the question to close");
}

QQuickItem* Journey::Row(const char* cardName, int index) const
{
    QQuickItem* card = Item(cardName);
    QQuickItem* list = card != nullptr ? Item("list", card) : nullptr;
    auto* content = list != nullptr ? list->property("contentItem").value<QQuickItem*>() : nullptr;
    if (content == nullptr) {
        return nullptr;
    }
    for (QQuickItem* row : content->childItems()) {
        const QVariant rowIndex = row->property("index");
        // The content item can hold children that are not rows. Without the isValid check, their
        // missing index would convert to 0 and match row 0.
        if (row->isVisible() && rowIndex.isValid() && rowIndex.toInt() == index) {
            return row;
        }
    }
    return nullptr;
}

ListHighlight Journey::HighlightOf(const char* cardName) const
{
    ListHighlight highlight;
    QQuickItem* card = Item(cardName);
    QQuickItem* list = card != nullptr ? Item("list", card) : nullptr;
    if (list == nullptr) {
        // Without a list the result keeps its defaults, -1 and no rows; Item has already recorded
        // the failure.
        return highlight;
    }
    highlight.Current = list->property("currentIndex").toInt();
    auto* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : content->childItems()) {
        if (row->isVisible() && row->property("index").isValid() && row->property("highlighted").toBool()) {
            highlight.Highlighted.push_back(row->property("index").toInt());
        }
    }
    // Child items come in no promised row order, and ExpectHighlight compares the whole vector.
    std::sort(highlight.Highlighted.begin(), highlight.Highlighted.end());
    return highlight;
}

// For index 2 the list's current row must be 2 and the highlighted rows exactly {2}. The checks
// use EXPECT_, so one call can report several mismatches.
void Journey::ExpectHighlight(const char* cardName, int index) const
{
    const ListHighlight highlight = HighlightOf(cardName);
    EXPECT_EQ(highlight.Current, index) << cardName << ": the list's current row";
    if (index < 0) {
        EXPECT_TRUE(highlight.Highlighted.empty()) << cardName << ": a row is highlighted";
    } else {
        QQuickItem* row = Row(cardName, index);
        EXPECT_NE(row, nullptr) << cardName << ": row " << index << " is not built";
        EXPECT_EQ(highlight.Highlighted, std::vector<int> {index}) << cardName << ": the highlighted rows";
        if (row != nullptr) {
            // In the part of the list a person sees.
            QQuickItem* list = Item("list", Item(cardName));
            const QRectF box = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            // Stricter than InView: the whole row must lie inside the list, give or take half a
            // pixel.
            EXPECT_TRUE(box.top() >= -0.5 && box.bottom() <= list->height() + 0.5)
                << cardName << ": row " << index << " is scrolled out of view (" << box.top() << " to " << box.bottom()
                << " in " << list->height() << ")";
        }
    }
}

void Journey::WaitFor(const std::function<bool()>& condition, const char* what)
{
    // A missed deadline is recorded as a failure, but the test carries on after the wait.
    EXPECT_TRUE(WaitUntil(condition)) << "waited in vain for " << what;
}

PageViewModelBase& Journey::PageModelAt(PageIndex page) const
{
    // The enum value is used as the position, so PageIndex must keep the order of the shell's
    // pages.
    return *Shell().Pages().At(static_cast<std::size_t>(page)).ViewModel;
}

void Journey::WaitForPageAtRest(PageIndex page)
{
    WaitFor(
        [&] {
            // A load can run without the busy flag being set, as the dashboard's does, so both
            // states are checked.
            const PageViewModelBase& vm = PageModelAt(page);
            return !vm.IsBusy() && !vm.Load().IsLoading();
        },
        "the page");
}

void Journey::WaitForProfiles()
{
    auto& vm = *PageViewModel<ProfileEditorViewModel>(Shell(), PageIndex::Profiles);
    WaitFor(
        [&] {
            // Compared with the server's data as it stands at each poll, so after a test adds or
            // removes profiles there, this holds only once the editor has loaded them again.
            return !vm.IsBusy() && vm.Profiles().Size() == server.Data().Profiles.size() &&
                vm.SelectedProfile() != nullptr;
        },
        "the profiles");
    Settle();
}

void Journey::Settle()
{
    // Runs first so that the frame below already includes the changes these events make.
    QCoreApplication::processEvents();
    // A rendered frame runs every pending polish (layouts, list changes).
    window_.grabWindow();
    // Delivers what drawing the frame has posted. Replies still on their way from the server are
    // not waited for; that takes WaitFor.
    QCoreApplication::processEvents();
}

} // namespace Quorvex::Testing
