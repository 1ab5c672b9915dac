#include "app/viewmodels/ProfileEditorViewModel.h"

#include "app/services/ApiClient.h"
#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/ErrorText.h"
#include "app/viewmodels/ProfileEditorViewModelPaths.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/ShownText.h"
#include "core/foundation/Json.h"
#include "core/foundation/Text.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Quorvex {

const QString ProfileEditorViewModel::NewProfileName = QStringLiteral("New profile");
const QString ProfileEditorViewModel::FieldNamePrefix = QStringLiteral("Field");

namespace {

// Every member of E, in ascending order of value.
template <class E> std::vector<E> AllMembers()
{
    std::vector<E> members;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { members.push_back(member.value); });
    std::sort(members.begin(), members.end());
    return members;
}

template <class E> QStringList MemberNames(const std::vector<E>& members)
{
    QStringList names;
    for (const E member : members) {
        const char* name = boost::describe::enum_to_string(member, nullptr);
        names.append(name != nullptr ? QString::fromLatin1(name)
                                     : QString::number(static_cast<std::underlying_type_t<E>>(member)));
    }
    return names;
}

} // namespace

ProfileEditorViewModel::ProfileEditorViewModel(ApiClient& api, QObject* parent)
    : PageViewModelBase(parent)
    , api_(api)
    , profiles_(this)
    , fields_(this)
    , testDocuments_(this)
    , recipientSourceOptions_(AllMembers<Core::RecipientSource>())
    , outputFormatOptions_(AllMembers<Core::OutputFormat>())
    , splitModeOptions_(AllMembers<Core::SplitMode>())
    , afterProcessingActionOptions_(AllMembers<Core::AfterProcessingAction>())
    , fieldKindOptions_(AllMembers<Core::FieldKind>())
    , splitRule_(std::make_shared<Core::SplitRule>())
    , sampleText_(QStringLiteral(""))
    , testResultText_(QStringLiteral(""))
    , question_(this)
    , profileSelection_(this, profiles_, &ProfileEditorViewModel::selectedProfile_,
                        &ProfileEditorViewModel::PickProfile, &ProfileEditorViewModel::SelectedProfileChanged)
{
    Load().Follow(api_);
}

ProfileEditorViewModel::~ProfileEditorViewModel() = default;

QStringList ProfileEditorViewModel::RecipientSourceOptionNames() const
{
    return MemberNames(recipientSourceOptions_);
}

QStringList ProfileEditorViewModel::OutputFormatOptionNames() const
{
    return MemberNames(outputFormatOptions_);
}

QStringList ProfileEditorViewModel::SplitModeOptionNames() const
{
    return MemberNames(splitModeOptions_);
}

QStringList ProfileEditorViewModel::AfterProcessingActionOptionNames() const
{
    return MemberNames(afterProcessingActionOptions_);
}

QStringList ProfileEditorViewModel::FieldKindOptionNames() const
{
    return MemberNames(fieldKindOptions_);
}

// Passes OnSelectedProfileChanged as the follow-up of the change, which is how a new selection
// reaches the editor.
void ProfileEditorViewModel::SetSelectedProfile(const ProfilePtr& value)
{
    SetProperty(selectedProfile_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, SelectedProfile), {},
                [this](const ProfilePtr& profile) { OnSelectedProfileChanged(profile); });
}

QVariant ProfileEditorViewModel::SelectedProfileValue() const
{
    return profileSelection_.SelectedVariant();
}

void ProfileEditorViewModel::SetSelectedProfileValue(const QVariant& value)
{
    profileSelection_.SelectVariant(value);
}

void ProfileEditorViewModel::SetEditedProfile(const ProfilePtr& value)
{
    SetProperty(editedProfile_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, EditedProfile),
                {QUORVEX_NOTIFIER(ProfileEditorViewModel, HasEditedProfile)});
}

QVariant ProfileEditorViewModel::EditedProfileValue() const
{
    return editedProfile_ ? QVariant::fromValue(editedProfile_) : QVariant();
}

void ProfileEditorViewModel::SetSplitEnabled(bool value)
{
    SetProperty(splitEnabled_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, SplitEnabled));
}

