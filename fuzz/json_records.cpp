// JSON decoding of the records the client reads and the server sends. The
// first byte picks the type, the rest is the JSON text. A text that does not
// fit the type must fail with JsonError (which names the path) and nothing
// else; one that is read writes back, and what is written reads again to a
// value that writes the very same text.
//
// In the JSON text the byte 0xf5 (never part of UTF-8) and a count c repeat
// the byte before them c * 256 times, up to 64 KiB of text in all, so that a
// short input can nest deeply. The last choice takes the rest, byte for
// byte, as a job text to be written inside a record.

#include "core/foundation/Json.h"
#include "core/model/EngineSettings.h"
#include "core/model/ExternalTargetModeEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/JobDetail.h"
#include "core/model/JobInfo.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ProfileCheckRequest.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerInfo.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

using namespace Quorvex::Core;
using QuorvexFuzz::Show;

namespace {

template <class T> std::string Name()
{
    if constexpr (std::is_same_v<T, Json>)
        return "Json";
    else
        return boost::core::demangle(typeid(T).name());
}

// Reads text as T; none when the text does not fit (JsonError). Any other
// failure is a finding: the reader must explain what is wrong and where.
template <class T> std::optional<T> Read(std::string_view text, const char* stage)
{
    try {
        return FromJson<T>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "reading fails only with JsonError",
                          std::string(stage) + " as " + Name<T>() + ": " + typeid(error).name() + ": " + error.what() +
                              "\ntext: " + Show(text));
    }
}

template <class T> std::string Write(const T& value, const char* stage)
{
    try {
        return ToJson(value);
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "a record can be written",
                          std::string(stage) + " of " + Name<T>() + ": " + typeid(error).name() + ": " + error.what());
    }
}

template <class T> void RoundTrip(std::string_view text)
{
    const std::optional<T> first = Read<T>(text, "input");
    if (!first)
        return;
    const std::string written = Write(*first, "first write");
    const std::optional<T> second = Read<T>(written, "written text");
    FUZZ_CHECK(second.has_value(),
               Name<T>() + ": what was written does not read again\ninput: " + Show(text) +
                   "\nwritten: " + Show(written));
    const std::string rewritten = Write(*second, "second write");
    FUZZ_CHECK(written == rewritten,
               Name<T>() + ": read again, it writes differently\ninput: " + Show(text) + "\nwritten: " + Show(written) +
                   "\nrewritten: " + Show(rewritten));
    if constexpr (std::is_same_v<T, Json>) {
        // A raw JSON value must come back as the same value, not only as the
        // same text (a number the writer cannot express would not).
        FUZZ_CHECK(*first == *second,
                   "Json: read again, the value differs\ninput: " + Show(text) + "\nwritten: " + Show(written));
    }
}

// Texts from a print job (document keys, page lines) reach records as the
// host hands them over, UTF-8 or not. Such a record must still write as JSON
// that reads again; a text that is UTF-8 must come back unchanged.
void WriteJobText(std::string_view text)
{
    JobInfo job;
    job.Title = std::string(text);
    job.Comment = std::string(text);
    const std::string written = Write(job, "job text");
    const std::optional<JobInfo> again = Read<JobInfo>(written, "job text written");
    FUZZ_CHECK(again.has_value(),
               "JobInfo with the title " + Show(text) + " writes as " + Show(written) + ", which does not read again");
    bool utf8 = true;
    for (const auto& point : QuorvexFuzz::Decode(text))
        utf8 = utf8 && point.Value < QuorvexFuzz::InvalidByte;
    if (utf8)
        FUZZ_CHECK(again->Title == job.Title, "JobInfo title " + Show(text) + " reads back as " + Show(again->Title));
}

using Reader = void (*)(std::string_view);

// What the client reads from the server, and what it sends.
constexpr Reader Readers[] = {
    &RoundTrip<Json>,
    &RoundTrip<std::optional<ServiceStatus>>,
    &RoundTrip<std::vector<JobSummary>>,
    &RoundTrip<std::optional<JobDetail>>,
    &RoundTrip<std::vector<SearchResultItem>>,
    &RoundTrip<std::vector<std::shared_ptr<Profile>>>,
    &RoundTrip<std::optional<ProfileCheckResult>>,
    &RoundTrip<std::vector<ServerEntry>>,
    &RoundTrip<std::optional<ServerSettings>>,
    &RoundTrip<std::optional<MailSettings>>,
    &RoundTrip<std::optional<ServerInfo>>,
    &RoundTrip<std::optional<ExternalTargetSettings>>,
    &RoundTrip<std::vector<ExternalTargetModeEntry>>,
    &RoundTrip<std::optional<OperationResult>>,
    &RoundTrip<std::optional<OkMessageReply>>,
    &RoundTrip<std::optional<ProfileCheckRequest>>,
    &RoundTrip<std::optional<TestMailRequest>>,
    &RoundTrip<std::optional<TextUpdateRequest>>,
    &RoundTrip<JobInfo>,
    &RoundTrip<EngineSettings>,
    &WriteJobText,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Date-times with an offset are converted to local time: a zone with
    // daylight saving time, spelled out so that no zone database is needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % (sizeof Readers / sizeof Readers[0]);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (Readers[choice] == &WriteJobText) {
        WriteJobText(rest); // job texts are taken byte for byte
        return 0;
    }
    std::string text;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\xf5' && i + 1 < rest.size() && !text.empty()) {
            constexpr std::size_t limit = 64 * 1024;
            const std::size_t count = std::size_t {static_cast<unsigned char>(rest[i + 1])} * 256;
            text.append(std::min(count, limit - std::min(limit, text.size())), text.back());
            ++i;
        } else {
            text += rest[i];
        }
    }
    Readers[choice](text);
    return 0;
}
