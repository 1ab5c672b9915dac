// What a screen reader can say of the client: on every page, in the states
// in which its controls show (a record picked, an edit panel open, a
// question asked), every control the keyboard reaches and every list row
// has a role and a name. The name is what the accessibility interface
// reports, or, for buttons, check boxes and radio buttons that show a text,
// that text (Qt names those by their text once a screen reader is
// listening, which the test's offscreen platform never is).

#include "tests/app/journeys/Journey.h"

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"

#include <QtGui/QAccessible>
#include <QtQuick/QQuickItem>

namespace Quorvex::Testing {
namespace {

class AccessibleNamesJourney : public Journey {
protected:
    static bool IsButton(const QQuickItem* item) { return item->inherits("QQuickAbstractButton"); }
    static bool IsListRow(const QQuickItem* item)
    {
        const QQuickItem* parent = item->parentItem();
        const QQuickItem* view = parent != nullptr ? parent->parentItem() : nullptr;
        return view != nullptr && view->inherits("QQuickListView") && view->property("activeFocusOnTab").toBool() &&
            parent == view->property("contentItem").value<QQuickItem*>();
    }
    // On the page, though perhaps scrolled out of the window.
    static bool OnPage(const QQuickItem* item)
    {
        if (item->width() <= 0 || item->height() <= 0) {
            return false;
        }
        for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() <= 0) {
                return false;
            }
        }
        return true;
    }
    // What a person can reach and use: by the keyboard, or by the pointer
    // (buttons the keyboard skips, list rows).
    static bool IsControl(const QQuickItem* item)
    {
        return OnPage(item) && item->isEnabled() && (item->activeFocusOnTab() || IsButton(item) || IsListRow(item));
    }

    static QString Describe(const QQuickItem* item)
    {
        QStringList path;
        for (const QQuickItem* at = item; at != nullptr && path.size() < 4; at = at->parentItem()) {
            path.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                    : at->objectName());
        }
        return path.join(QLatin1Char('/'));
    }

    // Every control below root that has no role or no name.
    void ExpectNamed(QQuickItem* root, const char* where)
    {
        ASSERT_NE(root, nullptr) << where;
        Settle();
        // As when a screen reader starts listening: every control made so
        // far takes its role.
        QAccessible::setActive(true);
        std::vector<QQuickItem*> stack {root};
        int controls = 0;
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            for (QQuickItem* child : item->childItems()) {
                stack.push_back(child);
            }
            if (!IsControl(item)) {
                continue;
            }
            ++controls;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
            EXPECT_NE(face, nullptr) << where << ": " << Describe(item).toStdString() << " is not accessible";
            if (face == nullptr) {
                continue;
            }
            const QAccessible::Role role = face->role();
            EXPECT_TRUE(role != QAccessible::NoRole && role != QAccessible::Client && role != QAccessible::Pane)
                << where << ": " << Describe(item).toStdString() << " has no role of its own (" << role << ")";
            QString name = face->text(QAccessible::Name).trimmed();
            if (name.isEmpty() && IsButton(item)) {
                name = item->property("text").toString().trimmed();
            }
            if (face->state().passwordEdit) {
                // Qt withholds every text of a password box from screen
                // readers, its name too; they say "password" by its state.
                continue;
            }
            EXPECT_FALSE(name.isEmpty()) << where << ": " << Describe(item).toStdString() << " has no name";
        }
        EXPECT_GT(controls, 0) << where;
    }
};

TEST_F(AccessibleNamesJourney, EveryControlOfEveryPageHasARoleAndAName)
{
    Start();
    // The pane, open and closed (then only the icons show).
    ExpectNamed(Item("navigationPane", View()), "the open pane");
    Click(Item("paneToggle", View()));
    WaitFor([&] { return !Shell().IsPaneOpen(); }, "the pane to close");
    ExpectNamed(Item("navigationPane", View()), "the closed pane");
    Click(Item("paneToggle", View()));

    ExpectNamed(Page(), "the dashboard");

    Navigate(PageIndex::Jobs);
    auto& jobs = *Shell().ItemDetail();
    WaitFor([&] { return !jobs.IsBusy() && !jobs.FilteredDocuments().IsEmpty(); }, "a job's documents");
    ClickRow("documentList", 0);
    ASSERT_TRUE(Shown("editPanel"));
    ExpectNamed(Page(), "the jobs page");

    Navigate(PageIndex::Profiles);
    auto& profiles = *PageViewModel<ProfileEditorViewModel>(Shell(), PageIndex::Profiles);
    WaitForProfiles();
    // Each profile shows other fields: a key lookup, a field list, a split rule.
    for (int row = 0; row < static_cast<int>(profiles.Profiles().Size()); ++row) {
        ClickRow("profileList", row);
        ExpectNamed(Page(), "the profile editor");
    }

    Navigate(PageIndex::Entries);
    auto& entries = *PageViewModel<EntryListViewModel>(Shell(), PageIndex::Entries);
    WaitFor([&] { return !entries.IsBusy() && !entries.Entries().IsEmpty(); }, "the entries");
    ClickRow("entriesCard", 0);
    ExpectNamed(Page(), "the address lists");
    Click("deleteButton");
    ASSERT_TRUE(QuestionShown());
    ExpectNamed(Item("questionDialog"), "the question");
    Answer(false);

    Navigate(PageIndex::Search);
    auto& search = *PageViewModel<SearchViewModel>(Shell(), PageIndex::Search);
    WaitFor([&] { return !search.IsBusy() && !search.Results().IsEmpty(); }, "the results");
    ClickRow("resultsCard", 0);
    ExpectNamed(Page(), "the search page");
    Click(Item("calendarButton", Item("fromDate")));
    QQuickItem* calendar = Item("monthGrid");
    WaitFor([&] { return Shown(calendar); }, "the calendar");
    ExpectNamed(calendar->parentItem(), "the calendar");
    Key(Qt::Key_Escape);

    Navigate(PageIndex::Settings);
    auto& settings = *PageViewModel<SettingsViewModel>(Shell(), PageIndex::Settings);
    WaitFor([&] { return !settings.IsBusy(); }, "the settings");
    Click("serverViewToggle");
    ExpectNamed(Page(), "the settings page");
}

} // namespace
} // namespace Quorvex::Testing
