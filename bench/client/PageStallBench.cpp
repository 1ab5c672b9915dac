/*
 * Measures how long the client's UI thread is blocked while a page loads a large reply. The parent
 * side, RunPageStalls, builds JSON replies, serves them from a loopback ReplyServer and starts one
 * child process per page, size and run through RunChild. The child, RunPageChild, starts the real
 * client against that server, lets the dashboard settle, then opens or refreshes the page while a
 * StallTimer ticks on the same thread. It reports through two lines on standard output, which
 * RunChild parses, and through its exit code. The server answers on the parent's thread, so the
 * parent has to keep an event loop running for as long as a child lives.
 */
#include "bench/client/PageStallBench.h"

#include "bench/client/BenchSupport.h"

#include "app/services/AppSettings.h"
#include "app/services/HttpClient.h"
#include "app/shell/App.h"
#include "app/shell/ApplicationLifetime.h"
#include "app/shell/DesktopLifetime.h"
#include "app/shell/ViewHost.h"
#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/MainWindowViewModel.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"
#include "core/foundation/DateTime.h"
#include "core/foundation/Json.h"
#include "core/model/DocumentEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerInfo.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <QtNetwork/QHostAddress>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Bench {
namespace {

using Clock = std::chrono::steady_clock;

// The stall timer's period: a tick later than this by more than a frame is
// time the window could not react in.
constexpr int TickMs = 5;
// After a page has taken in its data and drawn it, the timer runs on this
// long, so that work left for later (deleted views, deferred calls) counts.
constexpr int TailMs = 150;
// The limit of a single wait, not of a whole child run: the first load and the measured load each
// get this long.
constexpr int DeadlineMs = 120'000;
// Rows of the small reply each page is compared with.
constexpr int SmallRows = 30;

// ---------------------------------------------------------------------------
// The replies.

// Each kind's records are padded so that the largest reply of the kind (its
// full count) just fits the client's reply size limit; smaller replies of
// the kind have records of the same size.
constexpr std::size_t ReplyLimit = static_cast<std::size_t>(HttpClient::MaxReplyBytes) - 4096;

// Pads with leading zeros, so that records have keys of equal length: Digits(42, 9) gives
// "000000042". A number already as wide as asked is returned whole; without that test the unsigned
// subtraction would wrap to a huge length.
std::string Digits(long long value, int width)
{
    std::string text = std::to_string(value);
    return text.size() >= static_cast<std::size_t>(width)
        ? text
        : std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Repeats the phrase until it is long enough, then cuts it to exactly length characters; 0 gives
// an empty string. The phrase holds only plain ASCII that JSON doesn't escape, so each character
// adds one byte to the reply, which the sum in Records relies on.
std::string Padding(std::size_t length)
{
    static const std::string words = "print run for the accounts office, second floor; ";
    std::string text;
    while (text.size() < length) {
        text += words;
    }
    text.resize(length);
    return text;
}

// Varies the fields by the index, so that rows differ but repeat from run to run, except for the
// time. Each job is a minute older than the one before it, and its delivered count is one below
// its document count: i = 14 gives 3 documents and 2 delivered.
Core::JobSummary Job(int i, std::size_t pad)
{
    return {.JobKey = "J" + Digits(i, 9),
            .QueueName = "QUEUE" + Digits(i % 40, 2),
            .User = "user" + Digits(i % 700, 4),
            .Title = "Invoices " + Digits(i, 6) + " " + Padding(pad),
            .TotalPages = 1 + i % 90,
            .DocumentCount = 1 + i % 12,
            .DeliveredCount = i % 12,
            .FailedCount = i % 3 == 0 ? 1 : 0,
            .Status = i % 9 == 0 ? "CompletedWithErrors" : "Completed",
            .ProcessedAt = Core::LocalNow() - std::chrono::minutes(i)};
}

// Status and Error hang on the same test, so records 0, 11, 22 and so on are failed and carry an
// error text, and the others have none.
Core::DocumentEntry Document(int i, std::size_t pad)
{
    return {.Id = 1'000'000 + i,
            .Key = "K" + Digits(i, 8),
            .PageCount = 1 + i % 7,
            .Recipients = "customer" + Digits(i, 6) + "@example.com; " + Padding(pad),
            .Status = i % 11 == 0 ? "Failed" : "Delivered",
            .Error = i % 11 == 0 ? std::optional<std::string>("mailbox unavailable") : std::nullopt,
            .TestDelivery = false,
            .OutputFileName = "K" + Digits(i, 8) + ".pdf"};
}

// The integer division puts four results in a row under one job key: i = 0 to 3 give J000000000, i
// = 4 gives J000000001.
Core::SearchResultItem Result(int i, std::size_t pad)
{
    return {.Id = 2'000'000 + i,
            .JobKey = "J" + Digits(i / 4, 9),
            .Queue = "QUEUE" + Digits(i % 40, 2),
            .Key = "K" + Digits(i, 8),
            .Recipients = "customer" + Digits(i, 6) + "@example.com; " + Padding(pad),
            .Status = "Delivered",
            .Added = Core::LocalNow() - std::chrono::minutes(i),
            .OutputFileName = std::nullopt};
}

Core::ServerEntry Entry(int i, std::size_t pad)
{
    return {.Id = 3'000'000 + i, .Kind = "User", .Value = "user" + Digits(i, 6), .Comment = Padding(pad)};
}

// The JSON of count records made by make(i, pad), with the padding that
// lets fullCount of them just fit the limit.
template <class Make> std::string Records(int count, int fullCount, Make make)
{
    using Record = decltype(make(0, 0));
    // A full set without padding is built first, just to learn its size in JSON. It takes
    // fullCount records even when count is small, because the padding must not depend on count.
    std::vector<Record> sample;
    for (int i = 0; i < fullCount; ++i) {
        sample.push_back(make(i, 0));
    }
    const std::size_t bare = Core::ToJson(sample).size();
    // The room left is shared out evenly and rounded down, so the full set can't pass the limit.
    // With 1,000,000 bytes left and 90,174 records, each gets 11 bytes, 991,914 in all. If the
    // bare set already fills the limit the padding is 0, since the unsigned difference would wrap.
    const std::size_t pad = bare < ReplyLimit ? (ReplyLimit - bare) / static_cast<std::size_t>(fullCount) : 0;
    std::vector<Record> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(make(i, pad));
    }
    return Core::ToJson(records);
}

// The full counts: the largest reply of each kind the size limit lets through.
constexpr int FullEntries = 184'884;
constexpr int FullResults = 76'940;
constexpr int FullJobs = 67'633;
constexpr int FullDocuments = 90'174;

// The list is made as text by Records, so that it gets the same padding as other replies, then
// read back into records to be placed in the detail. The detail's own fields come on top of the
// list and have to fit in the 4096 bytes that ReplyLimit holds back.
std::string JobDetailJson(int documents)
{
    const std::string list = Records(documents, FullDocuments, Document);
    Core::JobDetail detail {.Summary = Job(0, 0),
                            .ProfileName = "Invoices",
                            .Outcome = "Completed",
                            .LinesPerPage = 66,
                            .Error = std::nullopt,
                            .Documents = std::make_shared<const std::vector<Core::DocumentEntry>>(
                                Core::FromJson<std::vector<Core::DocumentEntry>>(list))};
    return Core::ToJson(detail);
}

// What the server answers for one page, by path prefix.
using Replies = std::vector<std::pair<QByteArray, QByteArray>>;

QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The replies served whatever page is measured, because the child waits for the dashboard's first
// load before it goes anywhere else. Only the number of recent jobs varies.
Replies CommonReplies(int recentJobs)
{
    const Core::ServiceStatus status {.ServiceRunning = true,
                                      .Version = "7.1.0",
                                      .ActiveProfiles = 12,
                                      .JobsToday = 480,
                                      .DocumentsSent = 5120,
                                      .ErrorsToday = 3,
                                      .UnmatchedJobCount = 1,
                                      .LastPollAt = Core::LocalNow(),
                                      .Paused = false,
                                      .LastError = std::nullopt,
                                      .Uptime = "6 d 03:12",
                                      .HasWarnings = false};
    return {
        {"/api/status", Bytes(Core::ToJson(status))},
        {"/api/recent", Bytes(Records(recentJobs, FullJobs, Job))},
        {"/api/settings/connection", Bytes(Core::ToJson(Core::ServerSettings {}))},
        {"/api/settings/mail-server", Bytes(Core::ToJson(Core::MailSettings {}))},
        {"/api/host-info", Bytes(Core::ToJson(Core::ServerInfo {.Summary = "print host 7.1.0"}))},
    };
}

// A loopback HTTP server answering from a table of replies ("null" for a
// path it does not know).
class ReplyServer final : public QAbstractHttpServer {
public:
    ReplyServer()
    {
        // Port 0 lets the system pick a free port, so that several benchmarks can run side by
        // side. A returned 0 means that listening failed.
        port_ = listen(QHostAddress::LocalHost, 0);
        if (port_ == 0) {
            throw std::runtime_error("the loopback server cannot listen");
        }
    }
    [[nodiscard]] QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    // Replaces the whole table, and is called between child runs on the thread that also answers
    // requests, so no lock is needed. QByteArray shares its data, so handing over a copy of the
    // table doesn't copy the large bodies.
    void Serve(Replies replies) { replies_ = std::move(replies); }

protected:
    // The first prefix that matches wins, so an entry whose path begins with another entry's path
    // would have to stand before it. The query isn't part of path(), so a search gets the same
    // reply whatever it asks for. Returning true tells the base class that the request is dealt
    // with.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const QByteArray path = request.url().path().toUtf8();
        QByteArray body = QByteArrayLiteral("null");
        for (const auto& [prefix, reply] : replies_) {
            if (path.startsWith(prefix)) {
                body = reply;
                break;
            }
        }
        makeResponder(request, socket).write(body, "application/json", QHttpServerResponder::StatusCode::Ok);
        return true;
    }
    // The base class demands this override; handleRequest accepts every request, so unknown paths
    // get "null" there and not the 404 from here.
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    quint16 port_ {};
    Replies replies_;
};

