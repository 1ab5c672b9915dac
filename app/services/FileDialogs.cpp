#include "app/services/FileDialogs.h"

#include "app/services/WorkerThreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>
#include <QtQml/qqml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <coroutine>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>

namespace Quorvex {

namespace {

QPointer<QWindow>& OwnerSlot()
{
    static QPointer<QWindow> owner;
    return owner;
}

FileDialogs::SaveChooser& SaveChooserSlot()
{
    static FileDialogs::SaveChooser chooser;
    return chooser;
}

FileDialogs::OpenChooser& OpenChooserSlot()
{
    static FileDialogs::OpenChooser chooser;
    return chooser;
}

FileDialogs::DiskSpaceProbe& DiskSpaceProbeSlot()
{
    static FileDialogs::DiskSpaceProbe probe;
    return probe;
}

std::optional<FileDialogs::DiskSpace> DiskSpaceOf(const QString& folder)
{
    if (const auto& probe = DiskSpaceProbeSlot()) {
        return probe(folder);
    }
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) {
        return std::nullopt;
    }
    const auto unit = static_cast<qint64>(info.f_frsize);
    return FileDialogs::DiskSpace {static_cast<qint64>(info.f_bavail) * unit,
                                   static_cast<qint64>(info.f_blocks) * unit};
}

std::runtime_error FileError(const char* what, const QFile& file)
{
    return std::runtime_error(std::string(what) + " " + file.fileName().toStdString() + ": " +
                              file.errorString().toStdString());
}

// Waits for a Qt Quick dialog to be accepted or rejected.
class DialogWaiter final : public QObject {
    Q_OBJECT

public:
    bool Done {};
    bool Accepted {};
    std::coroutine_handle<> Handle {};

public Q_SLOTS:
    void OnAccepted() { Finish(true); }
    void OnRejected() { Finish(false); }
    void OnAnswered(bool yes) { Finish(yes); }

private:
    void Finish(bool accepted)
    {
        if (Done) {
            return;
        }
        Done = true;
        Accepted = accepted;
        if (Handle) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle = Handle] { handle.resume(); }, Qt::QueuedConnection);
        }
    }
};

struct DialogAwaiter final {
    DialogWaiter& Waiter;
    [[nodiscard]] bool await_ready() const noexcept { return Waiter.Done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { Waiter.Handle = handle; }
    [[nodiscard]] bool await_resume() const noexcept { return Waiter.Accepted; }
};

QQmlEngine* EngineOfItems(QQuickItem* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    if (QQmlEngine* engine = qmlEngine(item)) {
        return engine;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQmlEngine* engine = EngineOfItems(child)) {
            return engine;
        }
    }
    return nullptr;
}

// The engine that built the owner window or the view shown in it; a window
// made in C++ around a QML view (the single-view lifetime) has no engine of
// its own. Without either, a private engine that finds the client's modules.
QQmlEngine* EngineFor(QWindow* owner)
{
    if (QQmlEngine* engine = qmlEngine(owner)) {
        return engine;
    }
    if (auto* view = qobject_cast<QQuickView*>(owner)) {
        return view->engine();
    }
    if (auto* window = qobject_cast<QQuickWindow*>(owner)) {
        if (QQmlEngine* engine = EngineOfItems(window->contentItem())) {
            return engine;
        }
    }
    static QQmlEngine* fallback = [] {
        auto* engine = new QQmlEngine(QCoreApplication::instance());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        return engine;
    }();
    return fallback;
}

std::unique_ptr<QObject> MakeDialog(QWindow* owner, const QByteArray& qml)
{
    QQmlComponent component(EngineFor(owner));
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog) {
        throw std::runtime_error("The dialog cannot be shown: " + component.errorString().toStdString());
    }
    if (!dialog->setProperty("parentWindow", QVariant::fromValue(owner))) {
        throw std::runtime_error("The dialog cannot be shown: it lacks the expected properties.");
    }
    return dialog;
}

void ForEachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    if (item == nullptr) {
        return;
    }
    visit(item);
    for (QQuickItem* child : item->childItems()) {
        ForEachItem(child, visit);
    }
}

// Qt's own file dialog paints its folder bar white whatever the palette, and
// the folder names on it in the text colour: on a dark theme they would not
// read. The bar takes the colour of a field instead.
void MatchFolderBar(QWindow* owner)
{
    auto* window = qobject_cast<QQuickWindow*>(owner);
    if (window == nullptr) {
        return;
    }
    const QColor field = QGuiApplication::palette().color(QPalette::Base);
    ForEachItem(window->contentItem(), [&field](QQuickItem* item) {
        if (item->inherits("QQuickFolderBreadcrumbBar")) {
            if (QObject* background = item->property("background").value<QObject*>()) {
                background->setProperty("color", field);
            }
        }
    });
}