void ProfileEditorViewModel::SetSplitRule(const SplitRulePtr& value)
{
    SetProperty(splitRule_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, SplitRule));
}

QVariant ProfileEditorViewModel::SplitRuleValue() const
{
    return splitRule_ ? QVariant::fromValue(splitRule_) : QVariant();
}

void ProfileEditorViewModel::SetSampleText(const QString& value)
{
    SetProperty(sampleText_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, SampleText));
}

void ProfileEditorViewModel::SetTestResultText(const QString& value)
{
    // Holds the server's message.
    SetProperty(testResultText_, ShownText::Cut(value), QUORVEX_NOTIFIER(ProfileEditorViewModel, TestResultText));
}

// The two properties that depend on the source are announced with it. Another property derived
// from the source has to be added to this list, or views bound to it would keep showing the old
// value.
void ProfileEditorViewModel::SetRecipientSource(Core::RecipientSource value)
{
    SetProperty(recipientSource_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, RecipientSource),
                {QUORVEX_NOTIFIER(ProfileEditorViewModel, UsesKeyLookup),
                 QUORVEX_NOTIFIER(ProfileEditorViewModel, UsesFixedAddresses)});
}

// Takes the enumerator's numeric value, not its position among the options. The cast does not
// check the number, so the caller has to pass the value of an existing option.
void ProfileEditorViewModel::SetRecipientSourceValue(int value)
{
    SetRecipientSource(static_cast<Core::RecipientSource>(value));
}

void ProfileEditorViewModel::SetOutputFormat(Core::OutputFormat value)
{
    SetProperty(outputFormat_, value, QUORVEX_NOTIFIER(ProfileEditorViewModel, OutputFormat),
                {QUORVEX_NOTIFIER(ProfileEditorViewModel, IsOutputFormat2),
                 QUORVEX_NOTIFIER(ProfileEditorViewModel, IsOutputFormat1)});
}

void ProfileEditorViewModel::SetOutputFormatValue(int value)
{
    SetOutputFormat(static_cast<Core::OutputFormat>(value));
}

AsyncCommand* ProfileEditorViewModel::RefreshCommand()
{
    return AsyncCommand::Lazy(refreshCommand_, this, &ProfileEditorViewModel::LoadAsync);
}

Command* ProfileEditorViewModel::NewCommand()
{
    return Command::Lazy(newCommand_, [this] { return Command::Create(this, [this] { RequestNewProfile(); }); });
}

Command* ProfileEditorViewModel::AddFieldCommand()
{
    return Command::Lazy(addFieldCommand_, [this] { return Command::Create(this, [this] { AddField(); }); });
}

Command* ProfileEditorViewModel::RemoveFieldCommand()
{
    return Command::Lazy(removeFieldCommand_, [this] {
        return Command::CreateWithParameter<FieldPtr>(this, [this](FieldPtr field) { RemoveField(field); });
    });
}

AsyncCommand* ProfileEditorViewModel::SaveCommand()
{
    return AsyncCommand::Lazy(saveCommand_, this, &ProfileEditorViewModel::SaveAsync);
}

AsyncCommand* ProfileEditorViewModel::DeleteCommand()
{
    return AsyncCommand::Lazy(deleteCommand_, this, &ProfileEditorViewModel::DeleteAsync);
}

AsyncCommand* ProfileEditorViewModel::BrowseSampleCommand()
{
    return AsyncCommand::Lazy(browseSampleCommand_, this, &ProfileEditorViewModel::BrowseSampleAsync);
}

AsyncCommand* ProfileEditorViewModel::TestProfileCommand()
{
    return AsyncCommand::Lazy(testProfileCommand_, this, &ProfileEditorViewModel::TestAsync);
}

QCoro::Task<> ProfileEditorViewModel::OnPageShownAsync()
{
    // What the page said last time belongs to then, not to this visit.
    SetStatus(QString(), false);
    return LoadAsync();
}

ProfileEditorViewModel::ProfilePtr ProfileEditorViewModel::CloneProfile(const Core::Profile& profile)
{
    // Through the JSON form: every member the server sees is copied, and
    // every sub-object and list of the copy is new.
    return std::make_shared<Core::Profile>(Core::FromJson<Core::Profile>(Core::ToJson(profile)));
}

