#include "core/foundation/DateTime.h"

#include <array>
#include <ctime>
#include <stdexcept>

namespace Quorvex::Core {

namespace {

using namespace std::chrono;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

struct Parts {
    int year;
    unsigned month;
    unsigned day;
    int hour;
    int minute;
    int second;
    std::int64_t fraction; // ticks within the second
    unsigned weekday; // 0 = Sunday
};

// Defined for every tick count: the day is found by division, never by
// converting days back to ticks (which overflows at the ends of the range).
Parts Split(DateTime value)
{
    const std::int64_t all = value.time_since_epoch().count();
    std::int64_t dayCount = all / TicksPerDay;
    std::int64_t ticks = all % TicksPerDay;
    if (ticks < 0) {
        ticks += TicksPerDay;
        --dayCount;
    }
    const local_days dayPoint {days {dayCount}};
    const year_month_day ymd {dayPoint};
    const std::int64_t secondsInDay = ticks / TicksPerSecond;
    return Parts {int(ymd.year()),          unsigned(ymd.month()),          unsigned(ymd.day()),
                  int(secondsInDay / 3600), int(secondsInDay / 60 % 60),    int(secondsInDay % 60),
                  ticks % TicksPerSecond,   weekday {dayPoint}.c_encoding()};
}

// Offset of local time from UTC at the given local date-time, in seconds.
long LocalOffsetSeconds(DateTime value)
{
    const Parts p = Split(value);
    std::tm tm {};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = int(p.month) - 1;
    tm.tm_mday = int(p.day);
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;
    // -1 is also the time one second before 1970 in UTC: only a weekday
    // left unset tells a failure.
    tm.tm_wday = -1;
    if (std::mktime(&tm) == std::time_t(-1) && tm.tm_wday == -1) {
        return 0;
    }
    return tm.tm_gmtoff;
}

DateTime FromUtcSeconds(std::int64_t utcSeconds, std::int64_t fraction)
{
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm {};
    if (localtime_r(&t, &tm) == nullptr) {
        // Outside what the C library handles: keep the value as UTC.
        return DateTime {Ticks {utcSeconds * TicksPerSecond + fraction}};
    }
    return MakeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, fraction);
}

// The digits of value, with zeros before them up to width (a pattern's
// letter may repeat any number of times), after the sign.
void AppendPadded(std::string& out, long long value, int width)
{
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    if (negative) {
        out += '-';
    }
    if (digits.size() < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

constexpr std::array<const char*, 12> MonthNames {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> DayNames {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value)
{
    if (pos + count > text.size()) {
        return false;
    }
    int result = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    pos += count;
    value = result;
    return true;
}

} // namespace

DateTime LocalNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return FromUtcSeconds(now.tv_sec, now.tv_nsec / 100);
}

DateTime MakeDateTime(int yearValue, int monthValue, int dayValue, int hour, int minute, int second,
                      std::int64_t ticksFraction)
{
    const local_days date {year {yearValue} / month {unsigned(monthValue)} / day {unsigned(dayValue)}};
    const std::int64_t seconds = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    return DateTime {date.time_since_epoch()} + Ticks {seconds * TicksPerSecond + ticksFraction};
}

std::string FormatIso8601(DateTime value)
{
    std::string text = FormatDateTime(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
    const std::int64_t fraction = Split(value).fraction;
    if (fraction != 0) {
        std::string digits;
        AppendPadded(digits, fraction, 7);
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        text += '.';
        text += digits;
    }
    return text;
}

std::optional<DateTime> TryParseIso8601(std::string_view text)
{
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::int64_t fraction = 0;
    if (!ReadDigits(text, pos, 4, y) || pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, mo) ||
        pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, d)) {
        return std::nullopt;
    }
    const year_month_day ymd {year {y} / month {unsigned(mo)} / day {unsigned(d)}};
    if (!ymd.ok() || y < 1) {
        return std::nullopt;
    }
    std::optional<long> offsetSeconds;
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != 't') {
            return std::nullopt;
        }
        ++pos;
        if (!ReadDigits(text, pos, 2, h) || pos >= text.size() || text[pos++] != ':' || !ReadDigits(text, pos, 2, mi)) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, s)) {
                return std::nullopt;
            }
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                std::size_t digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (++digits > 7) {
                        return std::nullopt;
                    }
                    fraction = fraction * 10 + (text[pos] - '0');
                    ++pos;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                for (std::size_t i = digits; i < 7; ++i) {
                    fraction *= 10;
                }
            }
        }
        if (h > 23 || mi > 59 || s > 59) {
            return std::nullopt;
        }
        if (pos < text.size()) {
            if (text[pos] == 'Z' || text[pos] == 'z') {
                ++pos;
                offsetSeconds = 0;
            } else if (text[pos] == '+' || text[pos] == '-') {
                const int sign = text[pos] == '-' ? -1 : 1;
                ++pos;
                int oh = 0, om = 0;
                if (!ReadDigits(text, pos, 2, oh) || pos >= text.size() || text[pos++] != ':' ||
                    !ReadDigits(text, pos, 2, om) || oh > 14 || om > 59) {
                    return std::nullopt;
                }
                offsetSeconds = sign * (oh * 3600L + om * 60L);
            }
        }
        if (pos != text.size()) {
            return std::nullopt;
        }
    }
    const DateTime wall = MakeDateTime(y, mo, d, h, mi, s, fraction);
    if (!offsetSeconds) {
        return wall;
    }
    // Wall time at the given offset -> UTC -> this machine's local time.
    const std::int64_t utcSeconds = floor<std::chrono::seconds>(wall).time_since_epoch().count() - *offsetSeconds;
    const DateTime local = FromUtcSeconds(utcSeconds, fraction);
    // The conversion may leave the years 1 to 9999 (0001-01-01T00:00:00+01:00
    // at UTC); such a value could not be written and read back.
    const int localYear = Split(local).year;
    if (localYear < 1 || localYear > 9999) {
        return std::nullopt;
    }
    return local;
}

