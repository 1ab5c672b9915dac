/*
 * Turns the client's operations into HTTP requests and their replies into typed values, streams or
 * exceptions. A call builds its path, takes a shared hold on an HTTP client, awaits the reply,
 * lets EnsureSuccessAsync throw for a failure status and only then decodes the body with the help
 * of worker threads. Two clients, one for queries and one for commands, share address and key and
 * differ in their timeout. Configure replaces both together; calls under way keep the old client,
 * which replaced_ remembers weakly so that the destructor can still abort it. When a body can't be
 * decoded, ThrowUnreadable works out whether the shape, a web page or a broken transfer was the
 * cause.
 */
#include "app/services/ApiClient.h"

#include "app/services/ApiException.h"
#include "app/services/ReplyRejectedException.h"
#include "app/services/ServerAddress.h"

#include "core/model/ProfileCheckRequest.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

#include <QNetworkRequest>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace Quorvex {

namespace {

// The server's paths, relative to the base address. Texts that end where an
// argument follows carry their own separator.
namespace Paths {
constexpr std::string_view Status = "api/status";
constexpr std::string_view Pause = "api/processor/pause";
constexpr std::string_view Resume = "api/processor/unpause";
constexpr std::string_view RecentJobs = "api/recent";
constexpr std::string_view JobDetail = "api/processed-jobs/detail/";
constexpr std::string_view Reprocess = "api/processed-jobs/reprocess/";
constexpr std::string_view JobData = "api/processed-jobs/download-data/";
constexpr std::string_view DocumentContent = "api/documents/raw-content/";
constexpr std::string_view DocumentText = "api/documents/correct-text/";
constexpr std::string_view Search = "api/search?phrase=";
// Starts with "&" because it can only follow Search, which has already opened the query with "?".
constexpr std::string_view SearchFrom = "&since=";
constexpr std::string_view SearchTo = "&until=";
// Used both to read the list (GET) and to save one profile (PUT); the verb alone tells the two
// apart. ServerSettings and MailSettings work the same way.
constexpr std::string_view Profiles = "api/setups";
constexpr std::string_view Profile = "api/setups/id/";
constexpr std::string_view ProfileTest = "api/setups/sample-check";
constexpr std::string_view Entries = "api/entry-list/by-kind/";
// Opens the query with "?" because it follows Entries and an escaped kind, which contain none.
constexpr std::string_view EntrySearch = "?query=";
constexpr std::string_view Entry = "api/entries/store";
constexpr std::string_view EntryDelete = "api/entries/deletion/";
constexpr std::string_view Import = "api/entries/import-as-text";
constexpr std::string_view ServerSettings = "api/settings/connection";
constexpr std::string_view ServerSettingsTest = "api/settings/connection/verify";
constexpr std::string_view MailSettings = "api/settings/mail-server";
constexpr std::string_view TestMail = "api/settings/mail-server/verify";
constexpr std::string_view ServerInfo = "api/host-info";
constexpr std::string_view TargetTest = "api/ext-target/check";
constexpr std::string_view TargetApply = "api/ext-target/commit";

// The lengths guard the texts against a lost or doubled character: JobDetail without its final
// slash would have 25 characters instead of 26 and stop the build, not fail at run time. Whoever
// changes a path changes its number here too.
static_assert(Status.size() == 10 && RecentJobs.size() == 10 && Profiles.size() == 10);
static_assert(Pause.size() == 19 && Resume.size() == 21);
static_assert(JobDetail.size() == 26 && DocumentContent.size() == 26 && Import.size() == 26);
static_assert(Reprocess.size() == 29 && JobData.size() == 33 && DocumentText.size() == 27);
static_assert(Search.size() == 18 && SearchFrom.size() == 7 && SearchTo.size() == 7);
static_assert(Profile.size() == 14 && ProfileTest.size() == 23);
static_assert(Entries.size() == 23 && EntrySearch.size() == 7);
static_assert(Entry.size() == 17 && EntryDelete.size() == 21);
static_assert(ServerSettings.size() == 23 && ServerSettingsTest.size() == 30);
static_assert(MailSettings.size() == 24 && TestMail.size() == 31);
static_assert(ServerInfo.size() == 13 && TargetTest.size() == 20 && TargetApply.size() == 21);
} // namespace Paths

// Dates in queries: one calendar day.
constexpr std::string_view QueryDateFormat = "yyyy-MM-dd";
static_assert(QueryDateFormat.size() == 10);

// Shown for status 401 in place of whatever the reply's body holds.
constexpr std::string_view UnauthorizedMessage =
    "The server refused the request: the access key is missing or not accepted.";
// Followed by the status code when the server gave no message.
constexpr std::string_view StatusPrefix = "Error ";
static_assert(StatusPrefix.size() == 6);

constexpr std::string_view ImportLeadIn = "Import: new ";
constexpr std::string_view ImportMiddle = ", left alone: ";
static_assert(ImportLeadIn.size() == 12 && ImportMiddle.size() == 14);

// A text as one URI data segment: everything outside the unreserved set is
// percent-encoded as UTF-8; none counts as empty.
std::string Escape(const std::optional<std::string>& text)
{
    // The path then simply ends after its separator, as in "api/processed-jobs/detail/"; the
    // request is sent all the same.
    if (!text) {
        return {};
    }
    // The slash is encoded too, so an argument can't add a path segment or start a query: "a/b c"
    // becomes "a%2Fb%20c".
    return QUrl::toPercentEncoding(QString::fromStdString(*text)).toStdString();
}

// Appends the tail as it is. Text arguments must have gone through Escape before; numbers need no
// escaping.
std::string Join(std::string_view path, std::string_view tail)
{
    std::string result(path);
    result.append(tail);
    return result;
}

// A string_view doesn't turn into a std::string by itself, and the coroutines need a text they
// own, since they may run on after the caller's statement has ended.
std::string Path(std::string_view path)
{
    return std::string(path);
}

// No text, an empty one and one of nothing but white space count alike. Used for the access key as
// well as for error messages.
bool IsBlank(const std::optional<std::string>& text)
{
    return !text || QString::fromStdString(*text).trimmed().isEmpty();
}

// At most MaxErrorMessageLength characters (code points, never split), an
// ellipsis marking a cut.
std::string CutForDisplay(std::string text)
{
    // Counts characters by their first bytes: UTF-8 continuation bytes have the form 10xxxxxx and
    // are passed over, so the two bytes C3 A9 count once. The limit is exceeded at the first byte
    // of the character that no longer fits, so cutting at i leaves whole characters. The ellipsis
    // comes on top of the limit; a text of exactly the limit stays as it is.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80 && ++characters > ApiClient::MaxErrorMessageLength) {
            text.resize(i);
            text += "\u2026";
            break;
        }
    }
    return text;
}

