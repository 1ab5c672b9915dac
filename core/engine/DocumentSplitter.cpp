#include "core/engine/DocumentSplitter.h"

#include "core/engine/LineScanner.h"
#include "core/engine/Paginator.h"

#include <iterator>
#include <utility>

namespace Quorvex::Core {
namespace {

// Only none or the empty text switches the marker off; blanks are a marker too.
std::optional<std::string_view> MarkerOf(const SplitRule& rule)
{
    if (!rule.SkipMarker || rule.SkipMarker->empty())
        return std::nullopt;
    // The view borrows the rule's string, so the rule must stay alive and unchanged while the
    // marker is in use.
    return std::string_view(*rule.SkipMarker);
}

} // namespace

// Takes the pages not passed over, in page order, each with its key, and
// puts them into documents as the rule's mode says.
class DocumentSplitter::Grouper final {
public:
    explicit Grouper(const SplitRule& rule)
        : mode_(rule.Mode)
    {
    }

    void Add(Page&& page, std::string&& key)
    {
        if (key.empty()) {
            switch (mode_) {
            case SplitMode::AttachToCurrent:
                (currentKey_ ? currentPages_ : collected_).push_back(std::move(page));
                break;
            case SplitMode::Drop:
                break;
            default: // CollectUnmatched and every value not declared
                collected_.push_back(std::move(page));
                break;
            }
            return;
        }
        if (!currentKey_ || *currentKey_ != key) {
            FlushDocument();
            currentKey_ = std::move(key);
        }
        currentPages_.push_back(std::move(page));
    }

    std::vector<std::shared_ptr<SplitDocument>> Finish()
    {
        FlushDocument();
        if (!collected_.empty())
            documents_.push_back(std::make_shared<SplitDocument>(std::string(CollectingKey), Exactly(collected_)));
        return std::move(documents_);
    }

private:
    // Closes the current document, when there is a current key with pages;
    // the collected pages are cleared in any case, the key stays.
    void FlushDocument()
    {
        if (currentKey_ && !currentPages_.empty())
            documents_.push_back(std::make_shared<SplitDocument>(*currentKey_, Exactly(currentPages_)));
        currentPages_.clear();
    }

    // The pages moved into a list of exactly their number; the working list
    // keeps its room for the next document.
    static std::vector<Page> Exactly(std::vector<Page>& pages)
    {
        return std::vector<Page>(std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
    }

    const SplitMode mode_;
    std::vector<std::shared_ptr<SplitDocument>> documents_;
    std::optional<std::string> currentKey_;
    std::vector<Page> currentPages_;
    std::vector<Page> collected_;
};

// Reads each page's key and marker while the paginator has the page's
// lines at hand, and hands the page on.
class DocumentSplitter::PageReader final : public Paginator::PageWatcher {
public:
    explicit PageReader(const SplitRule& rule)
        : grouper(rule)
        , rule_(rule)
    {
    }

    void OnPage(Page page, std::string_view keyLine, bool hasMarker) override
    {
        if (!hasMarker)
            grouper.Add(std::move(page), Page::WindowText(keyLine, rule_.StartColumn, rule_.EndColumn));
    }

    Grouper grouper;

private:
    const SplitRule& rule_;
};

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
    Grouper grouper(*rule);
    for (const Page& page : pages) {
        bool hasMarker = false;
        for (const std::string_view line : page.Lines()) {
            if (marker.HasMarker(line)) {
                hasMarker = true;
                break;
            }
        }
        if (!hasMarker)
            grouper.Add(Page(page), page.GetText(rule->Line, rule->StartColumn, rule->EndColumn));
    }
    return grouper.Finish();
}

std::vector<std::shared_ptr<SplitDocument>>
DocumentSplitter::PaginateAndSplit(JobText text, std::int32_t maxLinesPerPage, const SplitRule* rule)
{
    if (rule == nullptr) {
        std::vector<Page> pages = Paginator::Paginate(std::move(text), maxLinesPerPage);
        std::vector<std::shared_ptr<SplitDocument>> documents;
        if (!pages.empty())
            documents.push_back(std::make_shared<SplitDocument>(std::string(WholeJobKey), std::move(pages)));
        return documents;
    }
    const LineScanner marker(MarkerOf(*rule));
    PageReader reader(*rule);
    Paginator::Paginate(std::move(text), maxLinesPerPage, marker, rule->Line, reader);
    return reader.grouper.Finish();
}

} // namespace Quorvex::Core
