// Recipient resolution: where each document's addresses come from, how they
// are cleaned, and the fallback and test addresses.
#include "FakePorts.h"
#include "RunSync.h"

#include "core/engine/AddressLists.h"
#include "core/engine/TextPatterns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quorvex::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Lists = std::vector<std::vector<std::string>>;
using Lookup = std::vector<std::optional<std::string>>;

// The processor's address names reach the address helpers and the shared
// patterns.
TEST(ProcessorAddressNamesTest, AreTheAddressHelpers)
{
    // The keyword has to bring the opening parenthesis itself, since only the closing one is added
    // here.
    const std::string comment = std::string(TextPatterns::ListKeyword) + "a@x.org, b)";
    const std::string line = "%%EMAIL ADDR=c@x.org;d SUB=z";
    // The two sides are compared with each other and not with a fixed list, so these lines prove
    // only that both names give the same result.
    EXPECT_EQ(JobProcessor::SplitAddressList(" a ;b"), AddressLists::Split(" a ;b"));
    EXPECT_EQ(JobProcessor::ExtractParenthesizedList(comment), AddressLists::ExtractParenthesizedList(comment));
    EXPECT_EQ(JobProcessor::ExtractOptionValueList(line), AddressLists::ExtractOptionValueList(line));
    EXPECT_TRUE(JobProcessor::IsEmailAddress("x@y.z"));
    EXPECT_FALSE(JobProcessor::IsEmailAddress("x@yz"));
    // Equal addresses mean that one compiled pattern serves both names; an equal but separate
    // pattern object would fail here.
    EXPECT_EQ(&JobProcessor::EmailAddressPattern(), &TextPatterns::EmailAddressRegex());
    EXPECT_EQ(&JobProcessor::ParenthesizedListPattern(), &TextPatterns::ParenthesizedListRegex());
    EXPECT_EQ(&JobProcessor::OptionValuePattern(), &TextPatterns::OptionValueRegex());
}

// One case of recipient resolution over hand-made documents.
struct RecipientCase {
    const char* Name;
    // Kept as a plain number and cast later, so a case can also pass a value such as 7, for which
    // only the fallback addresses are used.
    std::int32_t Source = 0;
    // The cases use designated initializers, which C++ accepts only in the order of declaration.
    // Moving a field here therefore breaks every case that names it out of the new order.
    std::optional<std::string> Fixed {};
    std::optional<std::string> Fallback {};
    bool TestMode = false;
    // Unset and empty differ: unset takes the engine's test addresses, while an empty text means
    // that there are no test addresses and nobody gets mail.
    std::optional<std::string> ProfileTestRecipients {};
    // Maps a looked-up name to the raw addresses the fake resolver returns. They may hold blanks,
    // duplicates or invalid entries, which the engine has to clean.
    std::map<std::string, std::vector<std::string>> Directory {};
    std::optional<std::string> User {};
    std::optional<std::string> Machine {};
    std::optional<std::string> Comment {};
    // One document per key; each has one page with the lines given for it,
    // or a single plain line.
    std::vector<std::string> Keys {"A", "B"};
    // Matched to Keys by position. It may be shorter than Keys or empty.
    std::vector<std::vector<std::string>> DocumentLines {};
    // None: the resolver must not be asked.
    std::optional<Lookup> ExpectedLookup {};
    // One list per document, in the order of Keys; the test stops if the two counts differ.
    Lists Expected {};

    // GoogleTest finds this function through argument-dependent lookup and prints the case's name,
    // where it would otherwise print the object's bytes.
    friend void PrintTo(const RecipientCase& c, std::ostream* os) { *os << c.Name; }
};

class RecipientResolutionTest : public ::testing::TestWithParam<RecipientCase> { };