// Qt's own file dialog marks the current file with a faint tint of the
// highlight colour but writes its name in the colour meant for text on the
// full highlight (white): on the tint of a light theme it cannot be read.
// Inside the dialog, highlighted text takes the colour of ordinary text.
void MatchCurrentRow(QWindow* owner)
{
    auto* window = qobject_cast<QQuickWindow*>(owner);
    if (window == nullptr) {
        return;
    }
    const QColor text = QGuiApplication::palette().color(QPalette::Text);
    ForEachItem(window->contentItem(), [&text](QQuickItem* item) {
        if (!item->inherits("QQuickPopupItem")) {
            return;
        }
        bool isFileDialog = false;
        ForEachItem(item, [&isFileDialog](QQuickItem* inner) {
            isFileDialog = isFileDialog || inner->inherits("QQuickFolderBreadcrumbBar");
        });
        if (QObject* palette = isFileDialog ? item->property("palette").value<QObject*>() : nullptr) {
            palette->setProperty("highlightedText", text);
        }
    });
}

// Opens the dialog and waits until the user accepts (true) or rejects it, or
// gives the dialog's own answer first.
QCoro::Task<bool> RunDialogAsync(QObject* dialog, std::function<void()> opened = {})
{
    DialogWaiter waiter;
    QObject::connect(dialog, SIGNAL(accepted()), &waiter, SLOT(OnAccepted()));
    QObject::connect(dialog, SIGNAL(rejected()), &waiter, SLOT(OnRejected()));
    if (dialog->metaObject()->indexOfSignal("answered(bool)") >= 0) {
        QObject::connect(dialog, SIGNAL(answered(bool)), &waiter, SLOT(OnAnswered(bool)));
    }
    QMetaObject::invokeMethod(dialog, "open");
    if (opened) {
        opened();
    }
    DialogAwaiter awaiter {waiter};
    co_return co_await awaiter;
}

// The local file a dialog reports. Qt's own save dialog gives a typed name as
// a bare absolute path, without the file scheme.
QString LocalPath(const QUrl& url)
{
    if (url.isLocalFile()) {
        return url.toLocalFile();
    }
    if (url.scheme().isEmpty() && QDir::isAbsolutePath(url.path())) {
        return url.path();
    }
    return {};
}

