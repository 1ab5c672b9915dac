// Two-way bindings: what the user types, checks or chooses reaches the view
// model, and what the view model holds shows in the controls. Whole
// numbers only reach the integer settings; masked fields never show their
// text; each radio pair writes its one flag and leaves the other pairs alone.

#include "tests/app/views/settings/SettingsViewTest.h"

#include "core/model/ExternalTargetSettings.h"

#include <QTest>

#include <functional>

namespace Quorvex::Testing {
namespace {

using Page = SettingsViewModel;

// Puts the page in the state that shows a control.
using Reveal = std::function<void(Page&)>;

// Shows the server and mail fields that a new page hides: the toggle opens the further settings,
// the second mode brings the inbox field, and mail switched on brings the mail fields. It leaves
// the target group alone, so target fields need one of the two helpers below.
void ShowEverything(Page& page)
{
    page.SetServerViewToggle(true);
    page.SetServerMode(Page::SecondServerMode);
    page.SetMailEnabled(true);
}
// Also undoes the alternate mode that an earlier row left behind, since the rows of a table share
// one page.
void ShowDefaultTarget(Page& page)
{
    page.SetIsDefaultTargetMode(true);
}
// Needs both flags: the alternate target mode, and within it the login by account instead of the
// integrated one.
void ShowAccountLogin(Page& page)
{
    page.SetIsAlternateTargetMode(true);
    page.SetTargetUseAccountLogin(true);
}

// Get and Set go straight to the view model, past the control. A test can so change one end and
// read the other: type and call Get, or call Set and read the field.
struct TextCase {
    const char* ObjectName;
    std::function<QString(const Page&)> Get;
    std::function<void(Page&, const QString&)> Set;
    Reveal Show;
};

// Builds both accessors from one name by token pasting: ServerUrl becomes p.ServerUrl() and
// p.SetServerUrl(v). A property that lacks either of them stops the build instead of dropping out
// of the test.
#define QUORVEX_TEXT_CASE(name, property, reveal)                                                                      \
    TextCase                                                                                                           \
    {                                                                                                                  \
        name, [](const Page& p) { return p.property(); }, [](Page& p, const QString& v) { p.Set##property(v); },       \
            reveal                                                                                                     \
    }

// Runs all rows on one page without resetting it, so each row must reveal its own field whatever
// the row before it left switched.
TEST_F(SettingsViewTest, TextFieldsAndTheirPropertiesFollowEachOther)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    const TextCase cases[] = {
        QUORVEX_TEXT_CASE("serverUrlField", ServerUrl, ShowEverything),
        QUORVEX_TEXT_CASE("apiKeyField", ApiKey, ShowEverything),
        QUORVEX_TEXT_CASE("serverText3Field", ServerText3, ShowEverything),
        QUORVEX_TEXT_CASE("serverInstanceField", ServerInstanceName, ShowEverything),
        QUORVEX_TEXT_CASE("serverUserNameField", ServerUserName, ShowEverything),
        QUORVEX_TEXT_CASE("serverPasswordField", ServerPassword, ShowEverything),
        QUORVEX_TEXT_CASE("serverText11Field", ServerText11, ShowEverything),
        QUORVEX_TEXT_CASE("serverText10Field", ServerText10, ShowEverything),
        QUORVEX_TEXT_CASE("serverText9Field", ServerText9, ShowEverything),
        QUORVEX_TEXT_CASE("serverText8Field", ServerText8, ShowEverything),
        QUORVEX_TEXT_CASE("smtpHostField", SmtpHost, ShowEverything),
        QUORVEX_TEXT_CASE("smtpUserNameField", SmtpUserName, ShowEverything),
        QUORVEX_TEXT_CASE("smtpPasswordField", SmtpPassword, ShowEverything),
        QUORVEX_TEXT_CASE("senderAddressField", SenderAddress, ShowEverything),
        QUORVEX_TEXT_CASE("senderNameField", SenderName, ShowEverything),
        QUORVEX_TEXT_CASE("testMailRecipientField", TestMailRecipient, ShowEverything),
        QUORVEX_TEXT_CASE("targetAddressField", TargetAddress, ShowDefaultTarget),
        QUORVEX_TEXT_CASE("targetInstanceField", TargetInstance, ShowAccountLogin),
        QUORVEX_TEXT_CASE("targetNameField", TargetName, ShowAccountLogin),
        QUORVEX_TEXT_CASE("targetUserNameField", TargetUserName, ShowAccountLogin),
        QUORVEX_TEXT_CASE("targetPasswordField", TargetPassword, ShowAccountLogin),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ObjectName);
        c.Show(*page);
        Polish();
        // An assertion that ends the whole test, not just this row: what is typed into a hidden
        // field would prove nothing about the page.
        ASSERT_TRUE(Shown(c.ObjectName));

        // The text carries the field's own name, for example "typed smtpHostField value". A field
        // bound to a neighbour's property therefore leaves a text here that does not match.
        const QString typed = QStringLiteral("typed %1 value").arg(c.ObjectName);
        TypeInto(c.ObjectName, typed);
        EXPECT_EQ(c.Get(*page), typed);

        // TypeInto replaces what the field holds, so an empty text empties it. The setting must
        // follow to the empty string and not keep the last typed text.
        TypeInto(c.ObjectName, "");
        EXPECT_EQ(c.Get(*page), "") << "clearing the field clears the setting";

        // Coming after the typing, this write also shows that a field the user has edited still
        // follows the view model.
        c.Set(*page, "from the page");
        EXPECT_EQ(TextOf(c.ObjectName), "from the page");
    }
}

// Compares two views of one field: the setting, which must hold the text as typed, and
// displayText, which is what the control draws.
TEST_F(SettingsViewTest, MaskedFieldsShowBulletsAndKeepTheRealText)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    ShowEverything(*page);
    // Can follow ShowEverything because it touches only target flags; all four masked fields are
    // then revealed together.
    ShowAccountLogin(*page);
    Polish();
    const struct {
        const char* ObjectName;
        std::function<QString(const Page&)> Get;
    } cases[] = {
        {"apiKeyField", [](const Page& p) { return p.ApiKey(); }},
        {"serverPasswordField", [](const Page& p) { return p.ServerPassword(); }},
        {"smtpPasswordField", [](const Page& p) { return p.SmtpPassword(); }},
        {"targetPasswordField", [](const Page& p) { return p.TargetPassword(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ObjectName);
        TypeInto(c.ObjectName, "s3cret");
        EXPECT_EQ(c.Get(*page), "s3cret");
        // "s3cret" has six characters, so six bullets (U+2022) are expected. Plain text, another
        // mask character or a mask of fixed length would fail.
        EXPECT_EQ(Find(c.ObjectName)->property("displayText").toString(), QString(6, QChar(0x2022)));
    }
}

// Has no reveal step, unlike TextCase: ShowEverything, called once before the loop, is enough for
// all the number fields.
struct NumberCase {
    const char* ObjectName;
    std::function<int(const Page&)> Get;
    std::function<void(Page&, int)> Set;
};

#define QUORVEX_NUMBER_CASE(name, property)                                                                            \
    NumberCase                                                                                                         \
    {                                                                                                                  \
        name, [](const Page& p) { return p.property(); }, [](Page& p, int v) { p.Set##property(v); }                   \
    }

// Separates three things that can differ while the user types: the text in the field, the integer
// in the view model, and the mark that tells the user they disagree.
TEST_F(SettingsViewTest, IntegerFieldsTakeOnlyWholeNumbers)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    ShowEverything(*page);
    Polish();
    const NumberCase cases[] = {
        QUORVEX_NUMBER_CASE("serverPortField", ServerPort),
        QUORVEX_NUMBER_CASE("pollIntervalField", PollIntervalSeconds),
        QUORVEX_NUMBER_CASE("maxLinesField", MaxLinesPerPage),
        QUORVEX_NUMBER_CASE("codePageField", ServerCodePage),
        QUORVEX_NUMBER_CASE("smtpPortField", SmtpPort),
        QUORVEX_NUMBER_CASE("maxAttachmentField", MaxAttachmentMegabytes),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ObjectName);
        QQuickItem* field = Find(c.ObjectName);
        ASSERT_NE(field, nullptr);
        // Searched inside the field because each number field has its own mark under this same
        // name.
        QQuickItem* mark = FindIn(field, "invalidMark");
        ASSERT_NE(mark, nullptr);

        TypeInto(c.ObjectName, "4711");
        EXPECT_EQ(c.Get(*page), 4711);
        EXPECT_FALSE(mark->isVisible());

        // Typed key by key, the setting takes every whole number on the
        // way and keeps the last one when the text stops being one.
        const struct {
            const char* Text;
            // The last whole number met while typing. "4.5" passes 4 and then stops being one, so
            // 4 stays. "2147483648" is one above the largest 32-bit int; its first nine digits
            // still fit, so 214748364 stays. "x" and "-" pass no number at all, so the 4711 from
            // before stays.
            int Kept;
        } bad[] = {{"47x", 47}, {"", 4711}, {"x", 4711}, {"4.5", 4}, {"-", 4711}, {"2147483648", 214748364}};
        for (const auto& [text, kept] : bad) {
            SCOPED_TRACE(text);
            // Puts the setting back to 4711 before each bad text. Otherwise the empty text would
            // keep the 47 left by "47x", and the expected values would depend on the order of the
            // rows.
            TypeInto(c.ObjectName, "4711");
            TypeInto(c.ObjectName, text);
            EXPECT_EQ(c.Get(*page), kept);
            // Setting and field differ here, for example 47 against "47x". The kept number must
            // not be written back into the field, or the user's text would vanish while typing.
            EXPECT_EQ(TextOf(c.ObjectName), text) << "the text stays for the user to correct";
            EXPECT_TRUE(mark->isVisible());
        }

        // Passes "-", which is no number yet, then -1, then -12: an invalid start does not block
        // the valid text that follows. The fields set no lower bound of zero.
        TypeInto(c.ObjectName, "-12");
        EXPECT_EQ(c.Get(*page), -12);

        // A value from the view model replaces what was typed, also an
        // invalid text.
        TypeInto(c.ObjectName, "12ab");
        // Typing "12ab" left the setting at 12, so 250 is a real change of value that the field
        // has to show.
        c.Set(*page, 250);
        EXPECT_EQ(TextOf(c.ObjectName), "250");
        EXPECT_FALSE(mark->isVisible());
    }
}

// The same two-ended check as TextCase, for a flag and its check box.
struct CheckCase {
    const char* ObjectName;
    std::function<bool(const Page&)> Get;
    std::function<void(Page&, bool)> Set;
    Reveal Show;
};

#define QUORVEX_CHECK_CASE(name, property, reveal)                                                                     \
    CheckCase                                                                                                          \
    {                                                                                                                  \
        name, [](const Page& p) { return p.property(); }, [](Page& p, bool v) { p.Set##property(v); }, reveal          \
    }

// Each row clicks twice and so ends where it began, which makes the test independent of the flags'
// starting values.
TEST_F(SettingsViewTest, CheckBoxesAndTheirFlagsFollowEachOther)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    const CheckCase cases[] = {
        QUORVEX_CHECK_CASE("serverViewToggle", ServerViewToggle, ShowEverything),
        QUORVEX_CHECK_CASE("smtpUseTlsCheck", SmtpUseTls, ShowEverything),
        QUORVEX_CHECK_CASE("trustCertificateCheck", TargetTrustCertificate, ShowAccountLogin),
        QUORVEX_CHECK_CASE("createIfMissingCheck", TargetCreateIfMissing, ShowDefaultTarget),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ObjectName);
        c.Show(*page);
        Polish();
        // Read after Show, because ShowEverything itself sets ServerViewToggle, the flag of the
        // first row.
        const bool before = c.Get(*page);
        Click(c.ObjectName);
        EXPECT_EQ(c.Get(*page), !before);
        EXPECT_EQ(CheckedOf(c.ObjectName), !before);
        Click(c.ObjectName);
        EXPECT_EQ(c.Get(*page), before);

        // The same change from the other end: the view model writes and the box must follow, even
        // after it was clicked.
        c.Set(*page, !before);
        EXPECT_EQ(CheckedOf(c.ObjectName), !before);
        c.Set(*page, before);
        EXPECT_EQ(CheckedOf(c.ObjectName), before);
    }
}

