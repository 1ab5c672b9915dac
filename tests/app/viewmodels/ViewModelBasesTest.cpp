// The observable-property pattern, the status line, the command runner and
// the command objects, on small view models of the test's own.

#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/SocketException.h"
#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/Command.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "tests/app/viewmodels/ViewModelTest.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorvex::Testing {
namespace {

// A page with one stored text and two properties computed from it.
class SamplePage final : public PageViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString Greeting READ Greeting NOTIFY GreetingChanged)
    Q_PROPERTY(int Length READ Length NOTIFY LengthChanged)

public:
    [[nodiscard]] const QString& Name() const { return name_; }
    void SetName(const QString& value)
    {
        // Name comes first and the listed dependents follow in list order, in the changing round
        // and again in the changed round. A property computed from name_ has to be in this list,
        // or views bound to it keep showing the old result.
        SetProperty(name_, value, QUORVEX_NOTIFIER(SamplePage, Name),
                    {QUORVEX_NOTIFIER(SamplePage, Greeting), QUORVEX_NOTIFIER(SamplePage, Length)},
                    [this](const QString& stored) {
                        // Hook is empty until a test sets it, and calling an empty std::function
                        // throws std::bad_function_call.
                        if (Hook) {
                            Hook(stored);
                        }
                    });
    }
    // Computed afresh on each read, so there is no second copy to keep in step; views learn of a
    // new value only through the dependents passed in SetName.
    [[nodiscard]] QString Greeting() const { return "Hello " + name_; }
    [[nodiscard]] int Length() const { return static_cast<int>(name_.size()); }

    std::function<void(const QString&)> Hook;

Q_SIGNALS:
    void NameChanged();
    void GreetingChanged();
    void LengthChanged();

private:
    QString name_;
};

// Another class with a property of the same name.
class OtherViewModel final : public ViewModelRoot {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)

public:
    [[nodiscard]] const QString& Name() const { return name_; }
    // No dependents and no hook here, so a change raises one changing and one changed event.
    void SetName(const QString& value) { SetProperty(name_, value, QUORVEX_NOTIFIER(OtherViewModel, Name)); }

Q_SIGNALS:
    void NameChanged();

private:
    QString name_;
};

// Builds an exception with a cause: the result holds a copy of outer whose nested exception is
// inner. The inner exception has to be in flight when outer is thrown, because
// std::throw_with_nested takes the currently handled exception as the cause; hence the throw
// inside the catch block.
std::exception_ptr Nested(const std::exception_ptr& inner, auto outer)
{
    try {
        // inner must not be null, since rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            std::throw_with_nested(outer);
        } catch (...) {
            return std::current_exception();
        }
    }
    // Not reached, as the rethrow always enters the outer catch and the throw there always enters
    // the inner one; it gives the function a return on its last path.
    return nullptr;
}

class ViewModelBasesTest : public ViewModelTest { };

TEST_F(ViewModelBasesTest, SetterAnnouncesChangingThenStoresRunsHookThenAnnouncesChangedWithDependents)
{
    SamplePage page;
    NotificationRecorder recorder(page);
    QStringList notifies;
    QObject::connect(&page, &SamplePage::NameChanged, [&] { notifies.append("Name"); });
    QObject::connect(&page, &SamplePage::GreetingChanged, [&] { notifies.append("Greeting"); });
    QObject::connect(&page, &SamplePage::LengthChanged, [&] { notifies.append("Length"); });
    QStringList atHook;
    // The hook runs inside SetName, so the locals it captures by reference are still alive.
    // Comparing page.Name() with the argument shows that the value is already stored at this
    // point.
    page.Hook = [&](const QString& stored) {
        // A copy taken mid-change: it holds the three changing events and no changed event, which
        // fixes the hook's place between the two rounds.
        atHook = recorder.Events();
        atHook.append("hook sees " + page.Name() + " / " + stored);
        EXPECT_TRUE(notifies.isEmpty()) << "views were told before the hook ran";
    };

    page.SetName("Ada");

    EXPECT_EQ(atHook, (QStringList {"changing:Name", "changing:Greeting", "changing:Length", "hook sees Ada / Ada"}));
    EXPECT_EQ(recorder.Events(),
              (QStringList {"changing:Name", "changing:Greeting", "changing:Length", "changed:Name", "changed:Greeting",
                            "changed:Length"}));
    EXPECT_EQ(notifies, (QStringList {"Name", "Greeting", "Length"}));
}

