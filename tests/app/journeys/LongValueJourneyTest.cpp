// Values far longer than a person edits in a box, as a broken or hostile
// server may send them: a document's recipients on the job and the search
// page, an entry's value, a profile's mail body template, a mail setting.
// The page renders and answers the next click; the box shows the value cut,
// read-only, with a note; a save sends the whole value back; the other boxes
// of the record stay editable and their values go out as typed.

#include "tests/app/journeys/Journey.h"

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"

#include <QtTest/QTest>

#include <algorithm>
#include <functional>

namespace Quorvex::Testing {
namespace {

// Four megabytes without a space or a line break: the worst case for a box
// that lays its text out.
std::string Unbroken(std::size_t length)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

const std::string& LongValue()
{
    static const std::string value = Unbroken(std::size_t {4} << 20);
    return value;
}

// What a box shows of a value too long to edit: its first 1,000 characters
// and an ellipsis.
QString CutOf(const std::string& whole)
{
    return QString::fromStdString(whole.substr(0, 1000)) + QChar(0x2026);
}

class LongValueJourney : public Journey {
protected:
    template <class T> T& Model(PageIndex page) const { return *PageViewModel<T>(Shell(), page); }

    // The box shows the value cut, refuses typing and says why.
    void ExpectCut(const char* box, const std::string& whole)
    {
        QQuickItem* item = Item(box);
        ASSERT_NE(item, nullptr);
        const QString shown = Text(item);
        EXPECT_TRUE(shown == CutOf(whole))
            << box << " shows " << shown.size() << " characters, ending in \"" << shown.right(12).toStdString() << '"';
        EXPECT_TRUE(item->property("readOnly").toBool()) << box;
        // Typing changes nothing.
        const QString before = Text(item);
        Click(item);
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, &Window(), Qt::Key_unknown, QStringLiteral("x"), Qt::NoModifier);
        Settle();
        EXPECT_TRUE(Text(item) == before) << "typing changed " << box;
        QQuickItem* note = FindItem("tooLongNote", item);
        ASSERT_NE(note, nullptr) << "no note says why " << box << " cannot be edited";
        ScrollIntoView(note);
        EXPECT_TRUE(InView(note)) << "the note of " << box << " cannot be seen";
    }

    // The box edits its value as it always did.
    void ExpectEditable(const char* box, const QString& value)
    {
        QQuickItem* item = Item(box);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Text(item), value);
        EXPECT_FALSE(item->property("readOnly").toBool()) << box;
        QQuickItem* note = FindItem("tooLongNote", item);
        EXPECT_FALSE(note != nullptr && Shown(note)) << box;
    }

    // No text box in the window holds more than it lets a person edit: the
    // whole value never reaches one.
    void ExpectNoBoxHoldsMore()
    {
        int boxes = 0;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
                const QString text = item->property("text").toString();
                const QVariant limit = item->property("editLimit");
                if (limit.isValid()) {
                    ++boxes;
                    EXPECT_LE(text.size(), limit.toInt()) << item->objectName().toStdString();
                }
                // Where a one-line box cuts a value without a word.
                EXPECT_LT(text.size(), 32767) << item->objectName().toStdString();
            }
            for (QQuickItem* child : item->childItems()) {
                walk(child);
            }
        };
        walk(Window().contentItem());
        EXPECT_GT(boxes, 0);
    }
};

TEST_F(LongValueJourney, JobPageShowsLongRecipientsCutAndSavesThemWhole)
{
    // A job with two documents at the top of the list; the first one's
    // recipients are megabytes long.
    auto& jobs = server.Data().Jobs;
    const auto job = std::find_if(jobs.begin(), jobs.end(), [](const SampleJob& j) {
        return j.Documents.size() >= 2 && j.Documents[1].Recipients;
    });
    ASSERT_NE(job, jobs.end());
    const std::string key = job->Key();
    server.Data().MoveJob(key, 0);
    SampleJob& shown = *server.Data().FindJob(key);
    shown.Documents[0].Recipients = LongValue();
    const std::int64_t longId = shown.Documents[0].Id;
    const std::int64_t shortId = shown.Documents[1].Id;

    Start();
    Navigate(PageIndex::Jobs);
    auto& vm = *Shell().ItemDetail();
    const auto waitForDetail = [&] {
        WaitFor(
            [&] {
                return !vm.IsBusy() && vm.SelectedItem() && vm.SelectedItem()->JobKey == key && vm.Detail() &&
                    vm.Detail()->Summary && vm.Detail()->Summary->JobKey == key;
            },
            "the job's detail");
        Settle();
    };
    waitForDetail();
    ClickRow("documentList", 0);
    ASSERT_TRUE(vm.SelectedDocument() && vm.SelectedDocument()->Id == longId);
    ExpectCut("editBox", LongValue());
    ExpectNoBoxHoldsMore();
    EXPECT_EQ(vm.EditedText().size(), static_cast<qsizetype>(LongValue().size())) << "the view model keeps it whole";

    // Saved unchanged: the server gets the whole value back.
    std::size_t before = server.RequestCount();
    Click("saveTextButton");
    WaitFor([&] { return !server.RequestsSince(before, "POST", Paths::DocumentText).empty() && !vm.IsBusy(); },
            "the save");
    auto saves = server.RequestsSince(before, "POST", Paths::DocumentText);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(saves[0]), std::to_string(longId));
    EXPECT_TRUE(saves[0].BodyJson().value("content", "") == LongValue()) << "the value was not sent whole";
    waitForDetail();

    // The page answers the next click: the other document edits as always.
    ClickRow("documentList", 1);
    ASSERT_TRUE(vm.SelectedDocument() && vm.SelectedDocument()->Id == shortId);
    ExpectEditable("editBox", QString::fromStdString(*server.Data().FindDocument(shortId)->Recipients));
    Retype(Item("editBox"), QStringLiteral("orders@customer.example"));
    before = server.RequestCount();
    Click("saveTextButton");
    WaitFor([&] { return !server.RequestsSince(before, "POST", Paths::DocumentText).empty() && !vm.IsBusy(); },
            "the save");
    saves = server.RequestsSince(before, "POST", Paths::DocumentText);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(SampleServer::LastSegment(saves[0]), std::to_string(shortId));
    EXPECT_EQ(saves[0].BodyJson().value("content", ""), "orders@customer.example");
}

