#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace Quorvex {

class ApiClient;

// What a page shows from the server, and where it stands: not loaded,
// loading, loaded from the server now in use, or failed, with what the last
// good load gave kept and marked. Each part of a page that the server fills
// (a list, a job's detail, a group of settings) has one; the page's views
// read it for their busy sign, for what they mark as out of date and for
// what the commands that send values back may do, and the view model checks
// it before it sends anything.
//
// Loads may overlap (a reload while the last one still waits): each takes a
// ticket, and only the latest ticket's outcome counts. The view model applies
// a reply only while its ticket is current, so a slower, older reply never
// overwrites a newer one.
class LoadState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a page view model")
    Q_PROPERTY(Quorvex::LoadState::Phase State READ State NOTIFY Changed FINAL)
    // A load runs.
    Q_PROPERTY(bool IsLoading READ IsLoading NOTIFY Changed FINAL)
    // The last load that ended succeeded, from the server now in use (it
    // stays so while a reload runs).
    Q_PROPERTY(bool IsLoaded READ IsLoaded NOTIFY Changed FINAL)
    // The last load that ended failed (it stays so while a reload runs);
    // ErrorText says why.
    Q_PROPERTY(bool HasFailed READ HasFailed NOTIFY Changed FINAL)
    // A load from the server now in use succeeded once: the page holds what
    // the server said, possibly changed by the person since.
    Q_PROPERTY(bool HasData READ HasData NOTIFY Changed FINAL)
    // What is shown is from an earlier load: the last one failed.
    Q_PROPERTY(bool IsStale READ IsStale NOTIFY Changed FINAL)
    Q_PROPERTY(QString ErrorText READ ErrorText NOTIFY Changed FINAL)
    // When the last good load ended (invalid before one did).
    Q_PROPERTY(QDateTime LoadedAt READ LoadedAt NOTIFY Changed FINAL)

public:
    enum class Phase { NotLoaded, Loading, Loaded, Failed };
    Q_ENUM(Phase)

    using Ticket = quint64;

    explicit LoadState(QObject* parent = nullptr);
    ~LoadState() override;

    // Follows the client's server: when it talks to another one, nothing
    // shown was loaded from the server now in use, and loads still running
    // for the old one no longer count.
    void Follow(ApiClient& api);

    [[nodiscard]] Phase State() const noexcept;
    [[nodiscard]] bool IsLoading() const noexcept { return loading_; }
    [[nodiscard]] bool IsLoaded() const noexcept { return outcome_ == Outcome::Loaded; }
    [[nodiscard]] bool HasFailed() const noexcept { return outcome_ == Outcome::Failed; }
    [[nodiscard]] bool HasData() const noexcept { return hasData_; }
    [[nodiscard]] bool IsStale() const noexcept { return hasData_ && HasFailed(); }
    [[nodiscard]] const QString& ErrorText() const noexcept { return errorText_; }
    [[nodiscard]] const QDateTime& LoadedAt() const noexcept { return loadedAt_; }

    // A load starts; its ticket is now the current one.
    Ticket Begin();
    // Whether a load's outcome still counts: no later load began and the
    // server did not change since it began.
    [[nodiscard]] bool IsCurrent(Ticket ticket) const noexcept { return ticket == current_ && loading_; }
    // The load's outcome; ignored for a ticket that is no longer current.
    // The error text may hold the server's words: it is cut as every shown
    // server text is (ShownText).
    void Succeed(Ticket ticket);
    void Fail(Ticket ticket, const QString& errorText);
    // The load ended without an outcome (the server sent nothing to show):
    // the last outcome stays.
    void Abandon(Ticket ticket);
    // The page no longer holds anything a load gave (it emptied what it
    // showed); the last outcome stays.
    void Forget();
    // Nothing loaded from the server now in use; running loads no longer
    // count.
    void Reset();

Q_SIGNALS:
    void Changed();

private:
    enum class Outcome { None, Loaded, Failed };

    Ticket current_ {0};
    bool loading_ {false};
    Outcome outcome_ {Outcome::None};
    bool hasData_ {false};
    QString errorText_;
    QDateTime loadedAt_;
    QMetaObject::Connection following_;
};

} // namespace Quorvex
