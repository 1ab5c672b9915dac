#pragma once

#include "core/model/Describe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorvex::Core {

// One numbered page of a print job. Immutable: the lines are held behind a
// shared pointer, so copying a page (into a document, into a result) never
// copies its text.
class Page final {
public:
    Page(std::int32_t number, std::vector<std::string> lines)
        : number_(number), lines_(std::make_shared<const std::vector<std::string>>(std::move(lines)))
    {
    }

    // Page number within the job, from 1 upwards.
    [[nodiscard]] std::int32_t Number() const noexcept { return number_; }
    // The page's lines in order, without line-end characters.
    [[nodiscard]] const std::vector<std::string>& Lines() const noexcept { return *lines_; }

    // The trimmed text of one line between two 1-based, inclusive column
    // positions, counted in UTF-16 code units; the window is clipped at the
    // line's end. Empty (never an error) for a line or window outside the page.
    [[nodiscard]] std::string GetText(std::int32_t line, std::int32_t startColumn,
                                      std::int32_t endColumn) const;

private:
    std::int32_t number_;
    std::shared_ptr<const std::vector<std::string>> lines_;
};
QUORVEX_DESCRIBE(Page, (Number, Lines))

} // namespace Quorvex::Core
