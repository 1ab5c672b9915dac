/*
 * Checks the conversion between date values and text: ISO 8601 in both directions, custom format
 * patterns, and the current local time. Values count ticks of 100 nanoseconds and stand for local
 * time, so text with an offset is converted on reading. The result depends on the zone of the
 * process, which the fixture sets before each test and puts back after it. Some cases choose
 * another zone in between, to reach the limits of the year range.
 */
#include "core/foundation/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Quorvex::Core {
namespace {

// Fixes the zone so that offsets convert the same way on every machine.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied at once, because the pointer from getenv may become invalid with the
        // setenv that follows.
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        // The sign in a POSIX zone is reversed: "CET-1" is one hour ahead of UTC. Summer time, two
        // hours ahead, runs from the last Sunday in March to the last Sunday in October.
        UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    static void UseZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        // Needed after each change of TZ, since localtime_r is not bound to read the variable
        // again by itself.
        tzset();
    }
    void TearDown() override
    {
        // An unset variable is removed again, as setting it to an empty text would not be the same
        // state for later tests.
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(DateTimeTest, FormatsIsoWithTrimmedFraction)
{
    EXPECT_EQ(FormatIso8601(MakeDateTime(2026, 1, 2, 3, 4, 5)), "2026-01-02T03:04:05");
    // The last argument counts ticks, seven digits to the second: 1200000 is 0.1200000 s and is
    // written as ".12".
    EXPECT_EQ(FormatIso8601(MakeDateTime(2026, 1, 2, 3, 4, 5, 1200000)), "2026-01-02T03:04:05.12");
    EXPECT_EQ(FormatIso8601(MakeDateTime(2026, 1, 2, 3, 4, 5, 1)), "2026-01-02T03:04:05.0000001");
}

TEST_F(DateTimeTest, ParsesIsoForms)
{
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The offset is taken off first and the local one added: 08:30:15.25+03:00 is 05:30:15.25 in
    // UTC and 06:30:15.25 in winter time. In the summer case 23:30 plus 1:30 is 01:00 UTC on the
    // next day, which is 03:00 local.
    const Case cases[] = {
        {"2026-12-21", MakeDateTime(2026, 12, 21)},
        {"2026-12-21T08:30", MakeDateTime(2026, 12, 21, 8, 30)},
        {"2026-12-21T08:30:15", MakeDateTime(2026, 12, 21, 8, 30, 15)},
        {"2026-12-21T08:30:15.5", MakeDateTime(2026, 12, 21, 8, 30, 15, 5000000)},
        {"2026-12-21T08:30:15.1234567", MakeDateTime(2026, 12, 21, 8, 30, 15, 1234567)},
        // Winter: local time is UTC+1.
        {"2026-12-21T08:30:15Z", MakeDateTime(2026, 12, 21, 9, 30, 15)},
        {"2026-12-21T08:30:15.25+03:00", MakeDateTime(2026, 12, 21, 6, 30, 15, 2500000)},
        // Summer: UTC+2; the offset crosses midnight.
        {"2026-07-01T23:30:00-01:30", MakeDateTime(2026, 7, 2, 3, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIso8601(c.text), c.expected);
    }
}

TEST_F(DateTimeTest, RejectsMalformedIso)
{
    for (const char* text :
         {"", "2026", "2026-13-01", "2026-02-30", "2026-12-21T25:00", "2026-12-21 08:30", "2026-12-21T08:30:15.",
          "2026-12-21T08:30:15.12345678", "2026-12-21T08:30:15+5", "2026-12-21T08:30:15Zjunk"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryParseIso8601(text).has_value());
    }
    EXPECT_THROW(ParseIso8601("nope"), std::invalid_argument);
}

// A value with an offset is converted to local time; when that leaves the
// years 1 to 9999 it is refused, so that whatever is read can be written and
// read back.
TEST_F(DateTimeTest, OffsetsThatLeaveTheYearRangeAreRefused)
{
    struct Case {
        const char* zone;
        const char* text;
        std::optional<DateTime> expected;
    };
    // What counts is the local result, not the UTC value on the way. In "CET-1", midnight of year
    // 1 with +01:00 lies before year 1 in UTC but is midnight again in local time, so it is
    // accepted; with +02:00 it becomes 23:00 of the day before and is refused.
    const Case cases[] = {
        {"UTC0", "0001-01-01T00:00:00+01:00", std::nullopt},
        {"EST5", "0001-01-01T00:00:00Z", std::nullopt},
        {"CET-1", "0001-01-01T00:00:00+02:00", std::nullopt},
        {"UTC0", "9999-12-31T23:59:59-00:01", std::nullopt},
        {"CET-1", "9999-12-31T23:30:00Z", std::nullopt},
        // At the edges, still inside.
        {"UTC0", "0001-01-01T00:00:00Z", MakeDateTime(1, 1, 1)},
        {"CET-1", "0001-01-01T00:00:00+01:00", MakeDateTime(1, 1, 1)},
        {"EST5", "0001-01-01T05:00:00Z", MakeDateTime(1, 1, 1)},
        {"UTC0", "9999-12-31T23:59:59.9999999Z", MakeDateTime(9999, 12, 31, 23, 59, 59, 9999999)},
        {"EST5", "9999-12-31T23:59:59+05:00", MakeDateTime(9999, 12, 31, 13, 59, 59)},
        {"UTC0", "0001-01-01", MakeDateTime(1, 1, 1)},
        {"UTC0", "9999-12-31T23:59:59.9999999", MakeDateTime(9999, 12, 31, 23, 59, 59, 9999999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        UseZone(c.zone);
        const auto read = TryParseIso8601(c.text);
        EXPECT_EQ(read, c.expected);
        if (read) {
            // Whatever was read has to survive being written and read again in the same zone.
            EXPECT_EQ(TryParseIso8601(FormatIso8601(*read)), read) << FormatIso8601(*read);
        }
    }
}

// The smallest and largest tick counts format without overflow.
TEST_F(DateTimeTest, FormatsTheWholeRange)
{
    struct Case {
        DateTime value;
        const char* iso;
        const char* custom;
    };
    // One tick before 1970 has to round down to the day before and not towards zero, which gives
    // 23:59:59.9999999. The smallest value ends in the ticks 4775808, so its fraction is 1 -
    // 0.4775808 = 0.5224192.
    const Case cases[] = {
        {DateTime::min(), "-27258-04-19T21:11:54.5224192", "Sunday -27258-04-19 09:11:54 PM .5224192"},
        {DateTime::max(), "31197-09-14T02:48:05.4775807", "Sunday 31197-09-14 02:48:05 AM .4775807"},
        {DateTime {Ticks {-1}}, "1969-12-31T23:59:59.9999999", "Wednesday 1969-12-31 11:59:59 PM .9999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(FormatIso8601(c.value), c.iso);
        EXPECT_EQ(FormatDateTime(c.value, "dddd yyyy-MM-dd hh:mm:ss tt .fffffff"), c.custom);
    }
}

// A letter repeated more often than any field has digits pads with zeros
// to the run's length; the second before 1970 in UTC (time_t -1) has an
// offset like any other.
TEST_F(DateTimeTest, CustomPatternsAtTheirLimits)
{
    const DateTime t = MakeDateTime(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(FormatDateTime(t, std::string(40, 'y')), std::string(36, '0') + "2026");
    EXPECT_EQ(FormatDateTime(t, std::string(33, 'y') + "-MM"), std::string(29, '0') + "2026-03");
    // 00:59:59 at UTC+1 is 23:59:59 UTC of the day before, so time_t is -1, the value mktime also
    // returns for an error. It must not be taken for one here.
    EXPECT_EQ(FormatDateTime(MakeDateTime(1970, 1, 1, 0, 59, 59), "zzz"), "+01:00");
    EXPECT_EQ(FormatDateTime(MakeDateTime(1970, 1, 1, 1, 0, 0), "zzz"), "+01:00");
}

TEST_F(DateTimeTest, CustomPatterns)
{
    const DateTime t = MakeDateTime(2026, 3, 7, 14, 5, 9, 1230000);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Lower-case f keeps the trailing zeros and upper-case F drops them: 1230000 ticks give
    // "1230000" or "123". Quotes and a backslash keep letters as they are, and the percent sign
    // lets a single letter stand as a custom pattern.
    const Case cases[] = {
        {"yyyyMMdd_HHmmss", "20260307_140509"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2026-03-07 14:05:09.123"},
        {"d/M/yy h:m:s tt", "7/3/26 2:5:9 PM"},
        {"ddd dddd MMM MMMM", "Sat Saturday Mar March"},
        {"ss.FFFFFFF", "09.123"},
        {"'Day' dd \\y", "Day 07 y"},
        {"%d", "7"},
        {"yyyyMMddHHmmssfffffff", "202603071405091230000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(t, c.pattern), c.expected);
    }
    // With no fraction left, the dot before it goes as well.
    EXPECT_EQ(FormatDateTime(MakeDateTime(2026, 3, 7, 0, 0, 9), "ss.FFF"), "09");
}

TEST_F(DateTimeTest, LocalNowIsCloseToTheCLibrary)
{
    // Read before LocalNow, so the expected time, cut to whole seconds, cannot lie after the
    // tested one. Five seconds leave room for a slow machine.
    const std::time_t before = std::time(nullptr);
    const DateTime now = LocalNow();
    std::tm tm {};
    localtime_r(&before, &tm);
    // The C library counts years from 1900 and months from 0, while MakeDateTime takes both as
    // written in a date.
    const DateTime expected =
        MakeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    EXPECT_GE(now, expected);
    EXPECT_LT(now - expected, std::chrono::seconds(5));
}

} // namespace
} // namespace Quorvex::Core
