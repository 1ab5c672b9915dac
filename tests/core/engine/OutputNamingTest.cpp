#include "core/engine/OutputNaming.h"

#include "core/foundation/Text.h"

#include "core/model/OutputSettings.h"
#include "core/model/TemplatePlaceholders.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace Quorvex::Core;
namespace P = Quorvex::Core::TemplatePlaceholders;

namespace {

JobInfo Job()
{
    JobInfo job {};
    job.QueueName = "Invoices";
    job.MachineName = "WS01";
    job.User = "alice";
    job.SubmittedAt = MakeDateTime(2024, 3, 7, 14, 5, 9);
    return job;
}

TEST(OutputNamingTest, ExpandTemplate)
{
    const DateTime time = MakeDateTime(2024, 3, 7, 14, 5, 9);
    struct Case {
        std::string templateText;
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {"", "K", ""},
        {"plain text", "K", "plain text"},
        {"{D_KEY}", "K1", "K1"},
        {"{d_key}-{D_Key}", "K1", "K1-K1"},
        {"{QUEUE}/{HOST}/{JOBUSER}", "K", "Invoices/WS01/alice"},
        {"{YR4}|{YEAR}|{MON}|{DAY}|{JDATE}", "K", "2024|2024|03|07|2024-03-07"},
        {"{yr4}{mon}{day}", "K", "20240307"},
        {"{NOPE} {D_KEY {D_KEY", "K", "{NOPE} {D_KEY {D_KEY"},
        {"{{D_KEY}}", "K", "{K}"},
        // A value inserted by an earlier key is searched by the later ones.
        {"{D_KEY}", "a{queue}b", "aInvoicesb"},
        {"{D_KEY}", "{JDATE}", "2024-03-07"},
        // ... but not by the earlier ones.
        {"{QUEUE}", "x", "Invoices"},
        {"{\xC3\x84}{D_KEY}\xFC", "K", "{\xC3\x84}K\xFC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateText);
        EXPECT_EQ(OutputNaming::ExpandTemplate(c.templateText, Job(), c.key, time), c.expected);
    }
}

// Templates whose placeholders are all written in ASCII are filled in one
// pass; everything else, key by key. Both give what replacing each key in
// its order gives, also where a value or a replacement makes a placeholder
// that was not in the template.
TEST(OutputNamingTest, ExpandsAsReplacingKeyByKey)
{
    const DateTime time = MakeDateTime(2024, 3, 7, 14, 5, 9);
    struct Case {
        std::string templateText;
        std::string key;
        std::optional<std::string> user;
    };
    const Case cases[] = {
        {"{YR4}{MON}{DAY}_{QUEUE}_{D_KEY}", "C00000001", "alice"},
        {"{yr4}{Mon}{dAY}-{jdate}-{Year}-{HOST}-{JobUser}", "K", "alice"},
        {"{MO{D_KEY}N}", "", "alice"},
        {"{MO{D_KEY}}", "N", "alice"},
        {"{D_KEY}", "{queue}", "alice"},
        {"{D_KEY}-{JOBUSER}", "a{", "{JDATE}"},
        {"{JOBUSER}", "K", "{D_KEY}"},
        {"{JOBUSER}", "K", "{jdate}}"},
        {"{QUEUE}{D_KEY}", "}", "alice"},
        {"{{D_KEY}}", "K", "alice"},
        {"{D_KEY", "K", "alice"},
        {"}{D_KEY}{", "K", "alice"},
        {"{D_KEY}{", "DAY}", "alice"},
        {"{D_\xE2\x84\xAA"
         "EY} {HO\xC5\xBFT}",
         "K", "alice"},
        {"{D_KEY}\xC3\xA9{HOST}", "\xE2\x84\xAA", "alice"},
        {"{JOBUSER}{HOST}", "K", std::nullopt},
        {"no placeholder at all", "K", "alice"},
        {"{}{X}{D_KEYS}{D_KEY}", "K", "alice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText + " / " + c.key + " / " + c.user.value_or("none"));
        JobInfo job = Job();
        job.User = c.user;
        const std::string values[] = {c.key, *job.QueueName, *job.MachineName, c.user.value_or(""), "2024", "2024",
                                      "03",  "07",           "2024-03-07"};
        std::string expected = c.templateText;
        for (std::size_t i = 0; i < P::KeysInReplacementOrder.size(); ++i)
            expected = Text::ReplaceIgnoreCase(expected, P::Placeholder(P::KeysInReplacementOrder[i]), values[i]);
        EXPECT_EQ(OutputNaming::ExpandTemplate(c.templateText, job, c.key, time), expected);
    }
}

TEST(OutputNamingTest, MissingJobFieldsGiveEmptyText)
{
    JobInfo job {};
    EXPECT_EQ(OutputNaming::ExpandTemplate("[{JOBUSER}][{QUEUE}][{HOST}]", job, "K", job.SubmittedAt), "[][][]");
    EXPECT_THROW((void)OutputNaming::ExpandTemplate(std::nullopt, job, "K", job.SubmittedAt), std::invalid_argument);
}

TEST(OutputNamingTest, DefaultTemplatesExpandFully)
{
    const OutputSettings output;
    const JobInfo job = Job();
    EXPECT_EQ(OutputNaming::ExpandTemplate(output.FileNameTemplate, job, "K1", job.SubmittedAt),
              "20240307_Invoices_K1");
    for (const auto key : P::KeysInReplacementOrder) {
        SCOPED_TRACE(std::string(key));
        const std::string expanded = OutputNaming::ExpandTemplate(P::Placeholder(key), job, "K1", job.SubmittedAt);
        EXPECT_EQ(expanded.find(P::Open), std::string::npos);
    }
}

TEST(OutputNamingTest, MakeSafeFileName)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"report 2024-03-07.txt", "report 2024-03-07.txt"},
        {"a/b", "a_b"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {std::string("a\0b", 3), "a_b"},
        {"\\:*?\"<>|\r", "_________"},
        {"..", "__"},
        {".", "_"},
        {"...", "..."},
        {" x ", " x "},
        {"M\xFC"
         "ller",
         "M\xFC"
         "ller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutputNaming::MakeSafeFileName(c.name), c.expected);
    }
    EXPECT_EQ(OutputNaming::ExtraForbiddenFileNameCharacters.size(), 9u);
    EXPECT_THROW((void)OutputNaming::MakeSafeFileName(std::nullopt), std::invalid_argument);

    // A key holding '/' cannot reach into a subdirectory; subject and body keep it.
    const JobInfo job = Job();
    EXPECT_EQ(OutputNaming::MakeSafeFileName(OutputNaming::ExpandTemplate("{D_KEY}.txt", job, "A/B", job.SubmittedAt)),
              "A_B.txt");
    EXPECT_EQ(OutputNaming::ExpandTemplate("{D_KEY}", job, "A/B", job.SubmittedAt), "A/B");
}

} // namespace
