// The client's text boxes with values of every length, in a real scene: a
// value up to the box's limit is edited as always; a longer one is shown cut
// (whole characters and an ellipsis), read-only, with a note and a tip that
// say why, and never reaches the box whole; typing into it changes nothing.
// A box reports what the person typed, never a value set from outside, and
// shows the value again when it is read again.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"

#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvex::Testing {
namespace {

const QChar Ellipsis(0x2026);

// The longest text a box has held since the last Reset.
class TextWatch : public QObject {
    Q_OBJECT
public:
    explicit TextWatch(QQuickItem* box)
        : box_(box)
    {
        connect(box, SIGNAL(textChanged()), this, SLOT(Note()));
    }
    void Reset() { longest_ = 0; }
    [[nodiscard]] qsizetype Longest() const { return longest_; }

public Q_SLOTS:
    void Note() { longest_ = std::max(longest_, box_->property("text").toString().size()); }

private:
    QQuickItem* box_;
    qsizetype longest_ {0};
};

struct Box {
    const char* name;
    const char* qml; // the box, named "box"
    int limit;
};

// Every kind of box a page edits a value in, with the limit it has.
const Box Boxes[] = {
    {"text field", "TextField { objectName: \"box\"; width: 300 }", 10000},
    {"monospaced field", "MonospaceTextField { objectName: \"box\"; width: 300 }", 10000},
    {"masked field", "SettingsPasswordField { objectName: \"box\"; width: 300 }", 10000},
    {"editor field", "EditorTextField { objectName: \"box\"; width: 300 }", 10000},
    {"wrapping area", "TextArea { objectName: \"box\"; width: 300; wrapMode: TextEdit.Wrap }", 50000},
    {"editor area", "EditorTextArea { objectName: \"box\"; width: 300 }", 50000},
    {"unwrapped area", "TextArea { objectName: \"box\"; width: 300; wrapMode: TextEdit.NoWrap }", 1000000},
};

class LongValueBox : public ::testing::Test {
protected:
    QQuickItem* Show(const char* box)
    {
        QQuickItem* root = scene.Show(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Quorvex\n"
                                                 "Item {\n") +
                                          box + "\n}",
                                      {500, 300});
        return root != nullptr ? FindItem(root, "box") : nullptr;
    }

    void Type(QQuickItem* box, const QString& text)
    {
        box->forceActiveFocus();
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, &scene.Window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static QString TextOf(const QQuickItem* box) { return box->property("text").toString(); }
    static bool ReadOnly(const QQuickItem* box) { return box->property("readOnly").toBool(); }
    static bool NoteShown(QQuickItem* box)
    {
        QQuickItem* note = FindItem(box, "tooLongNote");
        return note != nullptr && note->isVisible() && note->width() > 0;
    }

    ShellScene scene;
};

TEST_F(LongValueBox, AValueUpToTheLimitIsEditedAndALongerOneIsShownCutAndReadOnly)
{
    for (const Box& kind : Boxes) {
        SCOPED_TRACE(kind.name);
        QQuickItem* box = Show(kind.qml);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("editLimit").toInt(), kind.limit);
        QSignalSpy edits(box, SIGNAL(textEdited()));
        ASSERT_TRUE(edits.isValid());
        TextWatch watch(box);

        // At the limit: the whole value, edited as always.
        const QString atLimit(kind.limit, u'a');
        box->setProperty("wholeText", atLimit);
        (void)scene.Window().grabWindow();
        EXPECT_TRUE(TextOf(box) == atLimit) << TextOf(box).size() << " characters shown";
        EXPECT_FALSE(ReadOnly(box));
        EXPECT_FALSE(NoteShown(box));
        box->forceActiveFocus();
        QTest::keyClick(&scene.Window(), Qt::Key_A, Qt::ControlModifier);
        Type(box, QStringLiteral("z"));
        EXPECT_EQ(TextOf(box), QStringLiteral("z"));
        EXPECT_EQ(edits.count(), 1);
        edits.clear();

        // One character more: cut, read-only, and a note says why.
        const QString over = QString(kind.limit, u'b') + u'c';
        watch.Reset();
        box->setProperty("wholeText", over);
        (void)scene.Window().grabWindow();
        EXPECT_EQ(watch.Longest(), 1001) << "the whole value passed through the box";
        EXPECT_TRUE(TextOf(box) == QString(1000, u'b') + Ellipsis) << TextOf(box).size() << " characters shown";
        EXPECT_TRUE(ReadOnly(box));
        EXPECT_TRUE(NoteShown(box));
        EXPECT_TRUE(box->property("tooLongText").toString().contains(QLocale().toString(kind.limit + 1)))
            << box->property("tooLongText").toString().toStdString();

        // Typing changes nothing and reports nothing.
        Type(box, QStringLiteral("typed"));
        QTest::keyClick(&scene.Window(), Qt::Key_Backspace);
        QTest::keyClick(&scene.Window(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(TextOf(box) == QString(1000, u'b') + Ellipsis);
        EXPECT_EQ(edits.count(), 0);

        // A short value again: editable, the note gone.
        box->setProperty("wholeText", QStringLiteral("short"));
        (void)scene.Window().grabWindow();
        EXPECT_EQ(TextOf(box), QStringLiteral("short"));
        EXPECT_FALSE(ReadOnly(box));
        EXPECT_FALSE(NoteShown(box));
        EXPECT_EQ(edits.count(), 0) << "a value set from outside is not an edit";
    }
}

TEST_F(LongValueBox, ACutValueKeepsWholeCharactersAndShowsFromItsBeginning)
{
    // Characters outside the first plane take two UTF-16 units each.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString value;
    for (int i = 0; i < 6000; ++i) {
        value += face;
    }
    for (const Box& kind : Boxes) {
        if (kind.limit != 10000) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        QQuickItem* box = Show(kind.qml);
        ASSERT_NE(box, nullptr);
        box->setProperty("wholeText", value);
        (void)scene.Window().grabWindow();
        EXPECT_TRUE(TextOf(box) == value.left(2000) + Ellipsis) << TextOf(box).size() << " units shown";
        // As a value that is not cut, it shows from its beginning.
        EXPECT_EQ(box->property("cursorPosition").toInt(), 0);
        QRectF first;
        QMetaObject::invokeMethod(box, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        EXPECT_NEAR(first.x(), 0.0, 0.5) << "the field shows the end of the cut value";
        // The note stands clear of the text.
        QQuickItem* note = FindItem(box, "tooLongNote");
        ASSERT_NE(note, nullptr);
        EXPECT_GE(note->x(), box->width() - box->property("rightPadding").toReal());
    }
}

TEST_F(LongValueBox, PointingAtACutValueTellsWhyItCannotBeEdited)
{
    for (const char* kind : {"TextArea { objectName: \"box\"; x: 20; y: 20; width: 200; wrapMode: TextEdit.Wrap }",
                             "TextField { objectName: \"box\"; x: 20; y: 20; width: 200 }"}) {
        SCOPED_TRACE(kind);
        QQuickItem* box = Show(kind);
        ASSERT_NE(box, nullptr);
        box->setProperty("wholeText", QString(123456, u'a'));
        (void)scene.Window().grabWindow();
        QTest::mouseMove(&scene.Window(), box->mapToScene({box->width() / 2, 30}).toPoint());
        QQuickItem* tip = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            tip = FindItem(scene.Window().contentItem(), "toolTipText");
            return tip != nullptr && tip->isVisible();
        }));
        if (tip != nullptr) {
            EXPECT_EQ(tip->property("text").toString(), box->property("tooLongText").toString());
            EXPECT_TRUE(tip->property("text").toString().contains(QLocale().toString(123456)));
        }
        QTest::mouseMove(&scene.Window(), {450, 280});
        EXPECT_TRUE(WaitUntil([&] { return tip == nullptr || !tip->isVisible(); }));
    }
}

