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

// Cuts one job's lines into pages, with the line scan's vectors of up to
// Vector's width. Every step is inlined into the entry point that
// instantiates it, so that its vectors are compiled for that entry point's
// instruction set.
//
// One pass reads the job's bytes once: it finds form feeds and the marker,
// decides where pages end (counted in page lines), drops the line ends of
// the lines it hands over (the watched line, parts cut at form feeds), and
// hands each page over as soon as it is closed. A page is a run of the job's
// lines, between an optional first and last page line that are parts of
// lines cut at form feeds: a form feed closes the page after the part before
// it, and the part after a line's last form feed always starts a new page.
// Nothing of the text is copied or moved.
template <class Vector> class PageCutter final {
public:
    [[gnu::always_inline]] PageCutter(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage,
                                      const LineScanner& scanner, std::int32_t keyLine, Paginator::PageWatcher& watcher)
        : text_(std::move(text))
        , job_(*text_)
        , bytes_(job_.Bytes().data())
        , n_(job_.size())
        , maxLines_(maxLinesPerPage > 0 ? static_cast<std::size_t>(maxLinesPerPage) : None)
        , scanner_(scanner)
        , watcher_(watcher)
        , searchMarker_(scanner.HasMarker())
        , keyIndex_(keyLine > 0 ? static_cast<std::size_t>(keyLine) - 1 : None)
    {
        StartPage(0);
    }

    [[gnu::always_inline]] void Run()
    {
        ReadLines();
        CloseLastPage();
    }

private:
    // Lines are read in groups: one vector pass over a group's bytes finds
    // its form feeds and the marker's candidates, so that most lines need no
    // scan of their own, and the lines between them are added to their pages
    // a run at a time. A line with a form feed, and every line of a group
    // where the byte-wise candidates are not exact or too many, is read on
    // its own; after such a group, the next few are read line by line
    // straight away (more of them each time it happens again), so that a job
    // whose lines mostly need it does not pay for the group pass too.
    [[gnu::always_inline]] void ReadLines()
    {
        const bool byteWise = !searchMarker_ || scanner_.IsByteWiseExact(false);
        std::size_t begin = 0;
        std::size_t backoff = 0;
        std::size_t skip = 0;
        for (std::size_t r = 0; r < n_;) {
            const std::size_t count = std::min(n_ - r, GroupLines);
            const std::size_t end = job_.End(r + count - 1);
            bool read = false;
            if (byteWise && end - begin <= MaxGroupBytes && skip == 0) {
                read = ReadGroup(r, count, begin, end);
                if (read)
                    backoff = 0;
                else
                    skip = backoff = std::min(2 * backoff + 1, MaxSkippedGroups);
            } else if (skip > 0) {
                --skip;
            }
            if (!read) {
                job_.Ends(r, count, ends_);
                std::size_t lineBegin = begin;
                for (std::size_t k = 0; k < count; ++k) {
                    ReadLine(r + k, std::string_view(bytes_ + lineBegin, ends_[k] - lineBegin));
                    lineBegin = ends_[k];
                }
            }
            r += count;
            begin = end;
        }
    }

    // The lines [r, r + count), bytes [begin, end). False when nothing was
    // read and the lines must be read on their own.
    [[gnu::always_inline]] bool ReadGroup(std::size_t r, std::size_t count, std::size_t begin, std::size_t end)
    {
        scanner_.ScanRun<Vector>(bytes_ + begin, end - begin, searchMarker_, events_);
        const std::size_t m = scanner_.MarkerSize();
        // Each candidate costs up to the marker's length to check: beyond
        // about the group's length, the lines are read on their own, whose
        // search stays linear whatever the marker.
        if (events_.Overflow || (searchMarker_ && !scanner_.IsByteWiseExact(events_.NonAscii)) ||
            events_.CandidateCount * m > (end - begin) + 1024)
            return false;
        if (events_.FeedCount == 0 && events_.CandidateCount == 0) {
            AddPlainLines(r, 0, count, begin, false);
            return true;
        }
        job_.Ends(r, count, ends_);
        std::size_t feed = 0;
        std::size_t candidate = 0;
        for (std::size_t k = 0; k < count;) {
            // The next line that holds a form feed or a candidate; the lines
            // before it hold neither.
            std::size_t next = count;
            if (feed < events_.FeedCount || candidate < events_.CandidateCount) {
                const std::size_t at = begin +
                    std::min(feed < events_.FeedCount ? events_.Feeds[feed] : std::uint32_t {0xFFFFFFFF},
                             candidate < events_.CandidateCount ? events_.Candidates[candidate]
                                                                : std::uint32_t {0xFFFFFFFF});
                next = static_cast<std::size_t>(std::upper_bound(ends_ + k, ends_ + count, at) - ends_);
            }
            AddPlainLines(r, k, next, begin, true);
            if (next == count)
                break;
            const std::size_t lineBegin = next == 0 ? begin : ends_[next - 1];
            const std::size_t lineEnd = ends_[next];
            const std::string_view line(bytes_ + lineBegin, lineEnd - lineBegin);
            if (feed < events_.FeedCount && begin + events_.Feeds[feed] < lineEnd) {
                while (feed < events_.FeedCount && begin + events_.Feeds[feed] < lineEnd)
                    ++feed;
                while (candidate < events_.CandidateCount && begin + events_.Candidates[candidate] < lineEnd)
                    ++candidate;
                ReadLine(r + next, line);
            } else {
                const std::string_view text = Page::WithoutLineEnd(line);
                bool marked = false;
                // A candidate counts when the marker lies within the line's text.
                while (candidate < events_.CandidateCount && begin + events_.Candidates[candidate] < lineEnd) {
                    const std::size_t at = begin + events_.Candidates[candidate++];
                    marked = marked || (at + m <= lineBegin + text.size() && scanner_.MatchesAt(bytes_ + at));
                }
                AddWholeLine(r + next, text, marked);
            }
            k = next + 1;
        }
        return true;
    }

    // The group's lines [from, to), which hold no form feed and no marker,
    // a page's run at a time. withEnds: their ends are in ends_; otherwise
    // only the watched line's are looked up.
    [[gnu::always_inline]] void AddPlainLines(std::size_t r, std::size_t from, std::size_t to, std::size_t begin,
                                              bool withEnds)
    {
        for (std::size_t k = from; k < to;) {
            if (layout_.Count == 0)
                layout_.First = r + k;
            // At least one line, as a line after a form feed's parts, which
            // are not length-tested, may find the page past its end.
            std::size_t take = to - k;
            if (pageEnd_ != None)
                take = std::min(take, count_ < pageEnd_ ? pageEnd_ - count_ : 1);
            if (keyAt_ >= count_ && keyAt_ - count_ < take) {
                const std::size_t j = k + (keyAt_ - count_);
                const std::size_t lineBegin = j == 0 ? begin : withEnds ? ends_[j - 1] : job_.End(r + j - 1);
                const std::size_t lineEnd = withEnds ? ends_[j] : job_.End(r + j);
                watchedLine_ = Page::WithoutLineEnd(std::string_view(bytes_ + lineBegin, lineEnd - lineBegin));
            }
            layout_.Count += take;
            count_ += take;
            k += take;
            if (count_ >= pageEnd_)
                ClosePage();
        }
    }

    [[gnu::always_inline]] void ReadLine(std::size_t r, std::string_view line)
    {
        const std::string_view text = Page::WithoutLineEnd(line);
        const LineScanner::Result scan = ScanLine(text);
        if (scan.FormFeed) {
            CutAtFormFeeds(text);
            return;
        }
        AddWholeLine(r, text, scan.Marker);
    }

    // A line without form feeds.
    [[gnu::always_inline]] void AddWholeLine(std::size_t r, std::string_view text, bool marked)
    {
        if (layout_.Count++ == 0)
            layout_.First = r;
        AddPageLine(text, marked);
        if (count_ >= pageEnd_) // lines after a form feed's parts may have taken it past the end
            ClosePage();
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
    [[gnu::always_inline]] void CutAtFormFeeds(std::string_view text)
    {
        std::size_t start = 0;
        for (std::size_t at = text.find('\f'); at != std::string_view::npos; at = text.find('\f', start)) {
            if (start > 0)
                ClosePage();
            if (at > start) {
                const std::string_view part = text.substr(start, at - start);
                AddPart(part, MarkerIn(part));
            }
            start = at + 1;
        }
        ClosePage();
        const std::string_view last = text.substr(start);
        AddPart(last, MarkerIn(last));
    }

    // A part is the first line of a page still empty; otherwise it is the
    // page's last (a form feed follows it).
    [[gnu::always_inline]] void AddPart(std::string_view part, bool marked)
    {
        if (count_ == pageStart_) {
            layout_.HasHead = true;
            layout_.Head = part;
        } else {
            layout_.HasTail = true;
            layout_.Tail = part;
        }
        AddPageLine(part, marked);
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
        HandOver(watchedLine_, firstMarked_ != None);
        StartPage(count_);
    }

    [[gnu::always_inline]] void HandOver(std::string_view keyLine, bool hasMarker)
    {
        ++pages_;
        watcher_.OnPage(Page(static_cast<std::int32_t>(pages_), text_, layout_), keyLine, hasMarker);
    }

    [[gnu::always_inline]] void StartPage(std::size_t start)
    {
        pageStart_ = start;
        pageEnd_ = maxLines_ != None ? start + maxLines_ : None;
        keyAt_ = keyIndex_ != None ? start + keyIndex_ : None;
        firstMarked_ = None;
        watchedLine_ = {};
        layout_ = {};
    }

    // The last page loses its trailing blank lines; its first line with the
    // marker tells whether a line kept holds one, and its watched line is
    // kept when it was not dropped.
    [[gnu::always_inline]] void CloseLastPage()
    {
        while (count_ > pageStart_ && Text::IsBlank(LastLine())) {
            DropLastLine();
            --count_;
        }
        if (count_ == pageStart_)
            return;
        const bool hasKey = keyIndex_ != None && keyIndex_ < count_ - pageStart_;
        HandOver(hasKey ? watchedLine_ : std::string_view(), firstMarked_ != None && firstMarked_ < count_);
    }

    [[gnu::always_inline]] std::string_view LastLine() const
    {
        if (layout_.HasTail)
            return layout_.Tail;
        if (layout_.Count > 0)
            return Page::WithoutLineEnd(job_[layout_.First + layout_.Count - 1]);
        return layout_.Head;
    }

    [[gnu::always_inline]] void DropLastLine()
    {
        if (layout_.HasTail)
            layout_.HasTail = false;
        else if (layout_.Count > 0)
            --layout_.Count;
        else
            layout_.HasHead = false;
    }

    static constexpr std::size_t GroupLines = 64;
    static constexpr std::size_t MaxGroupBytes = 0xFFFFFFFF; // offsets within a group take 32 bits
    static constexpr std::size_t MaxSkippedGroups = 63;

    const std::shared_ptr<const JobText> text_;
    const JobText& job_;
    const char* const bytes_;
    const std::size_t n_;
    const std::size_t maxLines_; // None: pages of any length
    const LineScanner& scanner_;
    Paginator::PageWatcher& watcher_;
    const bool searchMarker_;
    const std::size_t keyIndex_; // the watched line's place within its page, from 0

    std::size_t ends_[GroupLines]; // of the group's lines, where needed
    LineScanner::RunEvents events_; // of the group being read
    std::size_t pages_ = 0; // handed over so far
    std::size_t count_ = 0; // page lines so far
    // The page in progress: where it lies in the text; as page line numbers,
    // its first line, where the length test closes it, its watched line, its
    // first line holding the marker; and the watched line's text.
    Page::Layout layout_;
    std::size_t pageStart_ = 0;
    std::size_t pageEnd_ = None;
    std::size_t keyAt_ = None;
    std::size_t firstMarked_ = None;
    std::string_view watchedLine_;
};

// Keeps the pages in a list.
class PageList final : public Paginator::PageWatcher {
public:
    void OnPage(Page page, std::string_view, bool) override { pages.push_back(std::move(page)); }

    std::vector<Page> pages;
};

} // namespace

