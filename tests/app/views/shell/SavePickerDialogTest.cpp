// The save picker as a person meets it: the real Qt Quick file dialog on the
// client's window, its accept button labelled for saving, and the question
// before an existing file is replaced. Declining keeps the file as it was and
// downloads nothing.
#include "tests/app/views/shell/ShellScene.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ContrastRatio.h"

#include "app/services/DownloadStream.h"
#include "app/services/FileDialogs.h"
#include "app/style/ColorTheme.h"
#include "app/style/ThemeCatalog.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace Quorvex::Testing {
namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file. The tests
// compare against non-empty text, so either case fails them.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates what was there. The result is true only when write took the
// whole content, and the file is closed when the function returns, so the dialog finds it complete
// on disk.
bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The first visible item below root that satisfies the test.
QQuickItem* FindVisible(QQuickItem* root, const std::function<bool(QQuickItem*)>& test)
{
    // An invisible item ends the search for its whole subtree, so controls of a closed popup are
    // not found.
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (test(root)) {
        return root;
    }
    // The search is depth first, with a parent tested before its children. A test that returns
    // false for each item makes this a plain walk over the visible tree, which the contrast checks
    // below use.
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindVisible(child, test)) {
            return found;
        }
    }
    return nullptr;
}

// Each test starts a save with StartSave, drives the dialog with SaveAs, Button and Click, and
// waits for done before it reads result, fetches or the file. The save runs as a coroutine on the
// same thread as the test, so it advances only while a wait runs the event loop.
class SavePickerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window has to be shown before it can become active, and without an active window the
        // name field would not get the keyboard focus that SaveAs waits for.
        scene.Show("import QtQuick\nItem {}\n", {1000, 700});
        scene.Window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.Window()));
        FileDialogs::SetSaveChooser({});
        FileDialogs::SetOwner(&scene.Window());
    }
    void TearDown() override
    {
        // The window is destroyed with the scene member, after TearDown, so it is withdrawn as
        // owner first.
        FileDialogs::SetOwner(nullptr);
        // The applied theme outlives the fixture, and some tests here switch it. Later tests must
        // start from the light one.
        ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::DefaultLight));
    }

    QQuickItem* Root() { return scene.Window().contentItem(); }

    // Only an enabled button with exactly this text matches. A greyed-out Save therefore gives
    // null, which lets SaveAs wait until the dialog accepts the name.
    QQuickItem* Button(const QString& text)
    {
        return FindVisible(Root(), [&text](QQuickItem* item) {
            // The class is matched by name because Qt keeps the C++ type behind it in its private
            // headers.
            return item->inherits("QQuickAbstractButton") && item->property("text").toString() == text &&
                item->isEnabled();
        });
    }

    // The file dialog that is open, or null.
    QObject* FileDialog()
    {
        // An item without a dialog property yields an invalid variant, which converts to a null
        // pointer, so the test can be run on any item.
        QQuickItem* withDialog = FindVisible(Root(), [](QQuickItem* item) {
            QObject* dialog = item->property("dialog").value<QObject*>();
            return dialog != nullptr && dialog->inherits("QQuickFileDialogImpl");
        });
        // The search returns the item that carries the property, so the dialog itself has to be
        // read from it once more.
        return withDialog != nullptr ? withDialog->property("dialog").value<QObject*>() : nullptr;
    }

    // The question before a file is replaced, when it is open.
    QQuickItem* ReplaceQuestion()
    {
        // The match relies on the English wording of the question, so it holds only while Qt's own
        // texts are untranslated.
        return FindVisible(Root(), [](QQuickItem* item) {
            return item->objectName() == QStringLiteral("textLabel") &&
                item->property("text").toString().contains(QStringLiteral("already exists"));
        });
    }

    void Click(QQuickItem* item)
    {
        // A failed assertion leaves only this helper, not the test that called it. The test goes
        // on and usually fails at its next wait.
        ASSERT_NE(item, nullptr);
        // A dialog that has just opened is laid out with the next frame;
        // rendering one now puts its buttons where the user sees them.
        (void)scene.Window().grabWindow();
        // Scene coordinates are what the window expects for a mouse event. An item 80 by 32 is hit
        // at its own point (40, 16), wherever it lies in the scene.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&scene.Window(), Qt::LeftButton, {}, centre);
    }

    // In the open file dialog: go to the folder, type the name, press the accept button.
    void SaveAs(const QString& folder, const QString& fileName)
    {
        // The dialog opens asynchronously, and its name field may appear later than the dialog
        // object, so both are awaited.
        ASSERT_TRUE(WaitUntil([this] {
            return FileDialog() != nullptr && FindItem(Root(), QStringLiteral("fileNameTextField")) != nullptr;
        })) << "no save dialog";
        EXPECT_EQ(Button(QStringLiteral("Open")), nullptr) << "the save dialog's button reads Open";
        FileDialog()->setProperty("currentFolder", QUrl::fromLocalFile(folder));
        // A new folder empties the name; the user types it again.
        QQuickItem* name = FindItem(Root(), QStringLiteral("fileNameTextField"));
        ASSERT_NE(name, nullptr);
        // Key events go to the item with active focus, so typing before the field holds it would
        // lose the first characters.
        name->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitUntil([name] { return name->hasActiveFocus(); }));
        // One key click is sent per UTF-8 byte, so file names must be plain ASCII; "report.txt"
        // gives ten clicks.
        for (const char c : fileName.toStdString()) {
            QTest::keyClick(&scene.Window(), c);
        }
        // Catches a lost key as well as a leftover of the suggested name in front of or behind the
        // typed one.
        ASSERT_EQ(name->property("text").toString(), fileName);
        // The dialog takes the name when the field is left.
        QTest::keyClick(&scene.Window(), Qt::Key_Tab);
        ASSERT_TRUE(WaitUntil([this] { return Button(FileDialogs::SaveButtonText) != nullptr; })) << "Save stays off";
        Click(Button(FileDialogs::SaveButtonText));
    }

    // Starts a save of "new content" suggesting name; fetches counts the downloads.
    void StartSave(const QString& name)
    {
        // The captured this lives in the lambda object and not in the coroutine frame, so the
        // lambda must outlive the call. Run takes it by value and hands it on to the save.
        auto fetch = [this]() -> QCoro::Task<std::unique_ptr<DownloadStream>> {
            ++fetches;
            auto buffer = std::make_unique<QBuffer>();
            // QBuffer ignores setData once it is open, so the content goes in before open.
            buffer->setData(QByteArrayLiteral("new content"));
            buffer->open(QIODevice::ReadOnly);
            co_return std::make_unique<DownloadStream>(std::move(buffer));
        };
        // A QCoro task starts at once, so Run has reached its first suspension by the time the
        // task is stored. A second save replaces the finished task of the one before.
        running = Run(name, fetch);
    }

    // Both parameters are taken by value so that they live in the coroutine frame; references to
    // the arguments would dangle once StartSave has returned.
    QCoro::Task<void> Run(QString name, FileDialogs::ContentSource fetch)
    {
        auto save = FileDialogs::SaveFileAsync(std::move(name), std::move(fetch));
        // The result is stored before done is set, because the tests wait on done and then read
        // result.
        result = co_await std::move(save);
        done = true;
    }

    // Members are destroyed in reverse order, so the task goes first, then the temporary folder,
    // and the window and its engine last.
    ShellScene scene;
    QTemporaryDir dir;
    int fetches {};
    bool done {};
    // Empty both before a save ends and after a cancelled one, so it means something only once
    // done is true.
    std::optional<QString> result;
    std::optional<QCoro::Task<void>> running;
};