// Drives the whole delivery and then reads the lists it left in the documents, so the source
// lookup, cleaning, fallback and test mode are checked together and in their real order.
TEST_P(RecipientResolutionTest, FillsEachDocumentsList)
{
    const RecipientCase& c = GetParam();
    // A new harness for each case keeps the lookups recorded by one case out of the count of
    // another.
    Harness h;
    h.Resolver.Directory = c.Directory;

    Profile profile;
    profile.Delivery->RecipientSource = static_cast<RecipientSource>(c.Source);
    profile.Delivery->FixedAddresses = c.Fixed;
    profile.Delivery->FallbackAddresses = c.Fallback;
    profile.TestMode = c.TestMode;
    profile.TestRecipients = c.ProfileTestRecipients;

    JobInfo job = MakeJob(1);
    job.User = c.User;
    job.MachineName = c.Machine;
    job.Comment = c.Comment;

    std::vector<std::shared_ptr<SplitDocument>> documents;
    for (std::size_t index = 0; index < c.Keys.size(); ++index) {
        // The substitute line holds no address list, so such a document can get addresses only
        // from elsewhere, such as the job's comment or the fallback.
        std::vector<std::string> lines =
            index < c.DocumentLines.size() ? c.DocumentLines[index] : std::vector<std::string> {"plain line"};
        std::vector<Page> pages;
        // Page numbers start at 1 while the index starts at 0. Each document gets a single page,
        // so page and document numbers agree.
        pages.emplace_back(static_cast<std::int32_t>(index + 1), std::move(lines));
        documents.push_back(std::make_shared<SplitDocument>(c.Keys[index], std::move(pages)));
    }
    // Taken before the run, to show afterwards that delivery filled the existing list objects and
    // did not put new ones in their place.
    std::vector<const std::vector<std::string>*> lists;
    for (const auto& document : documents)
        lists.push_back(document->Recipients.get());

    // Returns only when the coroutine has ended, so the checks below see finished lists. An
    // exception from delivery comes out here and fails the case.
    RunSync(h.Io, h.Processor.DeliverAsync(job, profile, documents, h.Stop.get_token()));

    if (c.ExpectedLookup) {
        // Stops the test on a wrong count, because the next two lines read element 0.
        ASSERT_EQ(h.Resolver.Lookups.size(), 1u) << "the resolver is asked once";
        EXPECT_THAT(h.Resolver.Lookups[0], ElementsAreArray(*c.ExpectedLookup));
        EXPECT_EQ(h.Resolver.SettingsSeen[0], profile.Delivery.get()) << "the whole settings object is passed";
    } else {
        EXPECT_THAT(h.Resolver.Lookups, IsEmpty());
    }
    // Also guards the loop, which uses the document's index to read Expected.
    ASSERT_EQ(documents.size(), c.Expected.size());
    for (std::size_t index = 0; index < documents.size(); ++index) {
        EXPECT_THAT(*documents[index]->Recipients, ElementsAreArray(c.Expected[index])) << "document " << index;
        EXPECT_EQ(documents[index]->Recipients.get(), lists[index]) << "the list object itself is filled";
    }
}

// The cases below expect this text as one single entry, so the default has to be one address. A
// default with a separator in it would be split and fail them.
const std::string TestAddress = EngineSettings::DefaultTestRecipients;

