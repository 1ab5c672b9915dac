// What the pages share about what they show from the server: the load state
// (its tickets, its outcomes, the server it belongs to), the runner of loads,
// the connection indicator fed by every server call, and the one cut every
// shown server text passes.

#include "app/viewmodels/LoadState.h"
#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ShownText.h"
#include "core/model/ServiceStatus.h"
#include "tests/app/viewmodels/ViewModelTest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorvex::Testing {
namespace {

using Phase = LoadState::Phase;

// Adds nothing of its own to the base fixture; the name groups the tests, and the client and the
// scripted server used below are inherited.
class LoadStateTest : public ViewModelTest { };

TEST_F(LoadStateTest, OnlyTheLatestLoadsOutcomeCounts)
{
    LoadState state;
    EXPECT_EQ(state.State(), Phase::NotLoaded);
    EXPECT_FALSE(state.HasData());

    // Two loads are begun with no outcome between them. Drawing the second ticket is enough to
    // outdate the first, before either load has ended.
    const auto first = state.Begin();
    const auto second = state.Begin();
    EXPECT_EQ(state.State(), Phase::Loading);
    EXPECT_FALSE(state.IsCurrent(first));
    EXPECT_TRUE(state.IsCurrent(second));

    // The older load ends last: it changes nothing.
    state.Succeed(second);
    state.Fail(first, QStringLiteral("late and wrong"));
    EXPECT_EQ(state.State(), Phase::Loaded);
    EXPECT_TRUE(state.IsLoaded());
    EXPECT_TRUE(state.HasData());
    EXPECT_TRUE(state.ErrorText().isEmpty());
    EXPECT_TRUE(state.LoadedAt().isValid());

    // A failed reload keeps what the good one gave, marked.
    const auto third = state.Begin();
    EXPECT_TRUE(state.IsLoaded()) << "the last outcome stands while a reload runs";
    state.Fail(third, QStringLiteral("no answer"));
    EXPECT_EQ(state.State(), Phase::Failed);
    EXPECT_TRUE(state.HasData());
    EXPECT_TRUE(state.IsStale());
    EXPECT_EQ(state.ErrorText(), QStringLiteral("no answer"));

    // A load that ends with nothing to show leaves the last outcome.
    const auto fourth = state.Begin();
    EXPECT_TRUE(state.HasFailed()) << "the failure stays in view while a new load runs";
    state.Abandon(fourth);
    EXPECT_EQ(state.State(), Phase::Failed);

    // Forgetting drops the data and the failure together, so nothing is left that could be stale.
    state.Forget();
    EXPECT_FALSE(state.HasData());
    EXPECT_FALSE(state.IsStale());
}

TEST_F(LoadStateTest, AnotherServerMakesWhatWasLoadedNotTheServersNowInUse)
{
    LoadState state;
    // Ties the state to the client: from here on a change of the client's server resets it.
    state.Follow(api);
    const auto loaded = state.Begin();
    state.Succeed(loaded);
    // This second load is left open on purpose, so that the change of server meets both a good
    // outcome and a ticket still in use.
    const auto running = state.Begin();
    ASSERT_TRUE(state.HasData());

    QSignalSpy changed(&state, &LoadState::Changed);
    // Only the address has to differ, as nothing in this test sends a request to it. The whole
    // reset is announced by one signal, not one per value that changes.
    api.Configure("http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/", std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.State(), Phase::NotLoaded);
    EXPECT_FALSE(state.HasData());
    EXPECT_FALSE(state.IsLoaded());
    // The load still running talks to the old server: it no longer counts.
    EXPECT_FALSE(state.IsCurrent(running));
    // The outdated ticket is refused on success as well as on failure; otherwise the old server's
    // data would appear as the new server's.
    state.Succeed(running);
    EXPECT_FALSE(state.HasData());
}

// A page of the test's own whose load is run through the shared runner.
class LoadingPage final : public PageViewModelBase {
public:
    using PageViewModelBase::Ask;
    using PageViewModelBase::RunLoadAsync;
};

TEST_F(LoadStateTest, TheLoadRunnerSetsTheStateAndTheStatusLineAndFeedsTheIndicator)
{
    LoadingPage page;
    ServerConnection connection;
    page.SetConnection(&connection);
    // The address is static, so it holds for every page and not just for this one.
    PageViewModelBase::SetServerUrl(server.Url());
    RouteJson("GET", Paths::Status, Core::ServiceStatus {.ServiceRunning = true, .Version = "7.1"});

    bool applied = false;
    // A coroutine lambda keeps its captures in the closure and not in the coroutine's frame. That
    // is why it is a named local that outlives both runs below, and not a temporary.
    const auto fetch = [&](LoadState::Ticket ticket) -> QCoro::Task<> {
        const auto status = co_await page.Ask(api.GetStatusAsync());
        // Both halves matter: the ticket must still be the latest one after the await, and the
        // call must have given a value.
        applied = page.Load().IsCurrent(ticket) && status.has_value();
    };
    Run(page.RunLoadAsync(page.Load(), fetch));
    EXPECT_TRUE(applied);
    EXPECT_TRUE(page.Load().IsLoaded());
    EXPECT_FALSE(page.IsBusy());
    EXPECT_TRUE(connection.IsConnected());

    // A failure: the state and the status line say it (the page's own words
    // first), and the indicator follows.
    Route("GET", Paths::Status, ScriptedReply::Json(R"({"detail":"maintenance"})", 503));
    // Gets the text taken from the server's reply and returns the one to show: "maintenance"
    // becomes "The status: maintenance" in the load state and on the status line alike.
    const PageViewModelBase::LoadFailureText explain = [](const QString& text) {
        return QStringLiteral("The status: ") + text;
    };
    Run(page.RunLoadAsync(page.Load(), fetch, explain));
    // Stale and not merely failed, because the first run left data behind.
    EXPECT_TRUE(page.Load().IsStale());
    EXPECT_EQ(page.Load().ErrorText(), QStringLiteral("The status: maintenance"));
    EXPECT_EQ(page.StatusMessage(), QStringLiteral("The status: maintenance"));
    EXPECT_TRUE(page.HasError());
    EXPECT_FALSE(connection.IsConnected());
    // The indicator words the failure from the HTTP status and does not use the reply's detail or
    // the page's explanation.
    EXPECT_EQ(connection.StatusText(), QStringLiteral("server error 503"));
}

TEST_F(LoadStateTest, TheIndicatorFollowsTheLastReplyWhateverPageItCameFrom)
{
    ServerConnection connection;
    EXPECT_FALSE(connection.IsConnected());

    // One report to the indicator and what it must show afterwards. The steps share one connection
    // and depend on their order: a plain reply carries no version, so the third step shows the
    // "4.2.1" remembered from the first.
    struct Step {
        const char* Name;
        std::function<void()> Report;
        bool Connected;
        QString Text;
    };
    // The auto parameter keeps the concrete exception type inside the pointer. The indicator needs
    // it to tell a 401, shown as a refused key, from a reply that could not be read.
    const auto failure = [](auto exception) { return std::make_exception_ptr(exception); };
    const Step steps[] = {
        {"a status", [&] { connection.ReportStatus({.ServiceRunning = true, .Version = "4.2.1"}); }, true, "4.2.1"},
        {"a refused key", [&] { connection.ReportFailure(failure(ApiException(401, "refused")), server.Url()); }, false,
         "access key refused"},
        {"a reply on another page", [&] { connection.ReportReply(); }, true, "4.2.1"},
        {"a stopped service", [&] { connection.ReportStatus({.ServiceRunning = false, .Version = "4.2.1"}); }, false,
         "4.2.1, service stopped"},
        {"an unreadable reply",
         [&] { connection.ReportFailure(failure(std::runtime_error("JSON $: broken")), server.Url()); }, false,
         "unreadable reply"},
        {"the service back", [&] { connection.ReportStatus({.ServiceRunning = true, .Version = "4.3"}); }, true, "4.3"},
    };
    for (const Step& step : steps) {
        step.Report();
        EXPECT_EQ(connection.IsConnected(), step.Connected) << step.Name;
        EXPECT_EQ(connection.StatusText(), step.Text) << step.Name;
        EXPECT_FALSE(connection.Detail().isEmpty()) << step.Name;
    }
}

// The limit counts characters and not UTF-16 units, so a text made of surrogate pairs may be twice
// as long in units and still be shown whole.
TEST(ShownTextTest, LongTextsAreCutWithAnEllipsisAndNeverInsideACharacter)
{
    const qsizetype max = ShownText::MaxLength;
    struct Case {
        const char* Name;
        QString Text;
        QString Shown;
    };
    const QString pair = QString::fromUtf8("\xF0\x9F\x93\x84"); // one character, two UTF-16 units
    // In the last case max - 1 letters and one pair make exactly max characters. The pair stays
    // whole and only the "b" after it gives way to the ellipsis.
    const Case cases[] = {
        {"short", QStringLiteral("Saved."), QStringLiteral("Saved.")},
        {"exactly the limit", QString(max, QLatin1Char('a')), QString(max, QLatin1Char('a'))},
        {"one more", QString(max + 1, QLatin1Char('a')), QString(max, QLatin1Char('a')) + ShownText::Ellipsis},
        {"characters of two units", pair.repeated(max), pair.repeated(max)},
        {"more characters of two units", pair.repeated(max + 5), pair.repeated(max) + ShownText::Ellipsis},
        {"a pair on the limit", QString(max - 1, QLatin1Char('a')) + pair + QStringLiteral("b"),
         QString(max - 1, QLatin1Char('a')) + pair + ShownText::Ellipsis},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownText::Cut(c.Text), c.Shown) << c.Name;
        // The same cases go in as UTF-8, so that both ways in agree on where the cut falls.
        EXPECT_EQ(ShownText::Of(c.Text.toStdString()), c.Shown) << c.Name << " (from UTF-8)";
    }
    // No text stays a null string, which is stricter than empty: a caller can still tell a missing
    // value from a blank one.
    EXPECT_TRUE(ShownText::Cut(QString()).isNull());
    EXPECT_TRUE(ShownText::Of(std::optional<std::string>()).isNull());

    // Megabytes of one unbroken word, and of accented letters: only the shown
    // part is converted.
    const std::string huge(3 * 1024 * 1024, 'x');
    EXPECT_EQ(ShownText::Of(huge), QString(max, QLatin1Char('x')) + ShownText::Ellipsis);
    std::string accents;
    // Each accented letter is two bytes in UTF-8 but one unit in a QString. A cut that counted
    // bytes would show half as many letters as the limit allows.
    for (int i = 0; i < 1024 * 1024; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(ShownText::Of(accents), QString(max, QChar(0xE9)) + ShownText::Ellipsis);
}

TEST(ShownTextTest, RecordFieldsAreCutForViewsButWholeForEditing)
{
    const std::optional<std::string> value(std::string(5000, 'k'));
    // The extra one is the ellipsis after the cut. The editable form has to keep all 5000 letters,
    // since saving a cut text back would lose the rest.
    EXPECT_EQ(ToVariant(value).toString().size(), ShownText::MaxLength + 1);
    EXPECT_EQ(ToEditableVariant(value).toString().size(), 5000);
}

} // namespace
} // namespace Quorvex::Testing
