// Downloads stream the reply body as it arrives; the save picker asks first
// and fetches after; the open picker reads the whole text of a file.

#include "app/services/ApiClient.h"
#include "app/services/ApiException.h"
#include "app/services/FileDialogs.h"
#include "app/services/HttpRequestException.h"
#include "app/services/ReplyRejectedException.h"
#include "app/services/RequestTimeoutException.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReplyWatch.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <sys/stat.h>

#include <functional>

namespace Quorvex {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitTask;
using Testing::LoopbackServer;
using Testing::ScriptedReply;

// Each byte depends on its index alone, so a prefix of a longer pattern equals a shorter pattern.
// The letters repeat every 26 bytes, and the i / 4099 term shifts them by one in each new block:
// index 4099 gives 'q' where it would otherwise give 'p'. A chunk that is lost, doubled or swapped
// therefore tends to show up in a comparison.
QByteArray PatternBody(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        body[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    }
    return body;
}

// Opening with WriteOnly empties a file that is already there, so the result holds the new content
// alone. A short write counts as failure, and the file is closed when it goes out of scope.
bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An empty result stands for an empty file and for one that cannot be opened, so a comparison with
// non-empty content also fails when the file is missing.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies a stream into a file as a slow reader would, and reports the most
// bytes that the client held unread at once.
QCoro::Task<qint64> CopyToFile(std::unique_ptr<DownloadStream> stream, QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the test file");
    }
    for (;;) {
        // At most 16 KiB is taken per turn, so the body has to wait in the client or on the wire
        // while the file is written. An empty chunk marks the end of the body; a failure comes as
        // an exception instead.
        const QByteArray chunk = co_await stream->ReadAsync(16 * 1024);
        if (chunk.isEmpty()) {
            break;
        }
        file.write(chunk);
    }
    // Read after the last chunk, so the figure covers the whole transfer.
    co_return stream->MaxBufferedBytes();
}

TEST(Download, LargeBodyIsStreamedWithoutBeingHeldWhole)
{
    constexpr qsizetype size = 24 * 1024 * 1024;
    const QByteArray body = PatternBody(size);
    LoopbackServer server;
    server.Enqueue(ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200));
    ApiClient api(server.UrlText(), std::nullopt);
    QTemporaryDir dir;
    const QString path = dir.filePath("document.bin");

    auto stream = AwaitTask(api.DownloadDocumentAsync(12));
    const qint64 maxHeld = AwaitTask(CopyToFile(std::move(stream), path), 60s);

    const QByteArray written = ReadFile(path);
    // The size is asserted first and the contents are compared as digests, so a mismatch prints a
    // few bytes instead of 24 MiB.
    ASSERT_EQ(written.size(), size);
    EXPECT_EQ(QCryptographicHash::hash(written, QCryptographicHash::Sha256),
              QCryptographicHash::hash(body, QCryptographicHash::Sha256));
    // A figure of zero would pass the upper bound below without anything having been measured.
    EXPECT_GT(maxHeld, 0);
    // The bound is 24 MiB / 16 = 1.5 MiB, far below the body's size, so a client that gathers the
    // whole reply before handing it over fails here.
    EXPECT_LT(maxHeld, size / 16) << "the client held " << maxHeld << " bytes at once";
}

// The download is handed over on the headers: the first bytes can be read
// while the rest has not been sent, and a stalled body ends in a time-out.
TEST(Download, CompletesOnTheHeadersAndTimesOutOnAStalledBody)
{
    const QByteArray body = PatternBody(10000);
    LoopbackServer server;
    ScriptedReply reply = ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200);
    reply.StallAfter = 1000;
    server.Enqueue(reply);
    // The 400 ms limit has to be the one that ends the stalled read: a wait of 10 s would outlast
    // the 5 s deadline given to AwaitTask below.
    ApiClient api(server.UrlText(), std::nullopt, ApiTimeouts {10s, 400ms});

    auto stream = AwaitTask(api.DownloadJobDataAsync(std::string("Q1")), 5s);
    // Declared outside the try block, so the bytes that came before the time-out are still there
    // to be checked after it.
    QByteArray received;
    try {
        for (;;) {
            const QByteArray chunk = AwaitTask(stream->ReadAsync(), 5s);
            if (chunk.isEmpty()) {
                break;
            }
            received += chunk;
        }
        // An empty chunk here would mean that a body cut at 1,000 of 10,000 bytes was passed off
        // as complete.
        ADD_FAILURE() << "the stalled body ended normally";
    } catch (const RequestTimeoutException&) {
    }
    EXPECT_EQ(received, body.left(1000));
}

