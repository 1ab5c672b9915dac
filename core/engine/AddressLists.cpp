#include "core/engine/AddressLists.h"

#include "core/engine/TextPattern.h"
#include "core/engine/TextPatterns.h"
#include "core/foundation/Text.h"

#include <unordered_set>

namespace Quorvex::Core {

namespace {

// The address list in group 1 of the pattern's first match in the text.
std::vector<std::string> ExtractList(const TextPattern& pattern, std::string_view text)
{
    const std::optional<TextPattern::Match> match = pattern.FirstMatch(text);
    if (!match || match->Groups.size() < 2 || !match->Groups[1])
        return {};
    return AddressLists::Split(*match->Groups[1]);
}

} // namespace

std::vector<std::string> AddressLists::Split(std::optional<std::string_view> text)
{
    std::vector<std::string> entries;
    if (!text || Text::IsBlank(*text))
        return entries;
    std::string_view rest = *text;
    while (true) {
        const std::size_t separator = rest.find_first_of(";,");
        const std::string_view entry = Text::Trim(rest.substr(0, separator));
        if (!entry.empty())
            entries.emplace_back(entry);
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    return entries;
}

bool AddressLists::IsEmailAddress(std::string_view text)
{
    return TextPatterns::EmailAddressRegex().IsMatch(text);
}

std::vector<std::string> AddressLists::ExtractParenthesizedList(std::optional<std::string_view> text)
{
    if (!text || Text::IsBlank(*text))
        return {};
    return ExtractList(TextPatterns::ParenthesizedListRegex(), *text);
}

std::vector<std::string> AddressLists::ExtractOptionValueList(std::string_view text)
{
    return ExtractList(TextPatterns::OptionValueRegex(), text);
}

std::vector<std::string> AddressLists::Clean(const std::vector<std::string>& entries)
{
    std::vector<std::string> kept;
    kept.reserve(entries.size());
    // Views of the entries, which outlive this call; looked up by hash, so
    // that a list of any length from a job's text stays linear.
    std::unordered_set<std::string_view, Text::IgnoreCaseHash, Text::IgnoreCaseEqual> seen;
    seen.reserve(entries.size());
    for (const auto& entry : entries) {
        const std::string_view trimmed = Text::Trim(entry);
        if (IsEmailAddress(trimmed) && seen.insert(trimmed).second)
            kept.emplace_back(trimmed);
    }
    return kept;
}

} // namespace Quorvex::Core
