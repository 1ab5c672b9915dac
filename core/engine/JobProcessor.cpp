#include "core/engine/JobProcessor.h"

#include "core/engine/AddressLists.h"
#include "core/engine/DocumentSplitter.h"
#include "core/engine/OutputNaming.h"
#include "core/engine/ProfileSelector.h"
#include "core/engine/TextPatterns.h"
#include "core/foundation/OperationCanceledException.h"
#include "core/foundation/Text.h"
#include "core/model/TemplatePlaceholders.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace Quorvex::Core {

namespace {

constexpr std::string_view UnknownFailureMessage = "An unexpected error of an unknown kind occurred.";

// The message recorded for a failure: what() of a standard exception, a
// fixed text for anything else that was thrown.
std::string MessageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return std::string(UnknownFailureMessage);
    }
}

bool IsCancellation(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void AppendAll(std::vector<std::string>& target, const std::vector<std::string>& entries)
{
    target.insert(target.end(), entries.begin(), entries.end());
}

const DeliverySettings& RequireDelivery(const Profile& profile)
{
    if (!profile.Delivery)
        throw std::invalid_argument("The profile has no delivery settings.");
    return *profile.Delivery;
}

const OutputSettings& RequireOutput(const Profile& profile)
{
    if (!profile.Output)
        throw std::invalid_argument("The profile has no output settings.");
    return *profile.Output;
}

} // namespace

JobProcessor::JobProcessor(IJobSource& jobSource, IProfileProvider& profileProvider,
                           IRecipientResolver& recipientResolver, IDocumentWriter& documentWriter,
                           IMessageSender& messageSender, IJobStore& jobStore, const EngineSettings& settings)
    : jobSource_(jobSource)
    , profileProvider_(profileProvider)
    , recipientResolver_(recipientResolver)
    , documentWriter_(documentWriter)
    , messageSender_(messageSender)
    , jobStore_(jobStore)
    , settings_(settings)
{
}

std::string JobProcessor::DefaultBodyTemplate()
{
    return "Attached is the document " + TemplatePlaceholders::Placeholder(TemplatePlaceholders::DocumentKey);
}

// ---------------------------------------------------------------- pass

boost::asio::awaitable<std::int32_t> JobProcessor::ProcessPendingJobsAsync(std::stop_token token)
{
    const std::vector<std::shared_ptr<const Profile>> profiles = co_await profileProvider_.GetProfilesAsync(token);

    // A copy, so that the host changing its settings while the source is
    // still listing cannot pull the list from under it.
    const std::vector<std::string> queues = settings_.Queues;
    std::vector<JobInfo> jobs = co_await jobSource_.ListPendingJobsAsync(queues, token);

    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const JobInfo& a, const JobInfo& b) { return a.SubmittedAt < b.SubmittedAt; });

    std::int32_t processed = 0;
    for (const JobInfo& job : jobs) {
        OperationCanceledException::ThrowIfCancellationRequested(token);

        std::string key = job.Key();
        if (unmatchedJobKeys_.contains(key))
            continue;
        const bool known = co_await jobStore_.IsProcessedAsync(key, token);
        if (known)
            continue;

        std::shared_ptr<const Profile> profile = ProfileSelector::FindProfile(job, profiles);
        if (!profile) {
            unmatchedJobKeys_.insert(std::move(key));
            continue;
        }

        co_await ProcessJobAsync(job, std::move(profile), token);
        ++processed;
    }
    co_return processed;
}

// ---------------------------------------------------------------- one job

boost::asio::awaitable<std::shared_ptr<JobProcessingResult>>
JobProcessor::ProcessJobAsync(JobInfo job, std::shared_ptr<const Profile> profile, std::stop_token token)
{
    auto result = std::make_shared<JobProcessingResult>();
    result->Job = job;
    if (profile)
        result->ProfileName = profile->Name;

    // The guard: every failure but a cancellation becomes the job's error.
    // Handled after the catch, since nothing may be awaited inside one.
    std::exception_ptr failure;
    try {
        if (!profile)
            throw std::invalid_argument("No profile was given for the job.");
        co_await RunJobAsync(*result, job, *profile, token);
    } catch (...) {
        failure = std::current_exception();
    }

    std::exception_ptr cancellation;
    if (failure) {
        if (IsCancellation(failure))
            cancellation = failure;
        else
            result->Error = MessageOf(failure);
    }

    // Saved with a token that is never triggered, so the outcome is kept
    // also while the work is being cancelled. (Arguments are built before
    // the co_await: g++ 12 mishandles braced temporaries inside one.)
    result->FinishedAt = LocalNow();
    std::shared_ptr<const JobProcessingResult> outcome = result;
    const std::stop_token neverCancelled;
    co_await jobStore_.SaveAsync(std::move(outcome), neverCancelled);

    if (cancellation)
        std::rethrow_exception(cancellation);
    co_return result;
}

