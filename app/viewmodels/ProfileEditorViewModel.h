#pragma once

#include "app/viewmodels/AsyncCommand.h"
#include "app/viewmodels/Command.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/PageViewModelBase.h"
#include "app/viewmodels/Question.h"
#include "app/viewmodels/RecordSelection.h"
#include "core/model/AfterProcessingAction.h"
#include "core/model/FieldDefinition.h"
#include "core/model/FieldKind.h"
#include "core/model/OutputFormat.h"
#include "core/model/Profile.h"
#include "core/model/ProfileCheckItem.h"
#include "core/model/RecipientSource.h"
#include "core/model/SplitMode.h"
#include "core/model/SplitRule.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex {

class ApiClient;

// The profile editor page: the server's processing profiles, a private deep
// copy of the selected (or a new) profile to edit, save and delete, and the
// server's test of the edited profile against a sample job text.
//
// Most settings are edited directly on the edit copy. The split rule, the
// recipient source, the output format and the field list are held here and
// written into the profile only when it is saved or tested.
//
// Nothing the person typed is dropped unasked: picking another profile,
// starting a new one or leaving the page with unsaved changes asks first,
// and so does deleting a profile.
class ProfileEditorViewModel final : public PageViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the shell")
    Q_PROPERTY(Quorvex::RecordListModelBase* Profiles READ ProfilesModel CONSTANT FINAL)
    // The profile list's selection: the row it highlights.
    Q_PROPERTY(Quorvex::RecordSelectionBase* ProfileSelection READ ProfileSelectionObject CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* Fields READ FieldsModel CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* TestDocuments READ TestDocumentsModel CONSTANT FINAL)
    // Member names of each enumeration, in ascending order of value (which
    // is also each value's index).
    Q_PROPERTY(QStringList RecipientSourceOptions READ RecipientSourceOptionNames CONSTANT FINAL)
    Q_PROPERTY(QStringList OutputFormatOptions READ OutputFormatOptionNames CONSTANT FINAL)
    Q_PROPERTY(QStringList SplitModeOptions READ SplitModeOptionNames CONSTANT FINAL)
    Q_PROPERTY(QStringList AfterProcessingActionOptions READ AfterProcessingActionOptionNames CONSTANT FINAL)
    Q_PROPERTY(QStringList FieldKindOptions READ FieldKindOptionNames CONSTANT FINAL)
    // A profile (std::shared_ptr<Profile>, the list's Record role), or nothing.
    Q_PROPERTY(QVariant SelectedProfile READ SelectedProfileValue WRITE SetSelectedProfileValue NOTIFY
                   SelectedProfileChanged FINAL)
    Q_PROPERTY(QVariant EditedProfile READ EditedProfileValue NOTIFY EditedProfileChanged FINAL)
    Q_PROPERTY(bool SplitEnabled READ SplitEnabled WRITE SetSplitEnabled NOTIFY SplitEnabledChanged FINAL)
    Q_PROPERTY(QVariant SplitRule READ SplitRuleValue NOTIFY SplitRuleChanged FINAL)
    Q_PROPERTY(QString SampleText READ SampleText WRITE SetSampleText NOTIFY SampleTextChanged FINAL)
    Q_PROPERTY(QString TestResultText READ TestResultText WRITE SetTestResultText NOTIFY TestResultTextChanged FINAL)
    // Enumeration values as integers.
    Q_PROPERTY(
        int RecipientSource READ RecipientSourceValue WRITE SetRecipientSourceValue NOTIFY RecipientSourceChanged FINAL)
    Q_PROPERTY(int OutputFormat READ OutputFormatValue WRITE SetOutputFormatValue NOTIFY OutputFormatChanged FINAL)
    Q_PROPERTY(bool HasEditedProfile READ HasEditedProfile NOTIFY HasEditedProfileChanged FINAL)
    Q_PROPERTY(bool UsesKeyLookup READ UsesKeyLookup NOTIFY UsesKeyLookupChanged FINAL)
    Q_PROPERTY(bool UsesFixedAddresses READ UsesFixedAddresses NOTIFY UsesFixedAddressesChanged FINAL)
    Q_PROPERTY(bool IsOutputFormat2 READ IsOutputFormat2 NOTIFY IsOutputFormat2Changed FINAL)
    Q_PROPERTY(bool IsOutputFormat1 READ IsOutputFormat1 NOTIFY IsOutputFormat1Changed FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* RefreshCommand READ RefreshCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::Command* NewCommand READ NewCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::Command* AddFieldCommand READ AddFieldCommand CONSTANT FINAL)
    // Parameter: the row's field (the field list's Record role).
    Q_PROPERTY(Quorvex::Command* RemoveFieldCommand READ RemoveFieldCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* SaveCommand READ SaveCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* DeleteCommand READ DeleteCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* BrowseSampleCommand READ BrowseSampleCommand CONSTANT FINAL)
    Q_PROPERTY(Quorvex::AsyncCommand* TestProfileCommand READ TestProfileCommand CONSTANT FINAL)
    // The question open before edits are discarded or a profile is deleted.
    Q_PROPERTY(Quorvex::Question* Question READ QuestionObject CONSTANT FINAL)

