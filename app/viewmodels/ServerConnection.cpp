/*
 * Condenses the outcomes of server calls into the three properties of the connection indicator.
 * Each Report method only records facts and then calls Show, the one place that derives the
 * properties from them. A failure leaves the last known version and service state in place, so the
 * next success can show them again.
 */
#include "app/viewmodels/ServerConnection.h"

#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/ShownText.h"
#include "core/foundation/OperationCanceledException.h"

namespace Quorvex {

// The dash stays until the first report, because Show returns early while nothing has been heard.
ServerConnection::ServerConnection(QObject* parent)
    : ViewModelRoot(parent)
    , statusText_(tr("-"))
{
}

ServerConnection::~ServerConnection() = default;

void ServerConnection::SetIsConnected(bool value)
{
    SetProperty(isConnected_, value, QUORVEX_NOTIFIER(ServerConnection, IsConnected));
}

void ServerConnection::SetStatusText(const QString& value)
{
    SetProperty(statusText_, value, QUORVEX_NOTIFIER(ServerConnection, StatusText));
}

void ServerConnection::SetDetail(const QString& value)
{
    SetProperty(detail_, value, QUORVEX_NOTIFIER(ServerConnection, Detail));
}

void ServerConnection::ReportReply()
{
    // The service state is left alone: after a status that said "stopped", an ordinary reply still
    // shows the service as stopped.
    heardAny_ = true;
    answered_ = true;
    Show();
}

void ServerConnection::ReportFailure(const std::exception_ptr& failure, const QString& serverUrl)
{
    heardAny_ = true;
    answered_ = false;
    failureDetail_ = ErrorText::Describe(failure, serverUrl);
    try {
        // Rethrown only to sort the failure by its type, so the pointer must not be null. A 401
        // reads "access key refused", a 500 "server error 500".
        std::rethrow_exception(failure);
    } catch (const ApiException& refused) {
        failureText_ =
            refused.StatusCode() == 401 ? tr("access key refused") : tr("server error %1").arg(refused.StatusCode());
    } catch (const HttpRequestException&) {
        failureText_ = tr("offline");
    } catch (const RequestTimeoutException&) {
        failureText_ = tr("no answer");
    } catch (const Core::OperationCanceledException&) {
        failureText_ = tr("no answer");
    } catch (...) {
        failureText_ = tr("unreadable reply");
    }
    Show();
}

void ServerConnection::ReportStatus(const Core::ServiceStatus& status)
{
    heardAny_ = true;
    answered_ = true;
    serviceRunning_ = status.ServiceRunning;
    version_ = status.Version ? ShownText::Of(status.Version) : QString();
    Show();
}

void ServerConnection::Show()
{
    const QString version = version_.isEmpty() ? tr("connected") : version_;
    if (!heardAny_) {
        return;
    }
    // Checked before the service state, which may stem from an older status.
    if (!answered_) {
        SetIsConnected(false);
        SetStatusText(failureText_);
        SetDetail(ShownText::Cut(failureDetail_));
    } else if (!serviceRunning_) {
        // An answering server whose service is stopped counts as not connected: version 2.1 reads
        // "2.1, service stopped".
        SetIsConnected(false);
        SetStatusText(tr("%1, service stopped").arg(version));
        SetDetail(tr("The server answers, but its processing service does not run."));
    } else {
        SetIsConnected(true);
        SetStatusText(version);
        SetDetail(tr("The server answered the last request (version %1).").arg(version));
    }
}

} // namespace Quorvex