void ProfileEditorViewModel::OnSelectedProfileChanged(const ProfilePtr& value)
{
    // A null selection leaves the editor as it is. NewProfile relies on this when it clears the
    // selection before loading its own profile, and a reload that finds an empty list keeps the
    // current edit copy.
    if (!value) {
        return;
    }
    // The clone keeps edits away from the listed object, which goes on showing the values that
    // were fetched.
    LoadIntoEditor(CloneProfile(*value));
}

void ProfileEditorViewModel::PickProfile(const ProfilePtr& value)
{
    // None never asks: it leaves the editor as it is.
    if (!value || value == selectedProfile_ || !HasUnsavedChanges()) {
        SetSelectedProfile(value);
        return;
    }
    AskToDiscard([this, value] {
        // A reload while the question was open may have replaced the list.
        if (IsListed(value)) {
            SetSelectedProfile(value);
        }
    });
}

bool ProfileEditorViewModel::RequestLeave(std::function<void()> leave)
{
    if (!HasUnsavedChanges()) {
        return true;
    }
    AskToDiscard([this, leave = std::move(leave)] {
        DiscardChanges();
        leave();
    });
    return false;
}

void ProfileEditorViewModel::AskToDiscard(std::function<void()> discard)
{
    const std::string name = editedProfile_ ? editedProfile_->Name.value_or("") : std::string();
    const QString text = Core::Text::IsBlank(name)
        ? tr("The changes to this profile are not saved. Discard them?")
        : tr("The changes to profile '%1' are not saved. Discard them?").arg(ToQString(name));
    question_.Ask(tr("Unsaved changes"), text, [discard = std::move(discard)](bool yes) {
        if (yes) {
            discard();
        }
    });
}

void ProfileEditorViewModel::DiscardChanges()
{
    ProfilePtr listed;
    if (editedProfile_) {
        for (const auto& profile : profiles_.Items()) {
            if (profile->Id == editedProfile_->Id) {
                listed = profile;
                break;
            }
        }
    }
    if (listed) {
        LoadIntoEditor(CloneProfile(*listed));
    } else {
        SetEditedProfile(nullptr);
        loadedSnapshot_.clear();
    }
}

bool ProfileEditorViewModel::IsListed(const ProfilePtr& profile) const
{
    const auto& items = profiles_.Items();
    return std::find(items.begin(), items.end(), profile) != items.end();
}

std::string ProfileEditorViewModel::EditorSnapshot() const
{
    const ProfilePtr built = BuildProfileFromEditor();
    return built ? Core::ToJson(*built) : std::string();
}

bool ProfileEditorViewModel::HasUnsavedChanges() const
{
    if (!editedProfile_) {
        return false;
    }
    try {
        return EditorSnapshot() != loadedSnapshot_;
    } catch (const std::exception&) {
        // A profile that cannot be written out cannot be compared: better
        // asked once too often than edits lost.
        return true;
    }
}

void ProfileEditorViewModel::LoadIntoEditor(const ProfilePtr& profile)
{
    if (!profile) {
        return;
    }
    // A profile from the server may lack a sub-settings object; the edit
    // copy gets a default one so that every input has something to edit.
    if (!profile->Criteria) {
        profile->Criteria = std::make_shared<Core::MatchCriteria>();
    }
    if (!profile->Delivery) {
        profile->Delivery = std::make_shared<Core::DeliverySettings>();
    }
    if (!profile->Output) {
        profile->Output = std::make_shared<Core::OutputSettings>();
    }
    if (!profile->AfterProcessing) {
        profile->AfterProcessing = std::make_shared<Core::AfterProcessingSettings>();
    }

    SetEditedProfile(profile);
    SetSplitEnabled(profile->SplitRule != nullptr);
    if (profile->SplitRule) {
        SetSplitRule(profile->SplitRule);
    } else {
        // Offered when the user switches splitting on; not part of the
        // profile until then.
        auto rule = std::make_shared<Core::SplitRule>();
        rule->Line = 1;
        rule->StartColumn = 1;
        rule->EndColumn = 10;
        SetSplitRule(rule);
    }
    SetRecipientSource(profile->Delivery->RecipientSource);
    SetOutputFormat(profile->Output->Format);
    fields_.Clear();
    for (const auto& field : profile->Output->Fields) {
        fields_.Add(std::make_shared<Core::FieldDefinition>(field));
    }
    testDocuments_.Clear();
    SetTestResultText(QStringLiteral(""));
    try {
        loadedSnapshot_ = EditorSnapshot();
    } catch (const std::exception&) {
        loadedSnapshot_.clear();
    }
}