TEST_F(LongValueJourney, SearchResultWithLongRecipientsIsCutAndTheOthersEdit)
{
    Core::DocumentEntry& document = server.Data().Jobs.front().Documents.front();
    document.Recipients = LongValue();
    const std::int64_t longId = document.Id;

    Start();
    Navigate(PageIndex::Search);
    auto& vm = Model<SearchViewModel>(PageIndex::Search);
    WaitFor([&] { return !vm.IsBusy() && !vm.Results().IsEmpty(); }, "the first search");
    Settle();
    const auto& results = vm.Results().Items();
    const auto found = std::find_if(results.begin(), results.end(), [&](const auto& row) { return row.Id == longId; });
    ASSERT_NE(found, results.end());
    const int longRow = static_cast<int>(found - results.begin());
    const int shortRow = longRow == 0 ? 1 : 0;

    ClickRow("resultsCard", longRow);
    ASSERT_TRUE(vm.SelectedItem() && vm.SelectedItem()->Id == longId);
    ExpectCut("editBox", LongValue());
    ExpectNoBoxHoldsMore();
    std::size_t before = server.RequestCount();
    Click("saveTextButton");
    WaitFor([&] { return !server.RequestsSince(before, "POST", Paths::DocumentText).empty() && !vm.IsBusy(); },
            "the save");
    const auto saves = server.RequestsSince(before, "POST", Paths::DocumentText);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].BodyJson().value("content", "") == LongValue()) << "the value was not sent whole";

    // The search box still takes typing, and the next row edits as always.
    WaitFor([&] { return !vm.IsBusy() && vm.Results().Size() > static_cast<std::size_t>(shortRow); }, "the results");
    Settle();
    ClickRow("resultsCard", shortRow);
    ASSERT_TRUE(vm.SelectedItem().has_value());
    ExpectEditable("editBox", QString::fromStdString(vm.SelectedItem()->Recipients.value_or("")));
    Retype(Item("searchBox"), QStringLiteral("INVOICES"));
    EXPECT_EQ(vm.SearchText(), QStringLiteral("INVOICES"));
}

TEST_F(LongValueJourney, EntryWithALongValueKeepsItWholeWhileItsCommentIsEdited)
{
    const auto users = server.Data().EntriesOf(SampleTexts::UserKind);
    ASSERT_GE(users.size(), 2u);
    server.Data().FindEntry(users[0].Id)->Value = LongValue();

    Start();
    Navigate(PageIndex::Entries);
    auto& vm = Model<EntryListViewModel>(PageIndex::Entries);
    const auto waitForEntries = [&] {
        WaitFor([&] { return !vm.IsBusy() && vm.Entries().Size() == users.size(); }, "the user entries");
        Settle();
    };
    waitForEntries();
    ClickRow("entriesCard", 0);
    ASSERT_TRUE(vm.SelectedItem() && vm.SelectedItem()->Id == users[0].Id);
    ExpectCut("valueField", LongValue());
    ExpectNoBoxHoldsMore();
    ExpectEditable("commentField", QString::fromStdString(users[0].Comment.value_or("")));

    // The comment is typed; the save sends it with the whole value.
    Retype(Item("commentField"), QStringLiteral("typed beside a long value"));
    std::size_t before = server.RequestCount();
    Click("saveButton");
    WaitFor([&] { return !server.RequestsSince(before, "PUT", Paths::Entry).empty() && !vm.IsBusy(); }, "the save");
    auto saves = server.RequestsSince(before, "PUT", Paths::Entry);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].BodyJson().value("value", "") == LongValue()) << "the value was not sent whole";
    EXPECT_EQ(saves[0].BodyJson().value("comment", ""), "typed beside a long value");
    waitForEntries();

    // The next entry's value is short: it is edited and saved as typed.
    const auto& listed = vm.Entries().Items();
    const auto next = std::find_if(listed.begin(), listed.end(), [&](const auto& e) { return e.Id == users[1].Id; });
    ASSERT_NE(next, listed.end());
    ClickRow("entriesCard", static_cast<int>(next - listed.begin()));
    ExpectEditable("valueField", QString::fromStdString(*users[1].Value));
    Retype(Item("valueField"), QStringLiteral("j.typed"));
    before = server.RequestCount();
    Click("saveButton");
    WaitFor([&] { return !server.RequestsSince(before, "PUT", Paths::Entry).empty() && !vm.IsBusy(); }, "the save");
    saves = server.RequestsSince(before, "PUT", Paths::Entry);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].BodyJson().value("value", ""), "j.typed");
}

