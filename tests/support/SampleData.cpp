#include "tests/support/SampleData.h"

#include "core/engine/DocumentSplitter.h"
#include "core/engine/Paginator.h"
#include "core/foundation/DateTime.h"
#include "core/foundation/Json.h"
#include "core/foundation/Text.h"
#include "core/model/JobDetail.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/ProfileCheckRequest.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/TestMailRequest.h"
#include "core/model/TextUpdateRequest.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <sstream>
#include <string_view>

namespace Quorvex::Testing {

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// The print data of a document page: the key sits on line 3 in columns 60
// to 69, where the invoice profile's split rule reads it.
std::string PageText(const std::string& queue, const std::string& key, int page, int pages)
{
    std::ostringstream text;
    text << "COMPANY LTD                                          " << queue << "\n";
    text << "Harbour Road 12, 20457 Hamburg\n";
    text << std::string(59, ' ') << key << "\n";
    text << "\n";
    text << "Customer " << key << "    page " << page << " of " << pages << "\n";
    for (int line = 0; line < 8; ++line) {
        // Item numbers run from 10 to 80 in steps of 10 and prices from 12.50 to 61.50 in steps of
        // 7, so the text depends on nothing but the arguments.
        text << "  " << (10 * (line + 1)) << "  item " << (line + 1) << " for customer " << key << "              "
             << (12 + line * 7) << ".50 EUR\n";
    }
    return text.str();
}

// Local midnight of the current day, the limit from which Status counts a job as one of today's.
Core::DateTime Today()
{
    return floor<days>(Core::LocalNow());
}

std::string FormatDay(Core::DateTime value)
{
    return Core::FormatDateTime(value, "yyyyMMdd");
}

ScriptedReply JsonReply(const std::string& json, int status = 200)
{
    return ScriptedReply::Json(json, status);
}

// Turns a record, or a vector of records, into JSON with the application's own serializer and
// sends it with status 200.
template <class T> ScriptedReply RecordReply(const T& value)
{
    return JsonReply(Core::ToJson(value));
}

ScriptedReply NotFound(const std::string& what)
{
    // The text goes through a JSON object rather than being pasted together, since it often
    // carries a piece of the request, and a quote in that must be escaped.
    Core::Json body = Core::Json::object();
    body["detail"] = what;
    return JsonReply(body.dump(), 404);
}

ScriptedReply BadRequest(const std::string& what)
{
    Core::Json body = Core::Json::object();
    body["detail"] = what;
    return JsonReply(body.dump(), 400);
}

// Despite the name the status is 200, with an empty body, and not 204. Operations that change data
// and have nothing to report end here.
ScriptedReply NoContent()
{
    return JsonReply("", 200);
}

// Reads a whole number from a path segment. Text that is empty, not numeric or too large makes
// stoll throw, and this comes out as no id, so callers answer it like an id that does not exist.
std::optional<std::int64_t> ToId(const std::string& text)
{
    try {
        std::size_t used = 0;
        const std::int64_t id = std::stoll(text, &used);
        // stoll stops at the first character that does not fit, so "12abc" would pass as 12.
        // Comparing the used length with the text's length refuses it.
        if (used == text.size()) {
            return id;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Reads a day limit for the search, cut to midnight so that it compares with the floored day of a
// job. A parameter that is absent and one that cannot be parsed both give none, which leaves that
// side of the search open.
std::optional<Core::DateTime> QueryDay(const QUrlQuery& query, const QString& name)
{
    if (!query.hasQueryItem(name)) {
        return std::nullopt;
    }
    const auto text = query.queryItemValue(name, QUrl::FullyDecoded).toStdString();
    if (const auto parsed = Core::TryParseIso8601(text)) {
        return floor<days>(*parsed);
    }
    return std::nullopt;
}

// A text that is not set contains nothing, not even an empty needle; callers check for an empty
// search phrase themselves.
bool Contains(const std::optional<std::string>& text, std::string_view needle)
{
    return text && Core::Text::ContainsIgnoreCase(*text, needle);
}

// Derives the summary's four figures from the documents. Any status other than the two delivered
// ones counts as failed, also the one for missing recipients, so delivered and failed together
// always make up the document count. It has to run after the last document is added.
void Recount(SampleJob& job)
{
    std::int32_t pages = 0;
    std::int32_t delivered = 0;
    std::int32_t failed = 0;
    for (const auto& document : job.Documents) {
        pages += document.PageCount;
        if (document.Status == SampleTexts::Delivered || document.Status == SampleTexts::TestDelivered) {
            ++delivered;
        } else {
            ++failed;
        }
    }
    job.Summary.TotalPages = pages;
    job.Summary.DocumentCount = static_cast<std::int32_t>(job.Documents.size());
    job.Summary.DeliveredCount = delivered;
    job.Summary.FailedCount = failed;
}

// The jobs of the data set, newest first. One letter per job: C completed,
// P partly delivered, F failed, U no profile matched, T test run.
constexpr std::string_view JobPattern = "CPCCFCTPCUCCPCTCFCPUCCCPCTCCFCPC";
// The data set has one job per letter, and the counts worked out from it, such as 218 documents in
// all, hold for just this pattern.
static_assert(JobPattern.size() == 32);

// Documents per job, used in a circle: job 16 starts again with 3. AddJobs raises or replaces the
// number for some kinds of job.
constexpr std::array<int, 16> DocumentCounts {3, 14, 1, 7, 2, 11, 5, 1, 9, 4, 13, 6, 2, 8, 10, 12};

// What a job takes from its queue: the name, the profile it reports, the title and whether its
// documents get an output file name. The profile is given by name, so the text must be kept equal
// to a name set in AddProfiles.
struct QueueKind {
    const char* Queue;
    const char* Profile;
    const char* Title;
    bool NamedFiles;
};

constexpr std::array<QueueKind, 6> Queues {{
    {"INVOICES", "Invoices to customers", "Invoice run, branch north", true},
    {"DELIVERY_NOTES", "Delivery notes by tour", "Delivery notes tour 14, Hamburg - Bremen - Hannover", false},
    {"REMINDERS", "Invoices to customers", "Payment reminders, second level", true},
    {"ORDER_CONFIRMATIONS", "Delivery notes by tour",
     "Order confirmations for the spring catalogue campaign, second wave (customers A to K)", false},
    {"PAYSLIPS", "Payslips field export", "Payslips", false},
    {"LABELS_WAREHOUSE_NORTH", "Archive everything else", "Shipping labels", false},
}};

constexpr std::array<const char*, 5> Users {"jmeyer", "akowalski", "batch.svc", "lrossi", "tnguyen"};

// Adds one job per letter of JobPattern. Everything except the times follows from the job's index,
// so each run has the same keys, users, states and counts.
void AddJobs(SampleData& data)
{
    // Taken once before the loop, so that the distances between jobs are exact, and cut to the
    // minute.
    const Core::DateTime now = floor<minutes>(Core::LocalNow());
    for (std::size_t i = 0; i < JobPattern.size(); ++i) {
        const char kind = JobPattern[i];
        // The integer division by 3 shifts the step now and then, so the queues do not simply
        // repeat in a fixed round: jobs 0 to 4 get the entries 0, 5, 4, 4 and 3.
        const QueueKind& queue = Queues[(i * 5 + i / 3) % Queues.size()];
        SampleJob job;
        // Jobs lie 7 hours 13 minutes apart, the newest 12 minutes back. Job 1 is 7 h 25 min old
        // and job 31 a little over 9 days, so the set spans several days for date filters. How
        // many fall on today depends on the time of day.
        const Core::DateTime processedAt = now - (minutes {12} + i * (hours {7} + minutes {13}));
        // Counts down from 1031 to 1000 as the jobs get older. The number keeps the job keys
        // unique where a queue occurs more than once.
        const int sequence = 1031 - static_cast<int>(i);
        job.Summary.JobKey = std::string("srv01:") + queue.Queue + ":" + std::to_string(sequence);
        job.Summary.QueueName = queue.Queue;
        // Must be set before the switch below, where the text for an unmatched job reads the user.
        // Steps of 3 through five names reach all of them before one repeats.
        job.Summary.User = Users[(i * 3) % Users.size()];
        job.Summary.Title = std::string(queue.Title) + " " + Core::FormatDateTime(processedAt, "yyyy-MM-dd");
        job.Summary.ProcessedAt = processedAt;
        job.ProfileName = queue.Profile;

        int documents = DocumentCounts[i % DocumentCounts.size()];
        switch (kind) {
        case 'C':
            job.Summary.Status = SampleTexts::JobCompleted;
            break;
        case 'P':
            job.Summary.Status = SampleTexts::JobPartlyDelivered;
            // At least four documents are needed to show each outcome of a partly delivered job,
            // because the state below follows the document index modulo 4. Job 7 would otherwise
            // have one document and would show as fully delivered.
            documents = std::max(documents, 4);
            break;
        case 'F':
            job.Summary.Status = SampleTexts::JobFailed;
            job.Error = "Mail server smtp.company.example:587 did not answer (time-out after 30 s)";
            break;
        case 'U':
            job.Summary.Status = SampleTexts::JobUnmatched;
            job.ProfileName = "";
            job.Error = std::string("No enabled profile matches queue ") + queue.Queue + ", user " + *job.Summary.User;
            // A job without a profile is not split: it stays one document under the splitter's key
            // for a whole job, whatever DocumentCounts says.
            documents = 1;
            break;
        default:
            job.Summary.Status = SampleTexts::JobTestRun;
            break;
        }

        std::ostringstream printData;
        for (int d = 0; d < documents; ++d) {
            Core::DocumentEntry document;
            // The counter belongs to the data set and runs on across jobs, so a document id is
            // unique in the whole set and FindDocument needs no job key. The fresh set uses 5001
            // to 5218.
            document.Id = data.NextDocumentId++;
            // The remainder keeps keys in the range 100100 to 100999, always six digits. Job 1,
            // document 2 gives 37 + 26 = 63, so 100163. Within a job the keys differ, since even
            // 14 documents move no further than 169.
            const std::string key = kind == 'U' ? std::string(Core::DocumentSplitter::WholeJobKey)
                                                : std::to_string(100100 + (static_cast<int>(i) * 37 + d * 13) % 900);
            document.Key = key;
            // One to four pages, shifted by the job index: document 2 of job 3 has 1 + 5 % 4 = 2
            // pages.
            document.PageCount = 1 + static_cast<int>((i + static_cast<std::size_t>(d)) % 4);
            const std::string address = "accounts@customer-" + key + ".example";
            // Every third document has two recipients in one text, separated by a semicolon. Some
            // kinds of job replace or clear this value in the switch below.
            document.Recipients = d % 3 == 2 ? address + "; purchasing@customer-" + key + ".example" : address;
            document.TestDelivery = kind == 'T';
            if (queue.NamedFiles && kind != 'U') {
                document.OutputFileName = FormatDay(processedAt) + "_" + queue.Queue + "_" + key + ".pdf";
            }
            switch (kind) {
            case 'C':
                document.Status = SampleTexts::Delivered;
                break;
            case 'P':
                // The outcomes repeat in fours: delivered, failed, delivered, no recipients. With
                // 14 documents that makes 7 delivered, 4 failed and 3 without recipients.
                if (d % 4 == 1) {
                    document.Status = SampleTexts::Failed;
                    document.Error = "550 5.1.1 Mailbox unavailable: " + address;
                } else if (d % 4 == 3) {
                    document.Status = SampleTexts::NoRecipients;
                    // Cleared rather than set to an empty text, so that the document truly has no
                    // recipients and a search in them finds nothing.
                    document.Recipients = std::nullopt;
                    document.Error = "No address found for document key " + key;
                } else {
                    document.Status = SampleTexts::Delivered;
                }
                break;
            case 'F':
                document.Status = SampleTexts::Failed;
                document.Error = "Not sent: the mail server did not answer";
                break;
            case 'U':
                document.Status = SampleTexts::NoRecipients;
                document.Recipients = std::nullopt;
                document.Error = "No profile: the job was kept for review";
                break;
            default:
                document.Status = SampleTexts::TestDelivered;
                // A test run sends nothing to customers, so the customer address set above gives
                // way to a single test address.
                document.Recipients = "qa-inbox@company.example";
                break;
            }
            for (int page = 1; page <= document.PageCount; ++page) {
                // A form feed goes before each page except the first of the job, across document
                // borders too. Two documents of two pages each have three form feeds and none at
                // the end.
                if (d > 0 || page > 1) {
                    printData << '\f';
                }
                printData << PageText(queue.Queue, key, page, document.PageCount);
            }
            // The document is moved away here, so this has to follow the page loop, which still
            // reads its page count.
            job.Documents.push_back(std::move(document));
        }
        job.PrintData = printData.str();
        // Comes after the loop and before the job is moved into the list, as the figures are read
        // from the finished documents.
        Recount(job);
        data.Jobs.push_back(std::move(job));
    }
}

// Adds 16 user and machine entries from a table and 14 document keys by calculation. Ids are given
// in that order, from 301 to 330 in a fresh set.
void AddEntries(SampleData& data)
{
    // A table row without an id; the loop below hands the ids out, so a row can be added without
    // renumbering.
    struct Row {
        const std::string& Kind;
        const char* Value;
        const char* Comment;
    };
    const std::vector<Row> rows {
        {SampleTexts::UserKind, "jmeyer", "Jana Meyer, accounting: jana.meyer@company.example"},
        {SampleTexts::UserKind, "akowalski", "Adam Kowalski, dispatch: adam.kowalski@company.example"},
        {SampleTexts::UserKind, "batch.svc", "Nightly batch account: it-operations@company.example"},
        {SampleTexts::UserKind, "lrossi", "Laura Rossi, sales south: laura.rossi@company.example"},
        {SampleTexts::UserKind, "tnguyen", "Thanh Nguyen, payroll: thanh.nguyen@company.example"},
        {SampleTexts::UserKind, "mschulz", "Markus Schulz, purchasing: markus.schulz@company.example"},
        {SampleTexts::UserKind, "pdubois", "Pauline Dubois, customer service"},
        {SampleTexts::UserKind, "hbecker",
         "Hanna Becker, warehouse north, shift lead (mornings only), "
         "copies to warehouse-north@company.example"},
        {SampleTexts::UserKind, "ksato", "Kenji Sato, controlling"},
        {SampleTexts::UserKind, "rfischer", ""},
        {SampleTexts::MachineKind, "PRT-HH-01", "Hamburg head office, ground floor: reception@company.example"},
        {SampleTexts::MachineKind, "PRT-HH-02", "Hamburg head office, accounting: accounting@company.example"},
        {SampleTexts::MachineKind, "PRT-HB-WH1", "Bremen warehouse, loading bay 1"},
        {SampleTexts::MachineKind, "PRT-H-SALES", "Hannover sales office"},
        {SampleTexts::MachineKind, "ERP-BATCH-02", "ERP batch host: it-operations@company.example"},
        {SampleTexts::MachineKind, "LABEL-ZEB-07", "Label printer, warehouse north"},
    };
    for (const auto& row : rows) {
        data.Entries.push_back({data.NextEntryId++, row.Kind, row.Value, row.Comment});
    }
    for (int k = 0; k < 14; ++k) {
        // Keys run from 100100 to 100893 in steps of 61, inside the range AddJobs draws from. Some
        // sample documents therefore have an entry, such as key 100100, and others have none.
        const std::string key = std::to_string(100100 + k * 61);
        std::string comment = "accounts@customer-" + key + ".example";
        // The entries 1, 5, 9 and 13 hold two addresses. The comment of a document key is what the
        // profile test reports as its recipients.
        if (k % 4 == 1) {
            comment += "; purchasing@customer-" + key + ".example";
        }
        // Key 100466 gets one very long comment with three addresses and a remark in brackets.
        if (k == 6) {
            comment += "; controlling@customer-" + key + ".example; archive@customer-" + key +
                ".example (all invoices, also credit notes)";
        }
        data.Entries.push_back({data.NextEntryId++, SampleTexts::DocumentKeyKind, key, comment});
    }
}

// Adds four profiles that between them use different output formats and recipient sources. Their
// names are repeated in Queues and have to change together with it.
void AddProfiles(SampleData& data)
{
    auto invoices = std::make_shared<Core::Profile>();
    invoices->Id = "3f2b8c1e-0d4a-4e57-9a61-5b7c2d9e1f01";
    invoices->Name = "Invoices to customers";
    invoices->Priority = 10;
    invoices->Criteria->QueuePattern = "INVOICES*";
    invoices->Criteria->MachinePattern = "PRT-HH-*";
    // The split rule is created here, while the criteria, delivery and output are written to
    // directly because a new Profile already has them. The payslip and archive profiles leave the
    // split rule as the constructor made it.
    invoices->SplitRule = std::make_shared<Core::SplitRule>();
    // These three values describe where PageText prints the key. The end column leaves room for
    // ten characters, although the sample keys take six.
    invoices->SplitRule->Line = 3;
    invoices->SplitRule->StartColumn = 60;
    invoices->SplitRule->EndColumn = 69;
    invoices->SplitRule->Mode = Core::SplitMode::AttachToCurrent;
    invoices->SplitRule->SkipMarker = "COPY";
    invoices->Delivery->RecipientSource = Core::RecipientSource::LookupDocumentKey;
    invoices->Delivery->FallbackAddresses = "accounts-receivable@company.example";
    invoices->Output->Format = Core::OutputFormat::DirectoryFiles;
    invoices->Output->Directory = "/srv/archive/invoices";
    invoices->Output->BodyTemplate = "Dear customer,\nplease find your invoice attached.";

    auto notes = std::make_shared<Core::Profile>();
    notes->Id = "8a1d4c2b-6e3f-4b7a-8c9d-0e1f2a3b4c02";
    notes->Name = "Delivery notes by tour";
    notes->Priority = 20;
    notes->Criteria->QueuePattern = "DELIVERY_NOTES";
    notes->SplitRule = std::make_shared<Core::SplitRule>();
    notes->SplitRule->Line = 1;
    notes->SplitRule->StartColumn = 1;
    notes->SplitRule->EndColumn = 10;
    notes->SplitRule->Mode = Core::SplitMode::Drop;
    notes->Delivery->RecipientSource = Core::RecipientSource::Fixed;
    notes->Delivery->FixedAddresses = "dispatch@company.example; tours@logistics.example";
    notes->Delivery->CcAddresses = "archive@company.example";
    notes->Output->Format = Core::OutputFormat::Default;

    auto payslips = std::make_shared<Core::Profile>();
    payslips->Id = "c7e5a9f1-2b3d-4c5e-9f60-7a8b9c0d1e03";
    payslips->Name = "Payslips field export";
    payslips->Priority = 30;
    // Test mode also makes the profile test add a message that mail goes to the test recipients.
    payslips->TestMode = true;
    payslips->TestRecipients = "payroll-test@company.example";
    payslips->Criteria->QueuePattern = "PAYSLIPS";
    payslips->Criteria->UserPattern = "tnguyen";
    payslips->Delivery->RecipientSource = Core::RecipientSource::ExtractFromText;
    payslips->Output->Format = Core::OutputFormat::FieldList;
    payslips->Output->ExtraText2 = "payroll-export";
    // Each tuple is a field name with its line and column; the loop turns them into the fields of
    // the export.
    for (const auto& [name, line, column] :
         {std::tuple {"EmployeeNo", 2, 5}, std::tuple {"Name", 2, 20}, std::tuple {"Period", 4, 60}}) {
        Core::FieldDefinition field;
        field.Name = name;
        field.Line = line;
        field.Column = column;
        payslips->Output->Fields.push_back(field);
    }
    payslips->AfterProcessing->Action = Core::AfterProcessingAction::Delete;

    auto archive = std::make_shared<Core::Profile>();
    archive->Id = "f0e1d2c3-b4a5-4968-8776-655443322104";
    archive->Name = "Archive everything else";
    archive->Priority = 900;
    // A disabled profile stays in the list but is not counted as active, so a fresh set reports
    // three active profiles out of four.
    archive->Enabled = false;
    archive->Criteria->QueuePattern = "*";
    archive->Delivery->RecipientSource = Core::RecipientSource::LookupUser;
    archive->Output->Format = Core::OutputFormat::DirectoryFiles;
    archive->Output->Directory = "/srv/archive/other/by-queue/{QUEUE}";
    archive->AfterProcessing->Note = "Kept disabled until the archive share has been moved.";

    // Listed by rising priority, the order that saving a profile restores by sorting. The list
    // holds shared pointers, so a copy of the data set refers to the same profile objects.
    data.Profiles = {invoices, notes, payslips, archive};
}

// Fills the settings pages and the server information. Passwords are kept in members of their own
// and not in the settings records, so a reply can tell that one is stored without containing it.
void AddSettings(SampleData& data)
{
    auto& server = data.ServerSettings;
    server.Enabled = true;
    server.InstanceName = "PRINTHOST-HH01";
    server.Text3 = "hh01.print.company.example";
    server.Port = 515;
    server.UserName = "svc-quorvex";
    server.Text8 = "/var/spool/quorvex/inbox";
    server.Text9 = "*.prn";
    server.Text10 = "/var/spool/quorvex/archive";
    server.Text11 = "";
    server.PollIntervalSeconds = 10;
    server.MaxLinesPerPage = 66;
    server.Mode = "Automatic";
    server.CodePage = 1252;
    data.ServerPassword = "print-host-secret";

    auto& mail = data.MailSettings;
    mail.Enabled = true;
    mail.SmtpHost = "smtp.company.example";
    mail.SmtpPort = 587;
    mail.UseTls = true;
    mail.UserName = "quorvex@company.example";
    mail.SenderAddress = "documents@company.example";
    mail.SenderName = "Company Ltd documents";
    mail.MaxAttachmentMegabytes = 20;
    data.MailPassword = "mail-secret";

    auto& target = data.ExternalTarget;
    target.Mode = Core::ExternalTargetMode::Default;
    target.Address = "db01.company.example";
    target.Instance = "ARCHIVE";
    target.TargetName = "QuorvexArchive";
    target.UserName = "quorvex";
    target.TrustCertificate = true;

    // A little over six days ago. The value is used both as the start time and within the summary
    // text, so it is worked out once and the two agree.
    const Core::DateTime started = floor<minutes>(Core::LocalNow()) - (days {6} + hours {3} + minutes {12});
    data.Info.Version = data.Version;
    data.Info.MachineName = "PRINTHOST-HH01";
    data.Info.StartedAt = started;
    data.Info.Summary = "Quorvex server " + data.Version + " on PRINTHOST-HH01 (Debian 12), running since " +
        Core::FormatDateTime(started, "yyyy-MM-dd HH:mm");
}

} // namespace

// The counters have to be set first, since AddJobs and AddEntries take their ids from them.
SampleData SampleData::Realistic()
{
    SampleData data;
    data.NextDocumentId = 5001;
    data.NextEntryId = 301;
    AddJobs(data);
    AddEntries(data);
    AddProfiles(data);
    AddSettings(data);
    return data;
}

// Null when there is no such job. The pointer leads into the Jobs vector, so moving, removing or
// adding a job can make it invalid.
SampleJob* SampleData::FindJob(const std::string& key)
{
    const auto found = std::find_if(Jobs.begin(), Jobs.end(), [&](const SampleJob& job) { return job.Key() == key; });
    return found == Jobs.end() ? nullptr : &*found;
}

// Looks through the documents of every job, as an id does not tell its job. Null when not found;
// the pointer lasts as long as neither the job list nor that job's documents are rearranged.
Core::DocumentEntry* SampleData::FindDocument(std::int64_t id)
{
    for (auto& job : Jobs) {
        for (auto& document : job.Documents) {
            if (document.Id == id) {
                return &document;
            }
        }
    }
    return nullptr;
}

// Null when no entry has the id. Adding or removing entries can make the pointer invalid.
Core::ServerEntry* SampleData::FindEntry(std::int64_t id)
{
    const auto found = std::find_if(Entries.begin(), Entries.end(), [&](const auto& entry) { return entry.Id == id; });
    return found == Entries.end() ? nullptr : &*found;
}

// Returns the listed profile itself and not a copy, so a change made through the pointer shows in
// the data set. Null when the id is unknown.
std::shared_ptr<Core::Profile> SampleData::FindProfile(const std::string& id) const
{
    const auto found =
        std::find_if(Profiles.begin(), Profiles.end(), [&](const auto& profile) { return profile->Id == id; });
    return found == Profiles.end() ? nullptr : *found;
}

// Returns copies in list order, which stay valid when the entries change. An unknown kind gives an
// empty list.
std::vector<Core::ServerEntry> SampleData::EntriesOf(const std::string& kind) const
{
    std::vector<Core::ServerEntry> found;
    std::copy_if(Entries.begin(), Entries.end(), std::back_inserter(found),
                 [&](const auto& entry) { return entry.Kind == kind; });
    return found;
}

// Puts a job at another place in the list, whatever its time; an unknown key changes nothing.
void SampleData::MoveJob(const std::string& key, std::size_t position)
{
    const auto found = std::find_if(Jobs.begin(), Jobs.end(), [&](const SampleJob& job) { return job.Key() == key; });
    if (found == Jobs.end()) {
        return;
    }
    SampleJob job = std::move(*found);
    Jobs.erase(found);
    // The limit is taken after the job has been removed, so a position past the end means last.
    // With 32 jobs, position 40 becomes 31, the end of the remaining 31.
    position = std::min(position, Jobs.size());
    Jobs.insert(Jobs.begin() + static_cast<std::ptrdiff_t>(position), std::move(job));
}

void SampleData::RemoveJob(const std::string& key)
{
    std::erase_if(Jobs, [&](const SampleJob& job) { return job.Key() == key; });
}

void SampleData::RemoveEntry(std::int64_t id)
{
    std::erase_if(Entries, [&](const auto& entry) { return entry.Id == id; });
}

// Marks a job as processed just now and puts it first. Its documents, counts and error text stay
// as they were, so a job that had failed counts among today's errors afterwards, and an unmatched
// one no longer counts as unmatched.
void SampleData::Reprocess(const std::string& key)
{
    SampleJob* job = FindJob(key);
    if (job == nullptr) {
        return;
    }
    job->Summary.ProcessedAt = Core::LocalNow();
    job->Summary.Status = SampleTexts::JobReprocessed;
    // Done last, because moving the job within the vector leaves the pointer used above no longer
    // pointing to it.
    MoveJob(key, 0);
}

// Works the status out afresh from the jobs on each call, so it follows every change to the data.
// Asked at 15:00, a fresh set has jobs from 14:48, 07:35 and 00:22 today: three jobs, 3 + 7 + 1 =
// 11 documents sent and one job with errors.
Core::ServiceStatus SampleData::Status() const
{
    Core::ServiceStatus status;
    const Core::DateTime today = Today();
    status.ServiceRunning = ServiceRunning;
    status.Version = Version;
    status.ActiveProfiles = static_cast<std::int32_t>(
        std::count_if(Profiles.begin(), Profiles.end(), [](const auto& profile) { return profile->Enabled; }));
    for (const auto& job : Jobs) {
        // Counted before the check of the day, since an unmatched job matters however old it is. A
        // fresh set has two.
        if (job.Summary.Status == SampleTexts::JobUnmatched) {
            ++status.UnmatchedJobCount;
        }
        // Skips the job instead of ending the loop, because MoveJob can leave the list out of time
        // order.
        if (job.Summary.ProcessedAt < today) {
            continue;
        }
        ++status.JobsToday;
        status.DocumentsSent += job.Summary.DeliveredCount;
        // Counts jobs and not documents: a job with seven failed documents adds one. An error text
        // alone is enough.
        if (job.Summary.FailedCount > 0 || job.Error) {
            ++status.ErrorsToday;
        }
    }
    status.LastPollAt = Core::LocalNow();
    status.Paused = Paused;
    // The last error is reported only while the service is down; a running service leaves the
    // field as it is by default.
    if (!ServiceRunning) {
        status.LastError = LastError;
    }
    status.Uptime = Uptime;
    status.HasWarnings = status.UnmatchedJobCount > 0;
    return status;
}

SampleServer::SampleServer(SampleData data, quint16 port)
    : data_(std::move(data))
    , server_(port)
{
    // The handler keeps a pointer to this object, so the object has to stay at its address for as
    // long as the server can call it.
    server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

SampleServer::~SampleServer() = default;

std::vector<RecordedRequest> SampleServer::RequestsTo(const QByteArray& method, const QByteArray& pathPrefix) const
{
    return RequestsSince(0, method, pathPrefix);
}

// The number since is an index into the list of all recorded requests. A test can note the length
// of the list before an action and then see only what came later; an index past the end gives
// nothing. An empty prefix takes every path.
std::vector<RecordedRequest> SampleServer::RequestsSince(std::size_t since, const QByteArray& method,
                                                         const QByteArray& pathPrefix) const
{
    std::vector<RecordedRequest> found;
    const auto& all = server_.Requests();
    for (std::size_t i = since; i < all.size(); ++i) {
        if (all[i].Method == method && all[i].Path().startsWith(pathPrefix)) {
            found.push_back(all[i]);
        }
    }
    return found;
}

std::string SampleServer::LastSegment(const RecordedRequest& request)
{
    const QByteArray path = request.Path();
    // The path is cut before it is decoded, so an encoded slash inside a key does not split it. A
    // segment like srv01%3AINVOICES%3A1031 becomes srv01:INVOICES:1031, and a path that ends in a
    // slash gives an empty text.
    const QByteArray segment = path.mid(path.lastIndexOf('/') + 1);
    return QUrl::fromPercentEncoding(segment).toStdString();
}

namespace {

// The value of the rule with the longest path that begins the request's path.
template <class T> std::optional<T> RuleFor(const std::vector<std::pair<QByteArray, T>>& rules, const QByteArray& path)
{
    std::optional<T> found;
    // Starts below zero so that a rule with an empty path, whose length is 0, can match at all.
    // With 500 for every path and 503 for /api/status, a status request gets 503 and the others
    // 500.
    qsizetype longest = -1;
    for (const auto& [prefix, value] : rules) {
        if (path.startsWith(prefix) && prefix.size() > longest) {
            longest = prefix.size();
            found = value;
        }
    }
    return found;
}

// Keeps at most one rule for each path: the old one goes first, and a new one follows unless the
// rule is being ended. Ending the rule for every path leaves rules for single paths in force.
template <class T> void SetRule(std::vector<std::pair<QByteArray, T>>& rules, const QByteArray& path, T value, bool end)
{
    std::erase_if(rules, [&](const auto& rule) { return rule.first == path; });
    if (!end) {
        rules.emplace_back(path, value);
    }
}

QString PathText(const QByteArray& path)
{
    return path.isEmpty() ? QStringLiteral("every path") : QString::fromUtf8(path);
}

} // namespace

// A delay of zero or less ends the rule. Answer writes the delay into a reply when it builds it,
// so a change here concerns later requests.
void SampleServer::SetSlow(std::chrono::milliseconds delay, const QByteArray& path)
{
    SetRule(switches_.Slow, path, delay, delay.count() <= 0);
}

// A status of zero or less ends the rule for this exact path.
void SampleServer::SetFailing(int status, const QByteArray& path)
{
    SetRule(switches_.Fail, path, status, status <= 0);
}

void SampleServer::SetRefusingKey(bool refusing)
{
    switches_.RefuseKey = refusing;
}

// Ends all switches at once. It neither starts a stopped server nor takes back changes made to the
// data.
void SampleServer::Heal()
{
    switches_ = SampleSwitches {};
    // A server that is well again no longer holds back what it was slow with.
    server_.SendDelayedNow();
}

void SampleServer::Stop()
{
    server_.StopListening();
}

bool SampleServer::Start()
{
    return server_.ListenAgain();
}

// The command list shown to the user. It is written by hand, so a new command in Command needs its
// line here.
QString SampleServer::Help()
{
    return QStringLiteral("commands (PATH: a path prefix such as /api/status; without one, every request):\n"
                          "  slow MS [PATH]      answer MS milliseconds late; slow 0 [PATH] ends it\n"
                          "  fail STATUS [PATH]  answer with that HTTP status; fail 0 [PATH] ends it\n"
                          "  refuse-key          answer every request with 401, as for a wrong access key\n"
                          "  accept-key          end refuse-key\n"
                          "  stop                stop listening and drop open connections\n"
                          "  start               listen again on the same port\n"
                          "  heal                end every slow, fail and refuse-key switch\n"
                          "  status              the switches in force\n"
                          "  help                this text");
}

// Joins the state and each switch in force into one line, such as "slow by 500 ms on /api/status"
// after the address. Most commands answer with it, so the effect is visible at once.
QString SampleServer::Describe() const
{
    QStringList parts;
    parts << (IsListening() ? QStringLiteral("listening on %1").arg(Url()) : QStringLiteral("stopped"));
    for (const auto& [path, delay] : switches_.Slow) {
        parts << QStringLiteral("slow by %1 ms on %2").arg(delay.count()).arg(PathText(path));
    }
    for (const auto& [path, status] : switches_.Fail) {
        // The path is filled in last, so a percent sign in it is not taken for another place
        // marker.
        parts << QStringLiteral("failing with %1 on %2").arg(status).arg(PathText(path));
    }
    if (switches_.RefuseKey) {
        parts << QStringLiteral("refusing the access key");
    }
    return parts.join(QStringLiteral("; "));
}

// Carries out one line and returns the text to show. A command that is unknown, has too many words
// or a number out of range drops through to the last return, which repeats the line with the help;
// no switch has changed by then.
QString SampleServer::Command(const QString& line)
{
    // Runs of blanks count as one, so the words sit at fixed places: command, number, path. An
    // empty line shows the state.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return Describe();
    }
    const QString& verb = words.front();
    const QByteArray path = words.size() > 2 ? words[2].toUtf8() : QByteArray();
    bool ok = false;
    // The flag stays false when the number is missing or not a number, so "slow" alone is refused
    // and is not read as "slow 0", which would end a rule.
    const int number = words.size() > 1 ? words[1].toInt(&ok) : 0;
    if (verb == QLatin1String("slow") && words.size() <= 3) {
        const int delay = number;
        if (ok && delay >= 0) {
            SetSlow(std::chrono::milliseconds {delay}, path);
            return Describe();
        }
    } else if (verb == QLatin1String("fail") && words.size() <= 3) {
        const int status = number;
        // Zero ends the rule; otherwise the number must be an HTTP status from 100 to 599, so
        // "fail 99" is refused.
        if (ok && (status == 0 || (status >= 100 && status <= 599))) {
            SetFailing(status, path);
            return Describe();
        }
    } else if (words.size() == 1) {
        if (verb == QLatin1String("refuse-key") || verb == QLatin1String("accept-key")) {
            SetRefusingKey(verb == QLatin1String("refuse-key"));
            return Describe();
        }
        if (verb == QLatin1String("stop")) {
            Stop();
            return Describe();
        }
        if (verb == QLatin1String("start")) {
            return Start() ? Describe() : QStringLiteral("the port %1 is taken").arg(server_.Port());
        }
        if (verb == QLatin1String("heal")) {
            Heal();
            return Describe();
        }
        if (verb == QLatin1String("status")) {
            return Describe();
        }
        if (verb == QLatin1String("help")) {
            return Help();
        }
    }
    // Both texts are filled in by one call, so place markers typed by the user are left alone.
    return QStringLiteral("not understood: %1\n%2").arg(line.trimmed(), Help());
}

// Refusing the key comes before failing, and failing before the data. A refused or failed request
// never reaches AnswerFromData, so a save that fails on purpose changes nothing.
ScriptedReply SampleServer::Answer(const RecordedRequest& request)
{
    const QByteArray path = request.Path();
    ScriptedReply reply;
    if (switches_.RefuseKey) {
        reply = JsonReply(R"({"detail":"The access key is not accepted."})", 401);
    } else if (const auto status = RuleFor(switches_.Fail, path)) {
        Core::Json body = Core::Json::object();
        body["detail"] = "The sample server fails " + request.Method.toStdString() + " " + path.toStdString() +
            " on purpose (status " + std::to_string(*status) + ").";
        reply = JsonReply(body.dump(), *status);
    } else {
        reply = AnswerFromData(request);
    }
    // Applied to whatever reply was chosen, so a server can be slow and failing together. Data is
    // changed before the delay begins; only the reply is late.
    if (const auto delay = RuleFor(switches_.Slow, path)) {
        reply.Delay = *delay;
    }
    return reply;
}

// Compares the request with each operation in turn and takes the first that fits. Where a body is
// needed it is parsed before any data is touched, so an unreadable one leaves the data as it was.
ScriptedReply SampleServer::AnswerFromData(const RecordedRequest& request)
{
    namespace P = Paths;
    const QByteArray& method = request.Method;
    const QByteArray path = request.Path();
    const auto is = [&](const char* verb, const QByteArray& exact) { return method == verb && path == exact; };
    // The path must go on after the prefix. A request that leaves out the key or id matches
    // nothing here and ends in the 404 at the bottom.
    const auto under = [&](const char* verb, const QByteArray& prefix) {
        return method == verb && path.startsWith(prefix) && path.size() > prefix.size();
    };
    try {
        if (is("GET", P::Status)) {
            return RecordReply(data_.Status());
        }
        if (is("POST", P::Pause) || is("POST", P::Resume)) {
            // Both operations share this branch, and the path alone decides which value is set.
            data_.Paused = path == P::Pause;
            return NoContent();
        }
        if (is("GET", P::RecentJobs)) {
            std::vector<Core::JobSummary> jobs;
            for (const auto& job : data_.Jobs) {
                jobs.push_back(job.Summary);
            }
            return RecordReply(jobs);
        }
        if (under("GET", P::JobDetail)) {
            const SampleJob* job = data_.FindJob(LastSegment(request));
            if (job == nullptr) {
                return NotFound("There is no processed job " + LastSegment(request) + ".");
            }
            // The status can be read without a check because every kind of job gets one in
            // AddJobs. The documents are copied into a vector of their own, so the record does not
            // depend on the job list.
            Core::JobDetail detail {
                job->Summary,         job->ProfileName,
                *job->Summary.Status, 66,
                job->Error,           std::make_shared<const std::vector<Core::DocumentEntry>>(job->Documents)};
            return RecordReply(detail);
        }
        if (under("POST", P::Reprocess)) {
            const std::string key = LastSegment(request);
            // Checked here because Reprocess silently ignores an unknown key, and the client would
            // be told of success.
            if (data_.FindJob(key) == nullptr) {
                return NotFound("There is no processed job " + key + ".");
            }
            data_.Reprocess(key);
            return NoContent();
        }
        if (under("GET", P::JobData)) {
            const SampleJob* job = data_.FindJob(LastSegment(request));
            if (job == nullptr) {
                return NotFound("There is no processed job " + LastSegment(request) + ".");
            }
            return ScriptedReply::Text(job->PrintData, 200);
        }
        if (under("GET", P::DocumentContent)) {
            const auto id = ToId(LastSegment(request));
            // A segment that is not a number and an id that is not in the set both end in the same
            // 404.
            const Core::DocumentEntry* document = id ? data_.FindDocument(*id) : nullptr;
            if (document == nullptr) {
                return NotFound("There is no document " + LastSegment(request) + ".");
            }
            ScriptedReply reply;
            reply.ContentType = "application/pdf";
            // A small placeholder with a PDF's first and last line and no pages. The id and key in
            // it let a test tell which document it received.
            reply.Body = QByteArray::fromStdString("%PDF-1.4\n% document " + std::to_string(document->Id) + ", key " +
                                                   document->Key.value_or("") + "\n%%EOF\n");
            return reply;
        }
        if (under("POST", P::DocumentText)) {
            const auto id = ToId(LastSegment(request));
            Core::DocumentEntry* document = id ? data_.FindDocument(*id) : nullptr;
            if (document == nullptr) {
                return NotFound("There is no document " + LastSegment(request) + ".");
            }
            const auto update = Core::FromJson<Core::TextUpdateRequest>(request.Body.toStdString());
            // Changes the recipients only. The document keeps its status and error, and the job's
            // counts stay valid without a recount.
            document->Recipients = update.Content;
            return NoContent();
        }
        if (method == "GET" && path == P::Search) {
            // The query is taken from the full target, since the path comes without it. It stays
            // encoded until single values are read, so an encoded & in the phrase does not begin a
            // new parameter.
            const QUrlQuery query(QUrl::fromEncoded(request.Target).query(QUrl::FullyEncoded));
            const std::string phrase = query.queryItemValue(QStringLiteral("phrase"), QUrl::FullyDecoded).toStdString();
            const auto since = QueryDay(query, QStringLiteral("since"));
            const auto until = QueryDay(query, QStringLiteral("until"));
            std::vector<Core::SearchResultItem> rows;
            for (const auto& job : data_.Jobs) {
                const Core::DateTime day = floor<days>(job.Summary.ProcessedAt);
                // Whole days are compared, so both limits are included: the same day for since and
                // until finds all jobs of that day.
                if ((since && day < *since) || (until && day > *until)) {
                    continue;
                }
                for (const auto& document : job.Documents) {
                    // An empty phrase takes every document. A hit in the queue name or title takes
                    // all documents of the job, while key and recipients are looked at for each
                    // document.
                    if (!phrase.empty() && !Contains(document.Key, phrase) && !Contains(document.Recipients, phrase) &&
                        !Contains(job.Summary.QueueName, phrase) && !Contains(job.Summary.Title, phrase)) {
                        continue;
                    }
                    rows.push_back({document.Id, job.Summary.JobKey, job.Summary.QueueName, document.Key,
                                    document.Recipients, document.Status, job.Summary.ProcessedAt,
                                    document.OutputFileName});
                    // The result is cut at 500 rows, following the order of the job list. The 218
                    // documents of a fresh set stay below that.
                    if (rows.size() == 500) {
                        return RecordReply(rows);
                    }
                }
            }
            return RecordReply(rows);
        }
        if (is("GET", P::Profiles)) {
            return RecordReply(data_.Profiles);
        }
        if (is("PUT", P::Profiles)) {
            auto profile = std::make_shared<Core::Profile>(Core::FromJson<Core::Profile>(request.Body.toStdString()));
            if (!profile->Id || Core::Text::IsBlank(profile->Name)) {
                return BadRequest("A profile needs an identifier and a name.");
            }
            const auto found = std::find_if(data_.Profiles.begin(), data_.Profiles.end(),
                                            [&](const auto& listed) { return listed->Id == profile->Id; });
            // A known id has its profile replaced in place by the new object, and a new id is
            // added. Pointers obtained earlier keep the old profile.
            if (found != data_.Profiles.end()) {
                *found = profile;
            } else {
                data_.Profiles.push_back(profile);
            }
            // Sorted after each save because the priority may have changed. Profiles of equal
            // priority keep their order, so a new one comes after those already there.
            std::stable_sort(data_.Profiles.begin(), data_.Profiles.end(),
                             [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
            return NoContent();
        }
        if (under("DELETE", P::Profile)) {
            const std::string id = LastSegment(request);
            if (!data_.FindProfile(id)) {
                return NotFound("There is no profile " + id + ".");
            }
            std::erase_if(data_.Profiles, [&](const auto& profile) { return profile->Id == id; });
            return NoContent();
        }
        // Runs the application's own paginator and splitter over the sample text with the profile
        // that was sent, which need not be saved. Nothing in the data changes.
        if (is("POST", P::ProfileTest)) {
            const auto check = Core::FromJson<Core::ProfileCheckRequest>(request.Body.toStdString());
            if (!check.Profile) {
                return BadRequest("The test needs a profile.");
            }
            std::vector<std::string> lines;
            std::istringstream text(check.SampleText.value_or(""));
            for (std::string line; std::getline(text, line);) {
                lines.push_back(line);
            }
            const auto pages = Core::Paginator::Paginate(std::move(lines), 66);
            const auto documents = Core::DocumentSplitter::Split(pages, check.Profile->SplitRule);
            auto items = std::make_shared<std::vector<Core::ProfileCheckItem>>();
            for (const auto& document : documents) {
                std::string recipients;
                const auto& delivery = check.Profile->Delivery;
                // Fixed addresses are taken from the profile. Any other source, and a profile
                // without delivery settings, is answered by looking the key up among the document
                // key entries.
                if (delivery && delivery->RecipientSource == Core::RecipientSource::Fixed) {
                    recipients = delivery->FixedAddresses.value_or("");
                } else {
                    // A copy of the entries, which has to outlive the iterator found in it; the
                    // text is copied out before the block ends.
                    const auto entries = data_.EntriesOf(SampleTexts::DocumentKeyKind);
                    const auto entry = std::find_if(entries.begin(), entries.end(),
                                                    [&](const auto& e) { return e.Value == document->Key; });
                    recipients = entry != entries.end() ? entry->Comment.value_or("")
                                                        : "(no address for key " + document->Key + ")";
                }
                items->push_back({document->Key, static_cast<std::int32_t>(document->Pages.size()), recipients});
            }
            Core::ProfileCheckResult result {static_cast<std::int32_t>(pages.size()),
                                             static_cast<std::int32_t>(items->size()), items,
                                             check.Profile->TestMode ? std::optional<std::string>("Test mode: "
                                                                                                  "mail goes to the "
                                                                                                  "test recipients.")
                                                                     : std::nullopt};
            return RecordReply(result);
        }
        if (under("GET", P::Entries)) {
            // The kind is the last part of the path. An unknown kind gives an empty list with
            // status 200 and not an error.
            const std::string kind = LastSegment(request);
            const QUrlQuery query(QUrl::fromEncoded(request.Target).query(QUrl::FullyEncoded));
            const std::string search = query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded).toStdString();
            std::vector<Core::ServerEntry> found;
            for (const auto& entry : data_.EntriesOf(kind)) {
                if (search.empty() || Contains(entry.Value, search) || Contains(entry.Comment, search)) {
                    found.push_back(entry);
                }
            }
            return RecordReply(found);
        }
        if (is("PUT", P::Entry)) {
            auto entry = Core::FromJson<Core::ServerEntry>(request.Body.toStdString());
            if (Core::Text::IsBlank(entry.Value)) {
                return BadRequest("An entry needs a value.");
            }
            // Kind and value name an entry: saving one that exists replaces its comment.
            const auto found = std::find_if(data_.Entries.begin(), data_.Entries.end(), [&](const auto& listed) {
                return listed.Kind == entry.Kind && listed.Value == entry.Value;
            });
            // The id sent by the client is ignored: an existing entry keeps its own, and a new one
            // gets the next number from the counter.
            if (found != data_.Entries.end()) {
                *found = Core::ServerEntry {found->Id, entry.Kind, entry.Value, entry.Comment};
            } else {
                data_.Entries.push_back({data_.NextEntryId++, entry.Kind, entry.Value, entry.Comment});
            }
            return NoContent();
        }
        if (under("DELETE", P::EntryDelete)) {
            const auto id = ToId(LastSegment(request));
            if (!id || data_.FindEntry(*id) == nullptr) {
                return NotFound("There is no entry " + LastSegment(request) + ".");
            }
            data_.RemoveEntry(*id);
            return NoContent();
        }
        if (is("POST", P::Import)) {
            // One entry a line: kind;value;comment. Known kinds only; an
            // entry that exists is left alone.
            int imported = 0;
            int skipped = 0;
            std::istringstream text(request.Body.toStdString());
            for (std::string line; std::getline(text, line);) {
                const std::string_view trimmed = Core::Text::Trim(line);
                // Blank lines and lines starting with # are passed over without counting as
                // skipped.
                if (trimmed.empty() || trimmed.front() == '#') {
                    continue;
                }
                std::vector<std::string> parts;
                std::istringstream fields {std::string(trimmed)};
                // Fields are trimmed one by one; those after the third are not used.
                for (std::string part; std::getline(fields, part, ';');) {
                    parts.emplace_back(Core::Text::Trim(part));
                }
                const bool known = !parts.empty() &&
                    (parts[0] == SampleTexts::UserKind || parts[0] == SampleTexts::MachineKind ||
                     parts[0] == SampleTexts::DocumentKeyKind);
                // The order of the tests matters, as the second field may be read only once it is
                // known to exist. Earlier lines are already in the list, so the same new line sent
                // twice gives one imported and one skipped.
                if (!known || parts.size() < 2 || parts[1].empty() ||
                    std::any_of(data_.Entries.begin(), data_.Entries.end(),
                                [&](const auto& entry) { return entry.Kind == parts[0] && entry.Value == parts[1]; })) {
                    ++skipped;
                    continue;
                }
                data_.Entries.push_back(
                    {data_.NextEntryId++, parts[0], parts[1], parts.size() > 2 ? parts[2] : std::string()});
                ++imported;
            }
            Core::Json counts = Core::Json::object();
            counts["importedCount"] = imported;
            counts["skippedCount"] = skipped;
            return JsonReply(counts.dump());
        }
        if (is("GET", P::ServerSettings)) {
            // Works on a copy, so clearing the password for the reply leaves the stored settings
            // alone. Whether one exists is read from the separate member, not from the record.
            auto settings = data_.ServerSettings;
            settings.Password = std::nullopt;
            settings.HasPassword = data_.ServerPassword.has_value();
            return RecordReply(settings);
        }
        if (is("PUT", P::ServerSettings)) {
            auto settings = Core::FromJson<Core::ServerSettings>(request.Body.toStdString());
            // An empty password keeps the stored one.
            if (!Core::Text::IsBlank(settings.Password)) {
                data_.ServerPassword = settings.Password;
            }
            // The password has been moved to its own member by now, or was blank, and must not
            // stay in the record. All other settings are replaced as a whole.
            settings.Password = std::nullopt;
            data_.ServerSettings = settings;
            return NoContent();
        }
        // Judges the settings that were sent, without connecting anywhere or storing them. Bad
        // settings are a normal answer with status 200 and a false result, not an HTTP error.
        if (is("POST", P::ServerSettingsTest)) {
            const auto settings = Core::FromJson<Core::ServerSettings>(request.Body.toStdString());
            if (Core::Text::IsBlank(settings.Text3) || settings.Port <= 0) {
                return RecordReply(Core::OkMessageReply {false, "The print host needs an address and a port."});
            }
            return RecordReply(Core::OkMessageReply {
                true, "The print host " + *settings.Text3 + " answers on port " + std::to_string(settings.Port) + "."});
        }
        if (is("GET", P::MailSettings)) {
            auto settings = data_.MailSettings;
            settings.Password = std::nullopt;
            settings.HasPassword = data_.MailPassword.has_value();
            return RecordReply(settings);
        }
        if (is("PUT", P::MailSettings)) {
            auto settings = Core::FromJson<Core::MailSettings>(request.Body.toStdString());
            // The same rule as for the server settings: a blank password leaves the stored one in
            // place, so a client can save a form without knowing it.
            if (!Core::Text::IsBlank(settings.Password)) {
                data_.MailPassword = settings.Password;
            }
            settings.Password = std::nullopt;
            data_.MailSettings = settings;
            return NoContent();
        }
        if (is("POST", P::TestMail)) {
            const auto test = Core::FromJson<Core::TestMailRequest>(request.Body.toStdString());
            // The check asks for no more than an @ in the recipient. No mail is sent; the reply
            // just names the recipient and the host from the settings that came with the request.
            if (!test.Recipient || test.Recipient->find('@') == std::string::npos) {
                return RecordReply(Core::OkMessageReply {false, "The test mail needs a recipient address."});
            }
            return RecordReply(Core::OkMessageReply {
                true,
                "A test mail went to " + *test.Recipient + " through " +
                    (test.Settings ? test.Settings->SmtpHost.value_or("") : std::string()) + "."});
        }
        if (is("GET", P::ServerInfo)) {
            return RecordReply(data_.Info);
        }
        // Testing and applying share the checks and most of the reply. Only applying stores the
        // target, again without its password.
        if (is("POST", P::TargetTest) || is("POST", P::TargetApply)) {
            const auto settings = Core::FromJson<Core::ExternalTargetSettings>(request.Body.toStdString());
            Core::OperationResult result;
            if (Core::Text::IsBlank(settings.Address) || Core::Text::IsBlank(settings.TargetName)) {
                result.Ok = false;
                result.Message = "The external target needs an address and a name.";
                return RecordReply(result);
            }
            result.Ok = true;
            result.FirstCheck = true;
            result.SecondCheck = false;
            if (path == P::TargetTest) {
                result.Message = "Connected to " + *settings.Address + "; " + *settings.TargetName + " exists.";
            } else {
                data_.ExternalTarget = settings;
                data_.ExternalTarget.Password = std::nullopt;
                result.Message = "The external target " + *settings.TargetName + " is in use.";
                std::int32_t documents = 0;
                for (const auto& job : data_.Jobs) {
                    documents += job.Summary.DocumentCount;
                }
                // Counts from the data as it is now. A fresh set reports 4 routes, 30 address
                // entries, 218 documents and 32 jobs; the figures are only reported, and the jobs
                // stay where they are.
                result.Details =
                    std::make_shared<const std::map<std::string, std::int32_t>>(std::map<std::string, std::int32_t> {
                        {"Routes", static_cast<std::int32_t>(data_.Profiles.size())},
                        {"Address lists", static_cast<std::int32_t>(data_.Entries.size())},
                        {"Documents stored", documents},
                        {"Jobs moved", static_cast<std::int32_t>(data_.Jobs.size())}});
            }
            return RecordReply(result);
        }
    } catch (const std::exception& failure) {
        // Any standard exception from the branches above ends here as status 400, so a malformed
        // body is answered like other bad input and does not escape into the server's handler.
        return BadRequest(std::string("The request could not be read: ") + failure.what());
    }
    // Reached when no operation fits the method and path, or when a path lacks its last part.
    // Naming both in the text makes a wrong request easy to recognise in a test.
    return NotFound("The server has no operation " + method.toStdString() + " " + path.toStdString() + ".");
}

} // namespace Quorvex::Testing
