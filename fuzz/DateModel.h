#pragma once

// A plain model of the date-time rules, for the targets to compare the core
// with: the proleptic Gregorian calendar counted day by day from 0001-01-01,
// the ISO 8601 forms that are read and the one that is written, and custom
// patterns. Local time is this machine's zone, asked of the C library for
// one thing only: its offset from UTC at a given instant.
//
// Date-times are tick counts (100 ns) since 1970-01-01T00:00:00 local time.

#include <time.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvexFuzz::Dates {

// A zone with daylight saving time, spelled out so that no zone database is
// needed; the targets that convert offsets set it as TZ.
inline constexpr const char* Zone = "CET-1CEST,M3.5.0,M10.5.0/3";

inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t SecondsPerDay = 86'400;
inline constexpr std::int64_t TicksPerDay = SecondsPerDay * TicksPerSecond;

inline bool IsLeapYear(std::int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

inline int DaysInMonth(std::int64_t year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the first of the year (year >= 1).
inline std::int64_t DaysBeforeYear(std::int64_t year)
{
    const std::int64_t before = year - 1;
    return before * 365 + before / 4 - before / 100 + before / 400;
}

// Days from 0001-01-01 to the date (a valid date, year >= 1).
inline std::int64_t DayNumber(std::int64_t year, int month, int day)
{
    std::int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    return days + day - 1;
}

// 1970-01-01, the tick count's zero.
inline const std::int64_t EpochDay = DayNumber(1970, 1, 1);

struct Civil {
    std::int64_t Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    std::int64_t Fraction = 0; // ticks within the second
    int Weekday = 1; // 0 = Sunday; 0001-01-01 was a Monday
};

inline std::int64_t TicksOf(std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            std::int64_t fraction = 0)
{
    const std::int64_t seconds =
        (DayNumber(year, month, day) - EpochDay) * SecondsPerDay + hour * 3600 + minute * 60 + second;
    return seconds * TicksPerSecond + fraction;
}

// The first tick of 0001-01-01 and the first one after 9999-12-31.
inline const std::int64_t FirstTick = TicksOf(1, 1, 1);
inline const std::int64_t EndTick = TicksOf(9999, 12, 31) + TicksPerDay;

inline bool InYearRange(std::int64_t ticks)
{
    return ticks >= FirstTick && ticks < EndTick;
}

// The calendar parts of a tick count in the years 1 to 9999.
inline Civil CivilOf(std::int64_t ticks)
{
    const std::int64_t sinceFirst = ticks - FirstTick;
    const std::int64_t days = sinceFirst / TicksPerDay;
    std::int64_t rest = sinceFirst % TicksPerDay;
    Civil c;
    c.Year = days * 400 / 146'097 + 1;
    while (DaysBeforeYear(c.Year + 1) <= days)
        ++c.Year;
    while (DaysBeforeYear(c.Year) > days)
        --c.Year;
    std::int64_t inYear = days - DaysBeforeYear(c.Year);
    c.Month = 1;
    while (inYear >= DaysInMonth(c.Year, c.Month)) {
        inYear -= DaysInMonth(c.Year, c.Month);
        ++c.Month;
    }
    c.Day = static_cast<int>(inYear) + 1;
    c.Fraction = rest % TicksPerSecond;
    rest /= TicksPerSecond;
    c.Second = static_cast<int>(rest % 60);
    c.Minute = static_cast<int>(rest / 60 % 60);
    c.Hour = static_cast<int>(rest / 3600);
    c.Weekday = static_cast<int>((days + 1) % 7);
    return c;
}

// The zone's offset from UTC, in seconds, at an instant given as seconds
// since 1970-01-01T00:00:00Z.
inline long OffsetAtUtc(std::int64_t utcSeconds)
{
    const time_t t = static_cast<time_t>(utcSeconds);
    tm parts {};
    return localtime_r(&t, &parts) != nullptr ? parts.tm_gmtoff : 0;
}

// Every offset the zone may have at a local wall-clock time: one, or two
// around a change of the clocks (the hour that repeats, or the one skipped).
inline std::vector<long> OffsetsAtLocal(std::int64_t ticks)
{
    const std::int64_t wall = ticks / TicksPerSecond - (ticks % TicksPerSecond < 0 ? 1 : 0);
    std::vector<long> offsets;
    for (const long guess : {OffsetAtUtc(wall), OffsetAtUtc(wall - 3 * 3600), OffsetAtUtc(wall + 3 * 3600)}) {
        bool seen = false;
        for (const long o : offsets)
            seen = seen || o == guess;
        if (!seen)
            offsets.push_back(guess);
    }
    std::vector<long> consistent;
    for (const long o : offsets)
        if (OffsetAtUtc(wall - o) == o)
            consistent.push_back(o);
    return consistent.empty() ? offsets : consistent;
}

// ---- ISO 8601

inline bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// What reading a date-time gives: yyyy-MM-dd, then optionally 'T' with
// HH:mm, :ss, a fraction of 1 to 7 digits after the seconds, and 'Z' or an
// offset ±hh:mm (hours up to 14), 'T' and 'Z' in either letter case. A value
// with a zone is converted to local time; whatever lies outside the years 1
// to 9999 in local time is refused.
inline std::optional<std::int64_t> ReadIso(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (text.size() < 10 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    std::size_t at = 10;
    std::optional<long> offset;
    if (at < text.size()) {
        if (text[at] != 'T' && text[at] != 't')
            return std::nullopt;
        if (!Digits(text, at + 1, 2, hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2, minute))
            return std::nullopt;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!Digits(text, at + 1, 2, second))
                return std::nullopt;
            at += 3;
            if (at < text.size() && text[at] == '.') {
                ++at;
                std::size_t count = 0;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    if (++count <= 7)
                        fraction = fraction * 10 + (text[at] - '0');
                    ++at;
                }
                if (count < 1 || count > 7)
                    return std::nullopt;
                for (; count < 7; ++count)
                    fraction *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
            offset = 0;
            ++at;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            int hours = 0, minutes = 0;
            if (!Digits(text, at + 1, 2, hours) || at + 3 >= text.size() || text[at + 3] != ':' ||
                !Digits(text, at + 4, 2, minutes) || hours > 14 || minutes > 59)
                return std::nullopt;
            offset = (text[at] == '-' ? -1L : 1L) * (hours * 3600L + minutes * 60L);
            at += 6;
        }
        if (at != text.size())
            return std::nullopt;
    }
    const std::int64_t wall = TicksOf(year, month, day, hour, minute, second, fraction);
    if (!offset)
        return wall;
    const std::int64_t utcSeconds = (wall - fraction) / TicksPerSecond - *offset;
    const std::int64_t local = (utcSeconds + OffsetAtUtc(utcSeconds)) * TicksPerSecond + fraction;
    if (!InYearRange(local))
        return std::nullopt;
    return local;
}

inline std::string Padded(std::int64_t value, std::size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The one form that is written: yyyy-MM-ddTHH:mm:ss, and the fraction's
// digits without trailing zeros when there is one (years 1 to 9999).
inline std::string WriteIso(std::int64_t ticks)
{
    const Civil c = CivilOf(ticks);
    std::string text = Padded(c.Year, 4) + "-" + Padded(c.Month, 2) + "-" + Padded(c.Day, 2) + "T" + Padded(c.Hour, 2) +
        ":" + Padded(c.Minute, 2) + ":" + Padded(c.Second, 2);
    if (c.Fraction != 0) {
        std::string digits = Padded(c.Fraction, 7);
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

// ---- Custom patterns

// A custom pattern applied to a value of the years 1 to 9999, with the given
// offset of local time for z, zz and zzz; none where the pattern is outside
// what the rules define (an open quote, a trailing escape, more than seven
// fraction digits, '%' not before one lone letter).
inline std::optional<std::string> Format(std::int64_t ticks, std::string_view pattern, long offset)
{
    static constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    static constexpr const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    const Civil c = CivilOf(ticks);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char letter = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        const std::size_t upTo2 = run < 2 ? run : 2;
        switch (letter) {
        case 'd':
            out += run <= 2 ? Padded(c.Day, run) : run == 3 ? std::string(days[c.Weekday], 3) : days[c.Weekday];
            break;
        case 'M':
            out += run <= 2 ? Padded(c.Month, run)
                : run == 3  ? std::string(months[c.Month - 1], 3)
                            : months[c.Month - 1];
            break;
        case 'y':
            out += Padded(run <= 2 ? c.Year % 100 : c.Year, run);
            break;
        case 'h':
            out += Padded(c.Hour % 12 == 0 ? 12 : c.Hour % 12, upTo2);
            break;
        case 'H':
            out += Padded(c.Hour, upTo2);
            break;
        case 'm':
            out += Padded(c.Minute, upTo2);
            break;
        case 's':
            out += Padded(c.Second, upTo2);
            break;
        case 'f':
        case 'F': {
            if (run > 7)
                return std::nullopt;
            std::string digits = Padded(c.Fraction, 7).substr(0, run);
            if (letter == 'F') {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();
            }
            out += digits;
            break;
        }
        case 't':
            out += c.Hour < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
            break;
        case 'g':
            out += "A.D.";
            break;
        case 'z': {
            const long magnitude = offset < 0 ? -offset : offset;
            out += offset < 0 ? '-' : '+';
            out += Padded(magnitude / 3600, run == 1 ? 1 : 2);
            if (run >= 3)
                out += ":" + Padded(magnitude / 60 % 60, 2);
            break;
        }
        case 'K':
            break; // a value without a zone
        case '\'':
        case '"': {
            std::size_t j = i + 1;
            for (; j < pattern.size() && pattern[j] != letter; ++j) {
                if (pattern[j] == '\\') {
                    if (++j == pattern.size())
                        return std::nullopt;
                }
                out += pattern[j];
            }
            if (j == pattern.size())
                return std::nullopt;
            i = j + 1;
            continue;
        }
        case '\\':
            if (i + 1 == pattern.size())
                return std::nullopt;
            out += pattern[i + 1];
            i += 2;
            continue;
        case '%': {
            // Only the form "%x" of one lone letter is defined.
            const std::size_t next = i + run;
            if (run != 1 || next == pattern.size() || (next + 1 < pattern.size() && pattern[next + 1] == pattern[next]))
                return std::nullopt;
            i += 1;
            continue;
        }
        default:
            out.append(run, letter);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace QuorvexFuzz::Dates