// Works on a new clone, so building changes neither the edit copy nor the editor state. Gives null
// when nothing is being edited; otherwise the result has both delivery and output settings. The
// conversion may throw, which SaveAsync handles itself and TestAsync leaves to RunAsync.
ProfileEditorViewModel::ProfilePtr ProfileEditorViewModel::BuildProfileFromEditor() const
{
    if (!editedProfile_) {
        return nullptr;
    }
    auto copy = CloneProfile(*editedProfile_);
    // Set after cloning, because the switch decides and not the edit copy. Switched off, it
    // removes a rule the clone still carries; switched on, it adds the offered rule that a profile
    // loaded without one never had.
    copy->SplitRule = splitEnabled_ ? splitRule_ : nullptr;
    if (!copy->Delivery) {
        copy->Delivery = std::make_shared<Core::DeliverySettings>();
    }
    copy->Delivery->RecipientSource = recipientSource_;
    if (!copy->Output) {
        copy->Output = std::make_shared<Core::OutputSettings>();
    }
    copy->Output->Format = outputFormat_;
    // The clone still carries the fields as loaded. Without this, a profile with two untouched
    // fields would be sent with four.
    copy->Output->Fields.clear();
    for (const auto& field : fields_.Items()) {
        if (field) {
            copy->Output->Fields.push_back(*field);
        }
    }
    return copy;
}

QCoro::Task<> ProfileEditorViewModel::LoadAsync()
{
    LoadWork work = [this](LoadState::Ticket ticket) { return FetchProfilesAsync(ticket); };
    co_await RunLoadAsync(Load(), std::move(work));
}

QCoro::Task<> ProfileEditorViewModel::FetchProfilesAsync(LoadState::Ticket ticket)
{
    // Emptied before the request: the list stays empty when it fails.
    profiles_.Clear();
    auto profiles = co_await Ask(api_.GetProfilesAsync());
    // Loads may overlap (a save's reload and the page shown): the latest
    // one's reply is listed, once.
    if (!Load().IsCurrent(ticket)) {
        co_return;
    }
    // The profile to select again is the one edited when the reply came.
    const bool hadEditCopy = editedProfile_ != nullptr;
    const std::optional<std::string> rememberedId = hadEditCopy ? editedProfile_->Id : std::nullopt;
    for (auto& profile : profiles) {
        // A null element of the reply is no profile to show or edit.
        if (profile) {
            profiles_.Add(std::move(profile));
        }
    }

    ProfilePtr selection;
    if (hadEditCopy) {
        for (const auto& profile : profiles_.Items()) {
            if (profile->Id == rememberedId) {
                selection = profile;
                break;
            }
        }
    }
    if (!selection && !profiles_.IsEmpty()) {
        selection = profiles_.At(0);
    }
    SetSelectedProfile(selection);
}

void ProfileEditorViewModel::RequestNewProfile()
{
    if (!HasUnsavedChanges()) {
        NewProfile();
        return;
    }
    AskToDiscard([this] { NewProfile(); });
}

void ProfileEditorViewModel::NewProfile()
{
    SetSelectedProfile(nullptr);

    auto profile = std::make_shared<Core::Profile>();
    profile->Name = NewProfileName.toStdString();
    std::int32_t priority = 1;
    if (!profiles_.IsEmpty()) {
        std::int32_t highest = std::numeric_limits<std::int32_t>::min();
        for (const auto& listed : profiles_.Items()) {
            highest = std::max(highest, listed->Priority);
        }
        // The highest possible priority has no successor; stay on it.
        priority = highest == std::numeric_limits<std::int32_t>::max() ? highest : highest + 1;
    }
    profile->Priority = priority;
    profile->TestMode = true;

    LoadIntoEditor(profile);
    SetStatus(tr("New profile created in test mode. Save it to add it to the list."), false);
    Q_EMIT NewProfileCreated();
}

