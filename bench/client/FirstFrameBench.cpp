// Time to the first rendered frame of the client, against a minimal Qt Quick
// window started by the same program (so built with the same flags and
// linked with the same libraries), both offscreen; then the longest stall of
// the window while each page takes in the largest reply of its kind, against
// the same page with 30 rows (PageStallBench.h).
//
//   client_bench [--runs N] [--phases] [--first-frame | --pages] [--scale F]
//                [--page entries|search|jobs|dashboard|settings]...
//
// --first-frame or --pages runs only that part; --scale multiplies the row
// counts of the pages' large replies and --page picks pages (for a short run).
//
// Every run starts a fresh process for each of the two (alternating, so that
// a busy machine hurts both alike) and times it to the window's first swapped
// frame: from the start of the process (what the user waits for; the first
// figure and ratio) and from main() (start-up code alone). The figures
// printed are the medians over the runs.
// --phases also prints the median time at which each stage of the start-up
// ended, on the clock and in processor time of the main thread, to show
// where the time goes.
//
// The children run with QT_QPA_PLATFORM=offscreen and a fresh, empty user
// data folder, so the client starts with its default settings whatever the
// machine's user has saved.
//
// Internally: client_bench --child client|minimal prints two lines per stage,
// "<stage>-cpu <processor milliseconds of the main thread, loading included>"
// and "<stage> <milliseconds since main>", the last stage being "frame".

#include "app/shell/App.h"
#include "app/shell/ApplicationLifetime.h"
#include "app/shell/DesktopLifetime.h"
#include "bench/client/BenchSupport.h"
#include "bench/client/PageStallBench.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Quorvex::Bench::Median;

namespace {

// A child that shows nothing within this time has failed.
constexpr int FrameDeadlineMs = 60'000;

// The baseline: one window of the main window's size, one rectangle and one
// text, so that it pays for the scene graph and the font set-up too.
constexpr const char* MinimalWindowQml = R"(
import QtQuick
Window {
    width: 1280
    height: 800
    visible: true
    color: "#F1F5F9"
    Rectangle {
        anchors.centerIn: parent
        width: 320
        height: 120
        radius: 16
        color: "white"
        Text { anchors.centerIn: parent; text: "First frame"; font.pixelSize: 20 }
    }
}
)";