// A JSON value in an error text, kept short whatever the reply held.
std::string Shown(const Core::Json& value)
{
    // Objects and arrays are only named, since writing them out could repeat a whole reply in the
    // message.
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    std::string text = value.dump();
    // 41 bytes become the first 37 and three dots, 40 in all; a text of 40 stays whole.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The four characters JSON allows between its tokens. std::isspace would also accept others, such
// as the vertical tab, which the JSON reader refuses.
bool IsJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The media type of a Content-Type header as sent, without parameters.
QByteArray MediaTypeAsSent(const QByteArray& contentType)
{
    // "Text/HTML; charset=utf-8" gives "Text/HTML"; a header without parameters is only trimmed.
    const qsizetype parameters = contentType.indexOf(';');
    return (parameters < 0 ? contentType : contentType.first(parameters)).trimmed();
}

// Media types are compared without regard to case, so comparisons use this form and messages the
// one as sent.
QByteArray MediaType(const QByteArray& contentType)
{
    return MediaTypeAsSent(contentType).toLower();
}

bool IsWebPage(const QByteArray& contentType)
{
    const QByteArray media = MediaType(contentType);
    return media == "text/html" || media == "application/xhtml+xml";
}

// A content type as it may be shown: the media type as sent, or a word for
// none.
QString DisplayedType(const QByteArray& contentType)
{
    // The header comes from the other side and could be of any length, so 80 bytes at most reach a
    // message. Latin-1 gives each byte a character, so odd bytes can't make the conversion fail.
    const QByteArray media = MediaTypeAsSent(contentType).left(80);
    return media.isEmpty() ? ApiClient::tr("no content type") : QString::fromLatin1(media);
}

// Records where the JSON reader gave up, without building anything.
class SyntaxProbe final : public nlohmann::json_sax<Core::Json> {
public:
    // Has a meaning only when Failed is set; the position is counted in characters read, starting
    // from 1.
    std::size_t ErrorAt {};
    bool Failed {};

    // The handlers return true only to keep the reader going; false would end the pass before the
    // place of the error is known.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        Failed = true;
        ErrorAt = position;
        return false;
    }
};

// The text is the start of JSON that stops before its value is whole (or
// holds nothing at all).
bool EndsEarly(std::string_view text)
{
    // The reader's own result isn't needed, because the probe keeps both the fact and the place of
    // the failure. "[1," fails once the text has run out, so it ends early; "[1;2]" fails at byte
    // 3 of 5, so it is malformed and not cut short.
    SyntaxProbe probe;
    Core::Json::sax_parse(text.data(), text.data() + text.size(), &probe);
    return probe.Failed && probe.ErrorAt >= text.size();
}

