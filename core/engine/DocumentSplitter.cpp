#include "core/engine/DocumentSplitter.h"

#include "core/model/Text.h"

namespace Quorvex::Core {
namespace {

bool HasMarker(const Page& page, const Text::IgnoreCaseSearcher& marker)
{
    for (const std::string& line : page.Lines()) {
        if (marker.IsFoundIn(line))
            return true;
    }
    return false;
}

} // namespace

void DocumentSplitter::FlushDocument(std::vector<std::shared_ptr<SplitDocument>>& documents,
                                     const std::optional<std::string>& currentKey,
                                     std::vector<Page>& currentPages)
{
    if (currentKey && !currentPages.empty())
        documents.push_back(std::make_shared<SplitDocument>(*currentKey, std::move(currentPages)));
    currentPages = {};
}

std::vector<std::shared_ptr<SplitDocument>> DocumentSplitter::Split(const std::vector<Page>& pages,
                                                                    const SplitRule* rule)
{
    std::vector<std::shared_ptr<SplitDocument>> documents;
    if (pages.empty())
        return documents;
    if (rule == nullptr) {
        documents.push_back(std::make_shared<SplitDocument>(std::string(WholeJobKey), pages));
        return documents;
    }

    // Only none or the empty text switches the marker off; blanks are a marker too.
    const bool useMarker = rule->SkipMarker && !rule->SkipMarker->empty();
    const Text::IgnoreCaseSearcher marker(useMarker ? std::string_view(*rule->SkipMarker) : std::string_view());
    std::optional<std::string> currentKey;
    std::vector<Page> currentPages;
    std::vector<Page> collected;

    for (const Page& page : pages) {
        if (useMarker && HasMarker(page, marker))
            continue;
        std::string key = page.GetText(rule->Line, rule->StartColumn, rule->EndColumn);
        if (key.empty()) {
            switch (rule->Mode) {
            case SplitMode::AttachToCurrent:
                (currentKey ? currentPages : collected).push_back(page);
                break;
            case SplitMode::Drop:
                break;
            default: // CollectUnmatched and every value not declared
                collected.push_back(page);
                break;
            }
            continue;
        }
        if (!currentKey || *currentKey != key) {
            FlushDocument(documents, currentKey, currentPages);
            currentKey = std::move(key);
        }
        currentPages.push_back(page);
    }
    FlushDocument(documents, currentKey, currentPages);

    if (!collected.empty())
        documents.push_back(std::make_shared<SplitDocument>(std::string(CollectingKey), std::move(collected)));
    return documents;
}

} // namespace Quorvex::Core
