#pragma once

#include "core/foundation/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quorvex::Core {

// Reads a job line once for what pagination and splitting both ask of it:
// whether it holds a form feed and whether it holds the split rule's skip
// marker (ignoring case, exactly as Text::IgnoreCaseSearcher finds it).
//
// Job lines are short and many, so the scan is built for that. The bytes are
// compared a vector at a time in runs of 128 bytes whose last vectors are
// moved back to end at the line's end: vectors may overlap, no read goes past
// the line, and a line of up to one run takes no loop decision that depends
// on its length. The marker's candidates (its first and last letter in place,
// either case) come from the same loads as the form feeds, and so does the
// answer whether the line holds bytes outside ASCII, which decides when the
// byte-wise comparison is not exact for the marker.
class LineScanner final {
public:
    // The vector widths of the scan (GCC vector types): 16 bytes, native on
    // every x86-64 machine (SSE2), and 32 bytes, for code compiled for AVX2;
    // elsewhere the compiler takes the wider ones apart byte by byte. Signed,
    // as the comparisons of vectors give signed elements.
    using Vector16 = signed char __attribute__((vector_size(16)));
    using Vector32 = signed char __attribute__((vector_size(32)));

    struct Result {
        bool FormFeed = false;
        // Only meaningful without a form feed: the parts of a line with form
        // feeds become lines of their own, so they are searched one by one.
        bool Marker = false;
    };

