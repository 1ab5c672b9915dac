#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Quorvex::Core {

// 100-nanosecond ticks: the resolution the server's date-times are written in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A local wall-clock date and time with no zone attached; two values compare
// by their tick count.
using DateTime = std::chrono::local_time<Ticks>;

// The current local date and time of this process.
DateTime LocalNow();

// Builds a date-time from its calendar parts; ticksFraction is the part of a
// second in 100-ns ticks (0 to 9,999,999).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      std::int64_t ticksFraction = 0);

// "yyyy-MM-ddTHH:mm:ss" with ".fffffff" (trailing zeros dropped) when the
// second has a fraction. No offset: the value is local time.
std::string FormatIso8601(DateTime value);

// Reads "yyyy-MM-dd", optionally followed by 'T' and "HH:mm", ":ss", a
// fraction of up to seven digits, and 'Z' or an offset ±hh:mm. A value with
// 'Z' or an offset is converted to this machine's local time; one without is
// taken as local time already. A value that lies outside the years 1 to 9999
// in local time is refused, so that everything read can be written and read
// back.
std::optional<DateTime> TryParseIso8601(std::string_view text);
// As TryParseIso8601, but throws std::invalid_argument naming the text.
DateTime ParseIso8601(std::string_view text);

// Formats with a custom date-time pattern of the usual letters (d, dd, ddd,
// dddd, M..MMMM, y..yyyyy, h, hh, H, HH, m, mm, s, ss, f..fffffff, F..FFFFFFF,
// t, tt, g, z, zz, zzz, K), quoted literals ('..' or ".."), '\' escapes and
// '%' for a lone letter; every other character stands for itself. Names and
// separators are those of the invariant culture.
std::string FormatDateTime(DateTime value, std::string_view pattern);

} // namespace Quorvex::Core
