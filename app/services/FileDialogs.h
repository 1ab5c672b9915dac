#pragma once

#include "app/services/DownloadStream.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace Quorvex {

// The open and save pickers, shown on the owner window. Without an owner
// (before the main view is attached) both give none and ask nothing.
class FileDialogs final {
    Q_DECLARE_TR_FUNCTIONS(FileDialogs)

public:
    FileDialogs() = delete;

    // Fetches the content of a save: called once, after a file was chosen.
    using ContentSource = std::function<QCoro::Task<std::unique_ptr<DownloadStream>>()>;

    // What the user chose in a picker: a local file path, or none when
    // the picker was cancelled.
    struct SaveRequest final {
        QWindow* Owner;
        QString SuggestedFileName;
    };
    struct OpenRequest final {
        QWindow* Owner;
        QString Title;
    };
    using SaveChooser = std::function<QCoro::Task<std::optional<QString>>(SaveRequest)>;
    using OpenChooser = std::function<QCoro::Task<std::optional<QString>>(OpenRequest)>;

    // The space of the file system that holds a folder, in bytes.
    struct DiskSpace final {
        qint64 Available {}; // what this user may still write
        qint64 Total {};
    };
    using DiskSpaceProbe = std::function<std::optional<DiskSpace>(const QString& folder)>;

    // A download whose length is not announced is stopped before the free
    // space of the disk it goes to falls below this margin: 5 % of the
    // disk, at most 1 GiB. (One whose length is announced ends there.)
    [[nodiscard]] static qint64 FreeSpaceMargin(const DiskSpace& disk);

    // The save dialog's accept button, and the question before a file is replaced.
    static inline const QString SaveButtonText = QStringLiteral("Save");
    static inline const QString ReplaceTitle = QStringLiteral("Replace file");
    static inline const QString SaveTitle = QStringLiteral("Save as");
    static inline const QString ReplaceQuestion =
        QStringLiteral("\u201C%1\u201D already exists. Do you want to replace it?");
    static inline const QString ReplaceDetail =
        QStringLiteral("What it holds now in %1 is lost. Choose No to pick another name.");

    [[nodiscard]] static QWindow* Owner();
    static void SetOwner(QWindow* owner);

    // Asks for the target file (and, for a file that exists, whether to
    // replace it), then fetches the content and streams it into a new file
    // beside the target, which takes the target's name only once the whole
    // content is in. Returns the saved file's full path, for the status
    // line, or none when nothing was saved. Failures of the fetch or the
    // write propagate; whatever fails, the chosen file stays as it was and
    // the new one is removed.
    static QCoro::Task<std::optional<QString>> SaveFileAsync(QString suggestedFileName, ContentSource fetchContent);

    // Asks for one file and returns its whole text (encoding from a
    // byte-order mark, else UTF-8), or none when no file was chosen.
    static QCoro::Task<std::optional<QString>> OpenFileAsync(QString title);

    // Replace the platform pickers (tests choose a file or cancel without
    // showing a dialog; a chosen file counts as confirmed, as the real save
    // picker asks before it returns one). An empty function restores the
    // platform picker.
    static void SetSaveChooser(SaveChooser chooser);
    static void SetOpenChooser(OpenChooser chooser);
    // Replace how the free space of a disk is found (tests give a small
    // disk); an empty function restores the file system's own figures.
    static void SetDiskSpaceProbe(DiskSpaceProbe probe);

private:
    static QCoro::Task<std::optional<QString>> ShowSavePickerAsync(SaveRequest request);
    static QCoro::Task<std::optional<QString>> ShowOpenPickerAsync(OpenRequest request);
};

} // namespace Quorvex