// Entities of a web page's title that say something; others stay as written.
QString DecodeEntities(QString text)
{
    static const std::pair<const char*, char16_t> named[] = {
        {"&amp;", u'&'},  {"&lt;", u'<'},    {"&gt;", u'>'},   {"&quot;", u'"'},
        {"&#39;", u'\''}, {"&apos;", u'\''}, {"&nbsp;", u' '},
    };
    // Case is ignored, so "&NBSP;" is replaced as well.
    for (const auto& [entity, character] : named) {
        text.replace(QLatin1String(entity), QChar(character), Qt::CaseInsensitive);
    }
    return text;
}

// The title of a web page, its white space run together; empty when it has
// none.
QString TitleOf(const QByteArray& page)
{
    // Tags are looked for in a lower-case copy and the title is taken from the original. This
    // works because lowering a QByteArray keeps its length, so offsets fit both.
    const QByteArray lower = page.toLower();
    const qsizetype open = lower.indexOf("<title");
    // The tag's end is searched separately because the tag may carry attributes. A step that finds
    // nothing passes -1 on to the next. For "<title>Bad Gateway</title>" start is 6 and end is 18,
    // so 11 bytes are taken from offset 7.
    const qsizetype start = open < 0 ? -1 : lower.indexOf('>', open);
    const qsizetype end = start < 0 ? -1 : lower.indexOf("</title", start);
    // Also the case when only the beginning of the page was read and it stops inside the title.
    if (end < 0) {
        return {};
    }
    return DecodeEntities(QString::fromUtf8(page.mid(start + 1, end - start - 1))).simplified();
}

// The message of a failure's body: its detail member, what a web page says
// of itself, or the text. Worker thread.
std::string FailureMessage(const ApiClientDetail::ReplyContent& content, int status)
{
    // Only the start of a long body was read; it is then not JSON, and the
    // text itself is the message.
    std::string message = content.Body.toStdString();
    // Parsing without exceptions gives a discarded value for text that isn't JSON; that value is
    // no object, so the code goes on to the web page test.
    const Core::Json parsed = Core::Json::parse(message, nullptr, false);
    if (parsed.is_object()) {
        const auto detail = parsed.find("detail");
        // An object without a detail text keeps its whole JSON as the message.
        if (detail != parsed.end() && detail->is_string()) {
            message = detail->get<std::string>();
        }
    } else if (IsWebPage(content.ContentType)) {
        // A proxy's or web server's page: its markup says nothing to a person.
        const QString title = TitleOf(content.Body);
        // The title or type is filled in last, so a "%1" inside it isn't taken for a placeholder.
        // Only the title is shortened; the sentence around it is returned whole, past the cut at
        // the end of the function.
        const QString text = title.isEmpty()
            ? ApiClient::tr("The server answered with status %1 and a web page (%2) instead of a message of its own.")
                  .arg(status)
                  .arg(DisplayedType(content.ContentType))
            : ApiClient::tr("The server answered with status %1 and a web page titled \u201C%2\u201D instead of a "
                            "message of its own.")
                  .arg(status)
                  .arg(QString::fromStdString(CutForDisplay(title.left(400).toStdString())));
        return text.toStdString();
    }
    // Covers an empty body as well as a blank detail member; status 502 then gives "Error 502".
    if (IsBlank(message)) {
        message = std::string(StatusPrefix) + std::to_string(status);
    }
    return CutForDisplay(std::move(message));
}

// Reads failures' bodies; its waits are short (a body of at most
// HttpClient::MaxErrorBodyBytes) and need no ending.
WorkerThreads& FailureReaders()
{
    // Created on first use, which the language makes safe between threads, and deliberately not
    // deleted: no destructor runs at program exit while a body is still being read. It is shared
    // by all ApiClient objects and is not ended by their destructors.
    static WorkerThreads* const readers = new WorkerThreads();
    return *readers;
}

// Reads a required count. A missing member, a value of another type, a fraction such as 3.0 and a
// number outside 32 bits are errors that name the member, for instance "$.importedCount".
std::int32_t ReadCount(const Core::Json& object, const char* name)
{
    const auto member = object.find(name);
    const std::string path = std::string("$.") + name;
    if (member == object.end()) {
        throw Core::JsonError(path, "the member is missing");
    }
    const auto& value = *member;
    // Must be tested before is_number_integer, which is also true for unsigned values: a number
    // above the signed 64-bit range would otherwise be read as a negative one. 2147483647 still
    // passes here; 2147483648 falls through to the throw.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    // Reached by wrong types and by integers out of range alike, so the message shows the value
    // that came.
    throw Core::JsonError(path, "expected a 32-bit integer, got " + Shown(value));
}

} // namespace