// The four radio pairs, each bound to one flag and its negation.
struct PairCase {
    const char* First;
    const char* Second;
    // True means First is checked, false means Second. There is no setter, since the test changes
    // the flags by clicking.
    std::function<bool(const Page&)> Flag;
};

// Compares the flags of all pairs after each click, so a button that also switches a foreign pair
// is caught. This could happen if radio buttons of two pairs shared one exclusive group.
TEST_F(SettingsViewTest, EachRadioPairWritesItsOwnFlagOnly)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    ShowEverything(*page);
    // The login pair is clicked with the alternate mode on. The pair that changes the mode stands
    // last in the table, so it cannot disturb the pairs before it.
    page->SetIsAlternateTargetMode(true);
    Polish();
    const PairCase pairs[] = {
        {"serverEnabledRadio", "serverDisabledRadio", [](const Page& p) { return p.ServerEnabled(); }},
        {"mailEnabledRadio", "mailDisabledRadio", [](const Page& p) { return p.MailEnabled(); }},
        {"integratedLoginRadio", "accountLoginRadio", [](const Page& p) { return p.TargetUseIntegratedLogin(); }},
        {"defaultModeRadio", "alternateModeRadio", [](const Page& p) { return p.IsDefaultTargetMode(); }},
    };
    // Reads the flags in table order, so entry i of the result belongs to pairs[i].
    const auto states = [&] {
        std::vector<bool> flags;
        for (const auto& pair : pairs) {
            flags.push_back(pair.Flag(*page));
        }
        return flags;
    };
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const auto& pair = pairs[i];
        SCOPED_TRACE(pair.First);
        // The first click may hit a button that is already chosen, as with the stored server
        // group, which is off; it must then stay chosen. The next two clicks change the flag once
        // in each direction.
        for (const bool first : {false, true, false}) {
            // Taken just before the click, with only the pair's own entry replaced afterwards:
            // every other flag is expected exactly as it was.
            auto expected = states();
            expected[i] = first;
            Click(first ? pair.First : pair.Second);
            EXPECT_EQ(states(), expected) << (first ? "first" : "second") << " chosen";
            EXPECT_EQ(CheckedOf(pair.First), first);
            EXPECT_EQ(CheckedOf(pair.Second), !first);
        }
    }

    // And the other way round: the view model's flag checks one of the two.
    page->SetMailDisabled(false);
    // The loop left mail off, so clearing the negated flag is a real change and must move the
    // check to the other button.
    EXPECT_TRUE(CheckedOf("mailEnabledRadio"));
    EXPECT_FALSE(CheckedOf("mailDisabledRadio"));
    // The loop already ended with the server group off; writing the same value again must leave
    // the pair as it is.
    page->SetServerEnabled(false);
    EXPECT_FALSE(CheckedOf("serverEnabledRadio"));
    EXPECT_TRUE(CheckedOf("serverDisabledRadio"));
}

