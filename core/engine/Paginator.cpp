#include "core/engine/Paginator.h"

#include "core/engine/LineScanner.h"
#include "core/foundation/Text.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace Quorvex::Core {
namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

constexpr bool IsLineEnd(char c) noexcept
{
    return c == '\r' || c == '\n';
}

// Cuts one job's lines into pages, with the line scan's vectors of up to
// Vector's width. Every step is inlined into the entry point that
// instantiates it, so that its vectors are compiled for that entry point's
// instruction set.
//
// The job's lines stay in their list, which becomes the pages' storage. The
// first pass reads each line's bytes once: it drops line ends, finds form
// feeds and the marker, decides where pages end (counted in page lines), and
// cuts a line that a form feed splits into several page lines while its
// bytes are at hand. Every input line gives at least one page line (the part
// after its last form feed is always kept), so page line i is input line i
// until the first cut line. The second pass, only when there is one, moves
// the lines after it to their places without reading any text again.
template <class Vector> class PageCutter final {
public:
    [[gnu::always_inline]] PageCutter(std::vector<std::string>& lines, std::int32_t maxLinesPerPage,
                                      const LineScanner& scanner, std::int32_t keyLine, Paginator::PageWatcher* watcher)
        : lines_(lines)
        , n_(lines.size())
        , maxLines_(maxLinesPerPage > 0 ? static_cast<std::size_t>(maxLinesPerPage) : None)
        , scanner_(scanner)
        , watcher_(watcher)
        , searchMarker_(watcher != nullptr && scanner.HasMarker())
        , keyIndex_(watcher != nullptr && keyLine > 0 ? static_cast<std::size_t>(keyLine) - 1 : None)
    {
        ranges_.reserve(maxLines_ != None ? n_ / maxLines_ + 1 : 1);
        StartPage(0);
    }

    [[gnu::always_inline]] std::vector<Page> Run()
    {
        ReadLines();
        PlaceCutLines();
        CloseLastPage();
        return MakePages();
    }

private:
    // A page as the range [First, First + Count) of the job's page lines.
    struct PageRange {
        std::size_t First;
        std::size_t Count;
    };
    // A part of a line between form feeds, kept as a page line.
    struct Part {
        std::size_t Offset;
        std::size_t Length;
    };
    // An input line that form feeds cut into several page lines.
    struct CutLine {
        std::size_t Input; // its place in the input list
        std::size_t Parts; // the page lines it gives
        std::size_t Reused; // the part that keeps the line's own text buffer
    };

    // Pass one.
    [[gnu::always_inline]] void ReadLines()
    {
        for (std::size_t r = 0; r < n_; ++r)
            ReadLine(r);
    }

    [[gnu::always_inline]] void ReadLine(std::size_t r)
    {
        std::string& line = lines_[r];
        const std::string_view text = DropLineEnd(line);
        const LineScanner::Result scan = ScanLine(text);
        if (scan.FormFeed) {
            CutAtFormFeeds(r, line, text);
            return;
        }
        AddPageLine(text, scan.Marker);
        if (count_ >= pageEnd_) // lines after a form feed's parts may have taken it past the end
            ClosePage();
    }

    // Every CR and LF at the line's end, however many and mixed.
    [[gnu::always_inline]] static std::string_view DropLineEnd(std::string& line)
    {
        const char* data = line.data();
        std::size_t size = line.size();
        if (size > 0 && IsLineEnd(data[size - 1])) {
            do
                --size;
            while (size > 0 && IsLineEnd(data[size - 1]));
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(size), line.end()); // inline, unlike resize
        }
        return {data, size};
    }

    // Once a page holds the marker, its other lines need not be searched.
    [[gnu::always_inline]] bool WantsMarker() const { return searchMarker_ && firstMarked_ == None; }

    [[gnu::always_inline]] LineScanner::Result ScanLine(std::string_view text) const
    {
        return WantsMarker() ? scanner_.Scan<Vector>(text)
                             : LineScanner::Result {LineScanner::HasFormFeed<Vector>(text), false};
    }

    // A part between form feeds holds none, so the scan's answer for the
    // marker counts.
    [[gnu::always_inline]] bool MarkerIn(std::string_view part) const
    {
        return WantsMarker() && scanner_.Scan<Vector>(part).Marker;
    }

    // Every form feed closes the page; empty parts are dropped except the
    // last, which is the next page's first line even when empty. Parts are
    // not length-tested.
    [[gnu::always_inline]] void CutAtFormFeeds(std::size_t r, std::string& line, std::string_view text)
    {
        parts_.clear();
        std::size_t start = 0;
        for (std::size_t at = text.find('\f'); at != std::string_view::npos; at = text.find('\f', start)) {
            if (start > 0)
                ClosePage();
            if (at > start) {
                const std::string_view part = text.substr(start, at - start);
                AddPageLine(part, MarkerIn(part));
                parts_.push_back({start, at - start});
            }
            start = at + 1;
        }
        ClosePage();
        const bool lastMarked = MarkerIn(text.substr(start));
        parts_.push_back({start, text.size() - start});
        AddPageLine(SeparateParts(r, line), lastMarked);
    }

    // Leaves the line holding one of its parts and copies the others out
    // now, while its bytes are at hand: the second pass then only moves
    // texts. Returns the last part as it is kept.
    [[gnu::always_inline]] std::string_view SeparateParts(std::size_t r, std::string& line)
    {
        if (parts_.size() == 1) { // the only page line is the last part: it stays in place
            line.erase(0, parts_[0].Offset);
            return line;
        }
        // The line's own buffer goes to the last part, or, when that is
        // empty, to the last part before it. Only the last part can be
        // empty, so a last part that is not kept in the line needs no text.
        const std::size_t last = parts_.size() - 1;
        const std::size_t reused = parts_[last].Length > 0 ? last : last - 1;
        for (std::size_t k = 0; k < last; ++k) {
            if (k != reused)
                cutTexts_.emplace_back(line, parts_[k].Offset, parts_[k].Length);
        }
        line.resize(parts_[reused].Offset + parts_[reused].Length);
        line.erase(0, parts_[reused].Offset);
        cuts_.push_back({r, parts_.size(), reused});
        return reused == last ? std::string_view(line) : std::string_view();
    }

    [[gnu::always_inline]] void AddPageLine(std::string_view text, bool marked)
    {
        if (marked && firstMarked_ == None)
            firstMarked_ = count_;
        if (count_ == keyAt_)
            watchedLine_ = text;
        ++count_;
    }

    [[gnu::always_inline]] void ClosePage()
    {
        if (count_ == pageStart_)
            return;
        if (watcher_ != nullptr)
            watcher_->OnPage(watchedLine_, firstMarked_ != None);
        FlushPage(count_);
    }

    // Closes the page in progress, the page lines from its start up to end,
    // when it has any; the next page starts at end.
    [[gnu::always_inline]] void FlushPage(std::size_t end)
    {
        if (end == pageStart_)
            return;
        ranges_.push_back({pageStart_, end - pageStart_});
        StartPage(end);
    }

    [[gnu::always_inline]] void StartPage(std::size_t start)
    {
        pageStart_ = start;
        pageEnd_ = maxLines_ != None ? start + maxLines_ : None;
        keyAt_ = keyIndex_ != None ? start + keyIndex_ : None;
        firstMarked_ = None;
        watchedLine_ = {};
    }

    // Pass two: from the back, every line moves up to its page line's place
    // (never onto a line not yet moved); the places beyond the input list
    // are in an overflow list. Lines before the first cut line stay.
    [[gnu::always_inline]] void PlaceCutLines()
    {
        if (cuts_.empty())
            return;
        overflow_.resize(count_ - n_);
        std::size_t next = count_; // one past the page lines still to place
        std::size_t texts = cutTexts_.size();
        std::size_t r = n_; // one past the input lines still to move
        for (std::size_t c = cuts_.size(); c-- > 0;) {
            const CutLine& cut = cuts_[c];
            MoveLines(cut.Input + 1, r, next - r);
            next -= r - (cut.Input + 1);
            r = cut.Input;
            // The cut line's parts, from its last.
            const std::size_t first = next - cut.Parts;
            for (std::size_t k = cut.Parts; k-- > 0;) {
                std::string& place = Slot(first + k);
                if (k == cut.Reused) {
                    if (first + k != r)
                        place = std::move(lines_[r]);
                } else if (k + 1 == cut.Parts) {
                    place.clear(); // the empty last part; its place's line has moved on
                } else {
                    place = std::move(cutTexts_[--texts]);
                }
            }
            next = first;
        }
        cutTexts_ = {};
    }

    // Moves the input lines [from, to) up by distance places.
    [[gnu::always_inline]] void MoveLines(std::size_t from, std::size_t to, std::size_t distance)
    {
        std::size_t i = to;
        for (; i > from && i - 1 + distance >= n_; --i)
            overflow_[i - 1 + distance - n_] = std::move(lines_[i - 1]);
        std::move_backward(lines_.begin() + static_cast<std::ptrdiff_t>(from),
                           lines_.begin() + static_cast<std::ptrdiff_t>(i),
                           lines_.begin() + static_cast<std::ptrdiff_t>(i + distance));
    }

    [[gnu::always_inline]] std::string& Slot(std::size_t index)
    {
        return index < n_ ? lines_[index] : overflow_[index - n_];
    }

    // The last page loses its trailing blank lines. It is told about only
    // now, from its lines in their final places; its first line with the
    // marker tells whether a line kept holds one.
    [[gnu::always_inline]] void CloseLastPage()
    {
        while (count_ > pageStart_ && Text::IsBlank(Slot(count_ - 1)))
            --count_;
        if (count_ > pageStart_ && watcher_ != nullptr) {
            const bool hasKey = keyIndex_ != None && keyIndex_ < count_ - pageStart_;
            watcher_->OnPage(hasKey ? std::string_view(Slot(pageStart_ + keyIndex_)) : std::string_view(),
                             firstMarked_ != None && firstMarked_ < count_);
        }
        FlushPage(count_);
    }

    // The pages over the input list and the overflow list; a page that
    // straddles the end of the input list gets a list of its own.
    [[gnu::always_inline]] std::vector<Page> MakePages()
    {
        std::shared_ptr<const std::vector<std::string>> straddling;
        for (const auto& [first, length] : ranges_) {
            if (first < n_ && first + length > n_) {
                std::vector<std::string> own;
                own.reserve(length);
                for (std::size_t i = first; i < first + length; ++i)
                    own.push_back(std::move(Slot(i)));
                straddling = std::make_shared<const std::vector<std::string>>(std::move(own));
            }
        }
        const auto primary = std::make_shared<const std::vector<std::string>>(std::move(lines_));
        const auto secondary =
            overflow_.empty() ? nullptr : std::make_shared<const std::vector<std::string>>(std::move(overflow_));

        std::vector<Page> pages;
        pages.reserve(ranges_.size());
        for (const auto& [first, length] : ranges_) {
            const auto number = static_cast<std::int32_t>(pages.size() + 1);
            if (first + length <= n_)
                pages.emplace_back(number, primary, first, length);
            else if (first >= n_)
                pages.emplace_back(number, secondary, first - n_, length);
            else
                pages.emplace_back(number, straddling, 0, length);
        }
        return pages;
    }

    std::vector<std::string>& lines_;
    const std::size_t n_;
    const std::size_t maxLines_; // None: pages of any length
    const LineScanner& scanner_;
    Paginator::PageWatcher* const watcher_;
    const bool searchMarker_;
    const std::size_t keyIndex_; // the watched line's place within its page, from 0

    std::vector<PageRange> ranges_;
    std::vector<CutLine> cuts_;
    std::vector<std::string> cutTexts_; // the parts before the last that left their lines, in order
    std::vector<std::string> overflow_;
    std::vector<Part> parts_; // of the line being cut

    std::size_t count_ = 0; // page lines so far
    // The page in progress, as page line numbers: its first line, where the
    // length test closes it, its watched line, its first line holding the
    // marker; and the watched line's text.
    std::size_t pageStart_ = 0;
    std::size_t pageEnd_ = None;
    std::size_t keyAt_ = None;
    std::size_t firstMarked_ = None;
    std::string_view watchedLine_;
};

} // namespace