TEST_F(ViewModelBasesTest, EqualValueRaisesNothingAndRunsNoHook)
{
    SamplePage page;
    page.SetName("Ada");
    // Attached after the first SetName, so the events of that real change do not count against the
    // empty list expected below.
    NotificationRecorder recorder(page);
    int hooks = 0;
    page.Hook = [&](const QString&) { ++hooks; };

    page.SetName(QString::fromUtf8("Ada")); // another object, the same characters

    EXPECT_TRUE(recorder.Events().isEmpty());
    EXPECT_EQ(hooks, 0);

    page.SetName("ada"); // differs in letter case: a change
    EXPECT_EQ(hooks, 1);
}

TEST_F(ViewModelBasesTest, NotificationArgumentsAreSharedPerPropertyName)
{
    SamplePage page;
    OtherViewModel other;
    // Holds addresses, not copies, because the test is about identity: equal contents in separate
    // objects would not pass. It relies on the arguments outliving the signal that delivers them.
    std::vector<const PropertyEventArgs*> seen;
    for (ViewModelRoot* viewModel : std::initializer_list<ViewModelRoot*> {&page, &other}) {
        QObject::connect(viewModel, &ViewModelRoot::PropertyChanging,
                         [&](const PropertyEventArgs& args) { seen.push_back(&args); });
        QObject::connect(viewModel, &ViewModelRoot::PropertyChanged,
                         [&](const PropertyEventArgs& args) { seen.push_back(&args); });
    }

    page.SetName("a");
    other.SetName("b");
    page.SetName("c");

    // page raises Name, Greeting, Length twice each way; other raises Name.
    ASSERT_EQ(seen.size(), 14U);
    // With three properties on page and one on other, the indices run: 0 to 2 changing and 3 to 5
    // changed for "a", 6 and 7 for other, 8 to 10 changing and 11 to 13 changed for "c". That
    // makes 6 + 2 + 6 = 14, and the size is asserted first so that no index below runs past the
    // end.
    const auto* changingName = &PropertyEventArgs::Changing("Name");
    const auto* changedName = &PropertyEventArgs::Changed("Name");
    EXPECT_NE(changingName, changedName);
    EXPECT_EQ(seen[0], changingName);
    EXPECT_EQ(seen[3], changedName);
    EXPECT_EQ(seen[6], changingName) << "the other class reuses the same argument";
    EXPECT_EQ(seen[7], changedName);
    EXPECT_EQ(seen[8], changingName);
    EXPECT_TRUE(changingName->IsChanging());
    EXPECT_FALSE(changedName->IsChanging());
    EXPECT_EQ(changedName->PropertyName(), "Name");
}

