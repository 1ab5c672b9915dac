#pragma once

#include "core/model/Page.h"
#include "core/model/SplitDocument.h"
#include "core/model/SplitRule.h"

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
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>> Split(
        const std::vector<Page>& pages, const std::shared_ptr<SplitRule>& rule)
    {
        return Split(pages, rule.get());
    }
    [[nodiscard]] static std::vector<std::shared_ptr<SplitDocument>> Split(
        const std::vector<Page>& pages, const std::shared_ptr<const SplitRule>& rule)
    {
        return Split(pages, rule.get());
    }

private:
    // Closes the current document, when there is a current key with pages;
    // the collected pages are cleared in any case, the key stays.
    static void FlushDocument(std::vector<std::shared_ptr<SplitDocument>>& documents,
                              const std::optional<std::string>& currentKey, std::vector<Page>& currentPages);
};

} // namespace Quorvex::Core
