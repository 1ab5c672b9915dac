#pragma once

#include "core/foundation/Describe.h"
#include "core/model/JobText.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

class PageLines;

// One numbered page of a print job. Immutable. Its lines are views into the
// job's text, which the pages of one job share (pagination hands each page
// where it lies in the text), so neither paginating nor copying a page into
// documents and results copies any text. A page keeps the whole job text
// alive.
class Page final {
public:
    // Where a page cut by pagination lies in its job's text: the job's lines
    // [First, First + Count) with their line ends dropped, after an optional
    // first and before an optional last page line that are parts of lines
    // cut at form feeds (views into the text's bytes).
    struct Layout {
        bool HasHead = false;
        std::string_view Head;
        std::size_t First = 0;
        std::size_t Count = 0;
        bool HasTail = false;
        std::string_view Tail;
    };

    // A page that owns exactly these lines.
    Page(std::int32_t number, const std::vector<std::string>& lines);
    // The lines [first, first + count) of a job's text, exactly as they
    // stand there; throws std::out_of_range when the range does not lie
    // within the text.
    Page(std::int32_t number, std::shared_ptr<const JobText> text, std::size_t first, std::size_t count);
    // A page as pagination cuts it; throws std::out_of_range when the layout
    // does not lie within the text.
    Page(std::int32_t number, std::shared_ptr<const JobText> text, const Layout& layout);

    // Page number within the job, from 1 upwards.
    [[nodiscard]] std::int32_t Number() const noexcept { return number_; }
    // The page's lines in order, without line-end characters; the view
    // lives as long as the page.
    [[nodiscard]] PageLines Lines() const noexcept;

    // The trimmed text of one line between two 1-based, inclusive column
    // positions, counted in UTF-16 code units; the window is clipped at the
    // line's end. Empty (never an error) for a line or window outside the page.
    [[nodiscard]] std::string GetText(std::int32_t line, std::int32_t startColumn, std::int32_t endColumn) const;
    // GetText's window on one given line.
    [[nodiscard]] static std::string WindowText(std::string_view line, std::int32_t startColumn,
                                                std::int32_t endColumn);

    // The line without every CR and LF at its end, however many and mixed.
    [[nodiscard]] static std::string_view WithoutLineEnd(std::string_view line) noexcept
    {
        std::size_t size = line.size();
        while (size > 0 && (line[size - 1] == '\r' || line[size - 1] == '\n'))
            --size;
        return line.substr(0, size);
    }

private:
    friend class PageLines;

    [[nodiscard]] std::size_t LineCount() const noexcept
    {
        return count_ + static_cast<std::size_t>(hasHead_) + static_cast<std::size_t>(hasTail_);
    }
    [[nodiscard]] std::string_view Line(std::size_t index) const noexcept
    {
        if (hasHead_) {
            if (index == 0)
                return head_;
            --index;
        }
        if (index < count_) {
            const std::string_view line = (*text_)[first_ + index];
            return dropLineEnds_ ? WithoutLineEnd(line) : line;
        }
        return tail_;
    }

    std::int32_t number_;
    bool dropLineEnds_ = false;
    bool hasHead_ = false;
    bool hasTail_ = false;
    std::shared_ptr<const JobText> text_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::string_view head_;
    std::string_view tail_;
};
QUORVEX_DESCRIBE(Page, (Number, Lines))

// A page's lines as a read-only, random-access list of views.
class PageLines final {
public:
    using Iterator = LineIterator<Page, &Page::Line>;

    explicit PageLines(const Page& page) noexcept
        : page_(&page)
    {
    }

    [[nodiscard]] std::size_t size() const noexcept { return page_->LineCount(); }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }
    // index < size().
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept { return page_->Line(index); }
    [[nodiscard]] std::string_view front() const noexcept { return page_->Line(0); }
    [[nodiscard]] std::string_view back() const noexcept { return page_->Line(size() - 1); }
    [[nodiscard]] Iterator begin() const noexcept { return {page_, 0}; }
    [[nodiscard]] Iterator end() const noexcept { return {page_, size()}; }

private:
    const Page* page_;
};

inline PageLines Page::Lines() const noexcept
{
    return PageLines(*this);
}

} // namespace Quorvex::Core
