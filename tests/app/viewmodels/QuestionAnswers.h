#pragma once

// Answers a page's questions as the person at the client would: each time the
// question opens, with the answer given, from the event loop (as a click on
// the dialog would). Records what was asked.

#include "app/viewmodels/Question.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

namespace Quorvex::Testing {

class QuestionAnswers final {
public:
    QuestionAnswers(Question& question, bool yes)
        : question_(&question)
        , yes_(yes)
    {
        connection_ = QObject::connect(&question, &Question::IsOpenChanged, &question, [this] {
            if (!question_ || !question_->IsOpen()) {
                return;
            }
            asked_.append(question_->Text());
            QMetaObject::invokeMethod(
                question_.data(),
                [question = question_, yes = yes_] {
                    if (question && question->IsOpen()) {
                        yes ? question->Accept() : question->Decline();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    ~QuestionAnswers() { QObject::disconnect(connection_); }
    QuestionAnswers(const QuestionAnswers&) = delete;
    QuestionAnswers& operator=(const QuestionAnswers&) = delete;

    // The texts of the questions asked, in order.
    [[nodiscard]] const QStringList& Asked() const noexcept { return asked_; }

private:
    QPointer<Question> question_;
    bool yes_;
    QStringList asked_;
    QMetaObject::Connection connection_;
};

} // namespace Quorvex::Testing
