#pragma once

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

    // Split(Paginator::Paginate(lines, maxLinesPerPage), rule) with every
    // line read once: the marker and the key are found in the same pass over
    // the lines as the form feeds, while each page's lines are at hand. The
    // pages live on in the documents that hold them.
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>>
    PaginateAndSplit(std::vector<std::string> lines, std::int32_t maxLinesPerPage, const SplitRule* rule);

private:
    // What the rule reads of one page.
    struct PageFacts {
        std::string Key; // the key window's text; empty for a page passed over
        bool HasMarker = false; // the page is passed over
    };

    class FactsCollector;

    // Documents of the pages, given what the rule read of each. Pages in a
    // list that is not const are moved into the documents, the others copied.
    template <class PageList>
    static std::vector<std::shared_ptr<SplitDocument>> Group(PageList& pages, std::vector<PageFacts>& facts,
                                                             const SplitRule& rule);

    // Closes the current document, when there is a current key with pages
    // (given by their places in the job's pages); the collected pages are
    // cleared in any case, the key stays.
    template <class PageList>
    static void FlushDocument(std::vector<std::shared_ptr<SplitDocument>>& documents, PageList& pages,
                              const std::optional<std::string>& currentKey, std::vector<std::size_t>& currentPages);
};

} // namespace Quorvex::Core
