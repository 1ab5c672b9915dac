// Template expansion and safe file names. The expansion is compared with a
// plain model (each placeholder in its order replaced left to right,
// ignoring case code point by code point); a safe file name never holds '/'
// or NUL, is never "." or "..", keeps its length, changes only forbidden
// bytes and stays the same when made safe again.
//
// Input: job fields, document key and a date-time first, the template last.

#include "core/engine/OutputNaming.h"
#include "core/foundation/DateTime.h"
#include "core/model/JobInfo.h"
#include "core/model/TemplatePlaceholders.h"

#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;

namespace {

namespace P = TemplatePlaceholders;

std::optional<std::string> Field(FuzzedDataProvider& in)
{
    if (in.ConsumeIntegral<std::uint8_t>() % 5 == 0)
        return std::nullopt;
    return in.ConsumeRandomLengthString(24);
}

// Any value from 0001-01-01 to 9999-12-31, to the tick.
DateTime AnyTime(FuzzedDataProvider& in)
{
    const std::int64_t first = MakeDateTime(1, 1, 1).time_since_epoch().count();
    const std::int64_t last = MakeDateTime(9999, 12, 31, 23, 59, 59, 9'999'999).time_since_epoch().count();
    return DateTime {Ticks {in.ConsumeIntegralInRange<std::int64_t>(first, last)}};
}

std::string ModelExpand(const std::string& templateText, const JobInfo& job, std::string_view key, DateTime time)
{
    const auto field = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    const std::string values[] = {
        std::string(key),
        field(job.QueueName),
        field(job.MachineName),
        field(job.User),
        FormatDateTime(time, P::YearFormat),
        FormatDateTime(time, P::YearFormat),
        FormatDateTime(time, P::MonthFormat),
        FormatDateTime(time, P::DayFormat),
        FormatDateTime(time, P::DateFormat),
    };
    static_assert(std::size(values) == P::KeysInReplacementOrder.size());
    std::string text = templateText;
    for (std::size_t i = 0; i < P::KeysInReplacementOrder.size(); ++i)
        text = QuorvexFuzz::ReplaceIgnoreCase(text, P::Placeholder(P::KeysInReplacementOrder[i]), values[i]);
    return text;
}

bool Forbidden(char c)
{
    return c == '\0' || c == '/' || OutputNaming::ExtraForbiddenFileNameCharacters.find(c) != std::string_view::npos;
}

void CheckSafe(const std::string& name)
{
    const std::string safe = OutputNaming::MakeSafeFileName(name);
    FUZZ_CHECK(safe.find('/') == std::string::npos && safe.find('\0') == std::string::npos,
               "a safe name holds '/' or NUL: " + Show(name) + " -> " + Show(safe));
    FUZZ_CHECK(safe != "." && safe != "..", "a safe name names a directory: " + Show(name) + " -> " + Show(safe));
    FUZZ_CHECK(safe.size() == name.size(), "the safe name has another length: " + Show(name) + " -> " + Show(safe));
    // Only forbidden bytes change, each to '_'; "." and ".." become
    // underscores as a whole.
    const bool dots = name == "." || name == "..";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char expected = dots || Forbidden(name[i]) ? '_' : name[i];
        FUZZ_CHECK(safe[i] == expected,
                   "byte " + std::to_string(i) + " changed wrongly: " + Show(name) + " -> " + Show(safe));
    }
    FUZZ_CHECK(OutputNaming::MakeSafeFileName(safe) == safe, "a safe name changes when made safe again: " + Show(safe));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    JobInfo job;
    job.QueueName = Field(in);
    job.MachineName = Field(in);
    job.User = Field(in);
    const std::string key = in.ConsumeRandomLengthString(24);
    const DateTime time = AnyTime(in);
    const std::string templateText = in.ConsumeRemainingBytesAsString();

    const std::string expanded = OutputNaming::ExpandTemplate(templateText, job, key, time);
    const std::string expected = ModelExpand(templateText, job, key, time);
    FUZZ_CHECK(expanded == expected,
               "template " + Show(templateText) + "\nkey " + Show(key) + " queue " + Show(job.QueueName) + " host " +
                   Show(job.MachineName) + " user " + Show(job.User) + " time " + FormatIso8601(time) + "\nexpected " +
                   Show(expected) + "\ngot      " + Show(expanded));
    CheckSafe(expanded);
    CheckSafe(templateText);
    return 0;
}
