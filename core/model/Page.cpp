#include "core/model/Page.h"

#include "core/foundation/Text.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Quorvex::Core {
namespace {

// Whether the view lies within the text's bytes (compared as addresses, which
// std::less orders totally).
bool LiesWithin(std::string_view part, std::string_view bytes) noexcept
{
    const std::less<const char*> before;
    return !before(part.data(), bytes.data()) && !before(bytes.data() + bytes.size(), part.data()) &&
        part.size() <= static_cast<std::size_t>(bytes.data() + bytes.size() - part.data());
}

} // namespace

Page::Page(std::int32_t number, const std::vector<std::string>& lines)
    : number_(number)
    , text_(std::make_shared<const JobText>(lines))
    , count_(text_->size())
{
}

Page::Page(std::int32_t number, std::shared_ptr<const JobText> text, std::size_t first, std::size_t count)
    : number_(number)
    , text_(std::move(text))
    , first_(first)
    , count_(count)
{
    if (!text_ || first > text_->size() || count > text_->size() - first)
        throw std::out_of_range("The page's lines lie outside the job's lines.");
}

Page::Page(std::int32_t number, std::shared_ptr<const JobText> text, const Layout& layout)
    : number_(number)
    , dropLineEnds_(true)
    , hasHead_(layout.HasHead)
    , hasTail_(layout.HasTail)
    , text_(std::move(text))
    , first_(layout.First)
    , count_(layout.Count)
    , head_(layout.Head)
    , tail_(layout.Tail)
{
    if (!text_ || first_ > text_->size() || count_ > text_->size() - first_ ||
        (hasHead_ && !LiesWithin(head_, text_->Bytes())) || (hasTail_ && !LiesWithin(tail_, text_->Bytes())))
        throw std::out_of_range("The page's lines lie outside the job's lines.");
}

std::string Page::GetText(std::int32_t line, std::int32_t startColumn, std::int32_t endColumn) const
{
    if (line < 1 || static_cast<std::size_t>(line) > LineCount())
        return {};
    return WindowText(Line(static_cast<std::size_t>(line) - 1), startColumn, endColumn);
}

std::string Page::WindowText(std::string_view line, std::int32_t startColumn, std::int32_t endColumn)
{
    if (startColumn < 1 || endColumn < startColumn)
        return {};
    // startColumn >= 1 and endColumn >= startColumn, so the width cannot overflow.
    const auto start = static_cast<std::size_t>(startColumn) - 1;
    const auto width = static_cast<std::size_t>(endColumn) - static_cast<std::size_t>(startColumn) + 1;
    // Where the line is ASCII up to the window's end, as key windows mostly
    // are, a column is a byte: the window is those bytes, trimmed.
    const std::size_t stop = std::min(line.size(), start + width);
    unsigned char high = 0;
    for (std::size_t i = 0; i < stop; ++i)
        high |= static_cast<unsigned char>(line[i]);
    if (high < 0x80) {
        std::size_t begin = std::min(start, stop);
        std::size_t end = stop;
        while (begin < end && Text::IsWhiteSpace(static_cast<unsigned char>(line[begin])))
            ++begin;
        while (end > begin && Text::IsWhiteSpace(static_cast<unsigned char>(line[end - 1])))
            --end;
        return std::string(line.substr(begin, end - begin));
    }
    return std::string(Text::Trim(Text::Utf16Slice(line, start, width)));
}

} // namespace Quorvex::Core
