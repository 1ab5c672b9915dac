// Reading and formatting date-times. A text that reads as a date-time
// writes back in the one ISO 8601 form, which reads again as the same value;
// every value from 0001-01-01 to 9999-12-31 writes and reads back to the
// tick; a custom pattern formats any tick count without failing.
//
// Input: the first byte chooses reading a text (the rest) or formatting a
// value (eight bytes, then the pattern).

#include "core/foundation/DateTime.h"

#include "fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;

namespace {

std::string TickText(DateTime value)
{
    return std::to_string(value.time_since_epoch().count()) + " ticks";
}

// yyyy-MM-ddTHH:mm:ss with an optional fraction of 1 to 7 digits, the last
// not 0.
bool CanonicalShape(const std::string& text)
{
    const std::string shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return false;
    }
    if (text.size() == shape.size())
        return true;
    const std::size_t digits = text.size() - shape.size() - 1;
    if (text[shape.size()] != '.' || digits < 1 || digits > 7 || text.back() == '0')
        return false;
    for (std::size_t i = shape.size() + 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

void CheckWritesBack(DateTime value, const std::string& origin)
{
    const std::string written = FormatIso8601(value);
    FUZZ_CHECK(CanonicalShape(written), origin + " writes as " + Show(written));
    const std::optional<DateTime> again = TryParseIso8601(written);
    FUZZ_CHECK(again.has_value(),
               origin + " (" + TickText(value) + ") writes as " + Show(written) + ", which does not read again");
    FUZZ_CHECK(*again == value,
               origin + " writes as " + Show(written) + ", which reads as " + TickText(*again) + " instead of " +
                   TickText(value));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Offsets are converted to local time: a zone with daylight saving time,
    // spelled out so that no zone database is needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const std::string text = in.ConsumeRemainingBytesAsString();
        const std::optional<DateTime> value = TryParseIso8601(text);
        if (value)
            CheckWritesBack(*value, "the text " + Show(text));
        return 0;
    }

    const std::int64_t first = MakeDateTime(1, 1, 1).time_since_epoch().count();
    const std::int64_t last = MakeDateTime(9999, 12, 31, 23, 59, 59, 9'999'999).time_since_epoch().count();
    const auto raw = in.ConsumeIntegral<std::uint64_t>();
    const std::string pattern = in.ConsumeRemainingBytesAsString();
    // Formatting must not fail, whatever the tick count.
    (void)FormatDateTime(DateTime {Quorvex::Core::Ticks {static_cast<std::int64_t>(raw)}}, pattern);
    const std::uint64_t span = static_cast<std::uint64_t>(last - first) + 1;
    const DateTime value {Quorvex::Core::Ticks {first + static_cast<std::int64_t>(raw % span)}};
    CheckWritesBack(value, "the value " + TickText(value));
    (void)FormatDateTime(value, pattern);
    return 0;
}
