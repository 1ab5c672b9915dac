// Which text a failure gets in the status line: the rules in their order,
// over chains of nested failures as the API client builds them.

#include "app/viewmodels/ErrorText.h"
#include "app/services/ApiException.h"
#include "app/services/HttpRequestException.h"
#include "app/services/RequestTimeoutException.h"
#include "app/services/SocketException.h"
#include "core/foundation/Json.h"
#include "core/foundation/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Quorvex {
namespace {

// Passed to every Describe call here. The checks look for this exact text inside a message, so
// they depend on the address being shown unchanged.
const QString Url = QStringLiteral("http://print-host:8470/");

// Takes the failure by value with its concrete type, so the pointer holds that type and a handler
// for HttpRequestException, say, still matches it.
std::exception_ptr Ptr(auto failure)
{
    return std::make_exception_ptr(failure);
}

// outer, wrapping inner as its nested failure.
std::exception_ptr Wrap(auto outer, const std::exception_ptr& inner)
{
    // Rethrowing makes inner the exception being handled, which is what throw_with_nested
    // captures. Outside a handler the nested pointer would be null and the chain would end at
    // outer. The inner pointer must not be null, since rethrow_exception requires a real
    // exception.
    try {
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            // Throws an object that is both outer's type and a std::nested_exception, so it can be
            // caught as the outer kind and still leads to inner.
            std::throw_with_nested(outer);
        } catch (...) {
            return std::current_exception();
        }
    }
    return nullptr;
}

// The message carries the code, so a case can tell whose text was shown: Socket(10054) reads
// "socket failure 10054".
std::exception_ptr Socket(int code)
{
    return Ptr(SocketException(code, "socket failure " + std::to_string(code)));
}

// The first three stand for fixed texts. The last two depend on a message, which the case has to
// supply.
enum class Expect { Refused, HostNotFound, Timeout, RequestFailed, OwnMessage };

// The text each rule gives, told apart by the parts the rules fix.
QString Text(Expect rule, const QString& message = {})
{
    // The expected texts come from Describe itself, using the plainest failure for each rule.
    // Rewording a text therefore breaks no case, but a case that falls under a different rule
    // does.
    const auto refused = ErrorText::Describe(Wrap(HttpRequestException("x"), Socket(10061)), Url);
    const auto notFound = ErrorText::Describe(Wrap(HttpRequestException("x"), Socket(11001)), Url);
    const auto timeout = ErrorText::Describe(Ptr(RequestTimeoutException("x")), Url);
    switch (rule) {
    case Expect::Refused:
        return refused;
    case Expect::HostNotFound:
        return notFound;
    case Expect::Timeout:
        return timeout;
    case Expect::RequestFailed:
        // Built from a lone request failure carrying the message, so a nested chain must read just
        // as if its innermost message had been the request failure's own.
        return ErrorText::Describe(Ptr(HttpRequestException(message.toStdString())), Url);
    case Expect::OwnMessage:
        return message;
    }
    return {};
}

// The table test below compares against these texts. If two of them were equal, a case could match
// the wrong rule and still pass.
TEST(ErrorTextTest, TheThreeFixedTextsNameTheServerAndDiffer)
{
    const auto refused = Text(Expect::Refused);
    const auto notFound = Text(Expect::HostNotFound);
    const auto timeout = Text(Expect::Timeout);
    for (const auto& text : {refused, notFound, timeout}) {
        EXPECT_TRUE(text.contains(Url)) << text.toStdString();
    }
    EXPECT_NE(refused, notFound);
    EXPECT_NE(refused, timeout);
    EXPECT_NE(notFound, timeout);
}

