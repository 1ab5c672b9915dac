#pragma once

#include "app/viewmodels/ViewModelRoot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace Quorvex {

// Base of the page view models: the page's status line, its busy flag, the
// hooks the shell calls when the page is shown or hidden, and the runner
// through which page commands execute.
class PageViewModelBase : public ViewModelRoot {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class of the page view models")
    Q_PROPERTY(QString StatusMessage READ StatusMessage NOTIFY StatusMessageChanged FINAL)
    Q_PROPERTY(bool HasError READ HasError NOTIFY HasErrorChanged FINAL)
    Q_PROPERTY(bool HasSuccess READ HasSuccess NOTIFY HasSuccessChanged FINAL)
    Q_PROPERTY(bool IsBusy READ IsBusy NOTIFY IsBusyChanged FINAL)

public:
    // The work of a command: started by RunAsync, which awaits it.
    using Work = std::function<QCoro::Task<>()>;

    explicit PageViewModelBase(QObject* parent = nullptr);
    ~PageViewModelBase() override;

    [[nodiscard]] const QString& StatusMessage() const noexcept { return statusMessage_; }
    void SetStatusMessage(const QString& value);
    [[nodiscard]] bool HasError() const noexcept { return hasError_; }
    void SetHasError(bool value);
    [[nodiscard]] bool HasSuccess() const noexcept { return hasSuccess_; }
    void SetHasSuccess(bool value);
    [[nodiscard]] bool IsBusy() const noexcept { return isBusy_; }
    void SetIsBusy(bool value);

    // The server address named in error texts, one value for every page.
    [[nodiscard]] static QString ServerUrl();
    static void SetServerUrl(const QString& value);

    // Called by the shell when another page becomes the selected page.
    virtual void OnPageHidden();
    // Called by the shell each time the page becomes the selected page; the
    // shell does not await the task.
    virtual QCoro::Task<> OnPageShownAsync();

    // Sets the status line. An empty or null message clears it: both flags
    // become false whatever isError says.
    void SetStatus(const QString& message, bool isError);

    // Runs work with the busy flag set. Success shows successMessage when one
    // is given (else the status line stays as the work left it); any failure
    // shows its error text. The returned task never fails.
    QCoro::Task<> RunAsync(Work work, std::optional<QString> successMessage = std::nullopt);

    // Lets the user pick a file and gives its whole text; none when the user
    // cancels, the page is gone, or the file cannot be read (then the status
    // line says why rather than the failure being lost).
    QCoro::Task<std::optional<QString>> OpenFileTextAsync(QString title);

Q_SIGNALS:
    void StatusMessageChanged();
    void HasErrorChanged();
    void HasSuccessChanged();
    void IsBusyChanged();

private:
    QString statusMessage_;
    bool hasError_ = false;
    bool hasSuccess_ = false;
    bool isBusy_ = false;
};

} // namespace Quorvex
