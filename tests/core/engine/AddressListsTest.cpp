// Address lists: splitting, the address test, the lists found in comments
// and lines, and cleaning.
#include "core/engine/AddressLists.h"
#include "core/engine/TextPatterns.h"
#include "core/model/EngineSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Quorvex::Core;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Text that is absent and text that is empty are separate inputs; both must give no entries.
struct AddressListCase {
    std::optional<std::string> Text;
    std::vector<std::string> Entries;
};

TEST(SplitAddressListTest, SplitsAtBothSeparatorsTrimsAndDropsEmptyEntries)
{
    // " a ; ;b ,, " falls into five pieces at its four separators; trimmed, they are a, nothing,
    // b, nothing and nothing, so a and b remain.
    const AddressListCase cases[] = {
        {std::nullopt, {}},
        {"", {}},
        {" \t ", {}},
        {"a@x.org", {"a@x.org"}},
        {"a;b,c", {"a", "b", "c"}},
        {" a ; ;b ,, ", {"a", "b"}},
        {"a;a", {"a", "a"}}, // duplicates stay
        {"no address at all", {"no address at all"}}, // nothing validated
        {"\u00A0a@x.org\u2003;\u3000", {"a@x.org"}}, // Unicode white space
        {";,;", {}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(AddressLists::Split(c.Text), ElementsAreArray(c.Entries)) << "text: " << c.Text.value_or("<none>");
}

TEST(AddressPatternTest, ExtractsListsFromCommentsAndLines)
{
    // The literal closes a parenthesis it does not open, so an opening one can come only from
    // ListKeyword. The text after the closing one, " later", must not reach the last entry.
    const std::string list = std::string(TextPatterns::ListKeyword) + " a@x.org; b@y.org)";
    EXPECT_THAT(AddressLists::ExtractParenthesizedList("see " + list + " later"), ElementsAre("a@x.org", "b@y.org"));
    EXPECT_THAT(AddressLists::ExtractParenthesizedList(std::nullopt), IsEmpty());
    EXPECT_THAT(AddressLists::ExtractParenthesizedList("   "), IsEmpty());
    EXPECT_THAT(AddressLists::ExtractParenthesizedList("no list here"), IsEmpty());

    // The value starts after ADDR= and ends at the blank before SUB=, and its comma parts the
    // entries.
    EXPECT_THAT(AddressLists::ExtractOptionValueList("%%EMAIL  ADDR=a@x.org,b@x.org SUB=z"),
                ElementsAre("a@x.org", "b@x.org"));
    EXPECT_THAT(AddressLists::ExtractOptionValueList("plain text"), IsEmpty());

    EXPECT_TRUE(AddressLists::IsEmailAddress("x@y.z"));
    EXPECT_FALSE(AddressLists::IsEmailAddress("x@yz"));
    // The address test does not trim, so cleaning has to trim an entry before testing it, or the
    // padded address in the table below would be lost.
    EXPECT_FALSE(AddressLists::IsEmailAddress(" x@y.z"));
    EXPECT_TRUE(AddressLists::IsEmailAddress(EngineSettings::DefaultTestRecipients));
}

struct CleanCase {
    const char* Name;
    std::vector<std::string> Entries;
    std::vector<std::string> Kept;
};

TEST(CleanAddressListTest, TrimsKeepsAddressesAndDropsRepeatsIgnoringCase)
{
    const CleanCase cases[] = {
        {"empty", {}, {}},
        {"trimmed", {"  a@x.org\t"}, {"a@x.org"}},
        {"not addresses dropped", {"a@x.org", "nobody", "x@yz", ""}, {"a@x.org"}},
        {"first of equal entries stays as written", {"A@X.org", "b@y.org", "a@x.ORG"}, {"A@X.org", "b@y.org"}},
        {"repeat found after trimming", {"a@x.org", " a@x.org "}, {"a@x.org"}},
        {"order kept", {"c@z.org", "a@x.org", "b@y.org"}, {"c@z.org", "a@x.org", "b@y.org"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(AddressLists::Clean(c.Entries), ElementsAreArray(c.Kept)) << c.Name;
}

} // namespace