TEST(ErrorTextTest, RulesApplyInTheirOrder)
{
    struct Case {
        const char* Name;
        std::exception_ptr Failure;
        Expect Rule;
        QString Message {};
    };
    // Socket codes decide before the outer type does: 11001 under a time-out still reads as host
    // not found. Code 11002 shares that text and 10060 shares the time-out's. Code 10054 has no
    // rule of its own, so under a request failure it becomes the cause shown, and alone it keeps
    // its own message.
    const Case cases[] = {
        {"request failure over a refused socket", Wrap(HttpRequestException("Connection refused"), Socket(10061)),
         Expect::Refused},
        {"refused socket under any outer kind", Wrap(std::runtime_error("wrapper"), Socket(10061)), Expect::Refused},
        {"refused socket three levels down",
         Wrap(std::runtime_error("top"), Wrap(HttpRequestException("middle"), Socket(10061))), Expect::Refused},
        {"refused socket on its own", Socket(10061), Expect::Refused},
        {"host not found", Wrap(HttpRequestException("Host not found"), Socket(11001)), Expect::HostNotFound},
        {"try again", Wrap(HttpRequestException("Temporary failure"), Socket(11002)), Expect::HostNotFound},
        {"host not found wins over a time-out outside", Wrap(RequestTimeoutException("cancelled"), Socket(11001)),
         Expect::HostNotFound},
        {"time-out", Ptr(RequestTimeoutException("The request timed out")), Expect::Timeout},
        {"cancellation", Ptr(Core::OperationCanceledException()), Expect::Timeout},
        {"time-out outside wins over a request failure inside",
         Wrap(RequestTimeoutException("timed out"), Ptr(HttpRequestException("inner"))), Expect::Timeout},
        {"timed-out socket", Wrap(HttpRequestException("Timed out"), Socket(10060)), Expect::Timeout},
        {"request failure without inner failure", Ptr(HttpRequestException("TLS handshake failed")),
         Expect::RequestFailed, "TLS handshake failed"},
        {"request failure shows the innermost message",
         Wrap(HttpRequestException("outer text"), Ptr(std::runtime_error("the real cause"))), Expect::RequestFailed,
         "the real cause"},
        {"request failure over another socket code", Wrap(HttpRequestException("outer"), Socket(10054)),
         Expect::RequestFailed, "socket failure 10054"},
        {"non-success reply", Ptr(ApiException(500, "Profile name already in use")), Expect::OwnMessage,
         "Profile name already in use"},
        {"unreadable reply", Ptr(Core::JsonError("$.jobsToday", "expected an integer")), Expect::OwnMessage,
         "JSON $.jobsToday: expected an integer"},
        {"other failure keeps its outer message", Wrap(std::runtime_error("outer message"), Ptr(std::logic_error("x"))),
         Expect::OwnMessage, "outer message"},
        {"socket failure with another code, alone", Socket(10054), Expect::OwnMessage, "socket failure 10054"},
    };
    for (const auto& c : cases) {
        const auto text = ErrorText::Describe(c.Failure, Url);
        // Text() gets this expectation from Describe too, so equality alone would not show that
        // the message appears. The ending is checked literally: "outer text" over "the real cause"
        // must end in ": the real cause".
        if (c.Rule == Expect::RequestFailed) {
            EXPECT_TRUE(text.contains(Url)) << c.Name;
            EXPECT_TRUE(text.endsWith(QStringLiteral(": ") + c.Message)) << c.Name << ": " << text.toStdString();
            EXPECT_EQ(text, Text(Expect::RequestFailed, c.Message)) << c.Name;
        } else {
            EXPECT_EQ(text, Text(c.Rule, c.Message)) << c.Name << ": " << text.toStdString();
        }
    }
}

TEST(ErrorTextTest, FailuresWithoutAUsableMessageStillReadAsFailures)
{
    struct Case {
        const char* Name;
        std::exception_ptr Failure;
    };
    // The int 42 has no what() to read, and the null pointer holds no exception at all. Both must
    // still give a text.
    const Case cases[] = {
        {"empty message", Ptr(std::runtime_error(""))},
        {"blank message", Ptr(std::runtime_error("   "))},
        {"not a std::exception", std::make_exception_ptr(42)},
        {"none", nullptr},
        {"request failure whose cause has no message", Wrap(HttpRequestException("x"), Ptr(std::runtime_error("")))},
    };
    for (const auto& c : cases) {
        // Declared outside the macro so that the result can be checked afterwards. If Describe
        // throws, the text stays empty and the second check fails as well.
        QString text;
        EXPECT_NO_THROW(text = ErrorText::Describe(c.Failure, Url)) << c.Name;
        // Trimmed first, because the blank message would otherwise count as a text if it were
        // passed through.
        EXPECT_FALSE(text.trimmed().isEmpty()) << c.Name;
    }
}

// Describe also takes a caught exception by reference. It has to find the nested socket failure
// from there and reach the same text as the pointer form.
TEST(ErrorTextTest, TheReferenceFormFollowsTheSameChain)
{
    try {
        try {
            throw SocketException(SocketException::ConnectionRefused, "refused");
        } catch (...) {
            std::throw_with_nested(HttpRequestException("Connection refused"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(ErrorText::Describe(e, Url), Text(Expect::Refused));
    }
}

} // namespace
} // namespace Quorvex