// The notice's two options are two flags without a negation; choosing one
// button of the group clears the other's flag, so the option sent is the
// one the user sees chosen.
TEST_F(SettingsViewTest, TheNoticeOptionSentIsTheOneShownChosen)
{
    ASSERT_NE(view, nullptr);
    // Opens the notice directly, without a server reply that asks for the choice.
    page->SetIsApplyingTarget(true);
    Polish();
    Click("optionFirstRadio");
    EXPECT_TRUE(page->TargetOptionFirst());
    EXPECT_EQ(page->BuildExternalTargetSettings().Option, Core::ExternalTargetOption::First);

    Click("optionSecondRadio");
    EXPECT_FALSE(CheckedOf("optionFirstRadio"));
    // Were this flag still set, both options would be true at once, and the option sent would
    // depend on which flag is read first.
    EXPECT_FALSE(page->TargetOptionFirst());
    EXPECT_TRUE(page->TargetOptionSecond());
    EXPECT_EQ(page->BuildExternalTargetSettings().Option, Core::ExternalTargetOption::Second);

    // The view model clears both after a successful apply.
    page->SetTargetOptionSecond(false);
    // Unlike the pairs above, clearing one flag does not choose the other button: here neither may
    // stay checked.
    EXPECT_FALSE(CheckedOf("optionFirstRadio"));
    EXPECT_FALSE(CheckedOf("optionSecondRadio"));
}

