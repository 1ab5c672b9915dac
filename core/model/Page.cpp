#include "core/model/Page.h"

#include "core/foundation/Text.h"

#include <stdexcept>

namespace Quorvex::Core {

Page::Page(std::int32_t number, std::vector<std::string> lines)
    : number_(number)
    , storage_(std::make_shared<const std::vector<std::string>>(std::move(lines)))
    , lines_(*storage_)
{
}

Page::Page(std::int32_t number, std::shared_ptr<const std::vector<std::string>> storage, std::size_t first,
           std::size_t count)
    : number_(number)
    , storage_(std::move(storage))
{
    if (!storage_ || first > storage_->size() || count > storage_->size() - first)
        throw std::out_of_range("The page's lines lie outside the job's lines.");
    lines_ = std::span<const std::string>(storage_->data() + first, count);
}

std::string Page::GetText(std::int32_t line, std::int32_t startColumn, std::int32_t endColumn) const
{
    if (line < 1 || static_cast<std::size_t>(line) > lines_.size())
        return {};
    return WindowText(lines_[static_cast<std::size_t>(line) - 1], startColumn, endColumn);
}

std::string Page::WindowText(std::string_view line, std::int32_t startColumn, std::int32_t endColumn)
{
    if (startColumn < 1 || endColumn < startColumn)
        return {};
    // startColumn >= 1 and endColumn >= startColumn, so the width cannot overflow.
    const auto start = static_cast<std::size_t>(startColumn) - 1;
    const auto width = static_cast<std::size_t>(endColumn) - static_cast<std::size_t>(startColumn) + 1;
    return std::string(Text::Trim(Text::Utf16Slice(line, start, width)));
}

} // namespace Quorvex::Core