    // No marker, or an empty one: lines are only searched for form feeds.
    // Views the marker's text: keep it alive while scanning.
    explicit LineScanner(std::optional<std::string_view> marker = std::nullopt)
        : marker_(marker && !marker->empty() ? *marker : std::string_view())
        , searcher_(marker_)
    {
        if (marker_.empty())
            return;
        // A letter may match one of another length when case is ignored (the
        // long s, two bytes, matches "s"), but every character takes a byte.
        shortestMatch_ = static_cast<std::size_t>(std::count_if(
            marker_.begin(), marker_.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        first_ = Text::AsciiLower(marker_.front());
        firstCase_ = IsLetter(first_) ? 0x20 : 0;
        last_ = Text::AsciiLower(marker_.back());
        lastCase_ = IsLetter(last_) ? 0x20 : 0;
        std::memset(firstBytes_, first_, sizeof firstBytes_);
        std::memset(firstCaseBytes_, firstCase_, sizeof firstCaseBytes_);
        std::memset(lastBytes_, last_, sizeof lastBytes_);
        std::memset(lastCaseBytes_, lastCase_, sizeof lastCaseBytes_);
        // Runs of lines take their candidates from the first letter and the
        // rarest other byte, so that fewer are checked in vain.
        probe_ = marker_.size() - 1;
        for (std::size_t i = marker_.size() - 1; i > 0; --i) {
            if (Rarity(marker_[i]) < Rarity(marker_[probe_]))
                probe_ = i;
        }
        const char probe = Text::AsciiLower(marker_[probe_]);
        std::memset(probeBytes_, probe, sizeof probeBytes_);
        std::memset(probeCaseBytes_, IsLetter(probe) ? 0x20 : 0, sizeof probeCaseBytes_);
        // An ASCII marker's candidates can be found byte-wise, exactly in
        // ASCII lines and, when it holds no letter that a character outside
        // ASCII folds to, in every line. The vectors' loads must lie inside
        // the line.
        if (searcher_.IsAsciiExact(true)) {
            const std::size_t m = marker_.size();
            fused32_ = m + 31;
            fused16_ = m + 15;
            checkAscii_ = !searcher_.IsAsciiExact(false);
        }
    }

    LineScanner(const LineScanner&) = delete;
    LineScanner& operator=(const LineScanner&) = delete;

    [[nodiscard]] bool HasMarker() const noexcept { return !marker_.empty(); }

    // Whether the line holds the marker; false without one. compared, when
    // given, counts the characters compared with the marker's beyond the
    // vector scan for candidates: a few times the line's length at most,
    // whatever the marker.
    [[nodiscard]] bool HasMarker(std::string_view line, std::size_t* compared = nullptr) const noexcept
    {
        if (marker_.empty() || line.size() < shortestMatch_)
            return false;
        std::size_t work = 0;
        const bool found = searcher_.Find(line, 0, work).has_value();
        if (compared != nullptr)
            *compared += work;
        return found;
    }

    // Form feed and marker (when the scanner has one), with vectors of up to
    // the given width; compared as for HasMarker.
    template <class Widest = Vector16>
    [[nodiscard, gnu::always_inline]] Result Scan(std::string_view line, std::size_t* compared = nullptr) const noexcept
    {
        const std::size_t n = line.size();
        if constexpr (sizeof(Widest) >= 32) {
            if (n >= fused32_)
                return checkAscii_ ? FusedScan<Vector32, true>(line, compared)
                                   : FusedScan<Vector32, false>(line, compared);
        }
        if (n >= fused16_)
            return checkAscii_ ? FusedScan<Vector16, true>(line, compared) : FusedScan<Vector16, false>(line, compared);
        if (HasFormFeed<Widest>(line))
            return {true, false};
        return {false, HasMarker(line, compared)};
    }

    // Whether the text holds a form feed.
    template <class Widest = Vector16>
    [[nodiscard, gnu::always_inline]] static bool HasFormFeed(std::string_view text) noexcept
    {
        const char* p = text.data();
        const std::size_t n = text.size();
        if constexpr (sizeof(Widest) >= 32) {
            if (n >= 32)
                return RunsHaveFeed<Vector32>(p, n);
        }
        if (n >= 16)
            return RunsHaveFeed<Vector16>(p, n);
        // Short texts: a few words compared at once, overlapping at the end.
        if (n >= 8)
            return WordHasFeed(Word8(p)) || WordHasFeed(Word8(p + n - 8));
        if (n >= 4)
            return WordHasFeed(Word4(p)) || WordHasFeed(Word4(p + n - 4));
        for (std::size_t i = 0; i < n; ++i) {
            if (p[i] == '\f')
                return true;
        }
        return false;
    }

    // What a run of whole lines holds, read a vector at a time: the offsets
    // of its form feeds and of the marker's candidates (its first and last
    // letter in place, either case), at most Capacity of each, and whether
    // it has bytes outside ASCII.
    struct RunEvents {
        static constexpr std::size_t Capacity = 64;
        std::uint32_t Feeds[Capacity];
        std::uint32_t Candidates[Capacity];
        std::size_t FeedCount = 0;
        std::size_t CandidateCount = 0;
        bool NonAscii = false;
        bool Overflow = false; // more than Capacity of either: read the run line by line
    };

    // Whether byte-wise candidates and MatchesAt find the marker exactly in
    // lines with (or without) bytes outside ASCII.
    [[nodiscard]] bool IsByteWiseExact(bool nonAscii) const noexcept
    {
        return fused16_ != static_cast<std::size_t>(-1) && (!nonAscii || !checkAscii_);
    }
    [[nodiscard]] std::size_t MarkerSize() const noexcept { return marker_.size(); }

    // The run p[0, n), n < 2^32; candidates only when withMarker and the
    // marker is found byte-wise. One pass: the candidates come from the same
    // loads as the form feeds.
    template <class Vector>
    [[gnu::always_inline]] void ScanRun(const char* p, std::size_t n, bool withMarker, RunEvents& events) const noexcept
    {
        constexpr std::size_t width = sizeof(Vector);
        events.FeedCount = events.CandidateCount = 0;
        events.Overflow = false;
        const std::size_t m = marker_.size();
        const bool candidates = withMarker && fused16_ != static_cast<std::size_t>(-1) && n >= m;
        // Candidate positions 0 .. n - m.
        const std::size_t positions = candidates ? n - m + 1 : 0;
        if (n < width || (candidates && positions < width)) {
            bool high = false;
            for (std::size_t i = 0; i < n; ++i) {
                high = high || (static_cast<unsigned char>(p[i]) & 0x80) != 0;
                if (p[i] == '\f')
                    Push(events.Feeds, events.FeedCount, i, events.Overflow);
            }
            events.NonAscii = high;
            for (std::size_t i = 0; i < positions; ++i) {
                if ((p[i] | firstCase_) == first_ && (p[i + probe_] | probeCaseBytes_[0]) == probeBytes_[0])
                    Push(events.Candidates, events.CandidateCount, i, events.Overflow);
            }
            return;
        }
        Vector feed, high {};
        Splat(feed, '\f');
        if (candidates) {
            Vector first, firstCase, last, lastCase;
            Load(first, firstBytes_);
            Load(firstCase, firstCaseBytes_);
            Load(last, probeBytes_);
            Load(lastCase, probeCaseBytes_);
            // The form feeds among the bytes at candidate positions, and the
            // candidates, four vectors at a time; their offsets are taken
            // only where a vector holds one. Then the rest of the positions,
            // the last vector ending at the last.
            const auto read = [&](std::size_t at, Vector& feeds, Vector& hits) {
                Vector head, tail;
                Load(head, p + at);
                Load(tail, p + at + probe_);
                high |= head | tail;
                feeds = head == feed;
                hits = ((head | firstCase) == first) & ((tail | lastCase) == last);
            };
            std::size_t base = 0;
            for (; base + 4 * width <= positions; base += 4 * width) {
                Vector fa, fb, fc, fd, ha, hb, hc, hd;
                read(base, fa, ha);
                read(base + width, fb, hb);
                read(base + 2 * width, fc, hc);
                read(base + 3 * width, fd, hd);
                if (AnySign((fa | fb) | (fc | fd))) [[unlikely]] {
                    Take(events.Feeds, events.FeedCount, base, base, fa, events);
                    Take(events.Feeds, events.FeedCount, base + width, base + width, fb, events);
                    Take(events.Feeds, events.FeedCount, base + 2 * width, base + 2 * width, fc, events);
                    Take(events.Feeds, events.FeedCount, base + 3 * width, base + 3 * width, fd, events);
                }
                if (AnySign((ha | hb) | (hc | hd))) [[unlikely]] {
                    Take(events.Candidates, events.CandidateCount, base, base, ha, events);
                    Take(events.Candidates, events.CandidateCount, base + width, base + width, hb, events);
                    Take(events.Candidates, events.CandidateCount, base + 2 * width, base + 2 * width, hc, events);
                    Take(events.Candidates, events.CandidateCount, base + 3 * width, base + 3 * width, hd, events);
                }
            }
            const std::size_t lastStart = positions - width;
            for (; base < positions; base += width) {
                const std::size_t at = std::min(base, lastStart);
                Vector feeds, hits;
                read(at, feeds, hits);
                Take(events.Feeds, events.FeedCount, base, at, feeds, events);
                Take(events.Candidates, events.CandidateCount, base, at, hits, events);
            }
        }
        // The form feeds among the bytes left (all of them without candidates).
        std::size_t base = positions;
        for (; base + 4 * width <= n; base += 4 * width) {
            Vector a, b, c, d;
            Load(a, p + base);
            Load(b, p + base + width);
            Load(c, p + base + 2 * width);
            Load(d, p + base + 3 * width);
            high |= (a | b) | (c | d);
            if (AnySign(((a == feed) | (b == feed)) | ((c == feed) | (d == feed)))) [[unlikely]] {
                Take(events.Feeds, events.FeedCount, base, base, a == feed, events);
                Take(events.Feeds, events.FeedCount, base + width, base + width, b == feed, events);
                Take(events.Feeds, events.FeedCount, base + 2 * width, base + 2 * width, c == feed, events);
                Take(events.Feeds, events.FeedCount, base + 3 * width, base + 3 * width, d == feed, events);
            }
        }
        const std::size_t lastStart = n - width;
        for (; base < n; base += width) {
            const std::size_t at = std::min(base, lastStart);
            Vector block;
            Load(block, p + at);
            high |= block;
            Take(events.Feeds, events.FeedCount, base, at, block == feed, events);
        }
        events.NonAscii = AnySign(high);
    }

    // Whether the marker stands at p, ASCII letters in either case; the
    // marker's bytes must be readable there.
    [[nodiscard]] bool MatchesAt(const char* p) const noexcept
    {
        for (std::size_t k = 0; k < marker_.size(); ++k) {
            if (Text::AsciiLower(p[k]) != Text::AsciiLower(marker_[k]))
                return false;
        }
        return true;
    }

private:
    // The offsets of the bytes set in a compared vector loaded at `at`, from
    // `base` on (the bytes before were taken with the vector before).
    template <class Vector>
    [[gnu::always_inline]] static void Take(std::uint32_t* list, std::size_t& count, std::size_t base, std::size_t at,
                                            const Vector& hits, RunEvents& events) noexcept
    {
        std::uint32_t mask = MoveMask(hits) & (~0u << (base - at));
        while (mask != 0) {
            Push(list, count, at + static_cast<std::size_t>(__builtin_ctz(mask)), events.Overflow);
            mask &= mask - 1;
        }
    }

    static void Push(std::uint32_t* list, std::size_t& count, std::size_t offset, bool& overflow) noexcept
    {
        if (count == RunEvents::Capacity) {
            overflow = true;
            return;
        }
        list[count++] = static_cast<std::uint32_t>(offset);
    }

    // One bit per byte: its sign bit (bytes of compared vectors are all ones
    // or all zeros).
    template <class Vector> [[gnu::always_inline]] static std::uint32_t MoveMask(const Vector& v) noexcept
    {
#if defined(__SSE2__)
        if constexpr (sizeof(Vector) == 32) {
            const Vector16 low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            const Vector16 high =
                __builtin_shufflevector(v, v, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
            return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(low))) |
                static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(high))) << 16;
        } else {
            return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(v)));
        }
