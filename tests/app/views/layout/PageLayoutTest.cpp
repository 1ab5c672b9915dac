// Every page in the client's real main window, at the smallest window the
// client allows, at its usual size and on a large screen, against the sample
// server with its realistic data. A person opens the page from the navigation
// pane and picks what shows the page's panels; then the walk over what the
// window shows (scrolled from top to bottom where the page scrolls) must
// find nothing overlapping, cut or outside the window.
//
// QUORVEX_LAYOUT_SHOTS=<folder> also saves what each step shows as PNGs;
// QUORVEX_LAYOUT_THEME=<theme name> picks the colour theme for them.
#include "tests/app/views/PageContent.h"
#include "tests/app/views/layout/LayoutWalker.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/SampleData.h"

#include "app/services/AppSettings.h"
#include "app/shell/App.h"
#include "app/style/ThemeCatalog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Quorvex::Testing {
namespace {

using namespace std::chrono_literals;

struct WindowSize {
    int Width;
    int Height;
};

// The navigation pane's order of pages.
enum Page { Dashboard = 0, Jobs = 1, Profiles = 2, Entries = 3, Search = 4, Settings = 5 };

class PageScene;

struct PageState {
    const char* Name;
    Page Shown;
    // What a person does on the page before looking (after its data is there).
    std::function<void(PageScene&)> Reach;
};

void FindAll(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->objectName() == name) {
            found.push_back(child);
        }
        FindAll(child, name, found);
    }
}

class PageScene {
public:
    PageScene(WindowSize size, Page page)
    {
        AppSettings settings;
        settings.ServerUrl = server_.UrlText();
        const QByteArray theme = qgetenv("QUORVEX_LAYOUT_THEME");
        settings.ThemeName = theme.isEmpty() ? std::string(ThemeCatalog::DefaultThemeName) : theme.toStdString();
        settings.IsPaneOpen = true;
        settings.Save();

        app_.OnAppInitializing();
        window_.reset(app_.CreateMainWindow());
        window_->resize(size.Width, size.Height);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        EXPECT_EQ(window_->width(), size.Width);
        EXPECT_EQ(window_->height(), size.Height);
        Settle();
        if (page != Dashboard) {
            Click(WaitFor(QStringLiteral("navigationEntry%1").arg(static_cast<int>(page))));
        }
    }

    ~PageScene()
    {
        window_.reset();
        QFile::remove(QString::fromStdString(AppSettings::SettingsFilePath()));
    }

    PageScene(const PageScene&) = delete;
    PageScene& operator=(const PageScene&) = delete;

    [[nodiscard]] QQuickWindow& Window() { return *window_; }
    [[nodiscard]] SampleData& Data() { return server_.Data(); }
    [[nodiscard]] SampleServer& Server() { return server_; }

    [[nodiscard]] std::vector<QQuickItem*> All(const QString& name) const
    {
        std::vector<QQuickItem*> found;
        FindAll(window_->contentItem(), name, found);
        return found;
    }

    // The first shown item so named, once there are at least count of them.
    QQuickItem* WaitFor(const QString& name, std::size_t count = 1)
    {
        const bool there = WaitUntil([&] { return All(name).size() >= count; }, 10s);
        EXPECT_TRUE(there) << "no " << count << " shown items " << name.toStdString();
        const auto found = All(name);
        return found.empty() ? nullptr : found.front();
    }
    QQuickItem* WaitFor(const char* name, std::size_t count = 1) { return WaitFor(QString::fromLatin1(name), count); }

    // Scrolls the page (or the scrolling part it sits in) until the item is
    // in view, as a person does before clicking it.
    void ScrollTo(QQuickItem* item)
    {
        for (QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
            if (!at->inherits("QQuickFlickable") || at->inherits("QQuickListView")) {
                continue;
            }
            auto* content = at->property("contentItem").value<QQuickItem*>();
            const double top = item->mapToItem(content, QPointF(0, 0)).y();
            const double y = at->property("contentY").toDouble();
            if (top < y || top + item->height() > y + at->height()) {
                const double end = std::max(0.0, at->property("contentHeight").toDouble() - at->height());
                at->setProperty("contentY", std::clamp(top - 40, 0.0, end));
                Settle();
            }
        }
    }

