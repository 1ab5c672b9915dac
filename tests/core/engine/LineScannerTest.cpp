#include "core/engine/LineScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

// What a scan must say: a form feed anywhere; without one, whether the
// searcher finds the marker (the rule's own ignore-case comparison).
LineScanner::Result Expected(const std::string& line, const std::string& marker)
{
    if (line.find('\f') != std::string::npos)
        return {true, false};
    return {false, !marker.empty() && Text::IgnoreCaseSearcher(marker).IsFoundIn(line)};
}

// Both widths of vectors. (This file is compiled for SSE2, so the 32-byte
// vectors are slow here, but they take the same paths as in AVX2 code.)
void ExpectScan(const std::string& line, const std::string& marker)
{
    const LineScanner scanner(marker.empty() ? std::nullopt : std::optional<std::string_view>(marker));
    const LineScanner::Result expected = Expected(line, marker);
    const LineScanner::Result found[] = {scanner.Scan<LineScanner::Vector16>(line),
                                         scanner.Scan<LineScanner::Vector32>(line)};
    for (const LineScanner::Result& result : found) {
        EXPECT_EQ(result.FormFeed, expected.FormFeed) << "form feed";
        if (!expected.FormFeed) {
            EXPECT_EQ(result.Marker, expected.Marker) << "marker";
        }
    }
    EXPECT_EQ(LineScanner::HasFormFeed<LineScanner::Vector16>(line), expected.FormFeed) << "form feed alone";
    EXPECT_EQ(LineScanner::HasFormFeed<LineScanner::Vector32>(line), expected.FormFeed) << "form feed alone";
    EXPECT_EQ(scanner.HasMarker(line), !marker.empty() && Text::IgnoreCaseSearcher(marker).IsFoundIn(line));
}

// The scan works in runs of vectors that are moved back to end at the
// line's end, and takes other paths for short lines: every length up to a
// few runs, with the marker and the form feed at each place that matters.
TEST(LineScannerTest, EveryLengthAndPlace)
{
    const std::vector<std::string> markers {
        "*** FILE COPY ***", // ends without letter case
        "Keep on file - do not send", // letters at both ends, k and s
        "x", // one letter
        "  ", // blanks only
        "A long marker of more than thirty-three bytes", // longer than a vector
        "k\xC3\xBC"
        "ndigung", // not ASCII
    };
    for (const std::string& marker : markers) {
        for (std::size_t length = 0; length <= 300; ++length) {
            std::string line(length, '-');
            for (std::size_t i = 0; i < length; i += 7)
                line[i] = static_cast<char>('a' + i % 26);
            SCOPED_TRACE(testing::Message() << "marker \"" << marker << "\", length " << length);
            ExpectScan(line, marker);
            // A form feed first, last, in the middle, and just before where
            // the marker's last letter would be read.
            for (const std::size_t at : {std::size_t {0}, length / 2, length - 1, marker.size() - 2}) {
                if (at >= length)
                    continue;
                std::string fed = line;
                fed[at] = '\f';
                SCOPED_TRACE(testing::Message() << "form feed at " << at);
                ExpectScan(fed, marker);
            }
            // The marker (in capitals where it has letters) at the start, the
            // end and in the middle.
            if (marker.size() <= length) {
                std::string upper = marker;
                for (char& c : upper)
                    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
                for (const std::size_t at : {std::size_t {0}, length - marker.size(), (length - marker.size()) / 2}) {
                    std::string marked = line;
                    marked.replace(at, upper.size(), upper);
                    SCOPED_TRACE(testing::Message() << "marker at " << at);
                    ExpectScan(marked, marker);
                }
            }
        }
    }
}

// A k or an s of the marker written as KELVIN SIGN or LONG S: only the
// searcher's comparison finds it, so a line with such a byte anywhere must
// go to it, wherever the byte lies against the scan's loads.
TEST(LineScannerTest, LettersFoldedFromOutsideAsciiAnywhereInTheMarker)
{
    const std::string marker = "seek peek keep seek peek keep seek";
    for (std::size_t letter = 0; letter < marker.size(); ++letter) {
        if (marker[letter] != 'k' && marker[letter] != 's')
            continue;
        std::string folded = marker;
        folded.replace(letter, 1, marker[letter] == 'k' ? "\xE2\x84\xAA" : "\xC5\xBF");
        for (std::size_t before = 0; before < 40; before += 3) {
            for (std::size_t after = 0; after < 40; after += 5) {
                const std::string line = std::string(before, '-') + folded + std::string(after, '-');
                SCOPED_TRACE(testing::Message() << "letter " << letter << ", line \"" << line << "\"");
                ExpectScan(line, marker);
            }
        }
    }
}

// A marker of letters outside ASCII may match a line shorter than itself in
// bytes: the long s (two bytes) matches "s", the Kelvin sign (three) "k".
TEST(LineScannerTest, MarkersOutsideAsciiMatchShorterLines)
{
    const struct {
        const char* Marker;
        const char* Line;
    } cases[] = {
        {"\xC5\xBF", "S"},
        {"\xC5\xBF", "s"},
        {"\xE2\x84\xAA", "k"},
        {"\xE2\x84\xAA", "K"},
        {"\xC5\xBF\xE2\x84\xAA", "sk"},
        {"a\xC5\xBF", "AS"},
        {"\xE2\x84\xAA\xE2\x84\xAA\xE2\x84\xAA", "kKk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "marker \"" << c.Marker << "\", line \"" << c.Line << "\"");
        ASSERT_TRUE(Expected(c.Line, c.Marker).Marker) << "the searcher matches it";
        ExpectScan(c.Line, c.Marker);
        ExpectScan(std::string("-") + c.Line, c.Marker);
    }
}

