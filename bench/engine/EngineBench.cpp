// Throughput and memory of the engine's text path: pagination, document
// splitting and output-file naming over a generated print job, measured
// against a plain line scan of the same bytes.
//
//   engine_bench [--size-mb N] [--lines-per-page N] [--pages-per-key N] [--rounds N] [--dir PATH]
//                [--marker TEXT] [--feed-at-line-end]
//
// --marker: the split rule's skip marker ("" for none); some pages carry it.
// --feed-at-line-end: pages end with a form feed after the last line's text
// instead of beginning with one, so that every form-feed line gives two page
// lines (the paginator then moves the lines to a new list once).
//
// The job is written to a temporary file first (in constant memory), so that
// the peak memory measured belongs to the engine path alone.

#include "core/engine/DocumentSplitter.h"
#include "core/engine/OutputNaming.h"
#include "core/engine/Paginator.h"
#include "core/model/OutputSettings.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Quorvex::Core;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    double sizeMb = 200;
    int linesPerPage = 66;
    int pagesPerKey = 3;
    int rounds = 5;
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::string marker = "*** FILE COPY ***";
    bool feedAtLineEnd = false;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--size-mb")
            options.sizeMb = std::stod(value());
        else if (arg == "--lines-per-page")
            options.linesPerPage = std::stoi(value());
        else if (arg == "--pages-per-key")
            options.pagesPerKey = std::stoi(value());
        else if (arg == "--rounds")
            options.rounds = std::stoi(value());
        else if (arg == "--dir")
            options.dir = value();
        else if (arg == "--marker")
            options.marker = value();
        else if (arg == "--feed-at-line-end")
            options.feedAtLineEnd = true;
        else
            throw std::invalid_argument("unknown argument " + std::string(arg));
    }
    if (options.sizeMb <= 0 || options.linesPerPage < 3 || options.pagesPerKey < 1 || options.rounds < 1)
        throw std::invalid_argument("sizes and counts must be positive (at least 3 lines per page)");
    return options;
}

// Every how many pages a copy page carries the marker the split rule skips.
constexpr std::int64_t MarkerEvery = 50;
// The key window: line 2, columns 11 to 20.
constexpr int KeyLine = 2;
constexpr int KeyStart = 11;
constexpr int KeyEnd = 20;

struct JobShape {
    std::int64_t bytes = 0;
    std::int64_t lines = 0;
    std::int64_t pages = 0;
    std::int64_t documents = 0; // expected from the keys and marker pages
};

// Writes pages of report-like CRLF lines (60 to 100 characters). Every page
// after the first begins with a form feed and has exactly linesPerPage lines,
// so that both page-end rules are exercised. The key changes every few pages.
JobShape GenerateJob(const std::filesystem::path& path, const Options& options)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    const auto target = static_cast<std::int64_t>(options.sizeMb * 1024 * 1024);
    JobShape shape;
    std::string buffer;
    buffer.reserve(1 << 20);
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    std::int64_t key = 0;
    std::string previousKey;
    while (shape.bytes < target) {
        const std::int64_t page = shape.pages;
        if (page % options.pagesPerKey == 0)
            ++key;
        const bool marked = !options.marker.empty() && page % MarkerEvery == MarkerEvery - 1;
        char keyText[32];
        std::snprintf(keyText, sizeof keyText, "C%08lld", static_cast<long long>(key));
        if (!marked && previousKey != keyText) {
            ++shape.documents;
            previousKey = keyText;
        }
        // With the form feed at the end of a page's last line, the paginator
        // starts the next page with the empty line after it: such pages get
        // one text line less, and their key one line earlier.
        const bool feedAtEnd = options.feedAtLineEnd;
        const int textLines = feedAtEnd ? options.linesPerPage - 1 : options.linesPerPage;
        const int keyLine = feedAtEnd && page > 0 ? KeyLine - 1 : KeyLine;
        for (int line = 1; line <= textLines; ++line) {
            std::string text;
            if (line == 1 && page > 0 && !feedAtEnd)
                text += '\f';
            if (line == keyLine) {
                text += "Customer: ";
                text += keyText;
                text += "   Statement of account";
            } else if (line == 4 && marked) {
                text += "            ";
                text += options.marker;
            } else {
                const std::uint32_t length = 60 + next() % 41;
                while (text.size() < length) {
                    const std::uint32_t r = next();
                    text += static_cast<char>(r % 7 == 0 ? ' ' : 'A' + r % 26);
                    text += static_cast<char>('0' + (r >> 5) % 10);
                }
            }
            if (line == textLines && feedAtEnd)
                text += '\f';
            text += "\r\n";
            buffer += text;
            shape.bytes += static_cast<std::int64_t>(text.size());
            ++shape.lines;
        }
        ++shape.pages;
        if (buffer.size() > (1u << 20) - 16 * 1024) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
    return shape;
}