TEST_F(ViewModelBasesTest, SetStatusSetsAtMostOneFlag)
{
    struct Case {
        QString Message;
        bool IsError;
        bool HasError;
        bool HasSuccess;
    };
    // An empty or null message leaves both flags off, even when it is passed as an error, so a
    // flag is never set without text to show.
    const Case cases[] = {
        {"Saved.", false, false, true},  {"Failed.", true, true, false}, {"", true, false, false},
        {QString(), true, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        SamplePage page;
        // Starts from the opposite kind of status, so a flag left over from it would show. For
        // "Saved." the page first holds an error, and HasError must then drop to false.
        page.SetStatus("earlier", !c.IsError);
        page.SetStatus(c.Message, c.IsError);
        EXPECT_EQ(page.StatusMessage(), c.Message) << c.Message.toStdString();
        EXPECT_EQ(page.HasError(), c.HasError) << c.Message.toStdString();
        EXPECT_EQ(page.HasSuccess(), c.HasSuccess) << c.Message.toStdString();
    }

    SamplePage page;
    page.SetStatus("Failed.", true);
    page.SetStatus("Saved.", false);
    EXPECT_FALSE(page.HasError());
    EXPECT_TRUE(page.HasSuccess());
}

TEST_F(ViewModelBasesTest, RunAsyncShowsTheSuccessTextAndIsBusyOnlyWhileTheWorkRuns)
{
    SamplePage page;
    page.SetStatus("previous text", false);
    // Optionals tell work that never ran from work that saw false or an empty text: an unset
    // optional equals neither expected value.
    std::optional<bool> busyDuringWork;
    std::optional<QString> statusDuringWork;
    Run(page.RunAsync(
        [&]() -> QCoro::Task<> {
            busyDuringWork = page.IsBusy();
            statusDuringWork = page.StatusMessage();
            co_await QCoro::sleepFor(10ms);
        },
        QString("Done.")));

    EXPECT_EQ(busyDuringWork, true);
    EXPECT_EQ(statusDuringWork, "previous text") << "the runner does not clear the status line";
    EXPECT_FALSE(page.IsBusy());
    EXPECT_EQ(page.StatusMessage(), "Done.");
    EXPECT_TRUE(page.HasSuccess());
}

TEST_F(ViewModelBasesTest, RunAsyncWithoutSuccessTextLeavesTheStatusAsTheWorkLeftIt)
{
    SamplePage page;
    page.SetStatus("earlier failure", true);
    // The old error stays although this work succeeds: without a success text, a run that ends
    // well does not write the status.
    Run(page.RunAsync([]() -> QCoro::Task<> { co_await QCoro::sleepFor(1ms); }));
    EXPECT_EQ(page.StatusMessage(), "earlier failure");
    EXPECT_TRUE(page.HasError());

    Run(page.RunAsync([&]() -> QCoro::Task<> {
        page.SetStatus("the work's own text", false);
        // The co_return makes this lambda a coroutine; without it the body would have to return a
        // task itself.
        co_return;
    }));
    EXPECT_EQ(page.StatusMessage(), "the work's own text");
    EXPECT_TRUE(page.HasSuccess());
}

TEST_F(ViewModelBasesTest, RunAsyncReportsEveryKindOfFailureAndNeverThrows)
{
    // Set on the class before any page exists; the refused-connection row expects this address in
    // its text.
    PageViewModelBase::SetServerUrl("http://status.example:8470/");
    struct Case {
        const char* Name;
        PageViewModelBase::Work Work;
        QString Expected;
    };
    const auto refused = Nested(std::make_exception_ptr(SocketException(SocketException::ConnectionRefused, "refused")),
                                HttpRequestException("Connection refused"));
    // The first row has no co_ keyword, so it is a plain function and its exception leaves the
    // call itself, before there is a task. In the second row the unreachable co_return makes it a
    // coroutine, so the exception is kept in the task and surfaces when that is awaited. A runner
    // has to catch on both paths.
    const Case cases[] = {
        {"throws before returning a task", []() -> QCoro::Task<> { throw std::runtime_error("thrown at once"); },
         "thrown at once"},
        {"coroutine fails before its first wait",
         []() -> QCoro::Task<> {
             throw ApiException(500, "before any wait");
             co_return;
         },
         "before any wait"},
        {"fails after a wait",
         []() -> QCoro::Task<> {
             co_await QCoro::sleepFor(5ms);
             throw ApiException(404, "gone");
         },
         "gone"},
        {"refused connection names the class-wide address",
         [refused]() -> QCoro::Task<> {
             co_await QCoro::sleepFor(1ms);
             // refused is read after the wait, and captures live in the lambda object, not in the
             // coroutine frame, so that object must last until the work ends.
             std::rethrow_exception(refused);
         },
         ErrorText::Describe(refused, "http://status.example:8470/")},
        {"no work at all", PageViewModelBase::Work {}, QString()},
    };
    for (const auto& c : cases) {
        SamplePage page;
        // Starts as a success, so the HasError seen below can only come from the run.
        page.SetStatus("earlier", false);
        EXPECT_NO_THROW(Run(page.RunAsync(c.Work, QString("not shown")))) << c.Name;
        // An empty Expected marks a row whose wording is left open, as for the missing work: some
        // error text must appear, whatever it says.
        if (!c.Expected.isEmpty()) {
            EXPECT_EQ(page.StatusMessage(), c.Expected) << c.Name;
        } else {
            EXPECT_FALSE(page.StatusMessage().isEmpty()) << c.Name;
        }
        EXPECT_NE(page.StatusMessage(), "not shown") << c.Name;
        EXPECT_TRUE(page.HasError()) << c.Name;
        EXPECT_FALSE(page.IsBusy()) << c.Name;
    }
    // The table's expected text comes from ErrorText::Describe itself, so on its own it would
    // match even if the address were missing. This checks for the address directly.
    EXPECT_TRUE(ErrorText::Describe(refused, "http://status.example:8470/").contains("http://status.example:8470/"));
}

TEST_F(ViewModelBasesTest, OverlappingRunsKeepThePageBusyUntilTheLastEndsAndTheLastToEndWins)
{
    SamplePage page;
    // Both runs begin at the call and pause at their first wait, so they overlap before either is
    // awaited. The gap between 150ms and 10ms leaves the slow one pending when the fast one ends;
    // a busy flag simply cleared by the first run to end would fail here.
    auto slow = page.RunAsync([]() -> QCoro::Task<> { co_await QCoro::sleepFor(150ms); }, QString("slow done"));
    auto fast = page.RunAsync([]() -> QCoro::Task<> { co_await QCoro::sleepFor(10ms); }, QString("fast done"));
    EXPECT_TRUE(page.IsBusy());

    Run(std::move(fast));
    // The page's commands stay disabled while any of its runs goes on.
    EXPECT_TRUE(page.IsBusy()) << "the slow run still goes on";
    EXPECT_EQ(page.StatusMessage(), "fast done");

    Run(std::move(slow));
    EXPECT_FALSE(page.IsBusy());
    EXPECT_EQ(page.StatusMessage(), "slow done");
}

TEST_F(ViewModelBasesTest, RunAsyncSurvivesItsPageGoingAway)
{
    // A plain pointer, because the page has to be deleted in the middle of the run. The task is
    // held by the test, so it outlives the page and can still be awaited.
    auto* page = new SamplePage;
    auto run = page->RunAsync([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(20ms);
        throw std::runtime_error("late failure");
    });
    delete page;
    EXPECT_NO_THROW(Run(std::move(run)));
}

TEST_F(ViewModelBasesTest, GuardedWorkEndsWithoutTouchingAPageThatWentWhileItWaited)
{
    // The request is held until the page is gone; its answer, good or bad,
    // must not reach the work after its wait nor the page's failure report.
    const std::pair<const char*, ScriptedReply> answers[] = {
        {"success", ScriptedReply::Json(R"({"serviceRunning":true})")},
        {"failure", ScriptedReply::Json(R"({"detail":"down"})", 503)},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        Route("GET", Paths::Status, ScriptedReply::NoAnswer());
        auto page = std::make_unique<SamplePage>();
        bool continued = false;
        bool reported = false;
        // Dangles once page is reset, so the work may use it only before its wait; Guard is what
        // keeps the code after the wait from running then.
        SamplePage* const raw = page.get();
        auto running = page->Run(
            [raw, &continued, this]() -> QCoro::Task<> {
                co_await raw->Guard(api.GetStatusAsync());
                continued = true;
            },
            [&reported](const std::exception_ptr&) { reported = true; });
        // The page may go only once the request is held by the server. Reset earlier, the test
        // might not cover a page that goes during the wait, and AnswerHeld could find nothing to
        // answer.
        WaitFor([this] { return server.HeldCount() == 1; }, "the request to arrive");
        page.reset();
        server.AnswerHeld(answer);
        // The outcome is PageGone for the 503 as well: a page that has gone takes precedence over
        // the failure, so the report callback stays silent.
        EXPECT_EQ(Run(std::move(running)), PageViewModelBase::Outcome::PageGone);
        EXPECT_FALSE(continued);
        EXPECT_FALSE(reported);
    }
}

TEST_F(ViewModelBasesTest, GuardedWorkOfAPageThatStaysSucceedsOrReportsItsFailure)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        PageViewModelBase::Outcome expected;
        bool continued;
    };
    const Case cases[] = {
        {"success", ScriptedReply::Json(R"({"serviceRunning":true})"), PageViewModelBase::Outcome::Succeeded, true},
        {"failure", ScriptedReply::Json(R"({"detail":"down"})", 503), PageViewModelBase::Outcome::Failed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Route("GET", Paths::Status, c.reply);
        SamplePage page;
        bool continued = false;
        QStringList reports;
        auto running = page.Run(
            [&page, &continued, this]() -> QCoro::Task<> {
                // While the page lives, Guard lets the result through, and a failure is thrown at
                // this await, so continued stays false for the 503.
                co_await page.Guard(api.GetStatusAsync());
                continued = true;
            },
            [&reports](const std::exception_ptr& failure) { reports << ErrorText::Describe(failure, QString()); });
        EXPECT_EQ(Run(std::move(running)), c.expected);
        EXPECT_EQ(continued, c.continued);
        // Comparing whole lists also checks the number of calls: none on success, and exactly one
        // on failure, carrying the detail text of the reply.
        EXPECT_EQ(reports, c.continued ? QStringList() : QStringList {"down"});
        EXPECT_FALSE(page.IsBusy()) << "Run leaves the busy flag alone";
    }
}

