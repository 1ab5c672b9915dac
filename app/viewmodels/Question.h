#pragma once

#include "app/viewmodels/ViewModelRoot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace Quorvex {

// A yes-or-no question a page puts to the person before it does what they
// cannot take back: deleting a record on the server, dropping edits not yet
// saved. The page's view shows it as a dialog while IsOpen, and answers it
// through Accept or Decline (closing the dialog any other way declines).
//
// One question is open at a time: asking again while one is open declines
// the open one first.
class Question final : public ViewModelRoot {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a page view model")
    Q_PROPERTY(bool IsOpen READ IsOpen NOTIFY IsOpenChanged FINAL)
    Q_PROPERTY(QString Title READ Title NOTIFY TitleChanged FINAL)
    Q_PROPERTY(QString Text READ Text NOTIFY TextChanged FINAL)
    Q_PROPERTY(QString AcceptText READ AcceptText CONSTANT FINAL)
    Q_PROPERTY(QString DeclineText READ DeclineText CONSTANT FINAL)

public:
    // Called once with the person's answer: true for yes.
    using Answered = std::function<void(bool yes)>;

    explicit Question(QObject* parent);
    // An open question is declined: a waiting AskAsync resumes with false
    // from the event loop, once its page is gone.
    ~Question() override;

    [[nodiscard]] bool IsOpen() const noexcept { return isOpen_; }
    [[nodiscard]] const QString& Title() const noexcept { return title_; }
    [[nodiscard]] const QString& Text() const noexcept { return text_; }
    [[nodiscard]] static QString AcceptText();
    [[nodiscard]] static QString DeclineText();

    // Opens the question; answered runs when the person answers.
    void Ask(const QString& title, const QString& text, Answered answered);
    // The same, as a task that gives the answer. Await it through the
    // page's Guard: it may resume after the page went.
    QCoro::Task<bool> AskAsync(QString title, QString text);

    // The person's answers; each does nothing while no question is open.
    Q_INVOKABLE void Accept();
    Q_INVOKABLE void Decline();

Q_SIGNALS:
    void IsOpenChanged();
    void TitleChanged();
    void TextChanged();

private:
    void Close(bool yes);
    void SetIsOpen(bool value);
    void SetTitle(const QString& value);
    void SetText(const QString& value);

    bool isOpen_ = false;
    QString title_;
    QString text_;
    Answered answered_;
};

} // namespace Quorvex