// FileDialogs keeps its owner, choosers and disk space probe in static state that outlives a test,
// so this fixture sets the owner before each test and puts everything back after it. The choosers
// stand in for real dialogs and answer at once.
class FilePickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        Testing::WatchReplies();
        FileDialogs::SetOwner(&window);
    }
    // The save chooser and one test's probe capture this fixture, and the owner is its window.
    // They must be cleared before the fixture is destroyed, or the next test could call into a
    // dead object.
    void TearDown() override
    {
        FileDialogs::SetSaveChooser({});
        FileDialogs::SetOpenChooser({});
        FileDialogs::SetDiskSpaceProbe({});
        FileDialogs::SetOwner(nullptr);
    }
    // Chooses path (or cancels with none) and counts the pickers shown.
    void Choose(std::optional<QString> path)
    {
        // The path is captured by value because the chooser runs after Choose has returned. An
        // empty optional is the answer of a person who cancels.
        FileDialogs::SetSaveChooser(
            [this, path](FileDialogs::SaveRequest request) -> QCoro::Task<std::optional<QString>> {
                ++pickersShown;
                suggested = request.SuggestedFileName;
                co_return path;
            });
    }

    QWindow window;
    QTemporaryDir dir;
    LoopbackServer server;
    int pickersShown {};
    QString suggested;
};

TEST_F(FilePickers, CancelledPickerFetchesNothing)
{
    Choose(std::nullopt);
    ApiClient api(server.UrlText(), std::nullopt);
    int fetches = 0;
    const auto result = AwaitTask(FileDialogs::SaveFileAsync("C-100.pdf", [&api, &fetches] {
        ++fetches;
        return api.DownloadDocumentAsync(1);
    }));
    EXPECT_FALSE(result);
    EXPECT_EQ(pickersShown, 1);
    EXPECT_EQ(suggested, "C-100.pdf");
    EXPECT_EQ(fetches, 0);
    // A request still on its way would not be in the server's list yet, so the check for an empty
    // list means something only after this wait.
    ASSERT_TRUE(Testing::WaitUntilRequestsSettled());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FilePickers, WithoutOwnerNothingIsAskedOrFetched)
{
    FileDialogs::SetOwner(nullptr);
    // The chooser would answer with a usable path, so if it were asked in spite of the missing
    // owner, both the picker count and the fetch count could rise.
    Choose(dir.filePath("x.txt"));
    int fetches = 0;
    auto fetch = [&fetches]() -> QCoro::Task<std::unique_ptr<DownloadStream>> {
        ++fetches;
        // An empty buffer serves as the body, so this fetch needs no server and would succeed if
        // it were called.
        co_return std::make_unique<DownloadStream>(std::make_unique<QBuffer>());
    };
    EXPECT_FALSE(AwaitTask(FileDialogs::SaveFileAsync("x.txt", fetch)));
    EXPECT_FALSE(AwaitTask(FileDialogs::OpenFileAsync("Open")));
    EXPECT_EQ(pickersShown, 0);
    EXPECT_EQ(fetches, 0);
}

