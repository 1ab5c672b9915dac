// Decoding speed of the JSON codec against the JSON library's own parse of
// the same text into its ordered value type (which the codec's reading
// replaces, so the ratio is what the codec costs on top of, or instead of,
// parsing alone).
//
//   json_bench [--runs N] [--min-ms N] [--wide MEMBERS]
//
// Each run decodes one reply repeatedly for at least --min-ms milliseconds
// and gives the time of one decode; the median of --runs runs is printed.
// The codec and the library take turns, run by run. --wide adds an object of
// that many members read as a JSON value (0: leave it out), where the
// library's ordered parse searches every earlier member for each new one.

#include "core/foundation/Json.h"
#include "core/model/JobSummary.h"
#include "core/model/Profile.h"
#include "core/model/SearchResultItem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Quorvex::Core;
using Clock = std::chrono::steady_clock;

namespace {

// Builds sample replies by encoding filled model objects with ToJson, then times decoding them
// against the library's parse. main reads the options, prepares the cases before any timing starts
// and hands them one by one to Measure, which alternates TimeOne runs of codec and library and
// prints a table row from the two medians. The decoders return an element count that adds up in
// one sink shared by all runs, which main prints at the end.
struct Options {
    int runs = 7;
    int minMs = 200;
    int wide = 20000;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            throw std::invalid_argument(std::string(arg) + " needs a value");
        }
        const int value = std::stoi(argv[++i]);
        if (arg == "--runs") {
            options.runs = std::max(1, value);
        } else if (arg == "--min-ms") {
            options.minMs = std::max(1, value);
        } else if (arg == "--wide") {
            options.wide = std::max(0, value);
        } else {
            throw std::invalid_argument("unknown argument " + std::string(arg));
        }
    }
    return options;
}

std::string SearchReply(int rows)
{
    std::vector<SearchResultItem> items;
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        items.push_back({100000 + i, "PRN-07/" + n, "LPT-INVOICES", "C-" + std::to_string(40000 + i),
                         "accounts" + n + "@example.com; archive@example.com", i % 7 == 0 ? "Failed" : "Sent",
                         MakeDateTime(2024, 3, 1 + i % 28, i % 24, i % 60, i % 60, 1234567),
                         i % 5 == 0 ? std::optional<std::string>() : "INV_C-" + std::to_string(40000 + i) + ".pdf"});
    }
    return ToJson(items);
}

std::string DashboardReply(int jobs)
{
    std::vector<JobSummary> items;
    for (int i = 0; i < jobs; ++i) {
        const std::string n = std::to_string(i);
        items.push_back({"PRN-07/" + n, "LPT-INVOICES", "m\xC3\xBCller", "Invoice run " + n, 12 + i, 3, 2, i % 2,
                         "Completed", MakeDateTime(2024, 2, 29, 23, 59, 58, 1234567)});
    }
    return ToJson(items);
}

std::string FullProfile()
{
    Profile p;
    p.Id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    p.Name = "Invoices";
    p.Priority = 5;
    p.Criteria->MachinePattern = "SRV-*";
    p.Criteria->QueuePattern = "INV?";
    p.Criteria->UserPattern = "acct*";
    p.Criteria->TitlePattern = "*invoice*";
    p.Criteria->DataTypePattern = "RAW";
    p.SplitRule = std::make_shared<SplitRule>();
    p.SplitRule->Line = 3;
    p.SplitRule->StartColumn = 10;
    p.SplitRule->EndColumn = 19;
    p.SplitRule->Mode = SplitMode::CollectUnmatched;
    p.SplitRule->SkipMarker = "COPY";
    p.Delivery->RecipientSource = RecipientSource::LookupDocumentKeyAlt;
    p.Delivery->FixedAddresses = "a@example.com; b@example.com";
    p.Delivery->ResolverSetting1 = "table=customers\nkey=number";
    p.Delivery->FallbackAddresses = "office@example.com";
    p.Delivery->CcAddresses = "archive@example.com";
    p.Output->Format = OutputFormat::FieldList;
    p.Output->Directory = "/srv/out";
    p.Output->BodyTemplate = "Dear customer,\nplease find invoice {D_KEY} attached.";
    for (int i = 0; i < 6; ++i) {
        FieldDefinition field;
        field.Name = "Field " + std::to_string(i);
        field.Line = 3 + i;
        field.Column = 10;
        p.Output->Fields.push_back(field);
    }
    p.AfterProcessing->Action = AfterProcessingAction::Delete;
    p.AfterProcessing->Target = "archive";
    p.TestRecipients = "test@example.com";
    return ToJson(p);
}

std::string WideObject(int members)
{
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\":" + std::to_string(i % 10);
    }
    return text + "}";
}

// Microseconds of one call, from a run of at least minMs.
double TimeOne(const std::function<std::size_t()>& call, int minMs, std::size_t& sink)
{
    const auto start = Clock::now();
    const auto until = start + std::chrono::milliseconds(minMs);
    long calls = 0;
    auto now = start;
    do {
        sink += call();
        ++calls;
        now = Clock::now();
    } while (now < until);
    return std::chrono::duration<double, std::micro>(now - start).count() / double(calls);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The name is a bare pointer and must outlive the case, as the literals in main do.
struct Case {
    const char* name;
    std::string text;
    std::function<std::size_t(std::string_view)> decode;
};

void Measure(const Case& c, const Options& options, std::size_t& sink)
{
    const std::string& text = c.text;
    std::vector<double> codec;
    std::vector<double> library;
    for (int run = 0; run < options.runs; ++run) {
        codec.push_back(TimeOne([&] { return c.decode(text); }, options.minMs, sink));
        library.push_back(TimeOne([&] { return Json::parse(text).size(); }, options.minMs, sink));
    }
    const double codecUs = Median(codec);
    const double libraryUs = Median(library);
    std::printf("%-22s %9zu %14.1f %14.1f %8.3f\n", c.name, text.size(), codecUs, libraryUs, codecUs / libraryUs);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        std::vector<Case> cases;
        cases.push_back({"search reply, 500 rows", SearchReply(500),
                         [](std::string_view text) { return FromJson<std::vector<SearchResultItem>>(text).size(); }});
        cases.push_back({"dashboard, 20 jobs", DashboardReply(20),
                         [](std::string_view text) { return FromJson<std::vector<JobSummary>>(text).size(); }});
        cases.push_back({"full profile", FullProfile(),
                         [](std::string_view text) { return FromJson<Profile>(text).Output->Fields.size(); }});
        if (options.wide > 0) {
            cases.push_back({"wide object as JSON", WideObject(options.wide),
                             [](std::string_view text) { return FromJson<Json>(text).size(); }});
        }
        std::printf("median of %d runs of at least %d ms each\n", options.runs, options.minMs);
        std::printf("%-22s %9s %14s %14s %8s\n", "reply", "bytes", "FromJson us", "library us", "ratio");
        std::size_t sink = 0;
        for (const Case& c : cases) {
            Measure(c, options, sink);
        }
        // Keeps the decoding from being optimised away.
        std::printf("(checksum %zu)\n", sink % 1000);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "json_bench: %s\n", e.what());
        return 1;
    }
}
