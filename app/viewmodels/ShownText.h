#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <string_view>

namespace Quorvex {

// The one cut every text from the server passes before a view shows it.
//
// Laying out long unbroken text costs time that grows with the square of its
// length, and the server's texts (messages, error texts, record fields) come
// in any length its reply limit lets through: a text longer than a person
// reads in one go is cut here, with an ellipsis, before it reaches a text
// item. Values a person edits and sends back are never cut: the edit boxes
// take the record's whole value.
class ShownText final {
public:
    ShownText() = delete;

    // The most characters (code points) of a text that are shown.
    static constexpr qsizetype MaxLength = 1000;
    static const QString Ellipsis;

    // The text itself when it is short enough; otherwise its first
    // MaxLength characters and the ellipsis. Never splits a character; a
    // null text stays null.
    [[nodiscard]] static QString Cut(const QString& text);
    // The same from UTF-8, converting no more than is shown.
    [[nodiscard]] static QString Of(std::string_view utf8);
    [[nodiscard]] static QString Of(const std::string& utf8) { return Of(std::string_view(utf8)); }
    // None becomes a null QString.
    [[nodiscard]] static QString Of(const std::optional<std::string>& utf8);
};

} // namespace Quorvex