TEST_F(FilePickers, StreamsTheDownloadIntoTheChosenFile)
{
    // The odd 17 bytes keep the size from being a multiple of a round buffer size, so a short last
    // chunk has to be written too.
    const QByteArray body = PatternBody(3 * 1024 * 1024 + 17);
    server.Enqueue(ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200));
    const QString path = dir.filePath("job data.txt");
    ASSERT_TRUE(WriteFile(path, QByteArray(5 * 1024 * 1024, 'x'))); // a longer old file is replaced whole
    Choose(path);
    ApiClient api(server.UrlText(), std::nullopt);

    const auto result = AwaitTask(
        FileDialogs::SaveFileAsync("LPT1.txt", [&api] { return api.DownloadJobDataAsync(std::string("Q 1")); }), 30s);

    ASSERT_TRUE(result);
    // The full path, so the status line can say where the file went.
    EXPECT_EQ(*result, QDir::toNativeSeparators(path));
    // The space in the job key \"Q 1\" has to reach the server as %20 within the path.
    EXPECT_EQ(server.LastRequest().Target, "/api/processed-jobs/download-data/Q%201");
    EXPECT_EQ(ReadFile(path), body);
}

TEST_F(FilePickers, FailedDownloadLeavesTheFileUntouchedAndPassesTheError)
{
    server.Enqueue(ScriptedReply::Json(R"({"detail":"document was purged"})", 410));
    const QString path = dir.filePath("C-100.pdf");
    Choose(path);
    ApiClient api(server.UrlText(), std::nullopt);
    try {
        AwaitTask(FileDialogs::SaveFileAsync("C-100.pdf", [&api] { return api.DownloadDocumentAsync(3); }));
        ADD_FAILURE() << "the save succeeded";
    } catch (const ApiException& e) {
        // The text comes from the detail member of the JSON error body, so the person sees the
        // server's own reason.
        EXPECT_STREQ(e.what(), "document was purged");
    }
    // No file was there before, so even an empty one would be left over from the failed save.
    EXPECT_FALSE(QFile::exists(path));
}

// The names in the folder, hidden ones too.
QStringList NamesIn(const QString& folder)
{
    // Sorting by name makes the list comparable with a fixed one, and hidden names matter because
    // a partial file may begin with a dot.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct BrokenDownloadCase final {
    const char* Name;
    std::function<ScriptedReply(const QByteArray& body)> Reply;
    std::function<bool(const std::exception_ptr&)> Expected; // the failure that reaches the page
};

// An exception_ptr can only be examined by throwing it again. Types derived from E match as well.
// The pointer must not be null, since rethrowing a null one is undefined; the caller tests that
// first.
template <class E> bool Is(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A download that fails part way leaves the file it was to replace as it
// was, and nothing else behind in its folder.
TEST_F(FilePickers, FailedDownloadKeepsTheFileItWasToReplace)
{
    const BrokenDownloadCase cases[] = {
        {"stalls after 5,000 bytes",
         [](const QByteArray& body) {
             ScriptedReply reply = ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200);
             reply.StallAfter = 5000;
             return reply;
         },
         Is<RequestTimeoutException>},
        {"closes after 16 bytes",
         [](const QByteArray& body) {
             ScriptedReply reply = ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200);
             reply.CloseAfter = 16;
             return reply;
         },
         Is<HttpRequestException>},
    };
    const QByteArray precious = "what the person had in the file before\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, so the list of names checked below cannot hold leftovers of
        // the case before.
        QTemporaryDir folder;
        const QString path = folder.filePath("job data.txt");
        ASSERT_TRUE(WriteFile(path, precious));
        ASSERT_EQ(::chmod(path.toUtf8().constData(), 0640), 0);
        Choose(path);
        server.Enqueue(c.Reply(PatternBody(64 * 1024)));
        ApiClient api(server.UrlText(), std::nullopt, ApiTimeouts {10s, 400ms});

        std::exception_ptr failure;
        try {
            AwaitTask(
                FileDialogs::SaveFileAsync("job.txt", [&api] { return api.DownloadJobDataAsync(std::string("Q1")); }),
                10s);
            ADD_FAILURE() << "the save succeeded";
        } catch (const Testing::DeadlineExceeded&) {
            // A save that hangs must end the test. Without this handler, which has to come before
            // the catch-all, the missed deadline would be taken for the download's own failure.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        EXPECT_TRUE(failure && c.Expected(failure));
        EXPECT_EQ(ReadFile(path), precious);
        EXPECT_EQ(NamesIn(folder.path()), QStringList {"job data.txt"});
        struct stat info { };
        ASSERT_EQ(::stat(path.toUtf8().constData(), &info), 0);
        // The mask drops the file type and keeps the permission bits: a regular file's 0100640
        // becomes 0640.
        EXPECT_EQ(info.st_mode & 07777, 0640U);
    }
}