public:
    using ProfilePtr = std::shared_ptr<Core::Profile>;
    using FieldPtr = std::shared_ptr<Core::FieldDefinition>;
    using SplitRulePtr = std::shared_ptr<Core::SplitRule>;

    static const QString NewProfileName;
    static const QString FieldNamePrefix;

    explicit ProfileEditorViewModel(ApiClient& api, QObject* parent = nullptr);
    ~ProfileEditorViewModel() override;

    [[nodiscard]] ObservableRecordList<ProfilePtr>& Profiles() noexcept { return profiles_; }
    [[nodiscard]] RecordListModelBase* ProfilesModel() noexcept { return &profiles_; }
    [[nodiscard]] RecordSelection<ProfilePtr>& ProfileSelection() noexcept { return profileSelection_; }
    [[nodiscard]] RecordSelectionBase* ProfileSelectionObject() noexcept { return &profileSelection_; }
    [[nodiscard]] ObservableRecordList<FieldPtr>& Fields() noexcept { return fields_; }
    [[nodiscard]] RecordListModelBase* FieldsModel() noexcept { return &fields_; }
    [[nodiscard]] ObservableRecordList<Core::ProfileCheckItem>& TestDocuments() noexcept { return testDocuments_; }
    [[nodiscard]] RecordListModelBase* TestDocumentsModel() noexcept { return &testDocuments_; }

    [[nodiscard]] const std::vector<Core::RecipientSource>& RecipientSourceOptions() const noexcept
    {
        return recipientSourceOptions_;
    }
    [[nodiscard]] const std::vector<Core::OutputFormat>& OutputFormatOptions() const noexcept
    {
        return outputFormatOptions_;
    }
    [[nodiscard]] const std::vector<Core::SplitMode>& SplitModeOptions() const noexcept { return splitModeOptions_; }
    [[nodiscard]] const std::vector<Core::AfterProcessingAction>& AfterProcessingActionOptions() const noexcept
    {
        return afterProcessingActionOptions_;
    }
    [[nodiscard]] const std::vector<Core::FieldKind>& FieldKindOptions() const noexcept { return fieldKindOptions_; }
    [[nodiscard]] QStringList RecipientSourceOptionNames() const;
    [[nodiscard]] QStringList OutputFormatOptionNames() const;
    [[nodiscard]] QStringList SplitModeOptionNames() const;
    [[nodiscard]] QStringList AfterProcessingActionOptionNames() const;
    [[nodiscard]] QStringList FieldKindOptionNames() const;

    [[nodiscard]] const ProfilePtr& SelectedProfile() const noexcept { return selectedProfile_; }
    void SetSelectedProfile(const ProfilePtr& value);
    [[nodiscard]] QVariant SelectedProfileValue() const;
    void SetSelectedProfileValue(const QVariant& value);

    [[nodiscard]] const ProfilePtr& EditedProfile() const noexcept { return editedProfile_; }
    void SetEditedProfile(const ProfilePtr& value);
    [[nodiscard]] QVariant EditedProfileValue() const;

    [[nodiscard]] bool SplitEnabled() const noexcept { return splitEnabled_; }
    void SetSplitEnabled(bool value);
    [[nodiscard]] const SplitRulePtr& SplitRule() const noexcept { return splitRule_; }
    void SetSplitRule(const SplitRulePtr& value);
    [[nodiscard]] QVariant SplitRuleValue() const;

    [[nodiscard]] const QString& SampleText() const noexcept { return sampleText_; }
    void SetSampleText(const QString& value);
    [[nodiscard]] const QString& TestResultText() const noexcept { return testResultText_; }
    void SetTestResultText(const QString& value);

    [[nodiscard]] Core::RecipientSource RecipientSource() const noexcept { return recipientSource_; }
    void SetRecipientSource(Core::RecipientSource value);
    [[nodiscard]] int RecipientSourceValue() const noexcept { return static_cast<int>(recipientSource_); }
    void SetRecipientSourceValue(int value);
    [[nodiscard]] Core::OutputFormat OutputFormat() const noexcept { return outputFormat_; }
    void SetOutputFormat(Core::OutputFormat value);
    [[nodiscard]] int OutputFormatValue() const noexcept { return static_cast<int>(outputFormat_); }
    void SetOutputFormatValue(int value);

    [[nodiscard]] bool HasEditedProfile() const noexcept { return editedProfile_ != nullptr; }
    [[nodiscard]] bool UsesKeyLookup() const noexcept
    {
        return recipientSource_ == Core::RecipientSource::LookupDocumentKey;
    }
    [[nodiscard]] bool UsesFixedAddresses() const noexcept { return recipientSource_ == Core::RecipientSource::Fixed; }
    [[nodiscard]] bool IsOutputFormat2() const noexcept { return outputFormat_ == Core::OutputFormat::FieldList; }
    [[nodiscard]] bool IsOutputFormat1() const noexcept { return outputFormat_ == Core::OutputFormat::DirectoryFiles; }

    [[nodiscard]] AsyncCommand* RefreshCommand();
    [[nodiscard]] Command* NewCommand();
    [[nodiscard]] Command* AddFieldCommand();
    [[nodiscard]] Command* RemoveFieldCommand();
    [[nodiscard]] AsyncCommand* SaveCommand();
    [[nodiscard]] AsyncCommand* DeleteCommand();
    [[nodiscard]] AsyncCommand* BrowseSampleCommand();
    [[nodiscard]] AsyncCommand* TestProfileCommand();
    [[nodiscard]] Quorvex::Question* QuestionObject() noexcept { return &question_; }

    QCoro::Task<> OnPageShownAsync() override;
    // With unsaved changes, asks whether to discard them before the page
    // is left.
    bool RequestLeave(std::function<void()> leave) override;

    // Whether the editor holds changes that would be lost: the profile it
    // would save differs from the one it was loaded with (a new profile
    // counts from its defaults).
    [[nodiscard]] bool HasUnsavedChanges() const;

    // A deep copy sharing no object with profile, identifier included.
    [[nodiscard]] static ProfilePtr CloneProfile(const Core::Profile& profile);

    // Shows profile (not copied) in the editor.
    void LoadIntoEditor(const ProfilePtr& profile);
    // The profile to save or test: a copy of the edit copy with the split
    // rule, recipient source, output format and fields held here.
    [[nodiscard]] ProfilePtr BuildProfileFromEditor() const;

    // Commands; none of them fails.
    QCoro::Task<> LoadAsync();
    // The new command: with unsaved changes it asks first.
    void RequestNewProfile();
    void NewProfile();
    void AddField();
    void RemoveField(const FieldPtr& field);
    QCoro::Task<> SaveAsync();
    QCoro::Task<> DeleteAsync();
    QCoro::Task<> BrowseSampleAsync();
    QCoro::Task<> TestAsync();

    // For views: the profile classes carry no change notification, so the
    // editor's inputs read and write the edit copy's members by path, such
    // as "Name", "Criteria.QueuePattern" or "AfterProcessing.Action". Texts
    // come as strings (none as null), numbers and enumerations as integers,
    // flags as booleans. Reading an unknown path gives an invalid value;
    // writing one, or a value that does not fit, changes nothing and
    // returns false.
    Q_INVOKABLE [[nodiscard]] QVariant ProfileValue(const QString& path) const;
    Q_INVOKABLE bool SetProfileValue(const QString& path, const QVariant& value);
    // The same for the split rule being edited ("Line", "SkipMarker", ...).
    Q_INVOKABLE [[nodiscard]] QVariant SplitRuleMember(const QString& member) const;
    Q_INVOKABLE bool SetSplitRuleMember(const QString& member, const QVariant& value);
    // The same for one row of the field list ("Name", "Line", "Column",
    // "Kind"); the row is announced as changed.
    Q_INVOKABLE bool SetFieldMember(int row, const QString& member, const QVariant& value);
    // The same reading for a listed profile (the profile list's Record
    // role), whose row shows members of its match criteria.
    Q_INVOKABLE [[nodiscard]] QVariant ListedProfileValue(const QVariant& profile, const QString& path) const;