boost::asio::awaitable<void> JobProcessor::RunJobAsync(JobProcessingResult& result, const JobInfo& job,
                                                       const Profile& profile, std::stop_token token)
{
    if (!profile.TestMode)
        co_await jobSource_.ClaimJobAsync(job, token);

    JobText text = co_await jobSource_.ReadJobLinesAsync(job, token);
    // Paginated and split in one pass over the lines.
    std::vector<std::shared_ptr<SplitDocument>> documents =
        DocumentSplitter::PaginateAndSplit(std::move(text), settings_.MaxLinesPerPage, profile.SplitRule.get());

    // Listed before any is handled, so the outcome names every document,
    // also those never reached.
    result.Documents = documents;

    co_await DeliverAsync(job, profile, documents, token);

    // All placeholders of the job use its submission time, so every
    // document's names agree.
    const DateTime time = job.SubmittedAt;
    for (const auto& document : documents) {
        OperationCanceledException::ThrowIfCancellationRequested(token);
        co_await HandleDocumentAsync(*document, job, profile, time, token);
    }

    if (result.Succeeded() && !profile.TestMode)
        co_await RunAfterProcessingAsync(job, profile, token);
}

boost::asio::awaitable<void> JobProcessor::HandleDocumentAsync(SplitDocument& document, const JobInfo& job,
                                                               const Profile& profile, DateTime time,
                                                               std::stop_token token)
{
    // The guard: a failure ends this document only; a cancellation goes on.
    try {
        const OutputSettings& output = RequireOutput(profile);
        const std::string fileName = OutputNaming::MakeSafeFileName(
            OutputNaming::ExpandTemplate(output.FileNameTemplate, job, document.Key, time));
        document.OutputPath = co_await documentWriter_.WriteDocumentAsync(document, profile, fileName, token);

        if (document.Recipients->empty()) {
            document.Status = DocumentStatus::NoRecipients;
            co_return;
        }

        std::string subject = OutputNaming::ExpandTemplate(output.SubjectTemplate, job, document.Key, time);
        std::string body = OutputNaming::ExpandTemplate(
            output.BodyTemplate ? output.BodyTemplate : std::optional<std::string>(DefaultBodyTemplate()), job,
            document.Key, time);
        auto copies =
            std::make_shared<const std::vector<std::string>>(AddressLists::Split(RequireDelivery(profile).CcAddresses));
        auto attachments = std::make_shared<const std::vector<std::string>>(1, *document.OutputPath);
        const OutgoingMessage message {document.Recipients, std::move(copies), std::move(subject), std::move(body),
                                       std::move(attachments)};
        co_await messageSender_.SendMessageAsync(message, token);

        document.Status = profile.TestMode ? DocumentStatus::TestDelivered : DocumentStatus::Delivered;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& exception) {
        document.Status = DocumentStatus::Failed;
        document.Error = exception.what();
    } catch (...) {
        document.Status = DocumentStatus::Failed;
        document.Error = std::string(UnknownFailureMessage);
    }
}

boost::asio::awaitable<void> JobProcessor::RunAfterProcessingAsync(const JobInfo& job, const Profile& profile,
                                                                   std::stop_token token)
{
    if (!profile.AfterProcessing)
        throw std::invalid_argument("The profile has no after-processing settings.");
    const AfterProcessingSettings& after = *profile.AfterProcessing;
    switch (after.Action) {
    case AfterProcessingAction::Move:
        if (!Text::IsBlank(after.Target)) {
            const std::string target = *after.Target;
            co_await jobSource_.MoveJobAsync(job, target, token);
        }
        break;
    case AfterProcessingAction::Delete:
        co_await jobSource_.DeleteJobAsync(job, token);
        break;
    default:
        // Any other value leaves the job where it is.
        break;
    }
}

// ---------------------------------------------------------------- recipients

