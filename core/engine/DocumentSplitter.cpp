#include "core/engine/DocumentSplitter.h"

#include "core/engine/LineScanner.h"
#include "core/engine/Paginator.h"

#include <type_traits>
#include <utility>

namespace Quorvex::Core {
namespace {

// Only none or the empty text switches the marker off; blanks are a marker too.
std::optional<std::string_view> MarkerOf(const SplitRule& rule)
{
    if (!rule.SkipMarker || rule.SkipMarker->empty())
        return std::nullopt;
    return std::string_view(*rule.SkipMarker);
}

// The pages at the given places, in a list of exactly their number: copies
// of pages in a const list, the pages themselves from any other.
template <class PageList> std::vector<Page> PagesAt(PageList& pages, const std::vector<std::size_t>& places)
{
    std::vector<Page> chosen;
    chosen.reserve(places.size());
    for (const std::size_t place : places) {
        if constexpr (std::is_const_v<PageList>)
            chosen.push_back(pages[place]);
        else
            chosen.push_back(std::move(pages[place]));
    }
    return chosen;
}

} // namespace

// Takes down, page by page, what the rule reads while the paginator has the
// page's lines at hand.
class DocumentSplitter::FactsCollector final : public Paginator::PageWatcher {
public:
    explicit FactsCollector(const SplitRule& rule)
        : rule_(rule)
    {
    }

    void OnPage(std::string_view keyLine, bool hasMarker) override
    {
        PageFacts& page = facts.emplace_back();
        page.HasMarker = hasMarker;
        if (!hasMarker)
            page.Key = Page::WindowText(keyLine, rule_.StartColumn, rule_.EndColumn);
    }

    std::vector<PageFacts> facts;

private:
    const SplitRule& rule_;
};

template <class PageList>
void DocumentSplitter::FlushDocument(std::vector<std::shared_ptr<SplitDocument>>& documents, PageList& pages,
                                     const std::optional<std::string>& currentKey,
                                     std::vector<std::size_t>& currentPages)
{
    if (currentKey && !currentPages.empty())
        documents.push_back(std::make_shared<SplitDocument>(*currentKey, PagesAt(pages, currentPages)));
    currentPages.clear();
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

    const LineScanner marker(MarkerOf(*rule));
    std::vector<PageFacts> facts(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const std::string& line : pages[i].Lines()) {
            if (marker.HasMarker(line)) {
                facts[i].HasMarker = true;
                break;
            }
        }
        if (!facts[i].HasMarker)
            facts[i].Key = pages[i].GetText(rule->Line, rule->StartColumn, rule->EndColumn);
    }
    return Group(pages, facts, *rule);
}

std::vector<std::shared_ptr<SplitDocument>>
DocumentSplitter::PaginateAndSplit(std::vector<std::string> lines, std::int32_t maxLinesPerPage, const SplitRule* rule)
{
    if (rule == nullptr) {
        std::vector<Page> pages = Paginator::Paginate(std::move(lines), maxLinesPerPage);
        std::vector<std::shared_ptr<SplitDocument>> documents;
        if (!pages.empty())
            documents.push_back(std::make_shared<SplitDocument>(std::string(WholeJobKey), std::move(pages)));
        return documents;
    }
    const LineScanner marker(MarkerOf(*rule));
    FactsCollector collector(*rule);
    collector.facts.reserve(maxLinesPerPage > 0 ? lines.size() / static_cast<std::size_t>(maxLinesPerPage) + 1 : 1);
    // The pages are this call's own: they move into the documents.
    std::vector<Page> pages = Paginator::Paginate(std::move(lines), maxLinesPerPage, marker, rule->Line, collector);
    return Group(pages, collector.facts, *rule);
}

template <class PageList>
std::vector<std::shared_ptr<SplitDocument>> DocumentSplitter::Group(PageList& pages, std::vector<PageFacts>& facts,
                                                                    const SplitRule& rule)
{
    // Pages are taken down by their places first, so that each document's
    // list is made once, of its final size.
    std::vector<std::shared_ptr<SplitDocument>> documents;
    std::optional<std::string> currentKey;
    std::vector<std::size_t> currentPages;
    std::vector<std::size_t> collected;

    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (facts[i].HasMarker)
            continue;
        std::string& key = facts[i].Key;
        if (key.empty()) {
            switch (rule.Mode) {
            case SplitMode::AttachToCurrent:
                (currentKey ? currentPages : collected).push_back(i);
                break;
            case SplitMode::Drop:
                break;
            default: // CollectUnmatched and every value not declared
                collected.push_back(i);
                break;
            }
            continue;
        }
        if (!currentKey || *currentKey != key) {
            FlushDocument(documents, pages, currentKey, currentPages);
            currentKey = std::move(key);
        }
        currentPages.push_back(i);
    }
    FlushDocument(documents, pages, currentKey, currentPages);

    if (!collected.empty())
        documents.push_back(std::make_shared<SplitDocument>(std::string(CollectingKey), PagesAt(pages, collected)));
    return documents;
}

} // namespace Quorvex::Core
