// What the person did is not thrown away, nor a record deleted, without
// their word: edits to a profile then a move away (another profile, New,
// another page) ask first, and No keeps every edit on screen; a deletion
// names what it deletes, and No sends nothing. After each step the server's
// recorded requests show what was sent.

#include "tests/app/journeys/Journey.h"

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"

#include <QtTest/QTest>

#include <algorithm>

namespace Quorvex::Testing {
namespace {

class ProfileConfirmationJourney : public Journey {
protected:
    QQuickItem* NavigationEntry(PageIndex page) const
    {
        return Item(("navigationEntry" + std::to_string(static_cast<int>(page))).c_str(), View());
    }

    ProfileEditorViewModel& Vm() const { return *PageViewModel<ProfileEditorViewModel>(Shell(), PageIndex::Profiles); }

    void OpenProfiles()
    {
        Navigate(PageIndex::Profiles);
        WaitForProfiles();
    }

    [[nodiscard]] std::string IdAt(std::size_t row) const { return *server.Data().Profiles.at(row)->Id; }
    [[nodiscard]] QString NameAt(std::size_t row) const
    {
        return QString::fromStdString(*server.Data().Profiles.at(row)->Name);
    }

    // The payslip profile (the one with fields) picked, then renamed, given
    // another priority and one field fewer, as the person types them.
    void EditPayslips()
    {
        ClickRow("profileList", 2);
        ASSERT_EQ(Vm().EditedProfile()->Id, IdAt(2));
        ASSERT_EQ(Items("fieldRow").size(), 3u);
        Retype(Item("nameField"), QStringLiteral("Payslips, renamed"));
        Retype(Item("priorityField"), QStringLiteral("35"));
        Click(Items("removeFieldButton").at(1));
        ExpectEdits();
    }

    // Every edit of EditPayslips is on screen and in the editor.
    void ExpectEdits()
    {
        EXPECT_EQ(Text("nameField"), QStringLiteral("Payslips, renamed"));
        EXPECT_EQ(Text("priorityField"), QStringLiteral("35"));
        EXPECT_EQ(Items("fieldRow").size(), 2u);
        ExpectHighlight("profileList", 2);
        ASSERT_NE(Vm().EditedProfile(), nullptr);
        EXPECT_EQ(Vm().EditedProfile()->Id, IdAt(2));
        EXPECT_TRUE(Vm().HasUnsavedChanges());
    }

    [[nodiscard]] QString DiscardQuestion() const
    {
        return QStringLiteral("The changes to profile 'Payslips, renamed' are not saved. Discard them?");
    }
};

TEST_F(ProfileConfirmationJourney, UnsavedEditsAreKeptUnlessThePersonAgreesToDiscardThem)
{
    Start();
    OpenProfiles();
    const std::size_t before = server.RequestCount();
    EditPayslips();

    // Another profile picked: the question; No keeps the edits and the pick.
    ClickRow("profileList", 0);
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(QuestionText(), DiscardQuestion());
    Answer(false);
    ExpectEdits();

    // New profile: the same.
    Click("newButton");
    ASSERT_TRUE(QuestionShown());
    Answer(false);
    ExpectEdits();

    // Another page: the same, and the page stays.
    Click(NavigationEntry(PageIndex::Dashboard));
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(QuestionText(), DiscardQuestion());
    Answer(false);
    EXPECT_EQ(Shell().SelectedPageIndex(), static_cast<int>(PageIndex::Profiles));
    EXPECT_TRUE(NavigationEntry(PageIndex::Profiles)->property("highlighted").toBool());
    EXPECT_FALSE(NavigationEntry(PageIndex::Dashboard)->property("highlighted").toBool());
    EXPECT_TRUE(Shown("editor"));
    ExpectEdits();

    // Escape is No as well, and the keyboard is back in the list.
    ClickRow("profileList", 3);
    ASSERT_TRUE(QuestionShown());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(QuestionShown());
    ExpectEdits();
    EXPECT_TRUE(FocusIn(Item("list", Item("profileList"))));

    // Yes: the other profile, as the server holds it; nothing was saved.
    ClickRow("profileList", 0);
    Answer(true);
    EXPECT_EQ(Vm().EditedProfile()->Id, IdAt(0));
    ExpectHighlight("profileList", 0);
    EXPECT_EQ(Text("nameField"), NameAt(0));
    EXPECT_TRUE(server.RequestsSince(before, "PUT", Paths::Profiles).empty());
    EXPECT_EQ(server.Data().Profiles.at(2)->Name, "Payslips field export");
    EXPECT_EQ(server.Data().Profiles.at(2)->Output->Fields.size(), 3u);

    // Without edits nothing asks: the next pick and the next page are at once.
    ClickRow("profileList", 1);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Vm().EditedProfile()->Id, IdAt(1));
}

TEST_F(ProfileConfirmationJourney, LeavingThePageWithEditsAsksAndYesShowsTheOtherPage)
{
    Start();
    OpenProfiles();
    const std::size_t before = server.RequestCount();
    EditPayslips();

    Click(NavigationEntry(PageIndex::Entries));
    ASSERT_TRUE(QuestionShown());
    Answer(true);
    WaitFor([&] { return Shell().SelectedPageIndex() == static_cast<int>(PageIndex::Entries); }, "the entries page");
    EXPECT_NE(FindItem("entriesCard"), nullptr);

    // Back: the server's version, untouched.
    OpenProfiles();
    ClickRow("profileList", 2);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Text("nameField"), NameAt(2));
    EXPECT_EQ(Items("fieldRow").size(), 3u);
    EXPECT_TRUE(server.RequestsSince(before, "PUT", Paths::Profiles).empty());
}