// Shows a Qt Quick file dialog on the owner and returns the chosen local
// file, or none when the user cancels. A save dialog starts at `start`: a
// file name in the dialog's first folder, or a full path.
QCoro::Task<std::optional<QString>> ShowDialogAsync(QWindow* owner, bool save, QString start, QString title)
{
    // The save dialog does not ask about replacing a file: not every dialog
    // Qt falls back to can, so the client asks itself, the same way everywhere.
    std::unique_ptr<QObject> dialog =
        MakeDialog(owner,
                   save ? QByteArrayLiteral("import QtQuick.Dialogs\n"
                                            "FileDialog { fileMode: FileDialog.SaveFile;"
                                            " options: FileDialog.DontConfirmOverwrite }\n")
                        : QByteArrayLiteral("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }\n"));
    if (!title.isEmpty()) {
        dialog->setProperty("title", title);
    }
    if (save) {
        dialog->setProperty("acceptLabel", FileDialogs::SaveButtonText);
        if (!start.isEmpty()) {
            QString path = start;
            if (QFileInfo(start).isRelative()) {
                const QString folder = dialog->property("currentFolder").toUrl().toLocalFile();
                path = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(start);
            }
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
        }
    }
    auto run = RunDialogAsync(dialog.get(), [owner] {
        MatchFolderBar(owner);
        MatchCurrentRow(owner);
    });
    const bool accepted = co_await std::move(run);
    if (!accepted) {
        co_return std::nullopt;
    }
    const QString path = LocalPath(dialog->property("selectedFile").toUrl());
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

// Asks whether the existing file at path may be replaced.
QCoro::Task<bool> ConfirmReplaceAsync(QWindow* owner, QString path)
{
    // Qt's own message dialog reports Yes as neither accepted nor rejected:
    // the dialog answers through a signal of its own.
    std::unique_ptr<QObject> dialog =
        MakeDialog(owner,
                   QByteArrayLiteral("import QtQuick.Dialogs\n"
                                     "MessageDialog {\n"
                                     "    signal answered(bool yes)\n"
                                     "    buttons: MessageDialog.Yes | MessageDialog.No\n"
                                     "    onButtonClicked: (button, role) => answered(button === MessageDialog.Yes)\n"
                                     "}\n"));
    dialog->setProperty("title", FileDialogs::ReplaceTitle);
    dialog->setProperty("text", FileDialogs::ReplaceQuestion.arg(QFileInfo(path).fileName()));
    dialog->setProperty("informativeText",
                        FileDialogs::ReplaceDetail.arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    auto run = RunDialogAsync(dialog.get());
    co_return co_await std::move(run);
}

QString DecodeText(const QByteArray& data)
{
    QString text;
    if (const auto encoding = QStringConverter::encodingForData(data)) {
        // The decoder drops the byte-order mark.
        QStringDecoder decoder(*encoding);
        text = decoder.decode(data);
    } else {
        text = QString::fromUtf8(data);
    }
    if (text.isNull()) {
        text = QLatin1String(""); // an empty file is an empty text, not none
    }
    return text;
}

// The new file a download goes into, beside the file it is to replace: made
// exclusively under a name of its own (a link planted there is never
// followed), with the mode the chosen file has (or the usual one for a new
// file). It takes the chosen file's name only when Commit is called; until
// then the chosen file stays as it was, and a PartialFile that goes without
// Commit removes what it wrote.
class PartialFile final {
public:
    explicit PartialFile(const QString& target)
        : target_(QFileInfo(target).absoluteFilePath())
    {
        const QFileInfo info(target_);
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        // The download's name, shortened so that the whole name stays within
        // what a file system allows, hidden while it is being written.
        const QByteArray base = QFile::encodeName(info.fileName()).left(180);
        mode_t mode = 0666; // less the umask, as for any new file
        struct stat existing { };
        const bool replaces =
            ::stat(QFile::encodeName(target_).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            path_ = folder + "/." + base + ".part-" +
                QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            throw Failure(FileDialogs::tr("Cannot write %1: %2"), error);
        }
        if (replaces) {
            (void)::fchmod(fd_, existing.st_mode & 07777); // a file system without modes refuses
        }
    }
    ~PartialFile()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.isEmpty()) {
            ::unlink(path_.constData());
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    [[nodiscard]] QString Folder() const { return QFileInfo(target_).absolutePath(); }

    void Write(const QByteArray& data)
    {
        const char* next = data.constData();
        auto rest = static_cast<std::size_t>(data.size());
        while (rest > 0) {
            const ssize_t written = ::write(fd_, next, rest);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                throw Failure(FileDialogs::tr("Cannot write %1: %2"), written < 0 ? errno : ENOSPC);
            }
            next += written;
            rest -= static_cast<std::size_t>(written);
        }
    }

    // Flushes the content to disk away from the UI thread (a large file can
    // take seconds), then puts it in place of the chosen file.
    QCoro::Task<void> CommitAsync()
    {
        const int copy = ::dup(fd_);
        if (copy < 0) {
            throw Failure(FileDialogs::tr("Cannot write %1: %2"), errno);
        }
        WorkerThreads flushing;
        auto flush = flushing.RunAsync<int>([copy] {
            const int error = ::fsync(copy) == 0 ? 0 : errno;
            ::close(copy);
            return error;
        });
        const int error = co_await std::move(flush);
        if (error != 0 && error != EINVAL && error != EROFS) {
            throw Failure(FileDialogs::tr("Cannot write %1: %2"), error);
        }
        if (::close(std::exchange(fd_, -1)) != 0) {
            throw Failure(FileDialogs::tr("Cannot write %1: %2"), errno);
        }
        if (::rename(path_.constData(), QFile::encodeName(target_).constData()) != 0) {
            throw Failure(FileDialogs::tr("Cannot write %1: %2"), errno);
        }
        path_.clear();
    }

private:
    [[nodiscard]] std::runtime_error Failure(const QString& text, int error) const
    {
        return std::runtime_error(
            text.arg(QDir::toNativeSeparators(target_), QString::fromLocal8Bit(std::strerror(error))).toStdString());
    }

    QString target_;
    QByteArray path_; // the new file, while it is ours to remove
    int fd_ = -1;
};

// Bytes of a download whose length is unknown may take only while the disk
// keeps its margin.
void CheckRoom(const PartialFile& file, qint64 incoming, qint64 received)
{
    const auto disk = DiskSpaceOf(file.Folder());
    if (!disk) {
        return; // nothing known: the write itself fails when the disk is full
    }
    const qint64 margin = FileDialogs::FreeSpaceMargin(*disk);
    if (disk->Available - incoming >= margin) {
        return;
    }
    const QLocale locale;
    throw std::runtime_error(
        FileDialogs::tr(
            "The download was stopped after %1: the disk that holds %2 has less than %3 free, and the server did not "
            "say how large the file is, so its end could not be known. The chosen file was left as it was.")
            .arg(locale.formattedDataSize(received), QDir::toNativeSeparators(file.Folder()),
                 locale.formattedDataSize(margin))
            .toStdString());
}

} // namespace

