#pragma once

// A person at the client: the main view with a real shell view model,
// connected to the sample server, in a window of the main window's size.
// Steps go through the window as a person's input does (clicks on items,
// keys, typing); waits end on the event they wait for, under a deadline.

#include "app/services/FileDialogs.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/SampleData.h"
#include "tests/support/ShellServices.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace Quorvex::Testing {

// The pages in navigation order.
enum class PageIndex { Dashboard = 0, Jobs = 1, Profiles = 2, Entries = 3, Search = 4, Settings = 5 };

// What a list card shows of its selection: the list's current row and the
// rows drawn highlighted (of those the list has built).
struct ListHighlight {
    int Current {-1};
    std::vector<int> Highlighted;
};

// The shell's page view model of that type at that place in the navigation;
// fails the test (and gives null) when it is of another type.
template <class T> T* PageViewModel(MainWindowViewModel& shell, PageIndex page)
{
    auto* viewModel = qobject_cast<T*>(shell.Pages().At(static_cast<std::size_t>(page)).ViewModel);
    EXPECT_NE(viewModel, nullptr);
    return viewModel;
}

class Journey : public ::testing::Test {
protected:
    Journey();
    ~Journey() override;

    static void SetUpTestSuite();

    // Starts the client: the main view in its window, its view model built
    // on the settings file that points at the sample server, and the
    // dashboard's first load done.
    void Start(QSize size = {1280, 800});

    // Clicks the page's entry in the navigation pane and waits for its view.
    void Navigate(PageIndex page);
    // The page view now shown.
    [[nodiscard]] QQuickItem* Page() const;

    // The first item so named in the page (or below from), depth first in
    // visual order; popups of the window are searched too. Fails the test
    // when there is none.
    QQuickItem* Item(const char* name, QQuickItem* from = nullptr) const;
    [[nodiscard]] QQuickItem* FindItem(const char* name, QQuickItem* from = nullptr) const;
    [[nodiscard]] std::vector<QQuickItem*> Items(const char* name, QQuickItem* from = nullptr) const;
    // Whether a person can see the item: it and its ancestors visible, with
    // a size, inside the window.
    [[nodiscard]] bool Shown(const QQuickItem* item) const;
    [[nodiscard]] bool Shown(const char* name) const { return Shown(FindItem(name)); }
    // Whether a person sees the item where the page now stands, without
    // scrolling: shown, and its top inside every scrolling area around it.
    [[nodiscard]] bool InView(const QQuickItem* item) const;
    [[nodiscard]] bool InView(const char* name) const { return InView(FindItem(name)); }
    [[nodiscard]] static QString Text(const QQuickItem* item);
    [[nodiscard]] QString Text(const char* name) const { return Text(Item(name)); }

    // Input as a person gives it, through the window. A click first scrolls
    // the item into view, as a person would.
    void ScrollIntoView(QQuickItem* item);
    void Click(QQuickItem* item);
    void ClickNow(QQuickItem* item);
    void Click(const char* name) { Click(Item(name)); }
    // Clicks the list row shown at this index in the named card.
    void ClickRow(const char* cardName, int index);
    void PressKey(QQuickItem* item, Qt::Key key);
    // Replaces the text of a text field.
    void Retype(QQuickItem* item, const QString& text);
    // Opens a combo box and clicks the entry with that text in its popup.
    void Choose(QQuickItem* comboBox, const QString& text);

    // The keyboard alone: a key pressed wherever the focus is now.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The item that has the keyboard focus (null when none has).
    [[nodiscard]] QQuickItem* Focused() const;
    // Whether the focused item is item or lies inside it.
    [[nodiscard]] bool FocusIn(const QQuickItem* item) const;
    // Presses Tab until the focus is in item; fails the test when a whole
    // round of the window's focus chain never reaches it.
    void TabTo(QQuickItem* item, const char* what);

    // The page's question dialog: whether it is shown, its text, and a click
    // on one of its answers.
    [[nodiscard]] bool QuestionShown() const;
    [[nodiscard]] QString QuestionText() const;
    void Answer(bool yes);

    // The row of a list card's list (ListView named "list" inside the card)
    // with the given index, when the list has built it; null otherwise.
    [[nodiscard]] QQuickItem* Row(const char* cardName, int index) const;
    [[nodiscard]] ListHighlight HighlightOf(const char* cardName) const;
    // Fails the test unless the list's current row and its one highlighted
    // row are index (-1: none is current, none highlighted).
    void ExpectHighlight(const char* cardName, int index) const;

    // Runs the event loop until the condition holds; fails the test when it
    // does not before the deadline.
    void WaitFor(const std::function<bool()>& condition, const char* what);
    // The view model of a page, and a wait until it neither loads nor runs
    // one of its commands.
    [[nodiscard]] PageViewModelBase& PageModelAt(PageIndex page) const;
    void WaitForPageAtRest(PageIndex page);
    // Waits until the profile editor lists every profile of the sample
    // server and has one picked.
    void WaitForProfiles();
    // Lets posted events run and renders a frame, so that bindings, layouts
    // and polishes have settled.
    void Settle();

    [[nodiscard]] MainWindowViewModel& Shell() const { return *shell_; }
    [[nodiscard]] QQuickItem* View() const { return view_.get(); }
    [[nodiscard]] QQuickWindow& Window() { return window_; }

    // The save picker: the file names it was offered, and the answer it
    // gives (a path in a temporary folder, or none to cancel).
    std::vector<QString> savePrompts;
    std::optional<QString> saveChoice;
    [[nodiscard]] QString TempPath(const QString& name) const { return dir_.filePath(name); }

    SampleServer server;

private:
    QTemporaryDir dir_;
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> view_;
    std::unique_ptr<ShellServices> services_;
    std::unique_ptr<MainWindowViewModel> shell_;
};

} // namespace Quorvex::Testing