std::vector<Page> Paginator::Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage)
{
    const LineScanner formFeedsOnly;
    return Run(std::move(lines), maxLinesPerPage, formFeedsOnly, 0, nullptr);
}

std::vector<Page> Paginator::Paginate(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                      const LineScanner& scanner, std::int32_t keyLine, PageWatcher& watcher)
{
    return Run(std::move(lines), maxLinesPerPage, scanner, keyLine, &watcher);
}

std::vector<Page> Paginator::Run(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                 const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return RunAvx2(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
#endif
    return RunSse2(std::move(lines), maxLinesPerPage, scanner, keyLine, watcher);
}

std::vector<Page> Paginator::RunSse2(std::vector<std::string> lines, std::int32_t maxLinesPerPage,
                                     const LineScanner& scanner, std::int32_t keyLine, PageWatcher* watcher)
{
    PageCutter<LineScanner::Vector16> cutter(lines, maxLinesPerPage, scanner, keyLine, watcher);
    return cutter.Run();
}

// The whole pass is inlined here, so that its vectors are compiled as AVX2
// ones; the function is only called where the machine has AVX2.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]]
#endif
std::vector<Page>
Paginator::RunAvx2(std::vector<std::string> lines, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                   std::int32_t keyLine, PageWatcher* watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    PageCutter<LineScanner::Vector32> cutter(lines, maxLinesPerPage, scanner, keyLine, watcher);
#else
    PageCutter<LineScanner::Vector16> cutter(lines, maxLinesPerPage, scanner, keyLine, watcher);
#endif
    return cutter.Run();
}

} // namespace Quorvex::Core