boost::asio::awaitable<void> JobProcessor::DeliverAsync(const JobInfo& job, const Profile& profile,
                                                        const std::vector<std::shared_ptr<SplitDocument>>& documents,
                                                        std::stop_token token)
{
    const DeliverySettings& delivery = RequireDelivery(profile);

    switch (delivery.RecipientSource) {
    case RecipientSource::Fixed: {
        const std::vector<std::string> fixed = AddressLists::Split(delivery.FixedAddresses);
        for (const auto& document : documents)
            if (document)
                AppendAll(*document->Recipients, fixed);
        break;
    }
    case RecipientSource::LookupUser:
    case RecipientSource::LookupMachine: {
        const std::optional<std::string>& value =
            delivery.RecipientSource == RecipientSource::LookupUser ? job.User : job.MachineName;
        const std::vector<std::optional<std::string>> lookupValues(1, value);
        const auto resolved = co_await recipientResolver_.ResolveAsync(delivery, lookupValues, token);
        // An absent value can have no entry: those documents get no
        // resolved addresses (the fallback may still apply).
        if (value) {
            if (const auto found = resolved.find(*value); found != resolved.end())
                for (const auto& document : documents)
                    if (document)
                        AppendAll(*document->Recipients, found->second);
        }
        break;
    }
    case RecipientSource::LookupDocumentKey:
    case RecipientSource::LookupDocumentKeyAlt: {
        // Distinct keys in document order; keys beginning with '_' name the
        // engine's own documents and are not looked up.
        std::vector<std::optional<std::string>> lookupValues;
        std::unordered_set<std::string> taken;
        for (const auto& document : documents) {
            if (!document || document->Key.starts_with('_'))
                continue;
            if (taken.insert(document->Key).second)
                lookupValues.emplace_back(document->Key);
        }
        const auto resolved = co_await recipientResolver_.ResolveAsync(delivery, lookupValues, token);
        for (const auto& document : documents) {
            if (!document)
                continue;
            if (const auto found = resolved.find(document->Key); found != resolved.end())
                AppendAll(*document->Recipients, found->second);
        }
        break;
    }
    case RecipientSource::ExtractFromText: {
        const std::vector<std::string> commentList = AddressLists::ExtractParenthesizedList(job.Comment);
        for (const auto& document : documents) {
            if (!document)
                continue;
            std::vector<std::string> found;
            for (const Page& page : document->Pages) {
                for (const std::string_view line : page.Lines()) {
                    found = AddressLists::ExtractOptionValueList(line);
                    if (!found.empty())
                        break;
                }
                if (!found.empty())
                    break;
            }
            AppendAll(*document->Recipients, found.empty() ? commentList : found);
        }
        break;
    }
    default:
        // Any other source gives no addresses of its own.
        break;
    }

    // Cleaning first, then the fallback, then the test addresses: in test
    // mode a document is mailed exactly when it would have been without.
    for (const auto& document : documents) {
        if (!document)
            continue;
        std::vector<std::string>& recipients = *document->Recipients;
        recipients = AddressLists::Clean(recipients);
        if (recipients.empty() && !Text::IsBlank(delivery.FallbackAddresses))
            AppendAll(recipients, AddressLists::Split(delivery.FallbackAddresses));
        if (profile.TestMode && !recipients.empty()) {
            recipients =
                AddressLists::Split(profile.TestRecipients ? profile.TestRecipients : settings_.TestRecipients);
        }
    }
}

// ---------------------------------------------------------------- text

std::vector<std::string> JobProcessor::SplitAddressList(std::optional<std::string_view> text)
{
    return AddressLists::Split(text);
}

bool JobProcessor::IsEmailAddress(std::string_view text)
{
    return AddressLists::IsEmailAddress(text);
}

std::vector<std::string> JobProcessor::ExtractParenthesizedList(std::optional<std::string_view> text)
{
    return AddressLists::ExtractParenthesizedList(text);
}

std::vector<std::string> JobProcessor::ExtractOptionValueList(std::string_view text)
{
    return AddressLists::ExtractOptionValueList(text);
}

const TextPattern& JobProcessor::EmailAddressPattern()
{
    return TextPatterns::EmailAddressRegex();
}

const TextPattern& JobProcessor::ParenthesizedListPattern()
{
    return TextPatterns::ParenthesizedListRegex();
}

const TextPattern& JobProcessor::OptionValuePattern()
{
    return TextPatterns::OptionValueRegex();
}

} // namespace Quorvex::Core