    void Click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        Settle();
        ScrollTo(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        Settle();
    }

    // Clicks the row-th shown item so named (a list row, say).
    void ClickNth(const char* name, std::size_t row)
    {
        WaitFor(name, row + 1);
        const auto found = All(QString::fromLatin1(name));
        ASSERT_GT(found.size(), row) << name;
        Click(found[row]);
    }

    // Clicks the shown item so named that shows text somewhere in it (the
    // list row of a record, say), scrolling its list to it first.
    void ClickShowing(const char* name, const QString& text)
    {
        QQuickItem* row = nullptr;
        const bool there = WaitUntil(
            [&] {
                for (QQuickItem* candidate : All(QString::fromLatin1(name))) {
                    if (Shows(candidate, text)) {
                        row = candidate;
                        return true;
                    }
                }
                return false;
            },
            10s);
        ASSERT_TRUE(there) << "no " << name << " showing " << text.toStdString();
        if (auto* list = qobject_cast<QQuickItem*>(row->parentItem() ? row->parentItem()->parentItem() : nullptr);
            list != nullptr && list->inherits("QQuickListView")) {
            const QVariant index = row->property("index");
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index.toInt()),
                                      Q_ARG(int, 2 /* Contain */));
            Settle();
        }
        Click(row);
    }

    static bool Shows(QQuickItem* item, const QString& text)
    {
        if (item->property("text").toString() == text) {
            return true;
        }
        const auto children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return Shows(child, text); });
    }

    void Settle() { EXPECT_TRUE(SettleScene(*window_)) << "the window does not come to rest"; }

private:
    SampleServer server_;
    App app_;
    std::unique_ptr<QQuickWindow> window_;
};

bool IsPageScroller(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable") && !item->inherits("QQuickListView") &&
        item->property("interactive").toBool() && item->property("contentHeight").toDouble() > item->height() + 1;
}

void FindScrollers(QQuickItem* item, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        if (IsPageScroller(child)) {
            found.push_back(child);
        }
        FindScrollers(child, found);
    }
}

// The first job (newest first) with a failed document, and that document's key.
const SampleJob& JobWithFailedDocument(PageScene& s)
{
    for (const SampleJob& job : s.Data().Jobs) {
        if (job.Error && std::any_of(job.Documents.begin(), job.Documents.end(), [](const Core::DocumentEntry& d) {
                return d.Error.has_value();
            })) {
            return job;
        }
    }
    ADD_FAILURE() << "the sample data has no job with a failed document";
    return s.Data().Jobs.front();
}

// Away to the dashboard and back: the page loads again.
void AwayAndBack(PageScene& s, Page page)
{
    s.Click(s.WaitFor("navigationEntry0"));
    s.Click(s.WaitFor(QStringLiteral("navigationEntry%1").arg(static_cast<int>(page))));
}

// The page loads again, now from a server that fails.
void ReloadFailing(PageScene& s, Page page)
{
    s.Server().SetFailing(500);
    AwayAndBack(s, page);
}

void OpenProfile(PageScene& s, const char* name, const char* shown)
{
    s.ClickShowing("profileRow", QString::fromLatin1(name));
    s.WaitFor(shown);
}

// Where the page's content starts.
double ContentTop(PageScene& s)
{
    return Testing::ContentTop(s.WaitFor("header"));
}

// Long enough that no reply comes while the page is looked at.
constexpr auto HeldReplies = 120s;

// The server turns slow and the person does what makes the page wait for it
// (run by act); the page then shows its busy sign, and what lies under the
// header has not moved.
void WaitSlowly(PageScene& s, const QByteArray& path, const std::function<void()>& act)
{
    const double top = ContentTop(s);
    s.Server().SetSlow(HeldReplies, path);
    act();
    s.WaitFor("busySign");
    s.Settle();
    EXPECT_NEAR(ContentTop(s), top, 0.5) << "the busy sign moves the page";
}

