// Template expansion and safe file names, compared with a plain model that
// spells out the naming rules itself: the nine placeholders, replaced one
// after another in their fixed order, left to right and ignoring case code
// point by code point, by the job's fields and the date's parts; a safe
// name has each forbidden character (NUL, '/' and the nine others) as '_',
// "." and ".." as underscores, and nothing else changed.
//
// Input: job fields, document key and a date-time first, the template last.

#include "core/engine/OutputNaming.h"
#include "core/foundation/DateTime.h"
#include "core/model/JobInfo.h"

#include "fuzz/DateModel.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;
namespace Dates = QuorvexFuzz::Dates;

namespace {

// The placeholders in the order they are replaced.
constexpr std::string_view Placeholders[] = {"{D_KEY}", "{QUEUE}", "{HOST}", "{JOBUSER}", "{YR4}",
                                             "{YEAR}",  "{MON}",   "{DAY}",  "{JDATE}"};

// Besides NUL and '/': those reserved on other common file systems, and the
// carriage return.
constexpr std::string_view ForbiddenInNames = std::string_view("\0/\\:*?\"<>|\r", 11);

std::optional<std::string> Field(FuzzedDataProvider& in)
{
    if (in.ConsumeIntegral<std::uint8_t>() % 5 == 0)
        return std::nullopt;
    return in.ConsumeRandomLengthString(24);
}

std::string ModelExpand(const std::string& templateText, const JobInfo& job, std::string_view key, std::int64_t ticks)
{
    const auto field = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    const Dates::Civil date = Dates::CivilOf(ticks);
    const std::string year = Dates::Padded(date.Year, 4);
    const std::string month = Dates::Padded(date.Month, 2);
    const std::string day = Dates::Padded(date.Day, 2);
    const std::string values[] = {
        std::string(key),
        field(job.QueueName),
        field(job.MachineName),
        field(job.User),
        year,
        year,
        month,
        day,
        year + "-" + month + "-" + day,
    };
    std::string text = templateText;
    for (std::size_t i = 0; i < std::size(Placeholders); ++i)
        text = QuorvexFuzz::ReplaceIgnoreCase(text, Placeholders[i], values[i]);
    return text;
}

std::string ModelSafe(const std::string& name)
{
    if (name == "." || name == "..")
        return std::string(name.size(), '_');
    std::string safe = name;
    for (char& c : safe)
        if (ForbiddenInNames.find(c) != std::string_view::npos)
            c = '_';
    return safe;
}

void CheckSafe(const std::string& name)
{
    const std::string safe = OutputNaming::MakeSafeFileName(name);
    const std::string expected = ModelSafe(name);
    FUZZ_CHECK(safe == expected,
               "the safe name of " + Show(name) + " is " + Show(safe) + ", expected " + Show(expected));
    FUZZ_CHECK(OutputNaming::MakeSafeFileName(safe) == safe, "a safe name changes when made safe again: " + Show(safe));
}

template <class Call> bool ThrowsInvalidArgument(Call call)
{
    try {
        (void)call();
    } catch (const std::invalid_argument&) {
        return true;
    }
    return false;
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
    // Any value from 0001-01-01 to 9999-12-31, to the tick.
    const std::int64_t ticks = in.ConsumeIntegralInRange<std::int64_t>(Dates::FirstTick, Dates::EndTick - 1);
    const DateTime time {Ticks {ticks}};
    const std::string templateText = in.ConsumeRemainingBytesAsString();

    const std::string expanded = OutputNaming::ExpandTemplate(templateText, job, key, time);
    const std::string expected = ModelExpand(templateText, job, key, ticks);
    FUZZ_CHECK(expanded == expected,
               "template " + Show(templateText) + "\nkey " + Show(key) + " queue " + Show(job.QueueName) + " host " +
                   Show(job.MachineName) + " user " + Show(job.User) + " time " + Dates::WriteIso(ticks) +
                   "\nexpected " + Show(expected) + "\ngot      " + Show(expanded));
    CheckSafe(expanded);
    CheckSafe(templateText);
    CheckSafe(key);

    if (templateText.empty()) {
        // What is none fails; only checked now and then, exceptions are slow.
        FUZZ_CHECK(ThrowsInvalidArgument([&] { return OutputNaming::ExpandTemplate(std::nullopt, job, key, time); }),
                   "a template that is none is refused");
        FUZZ_CHECK(ThrowsInvalidArgument([] { return OutputNaming::MakeSafeFileName(std::nullopt); }),
                   "a name that is none is refused");
    }
    return 0;
}