namespace ApiClientDetail {

// Takes only what decoding and its error messages need and leaves the network reply behind, so the
// result can be handed to another thread.
ReplyContent ContentOf(const HttpResponse& reply)
{
    return {reply.Body, reply.ContentType, reply.ContentEncoding, reply.DeclaredLength};
}

QByteArray JsonContentType()
{
    return QByteArrayLiteral("application/json; charset=utf-8");
}

// A view into the content's body, valid only as long as that content exists and its body is
// unchanged.
std::string_view TextOf(const ReplyContent& content)
{
    return {content.Body.constData(), static_cast<std::size_t>(content.Body.size())};
}

// The JSON reader takes a NUL byte for the end of its input, so whatever follows one would be
// ignored and the text accepted. The check has to be made apart from the reader.
void RefuseTrailingNul(std::string_view text)
{
    const auto* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
    // In "[]" followed by a NUL the offset is 2, so the message says byte 3.
    if (nul != nullptr) {
        // Counted from 1, as the reader counts.
        throw Core::JsonError("$", "not valid JSON at byte " + std::to_string(nul - text.data() + 1));
    }
}

// Whether the text is one JSON value and nothing more.
bool IsJsonText(std::string_view text)
{
    // The NUL test comes first for the same reason as in RefuseTrailingNul; accept then checks the
    // syntax without building a value.
    return std::memchr(text.data(), '\0', text.size()) == nullptr && Core::Json::accept(text);
}

// Finds where an array can be cut after its first count items. The result is the offset of the
// comma behind them, so the text before it and a closing bracket form an array of just these
// items. In "[1,[2,3],4]" with count 2 it is 8: the comma at 5 lies in the inner array and doesn't
// count. No result means either that the outline is broken or that no comma follows item number
// count, so there is nothing to cut off.
std::optional<std::size_t> EndOfFirstItems(std::string_view text, std::size_t count)
{
    // One pass over the whole text that follows only strings and brackets:
    // several times faster than the JSON reader, which the first items alone
    // then go through.
    std::size_t i = 0;
    while (i < text.size() && IsJsonBlank(text[i])) {
        ++i;
    }
    // Blank text and JSON that isn't an array, null included, have no items to cut.
    if (i == text.size() || text[i] != '[') {
        return std::nullopt;
    }
    std::optional<std::size_t> end;
    // The cut comes right behind the opening bracket. The comma test below can't set it again,
    // because items is at least 1 when compared.
    if (count == 0) {
        end = i + 1;
    }
    std::vector<char> open {']'}; // the closing bracket each open one needs
    std::size_t items = 0;
    // Starts behind the outer bracket, which the stack already holds, and stops when that one is
    // closed. The stack is therefore not empty inside the loop, and back() is valid.
    for (++i; i < text.size() && !open.empty(); ++i) {
        const char c = text[i];
        switch (c) {
        case '"':
            // To the string's end: a quote that no backslash escapes.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so the inner quote in "a\"b" doesn't end the
                // string.
                if (text[i] == '\\') {
                    ++i;
                } else if (text[i] == '\0') {
                    return std::nullopt;
                }
            }
            // Greater is possible as well as equal: a backslash as the last byte moves i one past
            // the end.
            if (i >= text.size()) {
                return std::nullopt;
            }
            break;
        case '[':
            open.push_back(']');
            break;
        case '{':
            open.push_back('}');
            break;
        case ']':
        case '}':
            if (c != open.back()) {
                return std::nullopt;
            }
            open.pop_back();
            break;
        case ',':
            // open.size() is 1 only between items of the outer array. It is tested first, so
            // commas deeper down don't raise items.
            if (open.size() == 1 && ++items == count) {
                // The scan goes on after the cut is found, so a list that breaks off later is
                // refused and not taken for a good one.
                end = i;
            }
            break;
        case '\0':
            return std::nullopt;
        default:
            break;
        }
    }
    // The text ended with brackets still open, so it was cut short.
    if (!open.empty()) {
        return std::nullopt;
    }
    // i already stands behind the outer closing bracket here; "[1] x" is refused because of what
    // follows it.
    for (; i < text.size(); ++i) {
        if (!IsJsonBlank(text[i])) {
            return std::nullopt;
        }
    }
    return end;
}