qint64 FileDialogs::FreeSpaceMargin(const DiskSpace& disk)
{
    constexpr qint64 Largest = qint64 {1} << 30;
    return std::min(Largest, disk.Total / 20);
}

void FileDialogs::SetDiskSpaceProbe(DiskSpaceProbe probe)
{
    DiskSpaceProbeSlot() = std::move(probe);
}

QWindow* FileDialogs::Owner()
{
    return OwnerSlot().data();
}

void FileDialogs::SetOwner(QWindow* owner)
{
    OwnerSlot() = owner;
}

void FileDialogs::SetSaveChooser(SaveChooser chooser)
{
    SaveChooserSlot() = std::move(chooser);
}

void FileDialogs::SetOpenChooser(OpenChooser chooser)
{
    OpenChooserSlot() = std::move(chooser);
}

QCoro::Task<std::optional<QString>> FileDialogs::ShowSavePickerAsync(SaveRequest request)
{
    QString start = request.SuggestedFileName;
    for (;;) {
        auto pick = ShowDialogAsync(request.Owner, true, start, FileDialogs::SaveTitle);
        std::optional<QString> chosen = co_await std::move(pick);
        if (!chosen || !QFileInfo::exists(*chosen)) {
            co_return chosen;
        }
        auto confirm = ConfirmReplaceAsync(request.Owner, *chosen);
        if (co_await std::move(confirm)) {
            co_return chosen;
        }
        // Not replaced: back to the picker, at the file that was declined.
        start = *chosen;
    }
}

QCoro::Task<std::optional<QString>> FileDialogs::ShowOpenPickerAsync(OpenRequest request)
{
    auto task = ShowDialogAsync(request.Owner, false, QString(), request.Title);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> FileDialogs::SaveFileAsync(QString suggestedFileName, ContentSource fetchContent)
{
    QWindow* owner = Owner();
    if (owner == nullptr) {
        co_return std::nullopt;
    }
    const SaveRequest request {owner, std::move(suggestedFileName)};
    std::optional<QString> chosen;
    if (const SaveChooser chooser = SaveChooserSlot()) {
        auto task = chooser(request);
        chosen = co_await std::move(task);
    } else {
        auto task = ShowSavePickerAsync(request);
        chosen = co_await std::move(task);
    }
    if (!chosen || chosen->isEmpty()) {
        co_return std::nullopt; // cancelled: nothing is fetched
    }

    // The download starts only now; when it fails the file stays untouched.
    auto fetch = fetchContent();
    std::unique_ptr<DownloadStream> content = co_await std::move(fetch);
    if (!content) {
        throw std::runtime_error("There is no content to save.");
    }
    std::exception_ptr failure;
    try {
        PartialFile file(*chosen);
        const bool lengthKnown = content->AnnouncedLength().has_value();
        for (;;) {
            auto read = content->ReadAsync();
            const QByteArray chunk = co_await std::move(read);
            if (chunk.isEmpty()) {
                break;
            }
            if (!lengthKnown) {
                CheckRoom(file, chunk.size(), content->BytesRead());
            }
            file.Write(chunk);
        }
        content->Close();
        auto commit = file.CommitAsync();
        co_await std::move(commit);
    } catch (...) {
        failure = std::current_exception();
    }
    content->Close();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath());
}

QCoro::Task<std::optional<QString>> FileDialogs::OpenFileAsync(QString title)
{
    QWindow* owner = Owner();
    if (owner == nullptr) {
        co_return std::nullopt;
    }
    const OpenRequest request {owner, std::move(title)};
    std::optional<QString> chosen;
    if (const OpenChooser chooser = OpenChooserSlot()) {
        auto task = chooser(request);
        chosen = co_await std::move(task);
    } else {
        auto task = ShowOpenPickerAsync(request);
        chosen = co_await std::move(task);
    }
    if (!chosen || chosen->isEmpty()) {
        co_return std::nullopt;
    }
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError("Cannot read", file);
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError("Cannot read", file);
    }
    co_return DecodeText(data);
}

} // namespace Quorvex

#include "FileDialogs.moc"
