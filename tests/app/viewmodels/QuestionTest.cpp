// A page's yes-or-no question: one open at a time, each answered once, and
// an open question declined when its page goes.

#include "app/viewmodels/Question.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorvex::Testing {
namespace {

class QuestionTest : public ::testing::Test {
protected:
    // A callback that records each answer it is given.
    Question::Answered Record()
    {
        // Captures the fixture, so the answers of several questions land in one vector in the
        // order they were given.
        return [this](bool yes) { answers.push_back(yes); };
    }

    // Declared before question, which is its child: members go in reverse order, so question
    // leaves the page before the page deletes its children.
    QObject page;
    Question question {&page};
    // Goes before question does, so a test closes what it asked with Record() before it ends.
    std::vector<bool> answers;
};

TEST_F(QuestionTest, EachQuestionIsAnsweredOnceAndAnswersWithoutAQuestionDoNothing)
{
    question.Accept();
    question.Decline();
    EXPECT_TRUE(answers.empty());

    question.Ask(QStringLiteral("Delete entry"), QStringLiteral("Delete the entry?"), Record());
    EXPECT_TRUE(question.IsOpen());
    EXPECT_EQ(question.Title(), QStringLiteral("Delete entry"));
    EXPECT_EQ(question.Text(), QStringLiteral("Delete the entry?"));
    // Of these three calls only the first finds an open question; a second callback would leave
    // two entries in answers.
    question.Accept();
    question.Accept();
    question.Decline();
    EXPECT_FALSE(question.IsOpen());
    EXPECT_EQ(answers, std::vector<bool> {true});
}

TEST_F(QuestionTest, AskingAgainDeclinesTheOpenQuestion)
{
    question.Ask(QStringLiteral("First"), QStringLiteral("first?"), Record());
    std::vector<bool> second;
    question.Ask(QStringLiteral("Second"), QStringLiteral("second?"), [&](bool yes) { second.push_back(yes); });

    EXPECT_EQ(answers, std::vector<bool> {false});
    EXPECT_TRUE(question.IsOpen());
    EXPECT_EQ(question.Text(), QStringLiteral("second?"));
    question.Accept();
    EXPECT_EQ(second, std::vector<bool> {true});
    EXPECT_EQ(answers, std::vector<bool> {false});
}

TEST_F(QuestionTest, AnAnswerCanAskTheNextQuestion)
{
    // The callback runs inside Accept(), so Accept() must have finished closing the first question
    // by then, or it would close the second one too.
    question.Ask(QStringLiteral("First"), QStringLiteral("first?"),
                 [this](bool) { question.Ask(QStringLiteral("Second"), QStringLiteral("second?"), Record()); });
    question.Accept();
    EXPECT_TRUE(question.IsOpen());
    EXPECT_EQ(question.Text(), QStringLiteral("second?"));
    question.Decline();
    EXPECT_EQ(answers, std::vector<bool> {false});
}

TEST_F(QuestionTest, AskAsyncGivesTheAnswerAndADestroyedQuestionGivesNo)
{
    // The task is kept, not awaited yet, because the answer comes from the next line.
    auto asking = question.AskAsync(QStringLiteral("Discard"), QStringLiteral("discard?"));
    question.Accept();
    EXPECT_TRUE(AwaitTask(std::move(asking)));

    auto gone = std::make_unique<Question>(&page);
    auto unanswered = gone->AskAsync(QStringLiteral("Discard"), QStringLiteral("discard?"));
    gone.reset();
    EXPECT_FALSE(AwaitTask(std::move(unanswered)));

    {
        // Goes out of scope while open; the AskAsync questions never write to answers, so the
        // single false is this one's.
        Question local(&page);
        local.Ask(QStringLiteral("Discard"), QStringLiteral("discard?"), Record());
    }
    EXPECT_EQ(answers, std::vector<bool> {false});
}

} // namespace
} // namespace Quorvex::Testing