// ---------------------------------------------------------------------------
// The pages.

enum class PageKind { Dashboard, Jobs, Search, Entries, SettingsAgain };

// One line of the report. Name and Unit are for printing, while Tag is both the child's argument
// and what PageStallOptions::Pages selects by. Rows and Documents are the counts at scale 1.
struct PageCase {
    const char* Name;
    const char* Unit; // what the rows are, after their count
    const char* Tag; // the child's page argument
    PageKind Kind;
    int Rows; // the large reply's rows (jobs, results, entries)
    int Documents; // the job page's documents
};

// Cases may share a tag, as the two search sizes do: selecting "search" runs both. They must then
// share a Kind too, because KindOf takes the first case with the tag. The child learns the size
// from its own arguments, not from this table.
const PageCase Cases[] = {
    {"entry list", "entries", "entries", PageKind::Entries, FullEntries, 0},
    {"search", "results", "search", PageKind::Search, FullResults, 0},
    {"search", "results", "search", PageKind::Search, 20'000, 0},
    {"job page", "jobs", "jobs", PageKind::Jobs, FullJobs, FullDocuments},
    {"dashboard refresh", "jobs", "dashboard", PageKind::Dashboard, 10'000, 0},
    {"settings page, second visit", "", "settings", PageKind::SettingsAgain, 0, 0},
};

std::optional<PageKind> KindOf(const QString& tag)
{
    for (const PageCase& c : Cases) {
        if (tag == QLatin1String(c.Tag)) {
            return c.Kind;
        }
    }
    return std::nullopt;
}

// Only the dashboard and job pages put rows into the recent jobs; the others keep that reply
// small, so that the dashboard's first load adds little to their runs. RunPageChild makes the same
// distinction when it works out firstJobs.
Replies RepliesFor(const PageCase& page, int rows, int documents)
{
    switch (page.Kind) {
    case PageKind::Dashboard:
        return CommonReplies(rows);
    case PageKind::Jobs: {
        Replies replies = CommonReplies(rows);
        replies.emplace_back("/api/processed-jobs/detail/", Bytes(JobDetailJson(documents)));
        return replies;
    }
    case PageKind::Search: {
        Replies replies = CommonReplies(SmallRows);
        replies.emplace_back("/api/search", Bytes(Records(rows, FullResults, Result)));
        return replies;
    }
    case PageKind::Entries: {
        Replies replies = CommonReplies(SmallRows);
        replies.emplace_back("/api/entry-list/by-kind/", Bytes(Records(rows, FullEntries, Entry)));
        return replies;
    }
    case PageKind::SettingsAgain:
        return CommonReplies(SmallRows);
    }
    return {};
}

// The largest reply of a set, and the time the library's JSON reader takes
// for it in memory (the work a reply costs before it reaches a page).
std::pair<qsizetype, double> LargestReply(const Replies& replies)
{
    const QByteArray* largest = nullptr;
    for (const auto& [path, body] : replies) {
        if (largest == nullptr || body.size() > largest->size()) {
            largest = &body;
        }
    }
    if (largest == nullptr) {
        return {0, 0.0};
    }
    // Three parses, of which the middle time is kept, so one slow round doesn't set the figure:
    // 41, 38 and 55 ms sort to 38, 41, 55 and give 41.
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        const Core::Json parsed = Core::Json::parse(largest->constData(), largest->constData() + largest->size());
        (void)parsed;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {largest->size(), times[1]};
}

// 184884 as "184,884".
std::string Count(int value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits still to come, this one included, are a
        // multiple of three. For 67633 that is at i = 2, with three left: "67,633". The test i > 0
        // keeps a six-digit number from beginning with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

// Both figures in milliseconds, as the child printed them; one whose line is absent stays 0.
struct ChildResult {
    double StallMs {};
    double LoadMs {};
};

std::optional<ChildResult> RunChild(const QString& program, const PageCase& page, const QString& url, int rows,
                                    int documents)
{
    // Each run has a new directory, deleted on return, so nothing a client stores there reaches
    // the next run. It is declared before child, so the process object is destroyed first.
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(home.path()));
    // The child's error messages go straight to this process's standard error, while its standard
    // output stays captured for the parsing below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server answers on this thread: the loop runs until the child ends.
    QEventLoop loop;
    // The loop has three ways out: the child ends, the process reports an error, or time runs out.
    // The timer allows ten seconds beyond one of the child's own waits, so that a child stuck in
    // its first load has time to start, print its message and exit by itself.
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(DeadlineMs + 10'000, &loop, &QEventLoop::quit);
    child.start(program,
                {QStringLiteral("--page-child"), QLatin1String(page.Tag), url, QString::number(rows),
                 QString::number(documents)});
    loop.exec();
    // True after the timeout, for example. Waiting after the kill lets the process object take in
    // the end of the child, so that the check below sees a run that didn't exit normally.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "client_bench: the %s run failed (exit code %d)\n", page.Name, child.exitCode());
        return std::nullopt;
    }
    ChildResult result;
    // Only lines of exactly two words with a known first word count, so other output of the client
    // is passed over, as is the empty piece after the last line feed.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2) {
            continue;
        }
        if (parts[0] == "stall") {
            result.StallMs = parts[1].toDouble();
        } else if (parts[0] == "load") {
            result.LoadMs = parts[1].toDouble();
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// The client side.

// Runs the event loop until done() holds; false after the deadline.
bool WaitUntil(const std::function<bool()>& done, int deadlineMs = DeadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any event is handled, so one that already holds returns true
    // at once, and one that comes true in the last round still counts even if the deadline has
    // passed. A caller that waits for a change must therefore make sure that done() is false when
    // the wait begins.
    while (!done()) {
        if (clock.elapsed() > deadlineMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, TickMs);
    }
    return true;
}

// Runs the event loop for this long.
void RunFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // WaitUntil's default deadline applies here as well, so ms has to stay below DeadlineMs.
    WaitUntil([&] { return clock.elapsed() >= ms; });
}

// Records how late a short repeating timer's ticks come while it runs.
class StallTimer {
public:
    StallTimer()
    {
        // Qt's default coarse timers may shift their ticks; a precise one keeps to the
        // millisecond, so that the lateness comes from the thread and not from the timer.
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(TickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            // The gap runs from the last tick that was handled. If the thread is busy for 80 ms
            // after a tick, the next one finds a gap of 80 and a lateness of 75. Ticks missed
            // meanwhile don't queue up, so one long block shows as one long gap and not as many
            // short ones.
            const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
            worst_ = std::max(worst_, gap - TickMs);
            last_ = now;
        });
    }
    void Start()
    {
        worst_ = 0.0;
        last_ = Clock::now();
        timer_.start();
    }
    // The longest time past a tick's due time, in milliseconds.
    double Stop()
    {
        timer_.stop();
        // Counts a block that is still waiting for its tick when the timer is stopped. Right after
        // a tick this value is negative, and worst_, which is never below 0, wins.
        const double gap = std::chrono::duration<double, std::milli>(Clock::now() - last_).count();
        return std::max(worst_, gap - TickMs);
    }

private:
    QTimer timer_;
    Clock::time_point last_ {};
    double worst_ {};
};

// The page at index must hold a T, since qobject_cast gives null for another type and the callers'
// conditions use the pointer directly.
template <class T> T* PageModel(MainWindowViewModel& shell, int index)
{
    return qobject_cast<T*>(shell.Pages().At(static_cast<std::size_t>(index)).ViewModel);
}

// Waits for the window's next frame, asking for one.
bool NextFrame(QQuickWindow& window)
{
    bool swapped = false;
    // Connected before the frame is asked for, so that its signal can't be missed.
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    const bool ok = WaitUntil([&] { return swapped; }, 10'000);
    // The lambda refers to the local swapped, so the connection must not outlive this call,
    // whether or not the frame came.
    QObject::disconnect(connection);
    return ok;
}

} // namespace

// Exit code 2 means that the client couldn't be set up, 3 that a load or a frame didn't come in
// time, and 0 that the figures were printed. RunChild treats any code but 0 as a failed run.
int RunPageChild(int argc, char** argv, const QString& tag, const QString& serverUrl, int rows, int documents)
{
    const auto kind = KindOf(tag);
    if (!kind) {
        std::fprintf(stderr, "client_bench: unknown page \"%s\"\n", qPrintable(tag));
        return 2;
    }
    QGuiApplication qtApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvex"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvex"));
    {
        // Saved before App is built, so that the client starts with the loopback server's address,
        // and after the application and organization names are set.
        AppSettings settings;
        settings.ServerUrl = serverUrl.toStdString();
        settings.Save();
    }

    App app;
    const auto lifetime = App::CreateLifetime(ApplicationLifetime::Kind::Desktop);
    app.OnAppInitializing();
    app.OnPlatformReady(lifetime.get());
    // Each step yields null if the one before it did, so the single test of shell below covers a
    // missing desktop lifetime, window and view model.
    auto* desktop = dynamic_cast<DesktopLifetime*>(lifetime.get());
    QQuickWindow* window = desktop != nullptr ? desktop->MainWindow() : nullptr;
    auto* shell = window != nullptr ? window->property(App::ViewModelProperty).value<MainWindowViewModel*>() : nullptr;
    if (shell == nullptr) {
        std::fprintf(stderr, "client_bench: the client built no main window\n");
        return 2;
    }
    window->show();
    ViewHost* host = window->findChild<ViewHost*>();
    DashboardViewModel* dashboard = shell->Dashboard();
    // The dashboard is expected to list at most 20 recent jobs, however many the reply holds:
    // 67,633 rows give 20, and so do the 30 small ones. The wait below needs the exact number, so
    // a change in what the dashboard shows has to be followed here.
    const std::size_t firstJobs = *kind == PageKind::Dashboard || *kind == PageKind::Jobs
        ? static_cast<std::size_t>(std::min(rows, 20))
        : static_cast<std::size_t>(SmallRows < 20 ? SmallRows : 20);
    if (host == nullptr ||
        !WaitUntil([&] { return dashboard->RecentJobs().Size() == firstJobs && !dashboard->HasError(); }) ||
        !NextFrame(*window)) {
        std::fprintf(stderr, "client_bench: the dashboard's first load did not end\n");
        return 3;
    }
    // Work that the first load put off ends here, before the measuring starts, and isn't charged
    // to the page.
    RunFor(TailMs);

    // Positions in the shell's list of pages; they have to follow its order.
    constexpr int JobsPage = 1;
    constexpr int EntriesPage = 3;
    constexpr int SearchPage = 4;
    constexpr int SettingsPage = 5;
    std::function<void()> act;
    std::function<bool()> done;
    switch (*kind) {
    case PageKind::Dashboard: {
        // Since WaitUntil tests first, this condition needs the command to count as running as
        // soon as Execute returns. The row count is no help here: it is the same before and after
        // a refresh.
        AsyncCommand* refresh = dashboard->RefreshStatusCommand();
        act = [refresh] { refresh->Execute(); };
        done = [refresh] { return !refresh->IsRunning(); };
        break;
    }
    case PageKind::Jobs: {
        ItemDetailViewModel* jobs = shell->ItemDetail();
        act = [shell] { shell->SetSelectedPageIndex(JobsPage); };
        // Not being busy isn't enough, as that may also hold before the load begins. Asking for
        // the exact counts means that both the job list and the first job's documents are in; a
        // shorter result never passes and ends in the deadline.
        done = [jobs, rows, documents] {
            return !jobs->IsBusy() && jobs->Jobs().Size() == static_cast<std::size_t>(rows) &&
                jobs->FilteredDocuments().Size() == static_cast<std::size_t>(documents);
        };
        break;
    }
    case PageKind::Search: {
        auto* search = PageModel<SearchViewModel>(*shell, SearchPage);
        act = [shell] { shell->SetSelectedPageIndex(SearchPage); };
        done = [search, rows] {
            return !search->IsBusy() && search->Results().Size() == static_cast<std::size_t>(rows);
        };
        break;
    }
    case PageKind::Entries: {
        auto* entries = PageModel<EntryListViewModel>(*shell, EntriesPage);
        act = [shell] { shell->SetSelectedPageIndex(EntriesPage); };
        done = [entries, rows] {
            return !entries->IsBusy() && entries->Entries().Size() == static_cast<std::size_t>(rows);
        };
        break;
    }
    case PageKind::SettingsAgain: {
        // The first visit, and back to the dashboard, before the measured one.
        shell->SetSelectedPageIndex(SettingsPage);
        RunFor(TailMs);
        // Leaving the page is necessary: the condition below looks at the name of the view on
        // show, and would hold at once if the settings were still there.
        shell->SetSelectedPageIndex(0);
        RunFor(TailMs);
        act = [shell] { shell->SetSelectedPageIndex(SettingsPage); };
        done = [host] { return host->View() != nullptr && host->View()->objectName() == "settingsView"; };
        break;
    }
    }

    StallTimer stalls;
    stalls.Start();
    // Acted on from a tick of its own, so that the time it takes counts.
    RunFor(2 * TickMs);
    const auto started = Clock::now();
    act();
    const bool loaded = WaitUntil(done);
    // Taken before the frame is awaited, so drawing counts towards the stall but not the load
    // time. The stall timer runs on through the frame and the tail.
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const bool drawn = loaded && NextFrame(*window);
    RunFor(TailMs);
    const double stallMs = stalls.Stop();
    if (!drawn) {
        std::fprintf(stderr, "client_bench: the %s page did not finish loading\n", qPrintable(tag));
        return 3;
    }
    // RunChild reads these lines by their first word, so the format must stay one name and one
    // number per line.
    std::printf("stall %.3f\nload %.3f\n", stallMs, loadMs);
    std::fflush(stdout);
    return 0;
}