// The page loads again, with the server slow.
void ReloadSlowly(PageScene& s, Page page)
{
    WaitSlowly(s, {}, [&] { AwayAndBack(s, page); });
}

const PageState States[] = {
    {"Dashboard", Dashboard, [](PageScene& s) { s.WaitFor("jobRow", 10); }},
    {"JobWithFailedDocument", Jobs,
     [](PageScene& s) {
         const SampleJob& job = JobWithFailedDocument(s);
         s.ClickShowing("jobRow", QString::fromStdString(*job.Summary.Title));
         s.WaitFor("jobError");
         const auto failed = std::find_if(job.Documents.begin(), job.Documents.end(),
                                          [](const Core::DocumentEntry& d) { return d.Error.has_value(); });
         s.ClickShowing("documentRow", QString::fromStdString(*failed->Error));
         s.WaitFor("editPanel");
     }},
    // Files in a directory, addresses by document key.
    {"ProfileWithDirectoryAndKeyLookup", Profiles,
     [](PageScene& s) { OpenProfile(s, "Invoices to customers", "keyLookup"); }},
    // The directory shown after a profile without it.
    {"ProfileWithDirectoryAfterDefault", Profiles,
     [](PageScene& s) {
         OpenProfile(s, "Delivery notes by tour", "fixedAddresses");
         OpenProfile(s, "Invoices to customers", "directory");
     }},
    {"ProfileWithFieldList", Profiles, [](PageScene& s) { OpenProfile(s, "Payslips field export", "fieldRow"); }},
    {"ProfileWithDefaultOutput", Profiles, [](PageScene& s) { OpenProfile(s, "Delivery notes by tour", "editor"); }},
    {"EntryPicked", Entries, [](PageScene& s) { s.ClickNth("entryRow", 0); }},
    {"SearchResultPicked", Search,
     [](PageScene& s) {
         s.ClickNth("resultRow", 1);
         s.WaitFor("editPanel");
     }},
    {"SettingsAsLoaded", Settings, [](PageScene& s) { s.WaitFor("serverText3Field"); }},
    // What each page shows once the server fails.
    {"DashboardAfterAFailure", Dashboard,
     [](PageScene& s) {
         s.WaitFor("jobRow", 10);
         s.Server().SetFailing(500);
         s.Click(s.WaitFor("refreshButton"));
         s.WaitFor("staleNotice");
     }},
    {"JobDetailFailed", Jobs,
     [](PageScene& s) {
         s.WaitFor("jobRow", 3);
         s.Server().SetFailing(500, Paths::JobDetail);
         s.ClickNth("jobRow", 2);
         s.WaitFor("detailFailed");
     }},
    {"JobsFailed", Jobs,
     [](PageScene& s) {
         ReloadFailing(s, Jobs);
         s.WaitFor("jobsNotice");
     }},
    {"ProfilesFailed", Profiles,
     [](PageScene& s) {
         ReloadFailing(s, Profiles);
         s.WaitFor("profilesNotice");
     }},
    {"EntriesFailed", Entries,
     [](PageScene& s) {
         ReloadFailing(s, Entries);
         s.WaitFor("entriesNotice");
     }},
    {"SearchFailed", Search,
     [](PageScene& s) {
         ReloadFailing(s, Search);
         s.WaitFor("errorBox");
     }},
    {"SettingsKeyRefused", Settings,
     [](PageScene& s) {
         s.Server().SetRefusingKey(true);
         AwayAndBack(s, Settings);
         s.WaitFor("serverGroupNotice");
         s.WaitFor("mailGroupNotice");
     }},
    // Each page with its busy sign shown, where the person waits for the
    // server: a load, a reload, a search, a slow job detail after a switch.
    {"DashboardBusy", Dashboard,
     [](PageScene& s) {
         s.WaitFor("jobRow", 10);
         WaitSlowly(s, {}, [&] { s.Click(s.WaitFor("refreshButton")); });
     }},
    {"JobDetailBusy", Jobs,
     [](PageScene& s) {
         s.ClickNth("jobRow", 0);
         s.WaitFor("documentRow");
         WaitSlowly(s, Paths::JobDetail, [&] { s.ClickNth("jobRow", 2); });
     }},
    {"ProfilesBusy", Profiles,
     [](PageScene& s) {
         OpenProfile(s, "Invoices to customers", "keyLookup");
         ReloadSlowly(s, Profiles);
     }},
    {"EntriesBusy", Entries,
     [](PageScene& s) {
         s.ClickNth("entryRow", 0);
         WaitSlowly(s, {}, [&] { s.Click(s.WaitFor("loadButton")); });
     }},
    {"SearchBusy", Search,
     [](PageScene& s) {
         s.ClickNth("resultRow", 1);
         s.WaitFor("editPanel");
         WaitSlowly(s, {}, [&] { s.Click(s.WaitFor("searchButton")); });
     }},
    {"SettingsBusy", Settings,
     [](PageScene& s) {
         s.WaitFor("serverText3Field");
         ReloadSlowly(s, Settings);
     }},
    {"SettingsEveryField", Settings,
     [](PageScene& s) {
         s.WaitFor("serverText3Field");
         s.Click(s.WaitFor("serverViewToggle"));
         s.WaitFor("furtherSettings");
         s.Click(s.WaitFor("alternateModeRadio"));
         s.Click(s.WaitFor("accountLoginRadio"));
         s.WaitFor("accountFields");
     }},
};