TEST_F(LongValueBox, ABoxReportsTypingAndShowsTheValueAgainWhenItIsReadAgain)
{
    // As the profile editor's boxes: the value is read from a record that
    // does not announce its changes, again whenever the record is replaced.
    const char* const kinds[] = {"TextField", "TextArea"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        QQuickItem* root = scene.Show(QByteArray(R"(
            import QtQuick
            import QtQuick.Controls
            Item {
                property int reads: 0
                property string stored: "abc"
                property int edits: 0
                function read(count) { return stored }
                )") + kind + R"( {
                    objectName: "box"; width: 300
                    wholeText: parent.read(parent.reads)
                    onTextEdited: parent.edits++
                }
            }
        )",
                                      {400, 200});
        ASSERT_NE(root, nullptr);
        QQuickItem* box = FindItem(root, "box");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(TextOf(box), QStringLiteral("abc"));
        EXPECT_EQ(root->property("edits").toInt(), 0) << "a value set from outside is not an edit";

        box->forceActiveFocus();
        QTest::keyClick(&scene.Window(), Qt::Key_End);
        Type(box, QStringLiteral("de"));
        QTest::keyClick(&scene.Window(), Qt::Key_Backspace);
        EXPECT_EQ(TextOf(box), QStringLiteral("abcd"));
        EXPECT_EQ(root->property("edits").toInt(), 3) << "each key the person typed";

        // Read again, the value is the same as before the typing: the box
        // shows it again, and that is not an edit.
        root->setProperty("reads", 1);
        EXPECT_EQ(TextOf(box), QStringLiteral("abc"));
        EXPECT_EQ(root->property("edits").toInt(), 3);

        // Typing back to the value read is an edit too.
        Type(box, QStringLiteral("x"));
        QTest::keyClick(&scene.Window(), Qt::Key_Backspace);
        EXPECT_EQ(TextOf(box), QStringLiteral("abc"));
        EXPECT_EQ(root->property("edits").toInt(), 5);
    }
}

TEST_F(LongValueBox, TypingStopsAtTheLimitOfAOneLineBox)
{
    QQuickItem* box = Show("TextField { objectName: \"box\"; width: 300 }");
    ASSERT_NE(box, nullptr);
    box->setProperty("wholeText", QString(9998, u'a'));
    QTest::keyClick(&scene.Window(), Qt::Key_End);
    Type(box, QStringLiteral("bcd"));
    EXPECT_EQ(TextOf(box).size(), 10000);
    EXPECT_FALSE(ReadOnly(box));
}

} // namespace
} // namespace Quorvex::Testing

#include "LongValueBoxTest.moc"
