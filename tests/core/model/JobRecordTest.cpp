// The job record and its key, the engine settings and the job outcome.
#include "core/foundation/Json.h"
#include "core/model/EngineSettings.h"
#include "core/model/JobInfo.h"
#include "core/model/JobProcessingResult.h"

#include <gtest/gtest.h>

namespace Quorvex::Core {
namespace {

// Each call builds a fresh record, so a test can change its own copy and still compare with an
// unchanged one. The values are given by position, so their order must follow the order of the
// members of JobInfo.
JobInfo SampleJob()
{
    return JobInfo {"PRN1",
                    "Invoices",
                    4711,
                    "pc-7",
                    "doc",
                    "jo",
                    "Title",
                    "Comment",
                    "TEXT",
                    3,
                    MakeDateTime(2024, 3, 7, 14, 5, 9, 1'234'567),
                    "spool"};
}

TEST(JobInfoTest, KeyJoinsPrinterQueueNumberAndTime)
{
    // The time part is cut, not rounded: 1'234'567 ticks are 0.1234567 s, which would round to
    // .1235, but the key ends in .1234.
    EXPECT_EQ(SampleJob().Key(), "PRN1|Invoices|4711|20240307-140509.1234");

    JobInfo anonymous = SampleJob();
    anonymous.Printer.reset();
    anonymous.QueueName.reset();
    anonymous.JobNumber = -3;
    // A text that is none leaves its place empty and keeps its separator, so the key still has
    // four parts, and a negative number keeps its sign.
    EXPECT_EQ(anonymous.Key(), "||-3|20240307-140509.1234");
}

TEST(JobInfoTest, SourceTakesPartInEqualityButNotInTheKey)
{
    JobInfo other = SampleJob();
    other.Source = "elsewhere";
    EXPECT_NE(other, SampleJob());
    EXPECT_EQ(other.Key(), SampleJob().Key());
}

TEST(JobInfoTest, TimesThatAgreeInEveryWrittenPartGiveTheSameKey)
{
    JobInfo later = SampleJob();
    // 1'234'567 + 99 = 1'234'666 ticks, which still gives the digits 1234.
    later.SubmittedAt += Ticks(99); // below a tenth of a millisecond
    EXPECT_NE(later, SampleJob());
    EXPECT_EQ(later.Key(), SampleJob().Key());
    // Now 1'235'666 ticks, so the last digit of the key goes from 4 to 5.
    later.SubmittedAt += Ticks(1000);
    EXPECT_NE(later.Key(), SampleJob().Key());
}

TEST(JobInfoTest, KeyFormatKeepsItsFixedLength)
{
    // A written time has 20 characters as well: 8 for the date, a hyphen, 6 for the time, a point
    // and 4 for the fraction.
    EXPECT_EQ(std::string_view(JobInfo::KeyDateTimeFormat).size(), 20u);
}

TEST(JobInfoTest, JsonWritesTheKeyAfterTheSourceAndReadsTheRecordBack)
{
    const Json json = ToJsonValue(SampleJob());
    ASSERT_TRUE(json.is_object());
    // Steps back from the end, so the check relies on Json keeping members in the order written.
    // Sorted by name, "key" would come before "source".
    auto last = json.end();
    --last;
    EXPECT_EQ(last.key(), "key");
    EXPECT_EQ(last.value(), SampleJob().Key());
    EXPECT_EQ((--last).key(), "source");

    // The text holds the extra member "key", which has to leave the record that is read back
    // unchanged.
    EXPECT_EQ(FromJson<JobInfo>(ToJson(SampleJob())), SampleJob());
}

TEST(EngineSettingsTest, Defaults)
{
    const EngineSettings settings;
    EXPECT_TRUE(settings.Queues.empty());
    EXPECT_EQ(settings.MaxLinesPerPage, 66);
    EXPECT_EQ(settings.PollIntervalSeconds, 10);
    ASSERT_TRUE(settings.TestRecipients.has_value());
    EXPECT_EQ(settings.TestRecipients->size(), 19u);
}

// The document has no pages, as the counts depend on the status alone.
std::shared_ptr<SplitDocument> DocumentWith(DocumentStatus status)
{
    auto document = std::make_shared<SplitDocument>("K", std::vector<Page> {});
    document->Status = status;
    return document;
}

struct CountCase {
    const char* Name;
    std::vector<DocumentStatus> Statuses;
    bool WithError;
    std::int32_t Delivered, NoRecipients, Failed;
    bool Succeeded;
};

TEST(JobProcessingResultTest, CountsAndSuccessFollowTheDocuments)
{
    using S = DocumentStatus;
    // Success fails on a job error, a document without recipients or a failed one. Pending
    // documents add to no count and do not prevent success, so a job cancelled early still
    // succeeds.
    const CountCase cases[] = {
        {"no documents", {}, false, 0, 0, 0, true},
        {"all pending (cancelled before the first)", {S::Pending, S::Pending}, false, 0, 0, 0, true},
        {"delivered and test-delivered alike", {S::Delivered, S::TestDelivered}, false, 2, 0, 0, true},
        {"one without recipients", {S::Delivered, S::NoRecipients}, false, 1, 1, 0, false},
        {"one failed", {S::Failed, S::Delivered}, false, 1, 0, 1, false},
        {"job error", {S::Delivered}, true, 1, 0, 0, false},
        {"unassigned value 2 counts nowhere", {static_cast<S>(2)}, false, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        // A new result for each case, so that neither documents nor an error carry over from the
        // case before.
        JobProcessingResult result;
        for (auto status : c.Statuses)
            result.Documents.push_back(DocumentWith(status));
        if (c.WithError)
            result.Error = "stopped";
        EXPECT_EQ(result.DeliveredCount(), c.Delivered) << c.Name;
        EXPECT_EQ(result.NoRecipientCount(), c.NoRecipients) << c.Name;
        EXPECT_EQ(result.FailedCount(), c.Failed) << c.Name;
        EXPECT_EQ(result.Succeeded(), c.Succeeded) << c.Name;
    }
}

TEST(JobProcessingResultTest, StartsNowWithNothingElseSet)
{
    // The exact start cannot be known, so it is held between one clock reading taken before
    // construction and one taken after.
    const DateTime before = LocalNow();
    const JobProcessingResult result;
    EXPECT_LE(before, result.StartedAt);
    EXPECT_LE(result.StartedAt, LocalNow());
    EXPECT_FALSE(result.FinishedAt.has_value());
    EXPECT_FALSE(result.Error.has_value());
    EXPECT_FALSE(result.ProfileName.has_value());
    EXPECT_TRUE(result.Documents.empty());
}

TEST(JobProcessingResultTest, JsonCarriesTheCountsForTheHost)
{
    JobProcessingResult result;
    result.Job = SampleJob();
    // One failed document is enough to give both derived members a value other than that of an
    // empty result.
    result.Documents.push_back(DocumentWith(DocumentStatus::Failed));
    const Json json = ToJsonValue(result);
    EXPECT_EQ(json.at("failedCount"), 1);
    EXPECT_EQ(json.at("succeeded"), false);
    EXPECT_EQ(json.at("job").at("key"), SampleJob().Key());
    EXPECT_EQ(json.at("documents").at(0).at("status"), "Failed");
}

} // namespace
} // namespace Quorvex::Core