// A finished download takes the chosen name whole: a file there keeps its
// mode, and a link there is replaced, not written through.
TEST_F(FilePickers, ACompleteDownloadReplacesTheChosenNameWhole)
{
    const QByteArray body = PatternBody(200 * 1024 + 3);
    const QString path = dir.filePath("C-100.pdf");
    ASSERT_TRUE(WriteFile(path, "old"));
    // An unusual mode, chosen here so that a match shows it was carried over: a file newly made
    // under the common umask of 022 would get 0644.
    ASSERT_EQ(::chmod(path.toUtf8().constData(), 0604), 0);
    Choose(path);
    ApiClient api(server.UrlText(), std::nullopt);
    server.Enqueue(ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200));
    ASSERT_TRUE(AwaitTask(FileDialogs::SaveFileAsync("C-100.pdf", [&api] { return api.DownloadDocumentAsync(3); })));
    EXPECT_EQ(ReadFile(path), body);
    struct stat info { };
    ASSERT_EQ(::stat(path.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604U);

    const QString victim = dir.filePath("elsewhere.txt");
    ASSERT_TRUE(WriteFile(victim, "another file"));
    const QString linked = dir.filePath("linked.pdf");
    ASSERT_TRUE(QFile::link(victim, linked));
    Choose(linked);
    server.Enqueue(ScriptedReply::Text(std::string_view(body.constData(), body.size()), 200));
    ASSERT_TRUE(AwaitTask(FileDialogs::SaveFileAsync("C-100.pdf", [&api] { return api.DownloadDocumentAsync(3); })));
    // Writing through the link would have put the body into this file, so its old text shows that
    // only the link's own name was taken over.
    EXPECT_EQ(ReadFile(victim), "another file");
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(ReadFile(linked), body);
    EXPECT_EQ(NamesIn(dir.path()), (QStringList {"C-100.pdf", "elsewhere.txt", "linked.pdf"}));
}

// A body without end stops before the disk fills: one of unknown length
// once the disk's free space nears its margin, one longer than announced at
// its announced length. The chosen file stays as it was.
TEST_F(FilePickers, AnEndlessDownloadStopsBeforeTheDiskFills)
{
    // A disk of 200 MB (a margin of 10 MB) with 40 MB free before the download.
    constexpr qint64 Total = 200 * 1024 * 1024;
    constexpr qint64 FreeBefore = 40 * 1024 * 1024;
    const QString path = dir.filePath("endless.txt");
    // Free space is worked out from the files in the folder, so it shrinks as the download grows:
    // with 30 MiB written, 10 MiB of the 40 are left, which is the margin. Hidden files are
    // counted because the partial file may be one.
    FileDialogs::SetDiskSpaceProbe([this](const QString& folder) -> std::optional<FileDialogs::DiskSpace> {
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
        qint64 used = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            used += file.size();
        }
        return FileDialogs::DiskSpace {FreeBefore - used, Total};
    });
    ASSERT_TRUE(WriteFile(path, "kept"));
    Choose(path);
    // With no Content-Length and Connection: close, only the end of the connection would end this
    // body, so the client cannot know its length beforehand.
    ScriptedReply endless =
        ScriptedReply::Wire("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
    endless.RawRepeat = PatternBody(64 * 1024);
    server.Enqueue(endless);
    ApiClient api(server.UrlText(), std::nullopt);
    try {
        AwaitTask(
            FileDialogs::SaveFileAsync("endless.txt", [&api] { return api.DownloadJobDataAsync(std::string("E")); }),
            30s);
        ADD_FAILURE() << "the endless download ended";
    } catch (const std::runtime_error& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains("stopped")) << e.what();
        // The message has to name the folder, so the person can tell which disk is short of space.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.path()))) << e.what();
    }
    EXPECT_EQ(ReadFile(path), "kept");
    EXPECT_EQ(NamesIn(dir.path()), QStringList {"endless.txt"});
    // The margin is a twentieth of the disk, 10 MiB of 200 MiB, but a disk of 1 TiB gets 1 GiB
    // instead of about 51 GiB.
    EXPECT_EQ(FileDialogs::FreeSpaceMargin({0, Total}), Total / 20);
    EXPECT_EQ(FileDialogs::FreeSpaceMargin({0, qint64 {1} << 40}), qint64 {1} << 30);

    // Announced: it ends there, whatever follows, and no margin applies.
    ScriptedReply longer =
        ScriptedReply::Wire("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\n");
    longer.RawRepeat = PatternBody(64 * 1024);
    server.Enqueue(longer);
    // With no free space reported at all, a margin check would refuse this download; it must
    // succeed because its length of 100 bytes is known.
    FileDialogs::SetDiskSpaceProbe([](const QString&) { return FileDialogs::DiskSpace {0, Total}; });
    ASSERT_TRUE(AwaitTask(
        FileDialogs::SaveFileAsync("endless.txt", [&api] { return api.DownloadJobDataAsync(std::string("E")); })));
    EXPECT_EQ(ReadFile(path), PatternBody(64 * 1024).left(100));
}