TEST_F(SettingsViewTest, TheModeListChoosesTheServerMode)
{
    ASSERT_NE(view, nullptr);
    // The server-side groups can be edited once they were loaded.
    ShowPage();
    // The loaded group has the second mode, so the test goes back to the first to give the key
    // press something to change.
    page->SetServerMode(Page::FirstServerMode);
    page->SetServerViewToggle(true);
    Polish();
    QQuickItem* combo = Find("serverModeCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->property("currentText").toString(), Page::FirstServerMode);
    // With two entries, one step down from the first can only reach the second.
    EXPECT_EQ(combo->property("count").toInt(), 2);

    ScrollTo(combo);
    // The key is sent to the window, which hands it to the item with active focus; without this
    // line the list would not receive it.
    combo->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Down);
    Polish();
    EXPECT_EQ(page->ServerMode(), Page::SecondServerMode);
    EXPECT_TRUE(Shown("inboxField"));

    // After a choice by key, a write from the view model must still move the list and hide the
    // field of the second mode.
    page->SetServerMode(Page::FirstServerMode);
    Polish();
    EXPECT_EQ(combo->property("currentText").toString(), Page::FirstServerMode);
    EXPECT_FALSE(Shown("inboxField"));
}

} // namespace
} // namespace Quorvex::Testing
