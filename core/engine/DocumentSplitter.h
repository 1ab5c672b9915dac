#pragma once

#include "core/model/JobText.h"
#include "core/model/Page.h"
#include "core/model/SplitDocument.h"
#include "core/model/SplitRule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

// Groups a job's pages into documents by the key read at the split rule's
// line and column window: consecutive pages with the same key form one
// document.
class DocumentSplitter final {
public:
    // Key of the one document of a job split without a rule.
    static constexpr std::string_view WholeJobKey = "_FULL";
    // Key of the document that collects key-less pages; always the last one.
    static constexpr std::string_view CollectingKey = "_UNKEYED";
    // Both begin with an underscore, so recipient lookup by document key
    // passes over them.

    // Documents in the order of their first page, then the collecting
    // document, if any. Neither the pages nor the rule are changed; pages
    // share their lines, so nothing is copied but page handles. No rule: the
    // whole job is one document.
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>> Split(const std::vector<Page>& pages,
                                                                           const SplitRule* rule);
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>> Split(const std::vector<Page>& pages,
                                                                           const std::shared_ptr<SplitRule>& rule)
    {
        return Split(pages, rule.get());
    }
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>> Split(const std::vector<Page>& pages,
                                                                           const std::shared_ptr<const SplitRule>& rule)
    {
        return Split(pages, rule.get());
    }

    // Split(Paginator::Paginate(text, maxLinesPerPage), rule) with every
    // line read once: the marker and the key are found in the same pass over
    // the lines as the form feeds, and each page goes to its document as
    // soon as it is cut. The pages live on in the documents that hold them.
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>>
    PaginateAndSplit(JobText text, std::int32_t maxLinesPerPage, const SplitRule* rule);

private:
    class Grouper;
    class PageReader;
};

} // namespace Quorvex::Core
