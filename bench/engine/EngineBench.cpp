// Throughput and memory of the engine's text path (pagination, document
// splitting and output-file naming) over generated print jobs of four
// shapes, and what a host pays for a whole job:
//
//   feed-at-line-start  pages begin with a form feed; a skip marker on some pages
//   feed-at-line-end    the form feed ends a page's last line, so the next
//                       page begins with the empty rest of that line
//   no-marker           as the first, the split rule without a marker
//   marker-with-s-k     as the first, with a marker holding s and k, letters
//                       that characters outside ASCII fold to
//
//   engine_bench [--size-mb N] [--lines-per-page N] [--pages-per-key N] [--rounds N] [--dir PATH]
//                [--shape NAME]... [--each-round] [--hostile-mb N]
//
// Per shape and round, in turn: a plain line scan that reads the job's file
// (a second reference), the reference of the ratios (a memchr pass over the
// job's bytes already in memory, counting its lines), the engine over the
// job's text already in memory, and the whole job as a host runs it (the
// job's file mapped into a job text, the engine, the job freed). Figures are
// medians over --rounds rounds (each printed with --each-round), the ratios
// the medians of the rounds' ratios (MB/s over the reference's MB/s), so
// that a busy machine slows both sides of a ratio alike. Also printed: the
// whole job's parts, its peak memory against the job's bytes (in a run of
// its own before the rounds), the marker search on two hostile lines, and
// the time recipient resolution takes to clean a job line of 32,000
// addresses. The job is written to a temporary file first (in constant
// memory), so that the memory measured belongs to the job alone.

#include "core/engine/DocumentSplitter.h"
#include "core/engine/InMemoryJobStore.h"
#include "core/engine/JobProcessor.h"
#include "core/engine/OutputNaming.h"
#include "core/engine/TextPatterns.h"
#include "core/model/DeliverySettings.h"
#include "core/model/JobText.h"
#include "core/model/OutputSettings.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

struct Shape {
    const char* name;
    std::string marker; // the split rule's skip marker; empty: none
    bool feedAtLineEnd;
};

const Shape Shapes[] = {
    {"feed-at-line-start", "*** FILE COPY ***", false},
    {"feed-at-line-end", "*** FILE COPY ***", true},
    {"no-marker", "", false},
    {"marker-with-s-k", "Keep on file - do not send", false},
};

struct Options {
    double sizeMb = 200;
    int linesPerPage = 66;
    int pagesPerKey = 3;
    int rounds = 5;
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::vector<const Shape*> shapes;
    bool eachRound = false;
    double hostileMb = 4; // the length of each hostile marker line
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
        else if (arg == "--hostile-mb")
            options.hostileMb = std::stod(value());
        else if (arg == "--each-round")
            options.eachRound = true;
        else if (arg == "--shape") {
            const std::string name = value();
            const auto found = std::find_if(std::begin(Shapes), std::end(Shapes),
                                            [&](const Shape& shape) { return name == shape.name; });
            if (found == std::end(Shapes))
                throw std::invalid_argument("unknown shape " + name);
            options.shapes.push_back(found);
        } else
            throw std::invalid_argument("unknown argument " + std::string(arg));
    }
    if (options.sizeMb <= 0 || options.linesPerPage < 3 || options.pagesPerKey < 1 || options.rounds < 1)
        throw std::invalid_argument("sizes and counts must be positive (at least 3 lines per page)");
    if (options.shapes.empty())
        for (const Shape& shape : Shapes)
            options.shapes.push_back(&shape);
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
    std::int64_t markedPages = 0; // pages the split rule passes over
};