class File {
public:
    explicit File(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "rb"))
    {
        if (file_ == nullptr)
            throw std::runtime_error("cannot read " + path.string());
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    ~File() { std::fclose(file_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::size_t Read(char* data, std::size_t size) { return std::fread(data, 1, size, file_); }

private:
    std::FILE* file_;
};

constexpr std::size_t ChunkSize = 4 << 20;

// The baseline: read the bytes and count the lines.
std::int64_t PlainLineScan(const std::filesystem::path& path)
{
    File file(path);
    std::vector<char> chunk(ChunkSize);
    std::int64_t lines = 0;
    bool open = false; // a line without its line feed yet
    while (const std::size_t got = file.Read(chunk.data(), chunk.size())) {
        const char* p = chunk.data();
        const char* end = p + got;
        while (const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++lines;
            p = static_cast<const char*>(feed) + 1;
        }
        open = p != end;
    }
    return lines + (open ? 1 : 0);
}

// What a host's job source hands the engine: one text per line, the line
// feed removed, any carriage return still attached.
std::vector<std::string> ReadJobLines(const std::filesystem::path& path, std::int64_t expectedLines)
{
    File file(path);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(expectedLines));
    std::vector<char> chunk(ChunkSize);
    std::string carry;
    while (const std::size_t got = file.Read(chunk.data(), chunk.size())) {
        const char* p = chunk.data();
        const char* end = p + got;
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            const auto* feed = static_cast<const char*>(found);
            if (carry.empty()) {
                lines.emplace_back(p, feed);
            } else {
                carry.append(p, feed);
                lines.push_back(std::move(carry));
                carry.clear();
            }
            p = feed + 1;
        }
        carry.append(p, end);
    }
    if (!carry.empty())
        lines.push_back(std::move(carry));
    return lines;
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double CurrentRssMb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct RoundResult {
    double read = 0;
    double paginate = 0;
    double split = 0;
    double naming = 0;
    std::size_t pages = 0;
    std::size_t documents = 0;
    std::size_t nameBytes = 0;
    double pagesMb = 0; // what the pages' lines occupy: headers, text, allocator overhead
};

// Heap taken by the lines the pages hold: the string objects themselves and,
// for texts too long for the string's inline buffer, their allocation
// including the allocator's chunk header.
double LinesFootprintMb(const std::vector<Page>& pages)
{
    std::size_t bytes = 0;
    for (const Page& page : pages) {
        for (const std::string& line : page.Lines()) {
            bytes += sizeof(std::string);
            if (line.capacity() > 15)
                bytes += malloc_usable_size(const_cast<char*>(line.data())) + sizeof(std::size_t);
        }
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

RoundResult RunEnginePath(const std::filesystem::path& path, const JobShape& shape, const Options& options)
{
    RoundResult result;
    auto rule = std::make_shared<SplitRule>();
    rule->Line = KeyLine;
    rule->StartColumn = KeyStart;
    rule->EndColumn = KeyEnd;
    rule->Mode = SplitMode::AttachToCurrent;
    if (!options.marker.empty())
        rule->SkipMarker = options.marker;
    const OutputSettings output;
    JobInfo job{};
    job.QueueName = "Statements";
    job.MachineName = "PRINT01";
    job.User = "batch";
    job.SubmittedAt = MakeDateTime(2024, 3, 7, 14, 5, 9);

    const auto t0 = Clock::now();
    std::vector<std::string> lines = ReadJobLines(path, shape.lines);
    const auto t1 = Clock::now();
    const std::vector<Page> pages = Paginator::Paginate(std::move(lines), options.linesPerPage);
    const auto t2 = Clock::now();
    const auto documents = DocumentSplitter::Split(pages, rule);
    const auto t3 = Clock::now();
    for (const auto& document : documents) {
        const std::string name = OutputNaming::MakeSafeFileName(
            OutputNaming::ExpandTemplate(output.FileNameTemplate, job, document->Key, job.SubmittedAt));
        result.nameBytes += name.size();
    }
    const auto t4 = Clock::now();

    result.read = Seconds(t1 - t0);
    result.paginate = Seconds(t2 - t1);
    result.split = Seconds(t3 - t2);
    result.naming = Seconds(t4 - t3);
    result.pages = pages.size();
    result.documents = documents.size();
    result.pagesMb = LinesFootprintMb(pages);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        const auto path = options.dir / ("quorvex-engine-bench-" + std::to_string(getpid()) + ".prn");
        struct Remove {
            std::filesystem::path path;
            ~Remove() { std::filesystem::remove(path); }
        } remove{path};

        const JobShape shape = GenerateJob(path, options);
        const double mb = static_cast<double>(shape.bytes) / (1024.0 * 1024.0);
        std::printf("job: %.1f MB, %lld lines, %lld pages of %d lines, key every %d pages, %lld documents, "
                    "form feed at line %s, marker \"%s\"\n",
                    mb, static_cast<long long>(shape.lines), static_cast<long long>(shape.pages), options.linesPerPage,
                    options.pagesPerKey, static_cast<long long>(shape.documents),
                    options.feedAtLineEnd ? "end" : "start", options.marker.c_str());

        // Best of several rounds; the first scan also brings the file into the page cache.
        double scan = 1e30;
        for (int round = 0; round <= options.rounds; ++round) {
            const auto start = Clock::now();
            const std::int64_t lines = PlainLineScan(path);
            const double took = Seconds(Clock::now() - start);
            if (lines != shape.lines)
                throw std::runtime_error("plain scan counted " + std::to_string(lines) + " lines");
            if (round > 0)
                scan = std::min(scan, took);
        }

        const double baselineMb = CurrentRssMb();
        RoundResult best;
        double bestEngine = 1e30;
        for (int round = 0; round < options.rounds; ++round) {
            const RoundResult result = RunEnginePath(path, shape, options);
            if (static_cast<std::int64_t>(result.pages) != shape.pages ||
                static_cast<std::int64_t>(result.documents) != shape.documents || result.nameBytes == 0)
                throw std::runtime_error("engine path gave " + std::to_string(result.pages) + " pages and " +
                                         std::to_string(result.documents) + " documents");
            const double engine = result.paginate + result.split + result.naming;
            if (engine < bestEngine) {
                bestEngine = engine;
                best = result;
            }
        }
        const double peakMb = PeakRssMb();

        const double scanRate = mb / scan;
        const double engineRate = mb / bestEngine;
        const double endToEndRate = mb / (best.read + bestEngine);
        std::printf("plain line scan (read + count lines):      %8.0f MB/s  (%.3f s)\n", scanRate, scan);
        std::printf("engine: pagination + splitting + naming:   %8.0f MB/s  (%.3f s: paginate %.3f, split %.3f, "
                    "naming %.4f)\n",
                    engineRate, bestEngine, best.paginate, best.split, best.naming);
        std::printf("ratio engine / plain scan:                 %8.2f  (target >= 0.50: %s)\n", engineRate / scanRate,
                    engineRate / scanRate >= 0.5 ? "met" : "NOT met");
        std::printf("with the job source's line reading:        %8.0f MB/s  (read %.3f s); ratio %.2f\n",
                    endToEndRate, best.read, endToEndRate / scanRate);
        std::printf("memory: peak RSS %.0f MB, %.0f MB before the engine path; the pages' lines take %.0f MB "
                    "(job %.0f MB); peak growth / pages' lines: %.2f\n",
                    peakMb, baselineMb, best.pagesMb, mb, (peakMb - baselineMb) / best.pagesMb);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "engine_bench: %s\n", error.what());
        return 1;
    }
}