class StageLog {
public:
    explicit StageLog(const QElapsedTimer& clock)
        : clock_(clock)
    {
    }
    // The wall-clock time, and the processor time of the main thread (which
    // a busy machine disturbs less).
    void Mark(const char* stage) const
    {
        timespec cpu {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        const double cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
        std::printf("%s-cpu %.3f\n%s %.3f\n", stage, cpuMs, stage, static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }

private:
    const QElapsedTimer& clock_;
};

// Ends the event loop at the window's first swapped frame, or fails after the deadline.
void QuitOnFirstFrame(QQuickWindow* window, const StageLog& log)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, QCoreApplication::instance(), [done, &log] {
        if (*done) {
            return;
        }
        *done = true;
        log.Mark("frame");
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(FrameDeadlineMs, QCoreApplication::instance(), [] {
        std::fprintf(stderr, "client_bench: no frame within %d ms\n", FrameDeadlineMs);
        QCoreApplication::exit(3);
    });
}

// The client as main.cpp starts it, with the desktop lifetime.
int RunClient(int argc, char** argv, const QElapsedTimer& clock)
{
    const StageLog log(clock);
    QGuiApplication qtApplication(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvex"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvex"));
    log.Mark("application");

    Quorvex::App app;
    const auto lifetime = Quorvex::App::CreateLifetime(Quorvex::ApplicationLifetime::Kind::Desktop);
    app.OnAppInitializing();
    log.Mark("initialised");
    app.OnPlatformReady(lifetime.get());
    log.Mark("built");

    auto* desktop = dynamic_cast<Quorvex::DesktopLifetime*>(lifetime.get());
    if (desktop == nullptr || desktop->MainWindow() == nullptr) {
        std::fprintf(stderr, "client_bench: the client built no main window\n");
        return 2;
    }
    QuitOnFirstFrame(desktop->MainWindow(), log);
    return lifetime->Run();
}

int RunMinimal(int argc, char** argv, const QElapsedTimer& clock)
{
    const StageLog log(clock);
    QGuiApplication qtApplication(argc, argv);
    log.Mark("application");

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(MinimalWindowQml, QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto* window = qobject_cast<QQuickWindow*>(created.get());
    if (window == nullptr) {
        std::fprintf(stderr, "client_bench: %s\n", qPrintable(component.errorString()));
        return 2;
    }
    log.Mark("built");
    QuitOnFirstFrame(window, log);
    return QGuiApplication::exec();
}

// Stage name to milliseconds, as one child printed them.
using Stages = std::map<std::string, double>;

// Runs one child; its stages, plus "launch": the time from starting the
// process to reading its frame line (what the user waits for, loading of the
// program and its libraries included).
std::optional<Stages> RunChild(const QString& program, const QString& kind, const QString& dataHome)
{
    QProcess child;
    child.setProcessEnvironment(Quorvex::Bench::ChildEnvironment(dataHome));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer launch;
    launch.start();
    child.start(program, {QStringLiteral("--child"), kind});
    QByteArray output;
    std::optional<double> launchMs;
    while (!launchMs && child.waitForReadyRead(FrameDeadlineMs + 10'000)) {
        output += child.readAllStandardOutput();
        if (output.startsWith("frame ") || output.contains("\nframe ")) {
            launchMs = static_cast<double>(launch.nsecsElapsed()) / 1e6;
        }
    }
    if (!child.waitForFinished(FrameDeadlineMs + 10'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0 || !launchMs) {
        std::fprintf(stderr, "client_bench: the %s run failed (exit code %d)\n", qPrintable(kind), child.exitCode());
        return std::nullopt;
    }
    output += child.readAllStandardOutput();
    Stages stages;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        const double ms = parts.size() == 2 ? parts[1].toDouble(&ok) : 0.0;
        if (ok) {
            stages[parts[0].toStdString()] = ms;
        }
    }
    stages["launch"] = *launchMs;
    return stages;
}

// Median of every stage over the runs, in the order the stages end: the
// wall-clock times, or the main thread's processor times.
std::vector<std::pair<std::string, double>> MedianStages(const std::vector<Stages>& runs, bool cpu)
{
    std::map<std::string, std::vector<double>> byStage;
    for (const Stages& run : runs) {
        for (const auto& [stage, ms] : run) {
            const bool cpuStage = stage.size() > 4 && stage.compare(stage.size() - 4, 4, "-cpu") == 0;
            if (stage != "launch" && cpuStage == cpu) {
                byStage[cpuStage ? stage.substr(0, stage.size() - 4) : stage].push_back(ms);
            }
        }
    }
    std::vector<std::pair<std::string, double>> medians;
    for (auto& [stage, values] : byStage) {
        medians.emplace_back(stage, Median(values));
    }
    std::sort(medians.begin(), medians.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return medians;
}

int RunParent(const QString& program, int runs, bool phases)
{
    QTemporaryDir dataHome;
    if (!dataHome.isValid()) {
        std::fprintf(stderr, "client_bench: no temporary folder\n");
        return 1;
    }
    std::vector<Stages> clientRuns;
    std::vector<Stages> minimalRuns;
    for (int run = 0; run < runs; ++run) {
        const auto client = RunChild(program, QStringLiteral("client"), dataHome.path());
        const auto minimal = RunChild(program, QStringLiteral("minimal"), dataHome.path());
        if (!client || !minimal) {
            return 1;
        }
        std::printf("run %d: client %.1f ms (%.1f from main), minimal window %.1f ms (%.1f from main)\n", run + 1,
                    client->at("launch"), client->at("frame"), minimal->at("launch"), minimal->at("frame"));
        clientRuns.push_back(*client);
        minimalRuns.push_back(*minimal);
    }
    const auto median = [](const std::vector<Stages>& list, const char* stage) {
        std::vector<double> values;
        for (const Stages& stages : list) {
            values.push_back(stages.at(stage));
        }
        return Median(values);
    };
    for (const auto& [stage, label] : {std::pair {"launch", "from process start"}, std::pair {"frame", "from main"}}) {
        const double client = median(clientRuns, stage);
        const double minimal = median(minimalRuns, stage);
        std::printf("first frame %s, median of %d runs: client %.1f ms, minimal window %.1f ms, ratio %.2f\n", label,
                    runs, client, minimal, client / minimal);
    }
    if (phases) {
        for (const auto& [name, list] :
             {std::pair {"client", &clientRuns}, std::pair {"minimal window", &minimalRuns}}) {
            std::printf("%s stages, median ms since main:", name);
            for (const auto& [stage, ms] : MedianStages(*list, false)) {
                std::printf(" %s %.1f", stage.c_str(), ms);
            }
            std::printf("\n%s stages, median main-thread processor ms (loading included):", name);
            for (const auto& [stage, ms] : MedianStages(*list, true)) {
                std::printf(" %s %.1f", stage.c_str(), ms);
            }
            std::printf("\n");
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();

    int runs = 7;
    bool phases = false;
    bool firstFrame = true;
    bool pages = true;
    double scale = 1.0;
    std::vector<std::string> pageTags;
    std::optional<std::string> child;
    std::vector<std::string> pageChild;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--child" && i + 1 < argc) {
            child = argv[++i];
        } else if (arg == "--page-child" && i + 4 < argc) {
            pageChild.assign(argv + i + 1, argv + i + 5);
            i += 4;
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--scale" && i + 1 < argc) {
            scale = std::atof(argv[++i]);
        } else if (arg == "--page" && i + 1 < argc) {
            pageTags.emplace_back(argv[++i]);
        } else if (arg == "--phases") {
            phases = true;
        } else if (arg == "--first-frame") {
            pages = false;
        } else if (arg == "--pages") {
            firstFrame = false;
        } else {
            std::fprintf(stderr,
                         "usage: client_bench [--runs N] [--phases] [--first-frame | --pages] [--scale F] "
                         "[--page TAG]...\n");
            return 2;
        }
    }
    if (child == "client") {
        return RunClient(argc, argv, clock);
    }
    if (child == "minimal") {
        return RunMinimal(argc, argv, clock);
    }
    if (child) {
        std::fprintf(stderr, "client_bench: unknown child \"%s\"\n", child->c_str());
        return 2;
    }
    if (!pageChild.empty()) {
        return Quorvex::Bench::RunPageChild(argc, argv, QString::fromStdString(pageChild[0]),
                                            QString::fromStdString(pageChild[1]), std::atoi(pageChild[2].c_str()),
                                            std::atoi(pageChild[3].c_str()));
    }
    if (runs < 1 || !(scale > 0.0) || (!firstFrame && !pages)) {
        std::fprintf(stderr, "client_bench: --runs and --scale need positive numbers, and one part must run\n");
        return 2;
    }
    // The parent shows nothing: it only starts and reads children (and
    // serves the pages' replies).
    QCoreApplication parent(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    if (firstFrame) {
        if (const int status = RunParent(program, runs, phases); status != 0) {
            return status;
        }
    }
    if (pages) {
        return Quorvex::Bench::RunPageStalls(program, {.Runs = runs, .Scale = scale, .Pages = pageTags});
    }
    return 0;
}