TEST(LineScannerTest, AgreesWithTheSearcherOnRandomLines)
{
    // Bytes around the marker's letters in both cases, characters outside
    // ASCII that fold to k and s (KELVIN SIGN, LONG S), other UTF-8 and stray
    // bytes, form feeds.
    const std::vector<std::string> pieces {
        "k", "K", "e", "E", "p", " ", "s", "S", "*", "\xE2\x84\xAA", "\xC5\xBF", "\xC3\xA9", "\xFF", "\f", "-", "x"};
    const std::vector<std::string> markers {"keep", "*** x ***", "ks", "e", "K-E", "seek peek keep seek peek keep"};
    std::mt19937 random(20240307);
    for (int round = 0; round < 4000; ++round) {
        const std::string& marker = markers[random() % markers.size()];
        std::string line;
        const int count = static_cast<int>(random() % 120);
        for (int i = 0; i < count; ++i) {
            if (random() % 40 == 0)
                line += marker;
            else
                line += pieces[random() % (round % 3 == 0 ? pieces.size() : 9)]; // mostly ASCII, some not
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": \"" << line << "\" / \"" << marker << "\"");
        ExpectScan(line, marker);
    }
}

} // namespace

namespace {

// Markers that almost match at every place of a long line: the bytes
// compared with the marker stay within a few times the line's length, on
// both widths and on the searcher's side, and the answer is the searcher's.
TEST(LineScannerTest, MarkerSearchIsLinearInTheLine)
{
    struct Case {
        const char* name;
        std::string line;
        std::string marker;
    };
    std::string eAcutes;
    while (eAcutes.size() < 20000)
        eAcutes += "\xC3\xA9";
    std::string eMarker;
    for (int i = 0; i < 200; ++i)
        eMarker += "\xC3\xA9";
    const Case cases[] = {
        {"outside ASCII", eAcutes, eMarker + "x"},
        {"ASCII near miss", std::string(20000, 'a'), std::string(198, 'a') + "ba"},
        {"ASCII, first and last letter at every place", std::string(20000, 'a'),
         std::string(100, 'a') + "b" + std::string(99, 'a')},
        {"with s, in a line with a byte outside ASCII", "\xC3\xA9" + std::string(20000, 's'),
         std::string(150, 's') + "xs"},
        {"found at the end", std::string(20000, 'a') + "b" + std::string(99, 'a'),
         std::string(100, 'a') + "b" + std::string(99, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineScanner scanner(c.marker);
        const bool expected = Text::IgnoreCaseSearcher(c.marker).IsFoundIn(c.line);
        const std::size_t bound = 4 * c.line.size() + 8 * c.marker.size() + 128;
        std::size_t compared[3] = {};
        EXPECT_EQ(scanner.Scan<LineScanner::Vector16>(c.line, &compared[0]).Marker, expected);
        EXPECT_EQ(scanner.Scan<LineScanner::Vector32>(c.line, &compared[1]).Marker, expected);
        EXPECT_EQ(scanner.HasMarker(c.line, &compared[2]), expected);
        for (const std::size_t count : compared)
            EXPECT_LE(count, bound);
    }
}

} // namespace

namespace {

// The scan of a run of lines against the plain reading of its bytes, on
// both widths: every form feed's offset, every place where the marker's
// first letter and the byte chosen as its second probe stand (either case),
// and whether a byte is outside ASCII; runs of every length around the
// vectors' widths.
TEST(LineScannerTest, RunsGiveEveryFormFeedAndCandidate)
{
    const std::string marker = "Keep on file - do not send";
    const LineScanner scanner(marker);
    std::mt19937 random(20240614);
    const char bytes[] = {'a', 'K', 'k', '-', 'e', ' ', '\f', '\n', 'x', '\xC3'};
    for (int round = 0; round < 2000; ++round) {
        std::string run(random() % 300, 'x');
        for (char& c : run)
            c = bytes[random() % std::size(bytes)];
        // Now and then the marker itself, in other case.
        if (run.size() > marker.size() && random() % 2 == 0)
            run.replace(random() % (run.size() - marker.size()), marker.size(), "KEEP ON FILE - DO NOT SEND");
        std::vector<std::uint32_t> feeds;
        bool nonAscii = false;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (run[i] == '\f')
                feeds.push_back(static_cast<std::uint32_t>(i));
            nonAscii = nonAscii || (static_cast<unsigned char>(run[i]) & 0x80) != 0;
        }
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (wide ? ", 32 bytes" : ", 16 bytes"));
            LineScanner::RunEvents events;
            if (wide)
                scanner.ScanRun<LineScanner::Vector32>(run.data(), run.size(), true, events);
            else
                scanner.ScanRun<LineScanner::Vector16>(run.data(), run.size(), true, events);
            EXPECT_EQ(events.NonAscii, nonAscii);
            if (feeds.size() > LineScanner::RunEvents::Capacity) {
                EXPECT_TRUE(events.Overflow);
                continue;
            }
            EXPECT_EQ(std::vector<std::uint32_t>(events.Feeds, events.Feeds + events.FeedCount), feeds);
            // Every true match is among the candidates, and every candidate
            // has the marker's first letter in place.
            const std::vector<std::uint32_t> candidates(events.Candidates, events.Candidates + events.CandidateCount);
            for (std::size_t i = 0; i + marker.size() <= run.size(); ++i) {
                if (scanner.MatchesAt(run.data() + i) && !events.Overflow) {
                    EXPECT_NE(std::find(candidates.begin(), candidates.end(), i), candidates.end()) << "match at " << i;
                }
            }
            for (const std::uint32_t at : candidates) {
                ASSERT_LE(at + marker.size(), run.size());
                EXPECT_EQ(run[at] | 0x20, 'k');
            }
            EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
            EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end())
                << "no candidate twice";
        }
    }
}

} // namespace
