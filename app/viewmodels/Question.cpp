#include "app/viewmodels/Question.h"

#include <QtCore/QCoreApplication>

#include <coroutine>
#include <utility>

namespace Quorvex {

namespace {

// The answer an AskAsync waits for; shared with the question's callback, so
// that it outlives the question.
struct Waiting final {
    bool Done = false;
    bool Yes = false;
    std::coroutine_handle<> Handle {};
};

// Holds no owning pointer: g++ 12 may destroy a temporary of a co_await
// expression twice, so the awaiter is a named local that owns nothing.
struct AnswerAwaiter final {
    Waiting* State;
    [[nodiscard]] bool await_ready() const noexcept { return State->Done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { State->Handle = handle; }
    [[nodiscard]] bool await_resume() const noexcept { return State->Yes; }
};

} // namespace

Question::Question(QObject* parent)
    : ViewModelRoot(parent)
{
}

Question::~Question()
{
    if (answered_) {
        std::exchange(answered_, {})(false);
    }
}

QString Question::AcceptText()
{
    return tr("Yes");
}

QString Question::DeclineText()
{
    return tr("No");
}

void Question::Ask(const QString& title, const QString& text, Answered answered)
{
    if (isOpen_) {
        Close(false);
    }
    SetTitle(title);
    SetText(text);
    answered_ = std::move(answered);
    SetIsOpen(true);
}

QCoro::Task<bool> Question::AskAsync(QString title, QString text)
{
    auto state = std::make_shared<Waiting>();
    Ask(title, text, [state](bool yes) {
        state->Done = true;
        state->Yes = yes;
        if (!state->Handle) {
            return;
        }
        // From the event loop: the answer comes from inside a view's click
        // handler, or while the page is being destroyed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state] {
                if (auto handle = std::exchange(state->Handle, {})) {
                    handle.resume();
                }
            },
            Qt::QueuedConnection);
    });
    AnswerAwaiter answer {state.get()};
    const bool yes = co_await answer;
    co_return yes;
}

void Question::Accept()
{
    if (isOpen_) {
        Close(true);
    }
}

void Question::Decline()
{
    if (isOpen_) {
        Close(false);
    }
}

void Question::Close(bool yes)
{
    Answered answered = std::exchange(answered_, {});
    SetIsOpen(false);
    if (answered) {
        answered(yes);
    }
}

void Question::SetIsOpen(bool value)
{
    SetProperty(isOpen_, value, QUORVEX_NOTIFIER(Question, IsOpen));
}

void Question::SetTitle(const QString& value)
{
    SetProperty(title_, value, QUORVEX_NOTIFIER(Question, Title));
}

void Question::SetText(const QString& value)
{
    SetProperty(text_, value, QUORVEX_NOTIFIER(Question, Text));
}

} // namespace Quorvex