TEST_F(SavePickerDialog, DecliningToReplaceKeepsTheFileAndDownloadsNothing)
{
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    // The old and the new content are both 11 bytes long, so the tests have to compare the bytes;
    // the size would not show a replacement.
    ASSERT_TRUE(WriteFile(path, "old content"));

    StartSave(QStringLiteral("report.txt"));
    SaveAs(dir.path(), QStringLiteral("report.txt"));
    ASSERT_TRUE(WaitUntil([this] { return ReplaceQuestion() != nullptr; })) << "nothing asked before replacing";
    EXPECT_TRUE(ReplaceQuestion()->property("text").toString().contains(QStringLiteral("report.txt")));
    Click(Button(QStringLiteral("No")));

    // Back in the picker, where the user gives up.
    ASSERT_TRUE(WaitUntil([this] { return ReplaceQuestion() == nullptr && Button(FileDialogs::SaveButtonText); }));
    // Answering No returns to the picker and does not end the save. The task finishes only after
    // this Cancel.
    Click(Button(QStringLiteral("Cancel")));
    ASSERT_TRUE(WaitUntil([this] { return done; }));
    EXPECT_FALSE(result);
    // The content must not be requested before the question is answered, or a declined save would
    // already have cost a download.
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(ReadFile(path), QByteArray("old content"));
}

