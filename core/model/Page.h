#pragma once

#include "core/foundation/Describe.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

// One numbered page of a print job. Immutable. The lines live in storage
// that the pages of one job share (the paginator keeps the job's lines where
// they are and hands each page its range), so neither paginating nor copying
// a page into documents and results copies any text. A page keeps that whole
// storage alive.
class Page final {
public:
    // A page that owns exactly these lines.
    Page(std::int32_t number, std::vector<std::string> lines);
    // The lines [first, first + count) of shared storage; throws
    // std::out_of_range when the range does not lie within it.
    Page(std::int32_t number, std::shared_ptr<const std::vector<std::string>> storage, std::size_t first,
         std::size_t count);

    // Page number within the job, from 1 upwards.
    [[nodiscard]] std::int32_t Number() const noexcept { return number_; }
    // The page's lines in order, without line-end characters.
    [[nodiscard]] std::span<const std::string> Lines() const noexcept { return lines_; }

    // The trimmed text of one line between two 1-based, inclusive column
    // positions, counted in UTF-16 code units; the window is clipped at the
    // line's end. Empty (never an error) for a line or window outside the page.
    [[nodiscard]] std::string GetText(std::int32_t line, std::int32_t startColumn, std::int32_t endColumn) const;
    // GetText's window on one given line.
    [[nodiscard]] static std::string WindowText(std::string_view line, std::int32_t startColumn,
                                                std::int32_t endColumn);

private:
    std::int32_t number_;
    std::shared_ptr<const std::vector<std::string>> storage_;
    std::span<const std::string> lines_;
};
QUORVEX_DESCRIBE(Page, (Number, Lines))

} // namespace Quorvex::Core
