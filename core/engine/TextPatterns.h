#pragma once

#include "core/engine/TextPattern.h"

#include <string_view>

namespace Quorvex::Core {

// The three fixed patterns of recipient resolution. Each is compiled once,
// on first use (thread-safe), and shared for the life of the process.
class TextPatterns final {
public:
    // Written in a job's comment: "MAIL(" + address list + ")".
    static constexpr std::string_view ListKeyword = "MAIL(";
    // Written in a document line: "%%EMAIL" + white space + "ADDR=" + list,
    // ended by white space, the end of the line or "SUB=" (a further option
    // written right after the list). The two leading characters have no
    // letter case, so candidate lines can be found by searching for "%%".
    static constexpr std::string_view OptionKeyword = "%%EMAIL";
    static constexpr std::string_view FirstOptionName = "ADDR";
    static constexpr std::string_view SecondOptionName = "SUB";

    // Letters, digits and ". _ % + -" (class C), '@', then a domain of class C
    // with a full stop neither first nor last; nothing after it but one
    // final line feed. Case-sensitive; anchored at the start of the text.
    [[nodiscard]] static const TextPattern& EmailAddressRegex();
    // ListKeyword (ignoring case); group 1: everything up to the first ')'.
    [[nodiscard]] static const TextPattern& ParenthesizedListRegex();
    // OptionKeyword, white space, FirstOptionName and '=' (ignoring case);
    // group 1: the non-blank value after it, up to the earliest of white
    // space, SecondOptionName + '=' or the end of the text.
    [[nodiscard]] static const TextPattern& OptionValueRegex();
};

} // namespace Quorvex::Core
