#include "app/services/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QStringDecoder>
#include <QUrl>
#include <QtQml/qqml.h>

#include <coroutine>
#include <exception>
#include <stdexcept>

namespace Quorvex {

namespace {

QPointer<QWindow>& OwnerSlot() {
    static QPointer<QWindow> owner;
    return owner;
}

FileDialogs::SaveChooser& SaveChooserSlot() {
    static FileDialogs::SaveChooser chooser;
    return chooser;
}

FileDialogs::OpenChooser& OpenChooserSlot() {
    static FileDialogs::OpenChooser chooser;
    return chooser;
}

std::runtime_error FileError(const char* what, const QFile& file) {
    return std::runtime_error(std::string(what) + " " + file.fileName().toStdString() + ": " +
                              file.errorString().toStdString());
}

// Waits for a Qt Quick dialog to be accepted or rejected.
class DialogWaiter final : public QObject {
    Q_OBJECT

public:
    bool Done{};
    bool Accepted{};
    std::coroutine_handle<> Handle{};

public Q_SLOTS:
    void OnAccepted() { Finish(true); }
    void OnRejected() { Finish(false); }

private:
    void Finish(bool accepted) {
        if (Done) {
            return;
        }
        Done = true;
        Accepted = accepted;
        if (Handle) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle = Handle] { handle.resume(); },
                Qt::QueuedConnection);
        }
    }
};

struct DialogAwaiter final {
    DialogWaiter& Waiter;
    [[nodiscard]] bool await_ready() const noexcept { return Waiter.Done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { Waiter.Handle = handle; }
    [[nodiscard]] bool await_resume() const noexcept { return Waiter.Accepted; }
};

QQmlEngine* EngineFor(QWindow* owner) {
    if (QQmlEngine* engine = qmlEngine(owner)) {
        return engine;
    }
    if (auto* view = qobject_cast<QQuickView*>(owner)) {
        return view->engine();
    }
    static QQmlEngine* fallback = new QQmlEngine(QCoreApplication::instance());
    return fallback;
}

// Shows a Qt Quick file dialog on the owner and returns the chosen local
// file, or none when the user cancels.
QCoro::Task<std::optional<QString>> ShowDialogAsync(QWindow* owner, bool save, QString suggestedName,
                                                    QString title) {
    QQmlComponent component(EngineFor(owner));
    component.setData(QByteArrayLiteral("import QtQuick.Dialogs\nFileDialog {}\n"), QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog) {
        throw std::runtime_error("The file dialog cannot be shown: " +
                                 component.errorString().toStdString());
    }
    // FileDialog.OpenFile = 0, FileDialog.SaveFile = 2.
    if (!dialog->setProperty("fileMode", save ? 2 : 0) ||
        !dialog->setProperty("parentWindow", QVariant::fromValue(owner))) {
        throw std::runtime_error("The file dialog cannot be shown: it lacks the expected properties.");
    }
    if (!title.isEmpty()) {
        dialog->setProperty("title", title);
    }
    if (save && !suggestedName.isEmpty()) {
        const QString folder = dialog->property("currentFolder").toUrl().toLocalFile();
        dialog->setProperty("selectedFile",
                            QUrl::fromLocalFile(QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                                    .filePath(suggestedName)));
    }
    DialogWaiter waiter;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &waiter, SLOT(OnAccepted()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &waiter, SLOT(OnRejected()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    DialogAwaiter awaiter{waiter};
    const bool accepted = co_await awaiter;
    if (!accepted) {
        co_return std::nullopt;
    }
    const QString path = dialog->property("selectedFile").toUrl().toLocalFile();
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

QString DecodeText(const QByteArray& data) {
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

} // namespace

QWindow* FileDialogs::Owner() { return OwnerSlot().data(); }

void FileDialogs::SetOwner(QWindow* owner) { OwnerSlot() = owner; }

void FileDialogs::SetSaveChooser(SaveChooser chooser) { SaveChooserSlot() = std::move(chooser); }

void FileDialogs::SetOpenChooser(OpenChooser chooser) { OpenChooserSlot() = std::move(chooser); }

QCoro::Task<std::optional<QString>> FileDialogs::ShowSavePickerAsync(SaveRequest request) {
    auto task = ShowDialogAsync(request.Owner, true, request.SuggestedFileName, QString());
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> FileDialogs::ShowOpenPickerAsync(OpenRequest request) {
    auto task = ShowDialogAsync(request.Owner, false, QString(), request.Title);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> FileDialogs::SaveFileAsync(QString suggestedFileName,
                                                               ContentSource fetchContent) {
    QWindow* owner = Owner();
    if (owner == nullptr) {
        co_return std::nullopt;
    }
    const SaveRequest request{owner, std::move(suggestedFileName)};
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
    QFile file(*chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        content->Close();
        throw FileError("Cannot write", file);
    }
    std::exception_ptr failure;
    try {
        for (;;) {
            auto read = content->ReadAsync();
            const QByteArray chunk = co_await std::move(read);
            if (chunk.isEmpty()) {
                break;
            }
            if (file.write(chunk) != chunk.size()) {
                throw FileError("Cannot write", file);
            }
        }
        if (!file.flush()) {
            throw FileError("Cannot write", file);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    file.close();
    content->Close();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return QFileInfo(*chosen).fileName();
}

QCoro::Task<std::optional<QString>> FileDialogs::OpenFileAsync(QString title) {
    QWindow* owner = Owner();
    if (owner == nullptr) {
        co_return std::nullopt;
    }
    const OpenRequest request{owner, std::move(title)};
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
