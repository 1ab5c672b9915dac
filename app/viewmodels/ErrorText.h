#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <exception>

namespace Quorvex {

// Turns a failure and the server address into the text of a status line.
class ErrorText final {
    Q_DECLARE_TR_FUNCTIONS(ErrorText)

public:
    ErrorText() = delete;

    // Follows the failure's chain of nested failures to the innermost one and
    // gives distinct texts for a refused connection, an unknown host, a
    // time-out or cancellation and other request failures; any other failure
    // shows its own message. Never fails and never returns an empty text.
    [[nodiscard]] static QString Describe(const std::exception_ptr& failure, const QString& serverUrl);
    [[nodiscard]] static QString Describe(const std::exception& failure, const QString& serverUrl);

private:
    // A failure without a message must still read as a failure.
    [[nodiscard]] static QString NoMessageText();
    [[nodiscard]] static QString MessageOf(const std::exception* failure);
};

} // namespace Quorvex