#else
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < sizeof(Vector); ++i)
            mask |= static_cast<std::uint32_t>(v[i] < 0) << i;
        return mask;
#endif
    }

    using Words16 = std::uint64_t __attribute__((vector_size(16)));
    using Words32 = std::uint64_t __attribute__((vector_size(32)));

    static constexpr std::size_t RunBytes = 128;

    // How often an ASCII byte stands in report text, roughly (lower: rarer):
    // punctuation, then letters from the rarest in English, digits, blanks.
    static int Rarity(char c) noexcept
    {
        static constexpr std::string_view letters = "zqxjkvbpygfwmucldrhsnioate";
        const char lower = Text::AsciiLower(c);
        if (lower == ' ')
            return 60;
        if (lower >= '0' && lower <= '9')
            return 40;
        const std::size_t letter = letters.find(lower);
        return letter != std::string_view::npos ? 10 + static_cast<int>(letter) : 0;
    }
    static bool IsLetter(char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    // Vectors are handed out through references, never returned: returning
    // one would change the calling convention between SSE2 and AVX2 code.
    template <class Vector> [[gnu::always_inline]] static void Load(Vector& v, const char* p) noexcept
    {
        std::memcpy(&v, p, sizeof v);
    }
    template <class Vector> [[gnu::always_inline]] static void Splat(Vector& v, char c) noexcept
    {
        v = Vector {} + static_cast<signed char>(c);
    }
    // Whether a byte of the vector has its sign bit set; bytes of compared
    // vectors are all ones or all zeros.
    template <class Vector> [[gnu::always_inline]] static bool AnySign(const Vector& v) noexcept
    {
#if defined(__SSE2__)
        if constexpr (sizeof(Vector) == 32) {
            const Vector16 low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            const Vector16 high =
                __builtin_shufflevector(v, v, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
            return _mm_movemask_epi8(reinterpret_cast<__m128i>(low | high)) != 0;
        } else {
            return _mm_movemask_epi8(reinterpret_cast<__m128i>(v)) != 0;
        }
#else
        Vector signs = v & static_cast<signed char>(0x80);
        std::uint64_t words[sizeof(Vector) / 8];
        std::memcpy(words, &signs, sizeof words);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        return any != 0;
#endif
    }

    // n >= sizeof(Vector).
    template <class Vector> [[gnu::always_inline]] static bool RunsHaveFeed(const char* p, std::size_t n) noexcept
    {
        constexpr std::size_t width = sizeof(Vector);
        constexpr std::size_t run = RunBytes;
        Vector feed;
        Splat(feed, '\f');
        const std::size_t lastStart = n - width;
        for (std::size_t base = 0;; base += run) {
            Vector hits {};
            for (std::size_t k = 0; k < run; k += width) {
                Vector block;
                Load(block, p + std::min(base + k, lastStart));
                hits |= block == feed;
            }
            if (AnySign(hits))
                return true;
            if (base + run >= n)
                return false;
        }
    }

    static std::uint64_t Word8(const char* p) noexcept
    {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint64_t Word4(const char* p) noexcept
    {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word | (std::uint64_t {0x20202020} << 32); // padded with blanks, which are no feeds
    }
    // Whether a byte of the word is a form feed: the exact zero-byte test on
    // the word xor-ed with feeds.
    static bool WordHasFeed(std::uint64_t word) noexcept
    {
        const std::uint64_t x = word ^ 0x0C0C0C0C0C0C0C0Cull;
        return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
    }

    // Candidate positions are 0 .. n - m, and n >= m + width - 1 keeps the
    // loads inside the line. The last-letter loads cover bytes m - 1 .. n -
    // 1; the bytes before are read on their own (for a marker longer than a
    // vector, the first-letter loads need not reach them).
    template <class Vector, bool checkAscii>
    [[nodiscard, gnu::always_inline]] Result FusedScan(std::string_view line, std::size_t* compared) const noexcept
    {
        constexpr std::size_t width = sizeof(Vector);
        constexpr std::size_t run = RunBytes;
        const char* p = line.data();
        const std::size_t m = marker_.size();
        const std::size_t lastStart = line.size() - m - (width - 1);
        Vector feed, first, firstCase, last, lastCase;
        Splat(feed, '\f');
        Load(first, firstBytes_);
        Load(firstCase, firstCaseBytes_);
        Load(last, lastBytes_);
        Load(lastCase, lastCaseBytes_);
        Vector feeds {};
        Vector high {};
        if (m - 1 <= width) { // the usual marker: one vector holds those bytes
            Vector head;
            Load(head, p);
            feeds = head == feed;
            if constexpr (checkAscii)
                high = head;
        } else {
            for (std::size_t k = 0; k + 1 < m; k += width) {
                Vector head;
                Load(head, p + std::min(k, m - 1 - width));
                feeds |= head == feed;
                if constexpr (checkAscii)
                    high |= head;
            }
        }
        bool found = false;
        // Checking candidates stops at about the line's length in compared
        // bytes; the searcher, linear, then decides.
        Work work {0, line.size() + 4 * m + 64};
        for (std::size_t base = 0;; base += run) {
            Vector hits {};
            for (std::size_t k = 0; k < run; k += width) {
                const char* at = p + std::min(base + k, lastStart);
                Vector head, tail;
                Load(head, at);
                Load(tail, at + m - 1);
                feeds |= tail == feed;
                hits |= ((head | firstCase) == first) & ((tail | lastCase) == last);
                if constexpr (checkAscii)
                    high |= head | tail;
            }
            if (AnySign(feeds | hits)) { // one test for both in the common case
                if (AnySign(feeds)) {
                    work.Report(compared);
                    return {true, false};
                }
                found =
                    found || (!work.OverLimit() && VerifyRun(p, base, std::min(base + run, lastStart + width), work));
            }
            if (base + run - width >= lastStart) // this run's last vector reached the last start
                break;
        }
        // Bytes outside ASCII (the sign bit set) make the byte-wise
        // comparison inexact for this marker: ask the searcher.
        bool ask = work.OverLimit() && !found;
        if constexpr (checkAscii)
            ask = ask || AnySign(high);
        if (ask)
            found = searcher_.Find(line, 0, work.Compared).has_value();
        work.Report(compared);
        return {false, found};
    }

    // The bytes compared while checking candidates, and where checking stops.
    struct Work {
        std::size_t Compared;
        std::size_t Limit;
        [[nodiscard]] bool OverLimit() const noexcept { return Compared > Limit; }
        void Report(std::size_t* compared) const noexcept
        {
            if (compared != nullptr)
                *compared += Compared;
        }
    };

    // Whether the marker starts at one of the candidate positions from .. to
    // - 1 (all at most n - m). Reached only when a run had a candidate; stops
    // early, without an answer, when the work goes over its limit.
    [[gnu::noinline]] bool VerifyRun(const char* p, std::size_t from, std::size_t to, Work& work) const noexcept
    {
        for (std::size_t i = from; i < to && !work.OverLimit(); ++i) {
            if ((p[i] | firstCase_) != first_ || (p[i + marker_.size() - 1] | lastCase_) != last_)
                continue;
            std::size_t k = 0;
            while (k < marker_.size() && Text::AsciiLower(p[i + k]) == Text::AsciiLower(marker_[k]))
                ++k;
            work.Compared += std::min(k + 1, marker_.size());
            if (k == marker_.size())
                return true;
        }
        return false;
    }

    std::string_view marker_;
    Text::IgnoreCaseSearcher searcher_;
    // The shortest lines searched with 32- and 16-byte vectors; without
    // byte-wise candidates, none are.
    std::size_t shortestMatch_ = 0; // bytes of the shortest text the marker can match
    std::size_t fused32_ = static_cast<std::size_t>(-1);
    std::size_t fused16_ = static_cast<std::size_t>(-1);
    bool checkAscii_ = false; // lines with bytes outside ASCII go to the searcher
    char first_ = 0; // lower-cased when a letter
    char firstCase_ = 0;
    char last_ = 0;
    char lastCase_ = 0;
    // The same, one per byte of the widest vector, to be loaded as vectors.
    alignas(32) char firstBytes_[32] {};
    alignas(32) char firstCaseBytes_[32] {};
    alignas(32) char lastBytes_[32] {};
    alignas(32) char lastCaseBytes_[32] {};
    // The rarest byte after the first and where it stands in the marker.
    std::size_t probe_ = 0;
    alignas(32) char probeBytes_[32] {};
    alignas(32) char probeCaseBytes_[32] {};
};

} // namespace Quorvex::Core