int RunPageStalls(const QString& program, const PageStallOptions& options)
{
    ReplyServer server;
    std::printf("longest stall of the UI thread while a page takes in its reply (a %d ms timer's lateness), "
                "median of %d runs:\n",
                TickMs, options.Runs);
    for (const PageCase& page : Cases) {
        if (!options.Pages.empty() &&
            std::find(options.Pages.begin(), options.Pages.end(), page.Tag) == options.Pages.end()) {
            continue;
        }
        const bool sized = page.Kind != PageKind::SettingsAgain;
        // At scale 0.1 the entry list gets 18,488 rows; at 0.0001 the 18 that come out are raised
        // to 30, so the large run is never smaller than the one it is compared with. Documents
        // follow the same rule, but stay 0 for pages without any.
        const int rows = sized ? std::max(SmallRows, static_cast<int>(std::lround(page.Rows * options.Scale))) : 0;
        const int documents =
            page.Documents > 0 ? std::max(SmallRows, static_cast<int>(std::lround(page.Documents * options.Scale))) : 0;
        const Replies large = RepliesFor(page, rows, documents);
        const Replies small = RepliesFor(page, SmallRows, page.Documents > 0 ? SmallRows : 0);
        const auto [bytes, parseMs] = LargestReply(large);

        std::vector<double> largeStalls;
        std::vector<double> smallStalls;
        std::vector<double> largeLoads;
        for (int run = 0; run < options.Runs; ++run) {
            // Large and small runs take turns, so that a machine that slows down for a while
            // affects both sets of figures. The replies were built once above and serve all runs.
            server.Serve(large);
            const auto big = RunChild(program, page, server.Url(), rows, documents);
            if (!big) {
                // One failed child ends the whole benchmark; the pages finished before it have
                // already been printed and flushed.
                return 1;
            }
            largeStalls.push_back(big->StallMs);
            largeLoads.push_back(big->LoadMs);
            if (sized) {
                server.Serve(small);
                const auto few = RunChild(program, page, server.Url(), SmallRows, page.Documents > 0 ? SmallRows : 0);
                if (!few) {
                    return 1;
                }
                smallStalls.push_back(few->StallMs);
            }
        }
        if (sized) {
            // The ratio printed is that of the two medians: 90 ms against 12 ms gives 7.50. A
            // small stall of 0 prints 0.00 instead of dividing by it. The "30 rows" in the text is
            // written out, so it has to change together with SmallRows.
            const double largeMs = Median(largeStalls);
            const double smallMs = Median(smallStalls);
            std::string what = std::string(page.Name) + ", " + Count(rows) + " " + page.Unit;
            if (documents > 0) {
                what += " and " + Count(documents) + " documents";
            }
            std::printf("  %s: stall %.1f ms (30 rows: %.1f ms, ratio %.2f), loaded in %.1f ms; "
                        "largest reply %.1f MB, its JSON parsed in memory in %.1f ms\n",
                        what.c_str(), largeMs, smallMs, smallMs > 0 ? largeMs / smallMs : 0.0, Median(largeLoads),
                        static_cast<double>(bytes) / 1e6, parseMs);
        } else {
            std::printf("  %s: stall %.1f ms, shown in %.1f ms\n", page.Name, Median(largeStalls), Median(largeLoads));
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace Quorvex::Bench
