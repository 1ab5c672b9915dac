#pragma once

#include "app/viewmodels/ViewModelRoot.h"
#include "core/model/ServiceStatus.h"

#include <QtCore/QString>

#include <exception>

namespace Quorvex {

// What the client last heard from its server, on whichever page: the
// connection indicator of the navigation pane. Every page reports each
// server call's outcome here, so the indicator follows the last reply, not
// one page's last load. The dashboard adds what the service status says.
class ServerConnection : public ViewModelRoot {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    // The last call was answered, and the last service status (if any) says
    // the service runs.
    Q_PROPERTY(bool IsConnected READ IsConnected NOTIFY IsConnectedChanged FINAL)
    // Short, for the pane: the server's version while connected, else what
    // went wrong.
    Q_PROPERTY(QString StatusText READ StatusText NOTIFY StatusTextChanged FINAL)
    // Longer, for the tool tip.
    Q_PROPERTY(QString Detail READ Detail NOTIFY DetailChanged FINAL)

public:
    explicit ServerConnection(QObject* parent = nullptr);
    ~ServerConnection() override;

    [[nodiscard]] bool IsConnected() const noexcept { return isConnected_; }
    [[nodiscard]] const QString& StatusText() const noexcept { return statusText_; }
    [[nodiscard]] const QString& Detail() const noexcept { return detail_; }

    // A server call was answered with success.
    void ReportReply();
    // A server call failed: no answer, a refused key, an error reply or an
    // unreadable one.
    void ReportFailure(const std::exception_ptr& failure, const QString& serverUrl);
    // A service status the server sent (its version and whether it runs).
    void ReportStatus(const Core::ServiceStatus& status);

Q_SIGNALS:
    void IsConnectedChanged();
    void StatusTextChanged();
    void DetailChanged();

private:
    void SetIsConnected(bool value);
    void SetStatusText(const QString& value);
    void SetDetail(const QString& value);
    void Show();

    bool isConnected_ = false;
    QString statusText_;
    QString detail_;

    // What the indicator is made of.
    bool answered_ = false;
    bool heardAny_ = false;
    bool serviceRunning_ = true;
    QString version_;
    QString failureText_;
    QString failureDetail_;
};

} // namespace Quorvex
