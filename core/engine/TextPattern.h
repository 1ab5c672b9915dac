#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

// One compiled regular expression over UTF-8 text (Unicode classes and case
// rules), immutable after construction and safe to match from any number of
// threads at once.
//
// Text that is not valid UTF-8 is matched too, never rejected: a byte that is
// not part of a well-formed sequence matches no part of a pattern (not even a
// negated class), so no match can run through it.
class TextPattern final {
public:
    // One match: views into the text that was searched.
    struct Match final {
        std::size_t Offset {};
        std::string_view Value {};
        // Groups[0] is the whole match; a group that took no part is none.
        std::vector<std::optional<std::string_view>> Groups {};
    };

    // Compiles the pattern; throws std::invalid_argument with the compiler's
    // message and the offset of the fault when it is not valid.
    TextPattern(std::string_view pattern, bool ignoreCase);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    [[nodiscard]] const std::string& Pattern() const noexcept;
    [[nodiscard]] bool IgnoreCase() const noexcept;
    [[nodiscard]] std::size_t GroupCount() const noexcept;

    // Whether the pattern matches anywhere in the text.
    [[nodiscard]] bool IsMatch(std::string_view text) const;
    // The first match in the text, if any.
    [[nodiscard]] std::optional<Match> FirstMatch(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<const Impl> impl_;
};

} // namespace Quorvex::Core