DateTime ParseIso8601(std::string_view text)
{
    if (auto value = TryParseIso8601(text)) {
        return *value;
    }
    throw std::invalid_argument("not an ISO 8601 date and time: \"" + std::string(text) + "\"");
}

std::string FormatDateTime(DateTime value, std::string_view pattern)
{
    const Parts p = Split(value);
    std::string out;
    out.reserve(pattern.size() + 8);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        switch (c) {
        case 'd':
            if (run == 1 || run == 2) {
                AppendPadded(out, p.day, int(run));
            } else if (run == 3) {
                out.append(DayNames[p.weekday], 3);
            } else {
                out += DayNames[p.weekday];
            }
            break;
        case 'M':
            if (run <= 2) {
                AppendPadded(out, p.month, int(run));
            } else if (run == 3) {
                out.append(MonthNames[p.month - 1], 3);
            } else {
                out += MonthNames[p.month - 1];
            }
            break;
        case 'y':
            if (run <= 2) {
                AppendPadded(out, p.year % 100, int(run));
            } else {
                AppendPadded(out, p.year, int(run));
            }
            break;
        case 'h': {
            const int twelve = p.hour % 12 == 0 ? 12 : p.hour % 12;
            AppendPadded(out, twelve, run >= 2 ? 2 : 1);
            break;
        }
        case 'H':
            AppendPadded(out, p.hour, run >= 2 ? 2 : 1);
            break;
        case 'm':
            AppendPadded(out, p.minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            AppendPadded(out, p.second, run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            const std::size_t digits = run > 7 ? 7 : run;
            std::string all;
            AppendPadded(all, p.fraction, 7);
            std::string part = all.substr(0, digits);
            if (c == 'F') {
                while (!part.empty() && part.back() == '0') {
                    part.pop_back();
                }
                // A fraction that prints nothing takes its separator with it.
                if (part.empty() && !out.empty() && out.back() == '.') {
                    out.pop_back();
                }
            }
            out += part;
            break;
        }
        case 't':
            out += run == 1 ? (p.hour < 12 ? "A" : "P") : (p.hour < 12 ? "AM" : "PM");
            break;
        case 'g':
            out += "A.D.";
            break;
        case 'z': {
            const long offset = LocalOffsetSeconds(value);
            const long magnitude = offset < 0 ? -offset : offset;
            out += offset < 0 ? '-' : '+';
            if (run == 1) {
                AppendPadded(out, magnitude / 3600, 1);
            } else {
                AppendPadded(out, magnitude / 3600, 2);
                if (run >= 3) {
                    out += ':';
                    AppendPadded(out, magnitude / 60 % 60, 2);
                }
            }
            break;
        }
        case 'K':
            // A local value without a zone has nothing to show here.
            break;
        case '\'':
        case '"': {
            std::size_t j = i + 1;
            while (j < pattern.size() && pattern[j] != c) {
                if (pattern[j] == '\\' && j + 1 < pattern.size()) {
                    ++j;
                }
                out += pattern[j];
                ++j;
            }
            i = j + 1;
            continue;
        }
        case '\\':
            if (i + 1 < pattern.size()) {
                out += pattern[i + 1];
            }
            i += 2;
            continue;
        case '%':
            // "%d" is the lone-letter form of a one-letter pattern.
            i += 1;
            continue;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace Quorvex::Core