std::vector<Page> Paginator::Paginate(JobText text, std::int32_t maxLinesPerPage)
{
    const LineScanner formFeedsOnly;
    PageList list;
    if (maxLinesPerPage > 0)
        list.pages.reserve(text.size() / static_cast<std::size_t>(maxLinesPerPage) + 1);
    Run(std::make_shared<const JobText>(std::move(text)), maxLinesPerPage, formFeedsOnly, 0, list);
    return std::move(list.pages);
}

void Paginator::Paginate(JobText text, std::int32_t maxLinesPerPage, const LineScanner& scanner, std::int32_t keyLine,
                         PageWatcher& watcher)
{
    Run(std::make_shared<const JobText>(std::move(text)), maxLinesPerPage, scanner, keyLine, watcher);
}

void Paginator::Run(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                    std::int32_t keyLine, PageWatcher& watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        RunAvx2(std::move(text), maxLinesPerPage, scanner, keyLine, watcher);
        return;
    }
#endif
    RunSse2(std::move(text), maxLinesPerPage, scanner, keyLine, watcher);
}

void Paginator::RunSse2(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                        std::int32_t keyLine, PageWatcher& watcher)
{
    PageCutter<LineScanner::Vector16> cutter(std::move(text), maxLinesPerPage, scanner, keyLine, watcher);
    cutter.Run();
}

// The whole pass is inlined here, so that its vectors are compiled as AVX2
// ones; the function is only called where the machine has AVX2.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]]
#endif
void Paginator::RunAvx2(std::shared_ptr<const JobText> text, std::int32_t maxLinesPerPage, const LineScanner& scanner,
                        std::int32_t keyLine, PageWatcher& watcher)
{
#if defined(__x86_64__) && defined(__GNUC__)
    PageCutter<LineScanner::Vector32> cutter(std::move(text), maxLinesPerPage, scanner, keyLine, watcher);
#else
    PageCutter<LineScanner::Vector16> cutter(std::move(text), maxLinesPerPage, scanner, keyLine, watcher);
#endif
    cutter.Run();
}

} // namespace Quorvex::Core
