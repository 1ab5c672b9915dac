#include "core/model/Page.h"

#include "core/model/Text.h"

namespace Quorvex::Core {

std::string Page::GetText(std::int32_t line, std::int32_t startColumn, std::int32_t endColumn) const
{
    const auto& lines = *lines_;
    if (line < 1 || static_cast<std::size_t>(line) > lines.size() || startColumn < 1 ||
        endColumn < startColumn)
        return {};
    // startColumn >= 1 and endColumn >= startColumn, so the width cannot overflow.
    const auto start = static_cast<std::size_t>(startColumn) - 1;
    const auto width = static_cast<std::size_t>(endColumn) - static_cast<std::size_t>(startColumn) + 1;
    return std::string(Text::Trim(Text::Utf16Slice(lines[static_cast<std::size_t>(line) - 1], start, width)));
}

} // namespace Quorvex::Core