void ProfileEditorViewModel::AddField()
{
    auto field = std::make_shared<Core::FieldDefinition>();
    // The number comes from the length of the list: with two rows present, the new field is called
    // Field3.
    field->Name = (FieldNamePrefix + QString::number(fields_.Size() + 1)).toStdString();
    field->Line = 1;
    field->Column = 10;
    field->Kind = static_cast<Core::FieldKind>(0);
    fields_.Add(std::move(field));
}

// Compares pointers, so of two fields with the same content exactly the given one is removed. A
// null field, or one that is no longer listed, changes nothing.
void ProfileEditorViewModel::RemoveField(const FieldPtr& field)
{
    const auto& items = fields_.Items();
    const auto found = std::find(items.begin(), items.end(), field);
    if (field && found != items.end()) {
        fields_.RemoveAt(static_cast<std::size_t>(found - items.begin()));
    }
}

bool ProfileEditorViewModel::RefuseUnloaded()
{
    // The edit copy must stem from the server now in use: otherwise a save
    // or a deletion would act on what another server (or nobody) said.
    if (Load().HasData()) {
        return false;
    }
    SetStatus(tr("The routes have not been loaded from the server; load them again before saving or deleting."), true);
    return true;
}

QCoro::Task<> ProfileEditorViewModel::SaveAsync()
{
    if (!editedProfile_ || RefuseUnloaded()) {
        co_return;
    }
    ProfilePtr profile;
    try {
        profile = BuildProfileFromEditor();
    } catch (const std::exception& failure) {
        SetStatus(ErrorText::Describe(failure, ServerUrl()), true);
        co_return;
    }
    if (Core::Text::IsBlank(profile->Name)) {
        SetStatus(tr("Give the profile a name."), true);
        co_return;
    }
    if (profile->Output->Format == Core::OutputFormat::FieldList && profile->Output->Fields.empty()) {
        SetStatus(tr("The field-list output needs at least one field."), true);
        co_return;
    }
    std::optional<QString> success = tr("Profile '%1' saved.").arg(ToQString(profile->Name));
    Work work = [this, profile] { return SaveProfileCoreAsync(profile); };
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> ProfileEditorViewModel::SaveProfileCoreAsync(ProfilePtr profile)
{
    std::shared_ptr<const Core::Profile> toSave = std::move(profile);
    co_await Ask(api_.SaveProfileAsync(std::move(toSave)));
    // The edit copy keeps the saved profile's identifier, so the reload
    // selects it again and shows the server's version of it.
    co_await LoadAsync();
}

QCoro::Task<> ProfileEditorViewModel::DeleteAsync()
{
    if (!editedProfile_ || RefuseUnloaded()) {
        co_return;
    }
    const auto id = editedProfile_->Id;
    const auto& listed = profiles_.Items();
    // An unsaved new profile is not on the server: nothing to delete.
    const auto stored = std::find_if(listed.begin(), listed.end(), [&](const ProfilePtr& p) { return p->Id == id; });
    if (stored == listed.end()) {
        co_return;
    }
    std::optional<QString> success = tr("Profile '%1' deleted.").arg(ToQString(editedProfile_->Name));
    // The question names the profile as the server holds it.
    const QString question =
        tr("Delete profile '%1' from the server? This cannot be undone.").arg(ToQString((*stored)->Name));
    auto asking = ConfirmAsync(question_, tr("Delete profile"), question);
    if (!co_await std::move(asking)) {
        co_return;
    }
    Work work = [this, id] { return DeleteProfileCoreAsync(id); };
    co_await RunAsync(std::move(work), std::move(success));
}

QCoro::Task<> ProfileEditorViewModel::DeleteProfileCoreAsync(std::optional<std::string> profileId)
{
    co_await Ask(api_.DeleteProfileAsync(profileId));
    SetEditedProfile(nullptr);
    co_await LoadAsync();
}

QCoro::Task<> ProfileEditorViewModel::BrowseSampleAsync()
{
    // None also when the page went while the picker was open.
    auto picking = OpenFileTextAsync(tr("Choose a sample print job"));
    const std::optional<QString> text = co_await std::move(picking);
    if (text) {
        SetSampleText(*text);
    }
}

QCoro::Task<> ProfileEditorViewModel::TestAsync()
{
    if (!editedProfile_) {
        co_return;
    }
    if (Core::Text::IsBlank(sampleText_.toStdString())) {
        SetStatus(tr("Enter a sample job text or load one from a file first."), true);
        co_return;
    }
    Work work = [this] { return RunProfileTestAsync(BuildProfileFromEditor(), sampleText_); };
    co_await RunAsync(std::move(work));
}

QCoro::Task<> ProfileEditorViewModel::RunProfileTestAsync(ProfilePtr profile, QString sampleText)
{
    std::optional<std::string> sample = sampleText.toStdString();
    std::shared_ptr<const Core::Profile> toTest = std::move(profile);
    auto result = co_await Ask(api_.TestProfileAsync(std::move(toTest), std::move(sample)));
    if (!result) {
        throw std::runtime_error(tr("The server sent no test result.").toStdString());
    }
    if (!result->Documents) {
        throw std::runtime_error(tr("The server's test result has no document list.").toStdString());
    }

    testDocuments_.ReplaceAll(*result->Documents);
    // Recipient texts in parentheses are the server's remarks, not addresses.
    const auto remarks =
        std::count_if(result->Documents->begin(), result->Documents->end(), [](const Core::ProfileCheckItem& item) {
            return item.Recipients && !item.Recipients->empty() && item.Recipients->front() == '(';
        });

    QString text =
        tr("%1 pages, %2 documents").arg(QString::number(result->PageCount), QString::number(result->DocumentCount));
    if (remarks > 0) {
        text = tr("%1 | %2 without addresses (see remarks)").arg(text, QString::number(remarks));
    }
    if (result->Message) {
        text = tr("%1 %2").arg(text, ToQString(*result->Message));
    }
    SetTestResultText(text);
}

// Reads the edit copy, not the listed profile. Without an edit copy the result is an invalid
// variant.
QVariant ProfileEditorViewModel::ProfileValue(const QString& path) const
{
    return editedProfile_ ? ProfileEditorPaths::Read(*editedProfile_, path) : QVariant();
}

// Writes straight into the edit copy. The recipient source, output format, fields and split rule
// have to go through their own members instead, because BuildProfileFromEditor overwrites them
// from the editor state.
bool ProfileEditorViewModel::SetProfileValue(const QString& path, const QVariant& value)
{
    return editedProfile_ && ProfileEditorPaths::Write(*editedProfile_, path, value);
}

QVariant ProfileEditorViewModel::SplitRuleMember(const QString& member) const
{
    return splitRule_ ? ProfileEditorPaths::Read(*splitRule_, member) : QVariant();
}

bool ProfileEditorViewModel::SetSplitRuleMember(const QString& member, const QVariant& value)
{
    return splitRule_ && ProfileEditorPaths::Write(*splitRule_, member, value);
}

QVariant ProfileEditorViewModel::ListedProfileValue(const QVariant& profile, const QString& path) const
{
    if (profile.metaType() != QMetaType::fromType<ProfilePtr>()) {
        return {};
    }
    const auto listed = profile.value<ProfilePtr>();
    if (!listed) {
        return {};
    }
    // Shown in the list's rows, not edited.
    const QVariant value = ProfileEditorPaths::Read(*listed, path);
    return value.typeId() == QMetaType::QString ? QVariant(ShownText::Cut(value.toString())) : value;
}

bool ProfileEditorViewModel::SetFieldMember(int row, const QString& member, const QVariant& value)
{
    if (row < 0 || static_cast<std::size_t>(row) >= fields_.Size()) {
        return false;
    }
    // Copies the pointer, not the field, so Write changes the listed object in place. A refused
    // write returns before Set, and the row is then not announced as changed.
    const auto field = fields_.At(static_cast<std::size_t>(row));
    if (!field || !ProfileEditorPaths::Write(*field, member, value)) {
        return false;
    }
    // Same object: only the row's roles are announced again.
    fields_.Set(static_cast<std::size_t>(row), field);
    return true;
}

} // namespace Quorvex