TEST_F(ViewModelBasesTest, CommandsAreCreatedOnceAndRunTheirOperation)
{
    SamplePage page;
    // Must start as null: Lazy fills the slot on the first call and hands back the stored command
    // afterwards.
    Command* slot = nullptr;
    int runs = 0;
    auto make = [&] { return Command::Create(&page, [&] { ++runs; }); };
    Command* first = Command::Lazy(slot, make);
    EXPECT_EQ(Command::Lazy(slot, make), first);
    EXPECT_TRUE(first->CanExecute());
    first->Execute();
    EXPECT_EQ(runs, 1);

    std::vector<int> received;
    auto* withParameter = Command::CreateWithParameter<int>(&page, [&](int value) { received.push_back(value); });
    withParameter->Execute(QVariant(3));
    withParameter->Execute(QVariant(QString("7")));
    // Text that is not a number does not stop the command: the operation still runs and receives
    // 0, which it cannot tell from a real zero.
    withParameter->Execute(QVariant(QString("not a number")));
    EXPECT_EQ(received, (std::vector<int> {3, 7, 0}));
}

TEST_F(ViewModelBasesTest, AsyncCommandRunsOneExecutionAtATimeAndSwallowsFailures)
{
    SamplePage page;
    int started = 0;
    AsyncCommand* slot = nullptr;
    auto* command = AsyncCommand::Lazy(slot, [&] {
        return new AsyncCommand(&page, [&]() -> QCoro::Task<> {
            ++started;
            co_await QCoro::sleepFor(30ms);
            throw std::runtime_error("escaped the page");
        });
    });
    // This factory would yield null if it were called, so getting command back proves that a
    // filled slot skips the factory.
    EXPECT_EQ(AsyncCommand::Lazy(slot, [] { return static_cast<AsyncCommand*>(nullptr); }), command);

    int runningChanges = 0;
    QObject::connect(command, &AsyncCommand::IsRunningChanged, [&] { ++runningChanges; });
    // Returns at the work's first wait, so the command is still running on the next line; the end
    // comes only when WaitFor lets events through.
    command->Execute();
    EXPECT_TRUE(command->IsRunning());
    EXPECT_FALSE(command->CanExecute());
    command->Execute(); // ignored while running
    WaitFor([&] { return !command->IsRunning(); }, "the command to end");
    EXPECT_EQ(started, 1);
    // One change to running and one back; the ignored second Execute adds none.
    EXPECT_EQ(runningChanges, 2);
    EXPECT_TRUE(command->CanExecute());

    // Awaits the same failing operation directly. The rise of started to 2 shows that an earlier
    // failure does not leave the command blocked.
    EXPECT_NO_THROW(Run(command->ExecuteAsync()));
    EXPECT_EQ(started, 2);
}

} // namespace
} // namespace Quorvex::Testing

#include "ViewModelBasesTest.moc"