TEST_F(SavePickerDialog, ReplacingWritesTheFileAndNamesItsFullPath)
{
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(WriteFile(path, "old content"));

    StartSave(QStringLiteral("report.txt"));
    SaveAs(dir.path(), QStringLiteral("report.txt"));
    ASSERT_TRUE(WaitUntil([this] { return ReplaceQuestion() != nullptr; }));
    Click(Button(QStringLiteral("Yes")));
    ASSERT_TRUE(WaitUntil([this] { return done; }));
    ASSERT_TRUE(result);
    // The result uses the separators of the platform, while QTemporaryDir reports forward slashes,
    // so the expected path is converted first.
    EXPECT_EQ(*result, QDir::toNativeSeparators(path));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(ReadFile(path), QByteArray("new content"));
}

TEST_F(SavePickerDialog, ANewFileIsSavedWithoutAQuestion)
{
    const QString path = dir.filePath(QStringLiteral("fresh.txt"));

    StartSave(QStringLiteral("fresh.txt"));
    SaveAs(dir.path(), QStringLiteral("fresh.txt"));
    // Waiting for either outcome lets an unexpected question fail on the next line instead of
    // running into the timeout.
    ASSERT_TRUE(WaitUntil([this] { return done || ReplaceQuestion() != nullptr; }));
    EXPECT_EQ(ReplaceQuestion(), nullptr);
    ASSERT_TRUE(WaitUntil([this] { return done; }));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QDir::toNativeSeparators(path));
    EXPECT_EQ(ReadFile(path), QByteArray("new content"));
}

TEST_F(SavePickerDialog, TheDialogReadsInADarkTheme)
{
    // The theme is applied before the dialog opens, so this covers a dialog created in the dark
    // theme, not one recoloured while open.
    ThemeCatalog::ApplyTheme(ThemeCatalog::Get(BuiltInTheme::Dark1));
    StartSave(QStringLiteral("report.txt"));
    ASSERT_TRUE(WaitUntil([this] { return FileDialog() != nullptr && Button(FileDialogs::SaveButtonText); }));
    (void)scene.Window().grabWindow();

    // The folder bar names the folders of the path on its own background.
    QQuickItem* bar = FindVisible(Root(), [](QQuickItem* item) { return item->inherits("QQuickFolderBreadcrumbBar"); });
    ASSERT_NE(bar, nullptr);
    const QColor behind = bar->property("background").value<QObject*>()->property("color").value<QColor>();
    int names = 0;
    // The test returns false throughout, so the search visits each visible item of the bar, and
    // its null result is of no interest.
    FindVisible(bar, [&](QQuickItem* item) {
        if (item->inherits("QQuickAbstractButton") && !item->property("text").toString().isEmpty()) {
            ++names;
            const QColor text = item->property("contentItem").value<QObject*>()->property("color").value<QColor>();
            EXPECT_GE(ContrastRatio(text, behind), 4.5)
                << item->property("text").toString().toStdString() << ": " << text.name().toStdString() << " on "
                << behind.name().toStdString();
        }
        return false;
    });
    // Without this count, a bar that shows no names would pass with no contrast checked.
    EXPECT_GT(names, 0);

    // Closing the dialog lets the task finish before TearDown takes the owner away.
    Click(Button(QStringLiteral("Cancel")));
    ASSERT_TRUE(WaitUntil([this] { return done; }));
    EXPECT_FALSE(result);
}