INSTANTIATE_TEST_SUITE_P(
    EachSource, RecipientResolutionTest,
    ::testing::Values(RecipientCase {.Name = "FixedListIsTrimmedAndDeduplicatedIgnoringCase",
                                     .Fixed = " a@x.org ;b@y.org, ,A@X.ORG",
                                     .Expected = {{"a@x.org", "b@y.org"}, {"a@x.org", "b@y.org"}}},
                      RecipientCase {.Name = "InvalidFixedEntryGivesWayToUncheckedFallback",
                                     .Fixed = "not-an-address",
                                     .Fallback = "fb@x.org ; unchecked",
                                     .Expected = {{"fb@x.org", "unchecked"}, {"fb@x.org", "unchecked"}}},
                      RecipientCase {.Name = "InvalidFixedEntryAndBlankFallbackLeaveNoRecipient",
                                     .Fixed = "not-an-address",
                                     .Fallback = "  ",
                                     .Expected = {{}, {}}},
                      RecipientCase {.Name = "UserFoundAddressesAreCleaned",
                                     .Source = 1,
                                     .Directory = {{"jo", {" j@x.org ", "J@X.org", "bad"}}},
                                     .User = "jo",
                                     .ExpectedLookup = Lookup {"jo"},
                                     .Expected = {{"j@x.org"}, {"j@x.org"}}},
                      RecipientCase {.Name = "UserWithoutEntryFallsBack",
                                     .Source = 1,
                                     .Fallback = "fb@x.org",
                                     .Directory = {{"someone", {"s@x.org"}}},
                                     .User = "jo",
                                     .ExpectedLookup = Lookup {"jo"},
                                     .Expected = {{"fb@x.org"}, {"fb@x.org"}}},
                      RecipientCase {.Name = "AbsentUserIsAskedForButFindsNothing",
                                     .Source = 1,
                                     .Directory = {{"", {"empty@x.org"}}},
                                     .ExpectedLookup = Lookup {std::nullopt},
                                     .Expected = {{}, {}}},
                      RecipientCase {.Name = "MachineLookupUsesTheMachineName",
                                     .Source = 2,
                                     .Directory = {{"pc1", {"m@x.org"}}, {"jo", {"j@x.org"}}},
                                     .User = "jo",
                                     .Machine = "pc1",
                                     .ExpectedLookup = Lookup {"pc1"},
                                     .Expected = {{"m@x.org"}, {"m@x.org"}}},
                      RecipientCase {.Name = "DocumentKeysAreLookedUpOnceEachWithoutEngineKeys",
                                     .Source = 3,
                                     .Directory = {{"A", {"a@x.org"}}, {"B", {"b@x.org"}}},
                                     .Keys = {"A", "B", "A", "_UNKEYED"},
                                     .ExpectedLookup = Lookup {"A", "B"},
                                     .Expected = {{"a@x.org"}, {"b@x.org"}, {"a@x.org"}, {}}},
                      RecipientCase {.Name = "AlternativeKeySourceBehavesTheSame",
                                     .Source = 5,
                                     .Directory = {{"A", {"a@x.org"}}, {"B", {"b@x.org"}}},
                                     .Keys = {"A", "B", "A", "_UNKEYED"},
                                     .ExpectedLookup = Lookup {"A", "B"},
                                     .Expected = {{"a@x.org"}, {"b@x.org"}, {"a@x.org"}, {}}},
                      RecipientCase {.Name = "WholeJobDocumentStillAsksTheResolverWithNoKeys",
                                     .Source = 3,
                                     .Keys = {"_FULL"},
                                     .ExpectedLookup = Lookup {},
                                     .Expected = {{}}},
                      RecipientCase {.Name = "KeysDifferingInCaseAreDistinct",
                                     .Source = 3,
                                     .Directory = {{"a", {"lower@x.org"}}},
                                     .Keys = {"A", "a"},
                                     .ExpectedLookup = Lookup {"A", "a"},
                                     .Expected = {{}, {"lower@x.org"}}},
                      RecipientCase {.Name = "TextListsWinOverTheCommentPerDocument",
                                     .Source = 4,
                                     .Fallback = "fb@x.org",
                                     .Comment = "please MAIL(c1@x.org; c2@x.org) thanks",
                                     .Keys = {"A", "B", "C"},
                                     .DocumentLines = {{"first", "second", "%%EMAIL  ADDR=o@x.org SUB=x"},
                                                       {"nothing here"},
                                                       {"%%EMAIL ADDR=invalid", "%%EMAIL ADDR=later@x.org"}},
                                     .Expected = {{"o@x.org"}, {"c1@x.org", "c2@x.org"}, {"fb@x.org"}}},
                      RecipientCase {
                          .Name = "NoTextListAndNoCommentLeavesNoRecipient", .Source = 4, .Expected = {{}, {}}},
                      RecipientCase {.Name = "TestModeReplacesOnlyListsThatHaveAddresses",
                                     .Source = 3,
                                     .TestMode = true,
                                     .Directory = {{"A", {"a@x.org"}}},
                                     .ExpectedLookup = Lookup {"A", "B"},
                                     .Expected = {{TestAddress}, {}}},
                      RecipientCase {.Name = "TestModeWithEmptyProfileListMailsNobody",
                                     .Fixed = "a@x.org",
                                     .TestMode = true,
                                     .ProfileTestRecipients = "",
                                     .Expected = {{}, {}}},
                      RecipientCase {.Name = "TestAddressesAreNeitherCheckedNorDeduplicated",
                                     .Fixed = "a@x.org",
                                     .TestMode = true,
                                     .ProfileTestRecipients = "t@x.org; T@X.ORG, bad",
                                     .Expected = {{"t@x.org", "T@X.ORG", "bad"}, {"t@x.org", "T@X.ORG", "bad"}}},
                      RecipientCase {.Name = "TestModeAlsoReplacesTheFallback",
                                     .Source = 7,
                                     .Fallback = "fb@x.org",
                                     .TestMode = true,
                                     .Expected = {{TestAddress}, {TestAddress}}},
                      RecipientCase {.Name = "UnknownSourceGivesOnlyTheFallback",
                                     .Source = 7,
                                     .Fixed = "a@x.org",
                                     .Fallback = "fb@x.org",
                                     .Expected = {{"fb@x.org"}, {"fb@x.org"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Hundreds of thousands of addresses in one list, as a hostile job can
// give: every third one comes back later in capitals, every seventh entry is
// no address. The cleaned list keeps each address once, at its first place
// and in its first spelling. (Cleaning that compares each entry with every
// one kept before cannot finish this within the test's time limit; the
// engine benchmark holds the speed figure.)
TEST(RecipientCleaningTest, ManyAddressesKeepTheirOrderAndFirstSpelling)
{
    // The list gets 300000 first spellings, 99999 repeats in capitals and 42858 entries that are
    // no address, 442857 entries in all. Only the first group may remain.
    constexpr int Count = 300000;
    std::string fixed;
    std::vector<std::string> expected;
    for (int i = 0; i < Count; ++i) {
        const std::string address = "User" + std::to_string(i) + "@Example.org";
        // Alternates the two separators. After a comma there is also a blank, which has to be
        // trimmed before addresses are compared.
        fixed += address + (i % 2 == 0 ? ";" : ", ");
        expected.push_back(address);
        if (i % 7 == 0)
            fixed += "no-address-" + std::to_string(i) + ";";
        if (i % 3 == 0 && i >= 3) {
            std::string again = expected[static_cast<std::size_t>(i - 3)];
            // Raises only the ASCII letters, so the result does not depend on the locale.
            for (char& c : again)
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
            fixed += again + ";";
        }
    }
    Harness h;
    Profile profile;
    profile.Delivery->FixedAddresses = fixed;
    std::vector<Page> pages;
    pages.emplace_back(1, std::vector<std::string> {"x"});
    std::vector<std::shared_ptr<SplitDocument>> documents {std::make_shared<SplitDocument>("A", pages)};
    // The empty braces give a stop token that can never ask for a stop. The deadline in RunSync is
    // looked at between steps of the io_context, so it does not cut short one long step that never
    // suspends.
    RunSync(h.Io, h.Processor.DeliverAsync(MakeJob(1), profile, documents, {}));
    // Compares order and spelling exactly, so a cleaned list that is sorted or changed to lower
    // case fails.
    EXPECT_EQ(*documents[0]->Recipients, expected);
}

// One harness, and so one processor, serves all three runs, and only the settings change in
// between. A processor that copied the test addresses when it was made would fail the second run.
TEST(RecipientSettingsTest, EngineTestAddressesAreReadAtEachResolution)
{
    Harness h;
    Profile profile;
    profile.Delivery->FixedAddresses = "a@x.org";
    // The profile's own test addresses stay unset, which makes the engine's setting the one that
    // counts.
    profile.TestMode = true;
    const JobInfo job = MakeJob(1);

    // Builds new documents for each run, because delivery writes into them and a list left from
    // the run before would blur the result.
    auto run = [&] {
        std::vector<Page> pages;
        pages.emplace_back(1, std::vector<std::string> {"x"});
        std::vector<std::shared_ptr<SplitDocument>> documents {std::make_shared<SplitDocument>("A", pages)};
        RunSync(h.Io, h.Processor.DeliverAsync(job, profile, documents, {}));
        // Returns a copy, as the documents and their lists end with this call.
        return *documents[0]->Recipients;
    };
    EXPECT_THAT(run(), ElementsAre(TestAddress));
    h.Settings.TestRecipients = "other@x.org";
    EXPECT_THAT(run(), ElementsAre("other@x.org"));
    h.Settings.TestRecipients = std::nullopt;
    EXPECT_THAT(run(), IsEmpty());
}

} // namespace
} // namespace Quorvex::Core::Testing