TEST_F(FilePickers, UnwritableTargetFailsAndClosesTheDownload)
{
    server.Enqueue(ScriptedReply::Text("content", 200));
    // The parent folder is not created, so no file can be made at the chosen path and the save has
    // to fail after the picker has answered.
    Choose(dir.filePath("missing-folder/out.txt"));
    ApiClient api(server.UrlText(), std::nullopt);
    EXPECT_THROW(AwaitTask(FileDialogs::SaveFileAsync("out.txt", [&api] { return api.DownloadDocumentAsync(3); })),
                 std::runtime_error);
}

struct OpenCase final {
    const char* Name;
    QByteArray Content;
    QString Text;
};

TEST_F(FilePickers, OpenPickerReadsTheWholeTextByItsByteOrderMark)
{
    // The text holds characters of two and three UTF-8 bytes, a line break and a form feed, so a
    // wrong decoding or a reader that stops at a control character shows.
    const QString text = QString::fromUtf8("Sender Address;m\xC3\xBCller@x.de\n\f\xE2\x82\xAC");
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text) {
        // Low byte first, as little endian asks: the euro sign U+20AC becomes AC 20.
        utf16le.append(static_cast<char>(c.unicode() & 0xFF));
        utf16le.append(static_cast<char>(c.unicode() >> 8));
    }
    const OpenCase cases[] = {
        {"UTF-8 without mark", text.toUtf8(), text},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"UTF-16 little endian with mark", utf16le, text},
        {"empty file", QByteArray(), QString("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath("open.txt");
        // The same file name serves every case; WriteFile empties it first, so the last case
        // really reads a file of no bytes.
        ASSERT_TRUE(WriteFile(path, c.Content));
        QString title;
        FileDialogs::SetOpenChooser(
            [&title, path](FileDialogs::OpenRequest request) -> QCoro::Task<std::optional<QString>> {
                title = request.Title;
                co_return path;
            });
        const auto result = AwaitTask(FileDialogs::OpenFileAsync("Import entries"));
        // An empty file must give an empty text and not an empty optional, which is what a
        // cancelled picker returns.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.Text);
        EXPECT_EQ(title, "Import entries");
    }
}

TEST_F(FilePickers, OpenPickerCancelledOrUnreadable)
{
    FileDialogs::SetOpenChooser(
        [](FileDialogs::OpenRequest) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    EXPECT_FALSE(AwaitTask(FileDialogs::OpenFileAsync("Sample")));
    const QString missing = dir.filePath("gone.txt");
    FileDialogs::SetOpenChooser(
        [missing](FileDialogs::OpenRequest) -> QCoro::Task<std::optional<QString>> { co_return missing; });
    // A chosen file that cannot be read is an error, unlike the cancelled picker above, so the
    // caller can tell the two apart.
    EXPECT_THROW(AwaitTask(FileDialogs::OpenFileAsync("Sample")), std::runtime_error);
}

} // namespace
} // namespace Quorvex
