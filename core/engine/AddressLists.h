#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

// Mail address lists as profiles and jobs write them: splitting a list text,
// telling an address from other text, finding the lists written in a job's
// comment or in a document line, and cleaning a document's recipients.
// Stateless; the patterns behind it are TextPatterns'.
class AddressLists final {
public:
    AddressLists() = delete;

    // The entries of an address list text: split at ';' and ',', each entry
    // trimmed, empty entries dropped; nothing validated, duplicates kept.
    [[nodiscard]] static std::vector<std::string> Split(std::optional<std::string_view> text);

    // Whether the whole text is shaped like one mail address.
    [[nodiscard]] static bool IsEmailAddress(std::string_view text);

    // The address list written after the list keyword in a text (a job
    // comment); empty when there is none.
    [[nodiscard]] static std::vector<std::string> ExtractParenthesizedList(std::optional<std::string_view> text);

    // The address list given as an option value in one line; empty when
    // there is none.
    [[nodiscard]] static std::vector<std::string> ExtractOptionValueList(std::string_view text);

    // Trims every entry, keeps the well-formed addresses and drops
    // repetitions (ignoring case; the first of equal entries stays, as it
    // was written). Takes time in proportion to the list's length.
    [[nodiscard]] static std::vector<std::string> Clean(const std::vector<std::string>& entries);
};

} // namespace Quorvex::Core