Q_SIGNALS:
    void SelectedProfileChanged();
    void EditedProfileChanged();
    void SplitEnabledChanged();
    void SplitRuleChanged();
    void SampleTextChanged();
    void TestResultTextChanged();
    void RecipientSourceChanged();
    void OutputFormatChanged();
    void HasEditedProfileChanged();
    void UsesKeyLookupChanged();
    void UsesFixedAddressesChanged();
    void IsOutputFormat2Changed();
    void IsOutputFormat1Changed();
    // A new profile is in the editor (the view brings its name into view).
    void NewProfileCreated();

private:
    QCoro::Task<> FetchProfilesAsync(LoadState::Ticket ticket);
    // Shows why and gives true when nothing was loaded from the server now
    // in use.
    bool RefuseUnloaded();
    QCoro::Task<> SaveProfileCoreAsync(ProfilePtr profile);
    QCoro::Task<> DeleteProfileCoreAsync(std::optional<std::string> profileId);
    QCoro::Task<> RunProfileTestAsync(ProfilePtr profile, QString sampleText);

    void OnSelectedProfileChanged(const ProfilePtr& value);
    // A person's pick in the list: with unsaved changes it asks first.
    void PickProfile(const ProfilePtr& value);
    // Runs discard once the person agrees to lose the unsaved changes.
    void AskToDiscard(std::function<void()> discard);
    // Puts the listed version of the edited profile back into the editor
    // (or empties it, for a profile the list does not hold).
    void DiscardChanges();
    // The profile the editor would save, as JSON text.
    [[nodiscard]] std::string EditorSnapshot() const;
    [[nodiscard]] bool IsListed(const ProfilePtr& profile) const;

    ApiClient& api_;
    ObservableRecordList<ProfilePtr> profiles_;
    ObservableRecordList<FieldPtr> fields_;
    ObservableRecordList<Core::ProfileCheckItem> testDocuments_;
    std::vector<Core::RecipientSource> recipientSourceOptions_;
    std::vector<Core::OutputFormat> outputFormatOptions_;
    std::vector<Core::SplitMode> splitModeOptions_;
    std::vector<Core::AfterProcessingAction> afterProcessingActionOptions_;
    std::vector<Core::FieldKind> fieldKindOptions_;
    ProfilePtr selectedProfile_;
    ProfilePtr editedProfile_;
    bool splitEnabled_ = false;
    SplitRulePtr splitRule_;
    QString sampleText_;
    QString testResultText_;
    Core::RecipientSource recipientSource_ {};
    Core::OutputFormat outputFormat_ {};
    // What the editor would have saved when it was last loaded.
    std::string loadedSnapshot_;
    Quorvex::Question question_;
    // After the list and the selected profile it follows.
    RecordSelection<ProfilePtr> profileSelection_;

    AsyncCommand* refreshCommand_ = nullptr;
    Command* newCommand_ = nullptr;
    Command* addFieldCommand_ = nullptr;
    Command* removeFieldCommand_ = nullptr;
    AsyncCommand* saveCommand_ = nullptr;
    AsyncCommand* deleteCommand_ = nullptr;
    AsyncCommand* browseSampleCommand_ = nullptr;
    AsyncCommand* testProfileCommand_ = nullptr;
};

} // namespace Quorvex