TEST_F(ProfileConfirmationJourney, EveryProfileAsTheServerSendsItCanBeLeftWithoutAQuestion)
{
    // Loading a profile into the editor is no edit of the person's, whatever
    // the profile holds (text areas, fields, a split rule or none).
    Start();
    OpenProfiles();
    for (std::size_t row = 0; row < server.Data().Profiles.size(); ++row) {
        ClickRow("profileList", static_cast<int>(row));
        EXPECT_FALSE(QuestionShown()) << "row " << row;
        EXPECT_FALSE(Vm().HasUnsavedChanges()) << "row " << row;
    }
    Navigate(PageIndex::Search);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Shell().SelectedPageIndex(), static_cast<int>(PageIndex::Search));
}

TEST_F(ProfileConfirmationJourney, DeletingAsksNamingTheProfileAndASecondClickDeletesNothingUnasked)
{
    Start();
    OpenProfiles();
    const std::size_t before = server.RequestCount();
    ClickRow("profileList", 1);
    const std::string id = IdAt(1);

    // No sends nothing.
    Click("deleteButton");
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(QuestionText(),
              QStringLiteral("Delete profile '%1' from the server? This cannot be undone.").arg(NameAt(1)));
    Answer(false);
    EXPECT_TRUE(server.RequestsSince(before, "DELETE", Paths::Profile).empty());
    EXPECT_EQ(Vm().EditedProfile()->Id, id);

    // Yes deletes that profile, once.
    Click("deleteButton");
    QQuickItem* yes = Item("yesButton");
    const QPoint yesSpot = yes->mapToScene(QPointF(yes->width() / 2, yes->height() / 2)).toPoint();
    Answer(true);
    WaitFor([&] { return !server.RequestsSince(before, "DELETE", Paths::Profile).empty() && !Vm().IsBusy(); },
            "the deletion");
    Settle();
    const auto deletions = server.RequestsSince(before, "DELETE", Paths::Profile);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(deletions[0]), id);
    EXPECT_EQ(server.Data().FindProfile(id), nullptr);

    // The editor now shows another profile. A second click where the first
    // ones landed (the Yes answer, the Delete button) deletes nothing: it
    // asks again at most.
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, yesSpot);
    Settle();
    if (QuestionShown()) {
        Answer(false);
    }
    Click("deleteButton");
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(QuestionText(),
              QStringLiteral("Delete profile '%1' from the server? This cannot be undone.")
                  .arg(QString::fromStdString(*Vm().EditedProfile()->Name)));
    Answer(false);
    Settle();
    EXPECT_EQ(server.RequestsSince(before, "DELETE", Paths::Profile).size(), 1u);
    EXPECT_EQ(server.Data().Profiles.size(), 3u);
}

TEST_F(ProfileConfirmationJourney, NewProfileBringsItsNameIntoViewWithTheKeyboardInIt)
{
    Start({900, 600});
    OpenProfiles();
    // Far down the editor, at the test run.
    ScrollIntoView(Item("testButton"));
    ASSERT_FALSE(Shown(Item("nameField")) && Item("nameField")->mapToItem(Item("editor"), QPointF()).y() >= 0);

    Click("newButton");
    WaitFor([&] { return FocusIn(Item("nameField")); }, "the keyboard in the new profile's name");
    QQuickItem* editor = Item("editor");
    QQuickItem* name = Item("nameField");
    const QRectF box = name->mapRectToItem(editor, QRectF(0, 0, name->width(), name->height()));
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), editor->height());
    EXPECT_EQ(Text(name), ProfileEditorViewModel::NewProfileName);

    // Typing replaces the default name.
    for (const QChar c : QStringLiteral("Credit notes")) {
        QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Settle();
    EXPECT_EQ(Vm().EditedProfile()->Name, "Credit notes");
}

class EntryConfirmationJourney : public Journey {
protected:
    EntryListViewModel& Vm() const { return *PageViewModel<EntryListViewModel>(Shell(), PageIndex::Entries); }
};

TEST_F(EntryConfirmationJourney, DeletingAnEntryAsksNamingItAndNoSendsNothing)
{
    Start();
    Navigate(PageIndex::Entries);
    WaitFor([&] { return !Vm().IsBusy() && !Vm().Entries().IsEmpty(); }, "the entries");
    Settle();
    EXPECT_FALSE(Item("deleteButton")->isEnabled());
    const std::size_t before = server.RequestCount();

    ClickRow("entriesCard", 3);
    const Core::ServerEntry entry = Vm().Entries().At(3);
    ASSERT_TRUE(Item("deleteButton")->isEnabled());
    Click("deleteButton");
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(QuestionText(),
              QStringLiteral("Delete the entry '%1' (%2) from the server?")
                  .arg(QString::fromStdString(*entry.Value), QString::fromStdString(*entry.Kind)));
    Answer(false);
    Settle();
    EXPECT_TRUE(server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty());
    EXPECT_NE(server.Data().FindEntry(entry.Id), nullptr);
    ExpectHighlight("entriesCard", 3);
    EXPECT_EQ(Text("valueField"), QString::fromStdString(*entry.Value));

    Click("deleteButton");
    Answer(true);
    WaitFor([&] { return !server.RequestsSince(before, "DELETE", Paths::EntryDelete).empty() && !Vm().IsBusy(); },
            "the deletion");
    const auto deletions = server.RequestsSince(before, "DELETE", Paths::EntryDelete);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(deletions[0]), std::to_string(entry.Id));
    EXPECT_EQ(server.Data().FindEntry(entry.Id), nullptr);
    Settle();
    // Nothing is picked afterwards, so Delete is off.
    EXPECT_FALSE(Item("deleteButton")->isEnabled());
}

} // namespace
} // namespace Quorvex::Testing