TEST_F(LongValueJourney, ProfileWithALongBodyTemplateIsRenamedAndSavedWithTheWholeTemplate)
{
    auto profile = server.Data().Profiles.front();
    profile->Output->BodyTemplate = LongValue();

    Start();
    Navigate(PageIndex::Profiles);
    auto& vm = Model<ProfileEditorViewModel>(PageIndex::Profiles);
    WaitForProfiles();
    ASSERT_EQ(vm.SelectedProfile()->Id, profile->Id);
    ExpectCut("bodyTemplateField", LongValue());
    ExpectNoBoxHoldsMore();
    ExpectEditable("nameField", QString::fromStdString(*profile->Name));

    // The name is typed; the save sends it with the whole template.
    Retype(Item("nameField"), QStringLiteral("Invoices, renamed"));
    Retype(Item("subjectTemplateField"), QStringLiteral("Invoice {D_KEY}"));
    const std::size_t before = server.RequestCount();
    Click("saveButton");
    WaitFor([&] { return !server.RequestsSince(before, "PUT", Paths::Profiles).empty() && !vm.IsBusy(); }, "the save");
    const auto saves = server.RequestsSince(before, "PUT", Paths::Profiles);
    ASSERT_EQ(saves.size(), 1u);
    const Core::Json saved = saves[0].BodyJson();
    EXPECT_EQ(saved.value("id", ""), *profile->Id);
    EXPECT_EQ(saved.value("name", ""), "Invoices, renamed");
    EXPECT_EQ(saved.at("output").value("subjectTemplate", ""), "Invoice {D_KEY}");
    EXPECT_TRUE(saved.at("output").value("bodyTemplate", "") == LongValue()) << "the template was not sent whole";

    // A sample print job loaded from a file, far longer than the box edits:
    // shown cut, and the test run gets the whole of it.
    WaitForProfiles();
    std::string sample;
    for (int line = 0; sample.size() < (std::size_t {3} << 20); ++line) {
        sample +=
            "INVOICE 1001" + std::to_string(line % 10) + "  some text of the job, line " + std::to_string(line) + "\n";
    }
    vm.SetSampleText(QString::fromStdString(sample));
    Settle();
    ExpectCut("sampleBox", sample);
    const std::size_t beforeTest = server.RequestCount();
    Click("testButton");
    WaitFor([&] { return !server.RequestsSince(beforeTest, "POST", Paths::ProfileTest).empty() && !vm.IsBusy(); },
            "the test run");
    const auto runs = server.RequestsSince(beforeTest, "POST", Paths::ProfileTest);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].BodyJson().value("sampleText", "") == sample) << "the sample was not sent whole";

    // The page answers the next click: another profile edits as always.
    ClickRow("profileList", 1);
    WaitFor([&] { return vm.SelectedProfile() && vm.SelectedProfile()->Id == server.Data().Profiles[1]->Id; },
            "the second profile");
    Settle();
    ExpectEditable("bodyTemplateField",
                   QString::fromStdString(server.Data().Profiles[1]->Output->BodyTemplate.value_or("")));
}

TEST_F(LongValueJourney, MailSettingsWithALongHostKeepItWholeWhileTheSenderIsEdited)
{
    server.Data().MailSettings.SmtpHost = LongValue();

    Start();
    Navigate(PageIndex::Settings);
    auto& vm = Model<SettingsViewModel>(PageIndex::Settings);
    WaitFor([&] { return vm.MailGroupLoad().IsLoaded() && !vm.IsBusy(); }, "the settings");
    Settle();
    ExpectCut("smtpHostField", LongValue());
    ExpectNoBoxHoldsMore();

    Retype(Item("senderNameField"), QStringLiteral("Accounts"));
    const std::size_t before = server.RequestCount();
    Click("saveMailButton");
    WaitFor([&] { return !server.RequestsSince(before, "PUT", Paths::MailSettings).empty() && !vm.IsBusy(); },
            "the save");
    const auto saves = server.RequestsSince(before, "PUT", Paths::MailSettings);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].BodyJson().value("smtpHost", "") == LongValue()) << "the host was not sent whole";
    EXPECT_EQ(saves[0].BodyJson().value("senderName", ""), "Accounts");
}

} // namespace
} // namespace Quorvex::Testing