// The save dialog has a title, and in every theme the name of the current
// file reads on the row that marks it.
TEST_F(SavePickerDialog, TheCurrentFileReadsInEveryThemeAndTheDialogHasATitle)
{
    // The first name is the one suggested for the save, the second is the one clicked, so the row
    // becomes current through the click and not through the suggestion.
    for (const char* name : {"a-report.txt", "b-summary.txt", "c-notes.txt"}) {
        ASSERT_TRUE(WriteFile(dir.filePath(QString::fromLatin1(name)), "x"));
    }
    for (ColorTheme* theme : ThemeCatalog::Themes()) {
        SCOPED_TRACE(theme->Name().toStdString());
        ThemeCatalog::ApplyTheme(theme);
        // Still true from the previous theme. Left so, the last wait of this pass would return
        // before the dialog has closed.
        done = false;
        StartSave(QStringLiteral("a-report.txt"));
        ASSERT_TRUE(WaitUntil([this] { return FileDialog() != nullptr && Button(FileDialogs::SaveButtonText); }));
        EXPECT_EQ(FileDialog()->property("title").toString(), FileDialogs::SaveTitle);
        FileDialog()->setProperty("currentFolder", QUrl::fromLocalFile(dir.path()));

        // With true it finds the highlighted row, whichever file that is; with false it finds the
        // row of b-summary.txt, highlighted or not.
        const auto fileRow = [this](bool current) {
            return FindVisible(Root(), [current](QQuickItem* item) {
                return item->inherits("QQuickFileDialogDelegate") &&
                    (current ? item->property("highlighted").toBool()
                             : item->property("fileName").toString() == QStringLiteral("b-summary.txt"));
            });
        };
        const auto current = [&] { return fileRow(true); };
        // The person picks a file: its row becomes the current one.
        ASSERT_TRUE(WaitUntil([&] {
            (void)scene.Window().grabWindow();
            return fileRow(false) != nullptr;
        })) << "no file listed";
        Click(fileRow(false));
        ASSERT_TRUE(WaitUntil([&] {
            (void)scene.Window().grabWindow();
            return current() != nullptr;
        })) << "no current file";
        QQuickItem* row = current();
        const QColor behind = row->property("background").value<QObject*>()->property("color").value<QColor>();
        int labels = 0;
        FindVisible(row, [&](QQuickItem* item) {
            // The suffix picks out the label with the file name and passes over other labels in
            // the row.
            if (item->inherits("QQuickLabel") && item->property("text").toString().endsWith(QStringLiteral(".txt"))) {
                ++labels;
                const QColor text = item->property("color").value<QColor>();
                EXPECT_GE(ContrastRatio(text, Over(behind, Qt::white)), 4.5)
                    << text.name().toStdString() << " on " << behind.name().toStdString();
            }
            return false;
        });
        // Zero would mean that no contrast was checked for this theme.
        EXPECT_EQ(labels, 1);

        // Each theme gets its own dialog, so this one must be gone before the next pass starts a
        // save.
        Click(Button(QStringLiteral("Cancel")));
        ASSERT_TRUE(WaitUntil([this] { return done; }));
    }
}

} // namespace
} // namespace Quorvex::Testing