// Called with the decoder's exception; it leaves only by throwing, either that exception or a
// ReplyRejectedException that explains the reply better. The order of the tests matters: the text
// itself first, then the content type, then signs of a broken transfer.
void ThrowUnreadable(const ReplyContent& content, std::exception_ptr readerError)
{
    const std::string_view text = TextOf(content);
    // Judged before the content type, so valid JSON labelled as a web page still reports its real
    // problem, the unexpected shape.
    if (IsJsonText(text)) {
        std::rethrow_exception(readerError); // JSON, but not of the shape expected
    }
    const QString type = DisplayedType(content.ContentType);
    if (IsWebPage(content.ContentType)) {
        throw ReplyRejectedException(
            ReplyRejectedException::Reason::WebPage,
            ApiClient::tr("The server answered with a web page (%1), not with data. Check that the server address "
                          "leads to the Quorvex server and not to a web site or a proxy's page.")
                .arg(type)
                .toStdString());
    }
    // A body whose length nobody announced (or whose announced length was
    // that of compressed bytes) and that stops short of a whole JSON value
    // broke off on the way, unnoticed by the network layer: a broken chunked
    // or compressed transfer.
    const bool lengthAnnounced = content.DeclaredLength.has_value();
    // A text that stops early despite an announced length isn't blamed on the transfer; it gets
    // the reader's own error at the end.
    if (!lengthAnnounced && EndsEarly(text)) {
        const QByteArray coding = content.ContentEncoding.trimmed();
        if (!coding.isEmpty()) {
            throw ReplyRejectedException(
                ReplyRejectedException::Reason::Undecodable,
                ApiClient::tr("The server's reply came compressed (%1) and could not be unpacked: its compressed "
                              "data is damaged or cut short.")
                    .arg(QString::fromLatin1(coding.left(40)))
                    .toStdString());
        }
        // An empty body gets a message of its own, since a count of arrived bytes would say
        // nothing there.
        throw ReplyRejectedException(
            ReplyRejectedException::Reason::Broken,
            (text.empty() ? ApiClient::tr("The server's reply was empty where data was expected: it broke off on the "
                                          "way. Try again; if it happens again, the server or a proxy between it and "
                                          "the client is at fault.")
                          : ApiClient::tr("The server's reply broke off before its data was whole (%1 bytes "
                                          "arrived). Try again; if it happens again, the server or a proxy between "
                                          "it and the client is at fault.")
                                .arg(text.size()))
                .toStdString());
    }
    // Left over are texts with an error before their end and short ones whose length was
    // announced; here the reader's position is the most useful thing to report.
    std::rethrow_exception(readerError);
}

} // namespace ApiClientDetail

ApiClient::ApiClient(const std::string& serverUrl, const std::optional<std::string>& apiKey, ApiTimeouts timeouts,
                     QObject* parent)
    : QObject(parent)
    , timeouts_(timeouts)
{
    // Throws std::invalid_argument for a bad address, so an ApiClient without its two HTTP clients
    // can't come into being. Other methods therefore use the pointers without a null test.
    Configure(serverUrl, apiKey);
}

ApiClient::~ApiClient()
{
    // The calls under way hold their HTTP client; without the abort they
    // would wait for a server that nobody listens to any more.
    for (const auto& client : replaced_) {
        // Only weak references are kept, so a client whose last call has finished is already gone
        // and is skipped.
        if (const auto alive = client.lock()) {
            alive->AbortAll();
        }
    }
    queryClient_->AbortAll();
    commandClient_->AbortAll();
    // Calls may share decoding_ beyond the life of this object, so its work is ended explicitly
    // and not left to the pointer's release.
    decoding_->EndAll();
}

std::shared_ptr<HttpClient> ApiClient::CreateHttpClient(const std::string& serverUrl,
                                                        const std::optional<std::string>& apiKey,
                                                        std::chrono::milliseconds timeout)
{
    const auto base = ServerAddress::Parse(serverUrl);
    if (!base) {
        throw std::invalid_argument("\"" + serverUrl + "\" is not an absolute http or https address.");
    }
    std::optional<QByteArray> key;
    // A blank key is treated as no key. Any other key is passed on exactly as given, outer spaces
    // included.
    if (!IsBlank(apiKey)) {
        key = QByteArray::fromStdString(*apiKey);
    }
    return std::make_shared<HttpClient>(*base, std::move(key), timeout);
}

void ApiClient::Configure(const std::string& serverUrl, const std::optional<std::string>& apiKey)
{
    // Both are built before either is replaced, so a bad address changes nothing.
    auto query = CreateHttpClient(serverUrl, apiKey, timeouts_.Query);
    auto command = CreateHttpClient(serverUrl, apiKey, timeouts_.Command);
    // Compared before the swap, while the old address is still there. A change of the key alone
    // replaces the clients but doesn't count as a change of address. The null test is for the
    // first call, from the constructor.
    const bool changed = !queryClient_ || queryClient_->BaseAddress() != query->BaseAddress();
    // Without this the list would grow by two entries with each reconfiguration.
    std::erase_if(replaced_, [](const std::weak_ptr<HttpClient>& client) { return client.expired(); });
    for (const auto* old : {&queryClient_, &commandClient_}) {
        if (*old) {
            // Noted before the assignments below release the member's hold. If no call holds the
            // client, it is destroyed there and this entry expires; otherwise the call finishes
            // against the old address.
            replaced_.push_back(*old);
        }
    }
    queryClient_ = std::move(query);
    commandClient_ = std::move(command);
    // Sent only after both clients are in place, so a receiver that asks for ServerUrl gets the
    // new address.
    if (changed) {
        Q_EMIT ServerUrlChanged();
    }
}