// Writes pages of report-like CRLF lines (60 to 100 characters). Every page
// after the first begins with a form feed and has exactly linesPerPage lines,
// so that both page-end rules are exercised. The key changes every few pages.
JobShape GenerateJob(const std::filesystem::path& path, const Options& options, const Shape& kind)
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
        const bool marked = !kind.marker.empty() && page % MarkerEvery == MarkerEvery - 1;
        char keyText[32];
        std::snprintf(keyText, sizeof keyText, "C%08lld", static_cast<long long>(key));
        if (marked)
            ++shape.markedPages;
        if (!marked && previousKey != keyText) {
            ++shape.documents;
            previousKey = keyText;
        }
        // With the form feed at the end of a page's last line, the paginator
        // starts the next page with the empty line after it: such pages get
        // one text line less, and their key one line earlier.
        const bool feedAtEnd = kind.feedAtLineEnd;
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
                // In capitals: the rule finds its marker ignoring case.
                text += "            ";
                for (const char c : kind.marker)
                    text += c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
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
    explicit File(const std::filesystem::path& path)
        : file_(std::fopen(path.c_str(), "rb"))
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

// The second reference: read the bytes from the file and count the lines.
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

// The reference of the ratios, the least work that could find the job's
// lines: a memchr pass over its bytes already in memory, counting lines.
std::int64_t InMemoryLineScan(std::string_view bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    std::int64_t lines = 0;
    while (const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(feed) + 1;
    }
    return lines + (p != end ? 1 : 0);
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    File file(path);
    std::string bytes(std::filesystem::file_size(path), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// What a host's job source does: the job's file mapped into memory and its
// lines found in one pass over the mapping, which goes when the last page
// of the job does. Where the file cannot be mapped, one read into a buffer.
JobText ReadJobText(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.string());
    struct stat status { };
    if (::fstat(fd, &status) != 0 || status.st_size <= 0) {
        ::close(fd);
        return JobText::FromBytes(ReadWholeFile(path));
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return JobText::FromBytes(ReadWholeFile(path));
    std::shared_ptr<const void> keeper(mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    return JobText::FromBytes(std::move(keeper), std::string_view(static_cast<const char*>(mapped), size));
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Resident and peak resident memory from /proc/self/status, in MB.
double StatusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stod(line.substr(length + 1)) / 1024.0; // kilobytes
    }
    return 0;
}

// Starts the peak (VmHWM) anew from the current resident size.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The split rule and the job of every round.
struct EngineJob {
    std::shared_ptr<SplitRule> rule = std::make_shared<SplitRule>();
    OutputSettings output;
    JobInfo info {};

    explicit EngineJob(const Shape& shape)
    {
        rule->Line = KeyLine;
        rule->StartColumn = KeyStart;
        rule->EndColumn = KeyEnd;
        rule->Mode = SplitMode::AttachToCurrent;
        if (!shape.marker.empty())
            rule->SkipMarker = shape.marker;
        info.QueueName = "Statements";
        info.MachineName = "PRINT01";
        info.User = "batch";
        info.SubmittedAt = MakeDateTime(2024, 3, 7, 14, 5, 9);
    }
};

struct EngineRound {
    std::size_t documents = 0;
    std::size_t documentPages = 0;
    std::size_t nameBytes = 0;
};

// Pagination, splitting and the output name of every document.
std::vector<std::shared_ptr<SplitDocument>> RunEngine(JobText text, const EngineJob& job, const Options& options,
                                                      EngineRound& round)
{
    auto documents = DocumentSplitter::PaginateAndSplit(std::move(text), options.linesPerPage, job.rule.get());
    for (const auto& document : documents) {
        const std::string name = OutputNaming::MakeSafeFileName(
            OutputNaming::ExpandTemplate(job.output.FileNameTemplate, job.info, document->Key, job.info.SubmittedAt));
        round.nameBytes += name.size();
    }
    round.documents = documents.size();
    for (const auto& document : documents)
        round.documentPages += document->Pages.size();
    return documents;
}

void Check(const EngineRound& round, const JobShape& job)
{
    if (static_cast<std::int64_t>(round.documents) != job.documents ||
        static_cast<std::int64_t>(round.documentPages) != job.pages - job.markedPages || round.nameBytes == 0)
        throw std::runtime_error("engine path gave " + std::to_string(round.documents) + " documents of " +
                                 std::to_string(round.documentPages) + " pages");
}

// The whole job as a host runs it: the file into the job's text, the engine,
// the job freed (the allocator merges freed blocks as they are freed or at
// its next trim: both count). The parts' times are added to the lists given.
double RunWholeJob(const std::filesystem::path& path, const JobShape& shape, const EngineJob& job,
                   const Options& options, std::vector<double>& reads, std::vector<double>& engines,
                   std::vector<double>& frees)
{
    EngineRound round;
    const auto t0 = Clock::now();
    JobText text = ReadJobText(path);
    const auto t1 = Clock::now();
    auto documents = RunEngine(std::move(text), job, options, round);
    const auto t2 = Clock::now();
    documents = {};
    malloc_trim(0);
    const auto t3 = Clock::now();
    Check(round, shape);
    reads.push_back(Seconds(t1 - t0));
    engines.push_back(Seconds(t2 - t1));
    frees.push_back(Seconds(t3 - t2));
    return Seconds(t3 - t0);
}

// Peak memory growth of the whole job until its documents are made, in MB;
// negative where it cannot be measured.
double PeakOfWholeJob(const std::filesystem::path& path, const JobShape& shape, const EngineJob& job,
                      const Options& options)
{
    malloc_trim(0);
    if (!ResetPeak())
        return -1;
    const double baseline = StatusMb("VmRSS");
    EngineRound round;
    auto documents = RunEngine(ReadJobText(path), job, options, round);
    const double peak = StatusMb("VmHWM") - baseline;
    Check(round, shape);
    documents = {};
    malloc_trim(0);
    return peak;
}

void RunShape(const Shape& shape, const Options& options)
{
    const auto path = options.dir / ("quorvex-engine-bench-" + std::to_string(getpid()) + ".prn");
    struct Remove {
        std::filesystem::path path;
        ~Remove() { std::filesystem::remove(path); }
    } remove {path};

    const JobShape job = GenerateJob(path, options, shape);
    const double mb = static_cast<double>(job.bytes) / (1024.0 * 1024.0);
    std::printf("%s: %.1f MB, %lld lines, %lld pages of %d lines, key every %d pages, %lld documents, "
                "form feed at line %s, marker \"%s\"\n",
                shape.name, mb, static_cast<long long>(job.lines), static_cast<long long>(job.pages),
                options.linesPerPage, options.pagesPerKey, static_cast<long long>(job.documents),
                shape.feedAtLineEnd ? "end" : "start", shape.marker.c_str());

    // The first scan brings the file into the page cache.
    if (PlainLineScan(path) != job.lines)
        throw std::runtime_error("the plain scan miscounted the lines");
    const EngineJob engineJob(shape);
    const double peakMb = PeakOfWholeJob(path, job, engineJob, options);

    // The job in memory, for the engine alone and the reference pass.
    const auto kept = std::make_shared<const std::string>(ReadWholeFile(path));
    const JobText inMemory = JobText::FromBytes(kept, *kept);

    std::vector<double> fileScans, scans, engines, wholes, ratios, wholeRatios, reads, wholeEngines, frees;
    for (int round = 0; round < options.rounds; ++round) {
        auto start = Clock::now();
        if (PlainLineScan(path) != job.lines)
            throw std::runtime_error("the plain scan miscounted the lines");
        const double fileScan = Seconds(Clock::now() - start);

        start = Clock::now();
        if (InMemoryLineScan(*kept) != job.lines)
            throw std::runtime_error("the in-memory scan miscounted the lines");
        const double scan = Seconds(Clock::now() - start);

        EngineRound result;
        JobText text = inMemory; // shares the bytes and the line index
        start = Clock::now();
        auto documents = RunEngine(std::move(text), engineJob, options, result);
        const double engine = Seconds(Clock::now() - start);
        documents = {};
        Check(result, job);

        const double whole = RunWholeJob(path, job, engineJob, options, reads, wholeEngines, frees);
        if (options.eachRound)
            std::printf("  round %d: scan %.4f s, engine %.4f s, whole job %.4f s\n", round, scan, engine, whole);
        fileScans.push_back(fileScan);
        scans.push_back(scan);
        engines.push_back(engine);
        wholes.push_back(whole);
        ratios.push_back(scan / engine);
        wholeRatios.push_back(scan / whole);
    }

    const auto line = [mb](const char* what, double seconds) {
        std::printf("  %-44s %8.0f MB/s  (%.4f s)\n", what, mb / seconds, seconds);
    };
    line("plain line scan (read file + count lines):", Median(fileScans));
    line("in-memory memchr pass (count lines):", Median(scans));
    line("engine: pagination + splitting + naming:", Median(engines));
    line("whole job: file into job text, engine, free:", Median(wholes));
    std::printf("ratio %s: %.2f\n", shape.name, Median(ratios));
    std::printf("ratio whole %s: %.2f\n", shape.name, Median(wholeRatios));
    std::printf("  whole job's parts: file into job text %.4f s, engine %.4f s, freeing %.4f s\n", Median(reads),
                Median(wholeEngines), Median(frees));
    if (peakMb >= 0)
        std::printf("  memory: peak %.1f MB for the %.1f MB job: peak / job bytes %.3f\n", peakMb, mb, peakMb / mb);
    else
        std::printf("  memory: the peak cannot be measured here (no /proc/self/clear_refs)\n");
    std::fflush(stdout);
}

// A marker search that is not linear in the line's length shows on one long
// line (--hostile-mb, 4 MB by default): a letter outside ASCII against a
// 201-character marker of that letter and one other, and one ASCII letter against a 200-character
// marker that misses it at every place by one letter near its end. Each is
// a one-line job run through the engine, against the in-memory pass over the
// same bytes.
void RunHostileMarkers(const Options& options)
{
    struct Hostile {
        const char* name;
        std::string line;
        std::string marker;
    };
    const auto bytes = static_cast<std::size_t>(options.hostileMb * 1024 * 1024);
    std::vector<Hostile> cases(2);
    cases[0].name = "e-acute, 201-character marker";
    while (cases[0].line.size() < bytes)
        cases[0].line += "\xC3\xA9";
    for (int i = 0; i < 200; ++i)
        cases[0].marker += "\xC3\xA9";
    cases[0].marker += 'x';
    cases[1].name = "ASCII, 200-character near miss";
    cases[1].line.assign(bytes, 'a');
    cases[1].marker.assign(198, 'a');
    cases[1].marker += "ba";

    for (const Hostile& hostile : cases) {
        auto rule = std::make_shared<SplitRule>();
        rule->Line = 1;
        rule->StartColumn = 1;
        rule->EndColumn = 4;
        rule->SkipMarker = hostile.marker;
        const JobText text {hostile.line};
        std::vector<double> engines, scans;
        for (int round = 0; round < options.rounds; ++round) {
            auto start = Clock::now();
            if (InMemoryLineScan(hostile.line) != 1)
                throw std::runtime_error("the in-memory scan miscounted the lines");
            scans.push_back(Seconds(Clock::now() - start));
            start = Clock::now();
            const auto documents = DocumentSplitter::PaginateAndSplit(text, 66, rule.get());
            engines.push_back(Seconds(Clock::now() - start));
            if (documents.size() != 1)
                throw std::runtime_error("the hostile line was passed over");
        }
        const double mb = static_cast<double>(hostile.line.size()) / (1024.0 * 1024.0);
        std::printf("hostile marker line of %.1f MB, %s: %.2f ms (%.0f MB/s; in-memory pass %.0f MB/s)\n", mb,
                    hostile.name, 1000.0 * Median(engines), mb / Median(engines), mb / Median(scans));
    }
}

// Ports for a processor whose recipient resolution alone is run: none of
// them is called.
struct UnusedPorts final : IJobSource, IProfileProvider, IRecipientResolver, IDocumentWriter, IMessageSender {
    [[noreturn]] static void Unused() { throw std::logic_error("port not used by the benchmark"); }
    boost::asio::awaitable<std::vector<JobInfo>> ListPendingJobsAsync(const std::vector<std::string>&,
                                                                      std::stop_token) override
    {
        Unused();
        co_return std::vector<JobInfo> {};
    }
    boost::asio::awaitable<JobText> ReadJobLinesAsync(const JobInfo&, std::stop_token) override
    {
        Unused();
        co_return JobText {};
    }
    boost::asio::awaitable<void> ClaimJobAsync(const JobInfo&, std::stop_token) override
    {
        Unused();
        co_return;
    }
    boost::asio::awaitable<void> DeleteJobAsync(const JobInfo&, std::stop_token) override
    {
        Unused();
        co_return;
    }
    boost::asio::awaitable<void> MoveJobAsync(const JobInfo&, const std::string&, std::stop_token) override
    {
        Unused();
        co_return;
    }
    boost::asio::awaitable<std::vector<std::shared_ptr<const Profile>>> GetProfilesAsync(std::stop_token) override
    {
        Unused();
        co_return std::vector<std::shared_ptr<const Profile>> {};
    }
    boost::asio::awaitable<std::map<std::string, std::vector<std::string>>>
    ResolveAsync(const DeliverySettings&, const std::vector<std::optional<std::string>>&, std::stop_token) override
    {
        Unused();
        co_return std::map<std::string, std::vector<std::string>> {};
    }
    boost::asio::awaitable<std::string> WriteDocumentAsync(const SplitDocument&, const Profile&, const std::string&,
                                                           std::stop_token) override
    {
        Unused();
        co_return std::string {};
    }
    boost::asio::awaitable<void> SendMessageAsync(const OutgoingMessage&, std::stop_token) override
    {
        Unused();
        co_return;
    }
};

// A hostile job line: tens of thousands of addresses in one option-value
// list, which recipient resolution takes from the text and cleans.
void RunRecipientCleaning(const Options& options)
{
    constexpr int Addresses = 32000;
    std::string line(TextPatterns::OptionKeyword);
    line += ' ';
    line += TextPatterns::FirstOptionName;
    line += '=';
    for (int i = 0; i < Addresses; ++i) {
        if (i > 0)
            line += ';';
        line += 'u';
        line += std::to_string(i);
        line += "@x.org";
    }
    UnusedPorts ports;
    InMemoryJobStore store;
    const EngineSettings settings;
    JobProcessor processor {ports, ports, ports, ports, ports, store, settings};
    Profile profile;
    profile.Delivery->RecipientSource = RecipientSource::ExtractFromText;
    const JobInfo job {};

    std::vector<double> times;
    std::size_t kept = 0;
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<Page> pages;
        pages.emplace_back(1, std::vector<std::string> {line});
        const std::vector<std::shared_ptr<SplitDocument>> documents {std::make_shared<SplitDocument>("A", pages)};
        boost::asio::io_context io;
        const auto start = Clock::now();
        auto done =
            boost::asio::co_spawn(io, processor.DeliverAsync(job, profile, documents, {}), boost::asio::use_future);
        io.run();
        done.get();
        times.push_back(Seconds(Clock::now() - start));
        kept = documents[0]->Recipients->size();
    }
    if (kept != Addresses)
        throw std::runtime_error("recipient cleaning kept " + std::to_string(kept) + " addresses");
    std::printf("recipient cleaning: %d addresses in one job line (%.0f KB): %.2f ms\n", Addresses,
                static_cast<double>(line.size()) / 1024.0, 1000.0 * Median(times));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        for (const Shape* shape : options.shapes)
            RunShape(*shape, options);
        RunHostileMarkers(options);
        RunRecipientCleaning(options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "engine_bench: %s\n", error.what());
        return 1;
    }
}