void PrintTo(const PageState& state, std::ostream* out)
{
    *out << state.Name;
}

void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.Width << "x" << size.Height;
}

const WindowSize Sizes[] = {{900, 600}, {1280, 800}, {1920, 1200}};

class PageLayoutTest : public ::testing::TestWithParam<std::tuple<PageState, WindowSize>> { };

TEST_P(PageLayoutTest, NothingOverlapsIsCutOrLeavesTheWindow)
{
    const auto& [state, size] = GetParam();
    PageScene scene(size, state.Shown);
    ASSERT_NO_FATAL_FAILURE(state.Reach(scene));
    scene.Settle();

    const QString shots = qEnvironmentVariable("QUORVEX_LAYOUT_SHOTS");
    const QString shotName =
        QStringLiteral("%1_%2x%3").arg(QString::fromLatin1(state.Name)).arg(size.Width).arg(size.Height);
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
    }

    QStringList faults;
    std::size_t pieces = 0;
    const auto look = [&](const QString& where) {
        const LayoutWalker walk(scene.Window());
        pieces += walk.PieceCount();
        for (const QString& fault : walk.Faults()) {
            faults.append(where + fault);
        }
        if (!shots.isEmpty()) {
            scene.Window().grabWindow().save(QStringLiteral("%1/%2%3.png").arg(shots, shotName, where.trimmed()));
        }
    };
    look(QString());

    // Every part of a scrolling page, top to bottom.
    std::vector<QQuickItem*> scrollers;
    FindScrollers(scene.Window().contentItem(), scrollers);
    for (QQuickItem* scroller : scrollers) {
        const double end = scroller->property("contentHeight").toDouble() - scroller->height();
        const double stride = scroller->height() * 0.8;
        int step = 0;
        for (double y = 0; y < end + stride; y += stride) {
            scroller->setProperty("contentY", std::min(y, end));
            scene.Settle();
            look(QStringLiteral(" scrolled%1 ").arg(++step));
        }
    }
    faults.removeDuplicates();
    EXPECT_GT(pieces, 20u) << "the walk saw almost nothing";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<PageState, WindowSize>>& info)
{
    const PageState& state = std::get<0>(info.param);
    const WindowSize& size = std::get<1>(info.param);
    return std::string(state.Name) + "_" + std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(States), ::testing::ValuesIn(Sizes)), CaseName);

} // namespace
} // namespace Quorvex::Testing