std::string ApiClient::ServerUrl() const
{
    return ServerUrlText().toStdString();
}

// The parsed address, which can differ in form from the text passed to Configure. The query client
// can answer for both, since both are built from the same text.
QString ApiClient::ServerUrlText() const
{
    return queryClient_->BaseAddress().toString();
}

// The reply is taken by reference, and a coroutine keeps only the reference across its waits.
// Callers must hold the reply in a variable of their own until the check has been awaited, as they
// do below.
QCoro::Task<void> ApiClient::EnsureSuccessAsync(const HttpResponse& reply)
{
    const int status = reply.StatusCode;
    if (reply.IsSuccess()) {
        co_return;
    }
    // Decided by the status alone, before a worker is asked to read the body.
    if (status == 401) {
        throw ApiException(status, std::string(UnauthorizedMessage));
    }
    // The lambda owns its copy of the content, because it runs on another thread and must not
    // depend on the caller's reply.
    auto reading = FailureReaders().RunAsync<std::string>(
        [content = ApiClientDetail::ContentOf(reply), status] { return FailureMessage(content, status); });
    const std::string message = co_await std::move(reading);
    throw ApiException(status, message);
}

// Coroutine calls are made in statements of their own and only then
// awaited: g++ 12 can destroy temporaries of a call inside a co_await
// expression twice.

QCoro::Task<void> ApiClient::SendAsync(QByteArray verb, std::string path)
{
    // Held locally because Configure may replace commandClient_, or this object may be destroyed,
    // while the request is under way.
    const std::shared_ptr<HttpClient> client = commandClient_;
    // A request without body and content type; the caller wants only the outcome, so the reply's
    // body is dropped.
    auto send = client->SendAsync(std::move(verb), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::DropBody);
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
}

QCoro::Task<void> ApiClient::PostCommandAsync(std::string path)
{
    auto task = SendAsync(QByteArrayLiteral("POST"), std::move(path));
    co_await std::move(task);
}

// Resumes as soon as the headers are there, so the status is checked before the body is
// transferred and a failure throws instead of yielding a stream.
QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadAsync(std::string path)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    auto send = client->SendAsync(QByteArrayLiteral("GET"), std::move(path), std::nullopt, QByteArray(),
                                  HttpClient::Completion::Headers);
    HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    // The network reply is moved out only now, because the check still referred to it. The stream
    // also receives the client and its timeout for the rest of the transfer.
    co_return std::make_unique<DownloadStream>(std::move(reply.Reply), client, client->Timeout());
}

