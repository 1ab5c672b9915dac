// Reading and formatting date-times, compared with the plain model of
// DateModel.h: a text reads as the value the model reads from it, or as
// nothing where the model refuses it; every value of the years 1 to 9999
// writes as the model writes it and reads back to the tick; a custom
// pattern formats as the model formats it, and any tick count at all
// formats without failing.
//
// Input: the last byte chooses reading a text (the rest) or formatting a
// value (eight bytes from the back, then the pattern).

#include "core/foundation/DateTime.h"

#include "fuzz/DateModel.h"
#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;
namespace Model = QuorvexFuzz::Dates;

namespace {

std::string TickText(std::int64_t ticks)
{
    return std::to_string(ticks) + " ticks";
}

std::string TickText(std::optional<DateTime> value)
{
    return value ? TickText(value->time_since_epoch().count()) : std::string("nothing");
}

void CheckRead(const std::string& text)
{
    const std::optional<DateTime> read = TryParseIso8601(text);
    const std::optional<std::int64_t> expected = Model::ReadIso(text);
    FUZZ_CHECK(read.has_value() == expected.has_value() && (!read || read->time_since_epoch().count() == *expected),
               "the text " + Show(text) + " reads as " + TickText(read) + ", expected " +
                   (expected ? TickText(*expected) + " (" + Model::WriteIso(*expected) + ")" : "nothing"));
    bool threw = false;
    try {
        (void)ParseIso8601(text);
    } catch (const std::invalid_argument&) {
        threw = true;
    }
    FUZZ_CHECK(threw == !expected.has_value(), "ParseIso8601 and TryParseIso8601 disagree on " + Show(text));
}

void CheckValue(std::int64_t ticks)
{
    const DateTime value {Ticks {ticks}};
    const std::string written = FormatIso8601(value);
    const std::string expected = Model::WriteIso(ticks);
    FUZZ_CHECK(written == expected, TickText(ticks) + " writes as " + Show(written) + ", expected " + Show(expected));
    const std::optional<DateTime> again = TryParseIso8601(written);
    FUZZ_CHECK(again && *again == value,
               TickText(ticks) + " writes as " + Show(written) + ", which reads as " + TickText(again));
    const Model::Civil c = Model::CivilOf(ticks);
    const DateTime made =
        MakeDateTime(static_cast<int>(c.Year), c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Fraction);
    FUZZ_CHECK(made == value, "MakeDateTime of " + expected + " gives " + TickText(made.time_since_epoch().count()));
}

void CheckPattern(std::int64_t ticks, const std::string& pattern)
{
    const std::string formatted = FormatDateTime(DateTime {Ticks {ticks}}, pattern);
    std::string expected;
    for (const long offset : Model::OffsetsAtLocal(ticks)) {
        const std::optional<std::string> model = Model::Format(ticks, pattern, offset);
        if (!model)
            return; // a pattern the rules leave open
        if (formatted == *model)
            return;
        expected += (expected.empty() ? "" : " or ") + Show(*model);
    }
    FUZZ_CHECK(false,
               Model::WriteIso(ticks) + " with the pattern " + Show(pattern) + " formats as " + Show(formatted) +
                   ", expected " + expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", Model::Zone, 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const std::string text = in.ConsumeRemainingBytesAsString();
        CheckRead(text);
        if (const auto ticks = Model::ReadIso(text))
            CheckValue(*ticks);
        return 0;
    }

    const auto raw = in.ConsumeIntegral<std::uint64_t>();
    const std::string pattern = in.ConsumeRemainingBytesAsString();
    // Formatting must not fail, whatever the tick count.
    (void)FormatDateTime(DateTime {Ticks {static_cast<std::int64_t>(raw)}}, pattern);
    const auto span = static_cast<std::uint64_t>(Model::EndTick - Model::FirstTick);
    const std::int64_t ticks = Model::FirstTick + static_cast<std::int64_t>(raw % span);
    CheckValue(ticks);
    CheckPattern(ticks, pattern);
    return 0;
}
