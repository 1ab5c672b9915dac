/*
 * Checks how a print job finds its profile, in three layers that rest on each other. The lowest
 * compares one pattern with one job value. The next asks whether a job passes the five patterns of
 * one criteria object, and the last picks a profile from a list by enabled state, criteria,
 * priority and list position. The jobs and profiles are built in memory, and the selector is
 * called through static functions, so no state passes from one test to the next.
 */
#include "core/engine/ProfileSelector.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace Quorvex::Core;

namespace {

using Text = std::optional<std::string>;

TEST(ProfileSelectorTest, WildcardMatch)
{
    struct Case {
        Text pattern;
        Text value;
        bool matches;
    };
    // Both sides are trimmed and compared without regard to case: " abcX" passes "ABC*" because
    // the leading blank goes first and "abc" then equals the prefix. A blank pattern accepts even
    // an absent value, while "ABC*" refuses one.
    const Case cases[] = {
        {std::nullopt, "anything", true},
        {std::nullopt, std::nullopt, true},
        {"", "x", true},
        {"   ", "", true},
        {"\t\xE2\x80\x83", std::nullopt, true}, // Unicode white space is blank too
        {"*", std::nullopt, true},
        {" * ", "whatever", true},
        {"ABC*", "abc", true},
        {"ABC*", "ABCdef", true},
        {"ABC*", " abcX", true},
        {"ABC*", "AB", false},
        {"ABC*", "xABC", false},
        {"ABC*", std::nullopt, false},
        {"ABC", "abc", true},
        {"ABC", "  ABC  ", true},
        {" ABC ", "ABC", true},
        {"ABC", "ABCD", false},
        {"A*C", "a*c", true},
        {"A*C", "AxC", false},
        {"A*C", "A*CD", false},
        {"*ABC", "xABC", false}, // no suffix matching
        {"A?C", "ABC", false}, // no single-character wildcard
        {"**", "*x", true}, // only the last asterisk is a wildcard
        {"**", "x", false},
        {"\xC3\x84RGER*", "\xC3\xA4rger-Bericht", true},
        {"PRN\xFC*",
         "prn\xFC"
         "1",
         true}, // legacy bytes compare as themselves
        {"PRN\xFC*",
         "prn\xDC"
         "1",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.value_or("<none>") + " / " + c.value.value_or("<none>"));
        EXPECT_EQ(ProfileSelector::WildcardMatch(c.pattern, c.value), c.matches);
    }
}

TEST(ProfileSelectorTest, CriteriaMatchNeedsAllFivePatterns)
{
    JobInfo job {};
    job.MachineName = "WS01";
    job.QueueName = "Invoices";
    job.User = "alice";
    job.Title = "Run 7";
    job.DataType = "RAW";

    EXPECT_TRUE(ProfileSelector::CriteriaMatch(job, MatchCriteria {}));
    struct Case {
        const char* name;
        // The pointer to member lets the loop set a single pattern and leave the other four unset,
        // so a refusal can come only from the field under test.
        std::optional<std::string> MatchCriteria::*field;
        std::string passing;
        std::string failing;
    };
    const Case cases[] = {
        {"machine", &MatchCriteria::MachinePattern, "ws*", "WS02"},
        {"queue", &MatchCriteria::QueuePattern, "INVOICES", "Orders"},
        {"user", &MatchCriteria::UserPattern, "Alice", "bob"},
        {"title", &MatchCriteria::TitlePattern, "run*", "Run 8"},
        {"data type", &MatchCriteria::DataTypePattern, "raw", "EMF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case; otherwise the failing pattern of the previous field would stay
        // set and refuse the job.
        MatchCriteria criteria;
        criteria.*c.field = c.passing;
        EXPECT_TRUE(ProfileSelector::CriteriaMatch(job, criteria));
        // The failing text is a pattern too: "WS02" is held against the job's "WS01", and "Run 8"
        // against "Run 7".
        criteria.*c.field = c.failing;
        EXPECT_FALSE(ProfileSelector::CriteriaMatch(job, criteria));
    }
}

std::shared_ptr<const Profile> MakeProfile(const std::string& name, int priority, bool enabled = true,
                                           std::optional<std::string> queuePattern = std::nullopt)
{
    auto profile = std::make_shared<Profile>();
    profile->Name = name;
    profile->Priority = priority;
    profile->Enabled = enabled;
    // Writes through the criteria object that a new Profile already owns. With no pattern given,
    // the profile accepts any queue.
    profile->Criteria->QueuePattern = std::move(queuePattern);
    return profile;
}

TEST(ProfileSelectorTest, FindProfileTakesTheFirstEnabledMatchByPriority)
{
    JobInfo job {};
    job.QueueName = "Invoices";
    const auto name = [&](const std::vector<std::shared_ptr<const Profile>>& profiles) {
        const auto chosen = ProfileSelector::FindProfile(job, profiles);
        return chosen ? chosen->Name.value_or("") : std::string("<none>");
    };

    EXPECT_EQ(name({}), "<none>");
    EXPECT_EQ(name({MakeProfile("off", 1, false)}), "<none>");
    EXPECT_EQ(name({MakeProfile("orders", 1, true, "Orders")}), "<none>");
    EXPECT_EQ(name({MakeProfile("late", 200), MakeProfile("early", 5)}), "early");
    // With equal priorities the list order decides. The next check swaps the two, so sorting by
    // name or an unstable order would fail one of them.
    EXPECT_EQ(name({MakeProfile("first", 10), MakeProfile("second", 10)}), "first");
    EXPECT_EQ(name({MakeProfile("second", 10), MakeProfile("first", 10)}), "second");
    EXPECT_EQ(name({MakeProfile("off", 1, false), MakeProfile("on", 50)}), "on");
    // "orders" comes first by priority, but its pattern refuses the queue "Invoices", so the
    // search goes on to priority 2.
    EXPECT_EQ(name({MakeProfile("orders", 1, true, "Orders"), MakeProfile("inv", 2, true, "INV*")}), "inv");
    EXPECT_EQ(name({nullptr, MakeProfile("on", 50), nullptr}), "on");
}

TEST(ProfileSelectorTest, EnabledProfileWithoutCriteriaFailsWhenReached)
{
    JobInfo job {};
    auto broken = std::make_shared<Profile>();
    broken->Name = "broken";
    // Priority 20 puts this profile behind "a" with 10, so the result for "a" decides whether the
    // missing criteria are looked at.
    broken->Priority = 20;
    broken->Criteria = nullptr;

    EXPECT_THROW((void)ProfileSelector::FindProfile(job, {MakeProfile("a", 10, true, "nomatch"), broken}),
                 std::invalid_argument);
    // Not reached: an earlier profile matched, or the broken one is disabled.
    EXPECT_EQ(ProfileSelector::FindProfile(job, {MakeProfile("a", 10), broken})->Name, "a");
    // The list holds the same object through its shared pointer, so this change is seen by the
    // next call.
    broken->Enabled = false;
    EXPECT_EQ(ProfileSelector::FindProfile(job, {broken}), nullptr);
}

} // namespace