QCoro::Task<std::optional<Core::ServiceStatus>> ApiClient::GetStatusAsync(std::stop_token cancellation)
{
    auto task = GetAsync<Core::ServiceStatus>(Path(Paths::Status), std::move(cancellation));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::PauseProcessingAsync()
{
    auto task = PostCommandAsync(Path(Paths::Pause));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::ResumeProcessingAsync()
{
    auto task = PostCommandAsync(Path(Paths::Resume));
    co_await std::move(task);
}

QCoro::Task<std::vector<Core::JobSummary>> ApiClient::GetRecentJobsAsync(std::stop_token cancellation,
                                                                         std::optional<std::size_t> firstCount)
{
    using Jobs = std::vector<Core::JobSummary>;
    std::function<Jobs(const ApiClientDetail::ReplyContent&)> decode;
    // The limit affects only how much is decoded: the request is the same and the server isn't
    // told. A count of 0 asks for no items, whereas no count asks for the whole list.
    if (firstCount) {
        // The count is copied into the lambda, which is called only after the reply has come.
        decode = [count = *firstCount](const ApiClientDetail::ReplyContent& content) {
            return ApiClientDetail::DecodeFirst<Core::JobSummary>(content, count);
        };
    } else {
        decode = [](const ApiClientDetail::ReplyContent& content) {
            auto jobs = ApiClientDetail::Decode<std::optional<Jobs>>(content);
            // A reply that decodes to none gives an empty list, so callers have one case less to
            // handle. The other list methods do the same.
            return jobs ? std::move(*jobs) : Jobs();
        };
    }
    auto task = GetDecodedAsync<Jobs>(Path(Paths::RecentJobs), std::move(cancellation), std::move(decode));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::JobDetail>> ApiClient::GetJobDetailAsync(std::optional<std::string> jobKey)
{
    auto task = GetAsync<Core::JobDetail>(Join(Paths::JobDetail, Escape(jobKey)));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::ReprocessJobAsync(std::optional<std::string> jobKey)
{
    auto task = PostCommandAsync(Join(Paths::Reprocess, Escape(jobKey)));
    co_await std::move(task);
}

QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadJobDataAsync(std::optional<std::string> jobKey)
{
    auto task = DownloadAsync(Join(Paths::JobData, Escape(jobKey)));
    co_return co_await std::move(task);
}

QCoro::Task<std::unique_ptr<DownloadStream>> ApiClient::DownloadDocumentAsync(std::int64_t documentId)
{
    auto task = DownloadAsync(Join(Paths::DocumentContent, std::to_string(documentId)));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::UpdateDocumentTextAsync(std::int64_t documentId, std::optional<std::string> text)
{
    // The request object is sent even when the text is none; only its Content member is then
    // without a value.
    std::optional<Core::TextUpdateRequest> body(Core::TextUpdateRequest {.Content = std::move(text)});
    auto task = PostCommandAsync<Core::TextUpdateRequest>(Join(Paths::DocumentText, std::to_string(documentId)),
                                                          std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::vector<Core::SearchResultItem>> ApiClient::SearchDocumentsAsync(std::optional<std::string> text,
                                                                                 std::optional<Core::DateTime> from,
                                                                                 std::optional<Core::DateTime> to)
{
    // "phrase=" is sent even without a text, so the parts that start with "&" have a query to
    // follow. The text "red car" gives "api/search?phrase=red%20car".
    std::string url = Join(Paths::Search, Escape(text));
    if (from) {
        url += Paths::SearchFrom;
        // Only the calendar day is sent; the time of day in the argument is dropped. The format
        // yields digits and hyphens, which need no escaping.
        url += Core::FormatDateTime(*from, QueryDateFormat);
    }
    if (to) {
        url += Paths::SearchTo;
        url += Core::FormatDateTime(*to, QueryDateFormat);
    }
    auto task = GetAsync<std::vector<Core::SearchResultItem>>(std::move(url));
    auto rows = co_await std::move(task);
    co_return rows ? std::move(*rows) : std::vector<Core::SearchResultItem>();
}

QCoro::Task<std::vector<std::shared_ptr<Core::Profile>>> ApiClient::GetProfilesAsync()
{
    auto task = GetAsync<std::vector<std::shared_ptr<Core::Profile>>>(Path(Paths::Profiles));
    auto profiles = co_await std::move(task);
    co_return profiles ? std::move(*profiles) : std::vector<std::shared_ptr<Core::Profile>>();
}

QCoro::Task<void> ApiClient::SaveProfileAsync(std::shared_ptr<const Core::Profile> profile)
{
    using Body = std::shared_ptr<const Core::Profile>;
    // The optional says whether there is a body at all. The profile inside is shared with the
    // caller, not copied, and can't be changed through this pointer.
    std::optional<Body> body(std::move(profile));
    auto task = SendAsync<Body>(QByteArrayLiteral("PUT"), Path(Paths::Profiles), std::move(body));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::DeleteProfileAsync(std::optional<std::string> profileId)
{
    auto task = SendAsync(QByteArrayLiteral("DELETE"), Join(Paths::Profile, Escape(profileId)));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::ProfileCheckResult>>
ApiClient::TestProfileAsync(std::shared_ptr<const Core::Profile> profile, std::optional<std::string> sampleText)
{
    // Client and workers are both copied before the first await, so the steps after it don't
    // depend on members that may have changed or gone by then.
    const std::shared_ptr<HttpClient> client = commandClient_;
    const std::shared_ptr<WorkerThreads> decoding = decoding_;
    const Core::ProfileCheckRequest request {.Profile = std::move(profile), .SampleText = std::move(sampleText)};
    // The request is written out as JSON before the first wait, so later changes to the profile
    // don't reach it.
    auto send = client->SendAsync(QByteArrayLiteral("POST"), Path(Paths::ProfileTest),
                                  QByteArray::fromStdString(Core::ToJson(request)), ApiClientDetail::JsonContentType());
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    using Result = std::optional<Core::ProfileCheckResult>;
    auto decoded = DecodeAsync<Result>(decoding, reply, &ApiClientDetail::Decode<Result>);
    co_return co_await std::move(decoded);
}

QCoro::Task<std::vector<Core::ServerEntry>> ApiClient::GetEntriesAsync(std::optional<std::string> kind,
                                                                       std::optional<std::string> searchText)
{
    // Kind "a b" without a search text gives "api/entry-list/by-kind/a%20b?query="; the empty
    // query is sent along.
    std::string url = Join(Paths::Entries, Escape(kind));
    url += Paths::EntrySearch;
    url += Escape(searchText);
    auto task = GetAsync<std::vector<Core::ServerEntry>>(std::move(url));
    auto entries = co_await std::move(task);
    co_return entries ? std::move(*entries) : std::vector<Core::ServerEntry>();
}

QCoro::Task<void> ApiClient::SaveEntryAsync(Core::ServerEntry entry)
{
    std::optional<Core::ServerEntry> body(std::move(entry));
    auto task = SendAsync<Core::ServerEntry>(QByteArrayLiteral("PUT"), Path(Paths::Entry), std::move(body));
    co_await std::move(task);
}

QCoro::Task<void> ApiClient::DeleteEntryAsync(std::int64_t entryId)
{
    auto task = SendAsync(QByteArrayLiteral("DELETE"), Join(Paths::EntryDelete, std::to_string(entryId)));
    co_await std::move(task);
}

QCoro::Task<std::string> ApiClient::ImportEntriesAsync(std::string fileText)
{
    const std::shared_ptr<HttpClient> client = commandClient_;
    const std::shared_ptr<WorkerThreads> decoding = decoding_;
    // The file's text goes out unchanged as plain text, not wrapped in JSON like the other bodies.
    auto send = client->SendAsync(QByteArrayLiteral("POST"), Path(Paths::Import), QByteArray::fromStdString(fileText),
                                  QByteArrayLiteral("text/plain; charset=utf-8"));
    const HttpResponse reply = co_await std::move(send);
    auto check = EnsureSuccessAsync(reply);
    co_await std::move(check);
    auto decoded = DecodeAsync<std::string>(decoding, reply, [](const ApiClientDetail::ReplyContent& content) {
        const Core::Json counts = ApiClientDetail::Decode<Core::Json>(content);
        // Looking up a member in something that isn't an object would merely find nothing and
        // report it as missing; this check names the real problem.
        if (!counts.is_object()) {
            throw Core::JsonError("$", "expected an object with the import counts, got " + Shown(counts));
        }
        const std::int32_t imported = ReadCount(counts, "importedCount");
        const std::int32_t skipped = ReadCount(counts, "skippedCount");
        // Both counts have been read by now, so a faulty reply throws and leaves no half-built
        // message. 3 and 2 give "Import: new 3, left alone: 2".
        std::string message(ImportLeadIn);
        message += std::to_string(imported);
        message += ImportMiddle;
        message += std::to_string(skipped);
        return message;
    });
    co_return co_await std::move(decoded);
}

QCoro::Task<std::optional<Core::ServerSettings>> ApiClient::GetServerSettingsAsync()
{
    auto task = GetAsync<Core::ServerSettings>(Path(Paths::ServerSettings));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::SaveServerSettingsAsync(Core::ServerSettings settings)
{
    std::optional<Core::ServerSettings> body(std::move(settings));
    auto task = SendAsync<Core::ServerSettings>(QByteArrayLiteral("PUT"), Path(Paths::ServerSettings), std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::OkMessageReply>> ApiClient::TestServerSettingsAsync(Core::ServerSettings settings)
{
    // The settings travel with the request, so values that haven't been saved yet can be tried.
    auto task = PostAsync<Core::OkMessageReply>(Path(Paths::ServerSettingsTest), std::move(settings));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::MailSettings>> ApiClient::GetMailSettingsAsync()
{
    auto task = GetAsync<Core::MailSettings>(Path(Paths::MailSettings));
    co_return co_await std::move(task);
}

QCoro::Task<void> ApiClient::SaveMailSettingsAsync(Core::MailSettings settings)
{
    std::optional<Core::MailSettings> body(std::move(settings));
    auto task = SendAsync<Core::MailSettings>(QByteArrayLiteral("PUT"), Path(Paths::MailSettings), std::move(body));
    co_await std::move(task);
}

QCoro::Task<std::optional<Core::OkMessageReply>> ApiClient::SendTestMailAsync(Core::MailSettings settings,
                                                                              std::optional<std::string> recipient)
{
    // Settings and recipient go in one object; a missing recipient is passed on as none and not
    // replaced here.
    Core::TestMailRequest request {.Settings = std::move(settings), .Recipient = std::move(recipient)};
    auto task = PostAsync<Core::OkMessageReply>(Path(Paths::TestMail), std::move(request));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::ServerInfo>> ApiClient::GetServerInfoAsync(std::stop_token cancellation)
{
    auto task = GetAsync<Core::ServerInfo>(Path(Paths::ServerInfo), std::move(cancellation));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::OperationResult>>
ApiClient::TestExternalTargetAsync(Core::ExternalTargetSettings settings)
{
    auto task = PostAsync<Core::OperationResult>(Path(Paths::TargetTest), std::move(settings));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Core::OperationResult>>
ApiClient::ApplyExternalTargetAsync(Core::ExternalTargetSettings settings)
{
    // Sends the full settings again, to another path than TestExternalTargetAsync. Nothing is kept
    // from an earlier test, and none is required here.
    auto task = PostAsync<Core::OperationResult>(Path(Paths::TargetApply), std::move(settings));
    co_return co_await std::move(task);
}

} // namespace Quorvex
