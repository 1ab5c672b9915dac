/*
 * Compares two profiles member by member and gives a GoogleTest result that lists each difference
 * found with its path and both values. A collector gathers the lines while ProfilesEqual walks the
 * profile from top to bottom, and turns them into success or failure at the end. Sub-objects may
 * be null, so each is first checked for presence, and its members are read only when both sides
 * have it.
 */
#include "ProfileComparison.h"

#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Json.h"

namespace Quorvex::Core::Testing {

namespace {

// The JSON form: none shows as null, enumerations by name.
template <class T> std::string Show(const T& value)
{
    return ToJsonValue(value).dump();
}

// Collects differences instead of stopping at the first, so one run of a test shows them all.
class Differences {
public:
    // Both values have the same type T, which needs == and a JSON form. For optional texts, none
    // and an empty text count as different. The JSON form is built only when a difference has to
    // be shown.
    template <class T> void Field(const std::string& name, const T& expected, const T& actual)
    {
        if (!(expected == actual))
            lines_.push_back(name + ": expected " + Show(expected) + ", got " + Show(actual));
    }

    // True when both are present and their fields must be compared next.
    template <class T>
    bool Object(const std::string& name, const std::shared_ptr<T>& expected, const std::shared_ptr<T>& actual)
    {
        // None on both sides is equal, and there is nothing further to compare.
        if (!expected && !actual)
            return false;
        // Exactly one side is present. That is one difference in itself, and the caller must skip
        // the members, as reading them would go through a null pointer.
        if (!expected || !actual) {
            lines_.push_back(name + ": expected " + (expected ? "an object" : "none") + ", got " +
                             (actual ? "an object" : "none"));
            return false;
        }
        // True says only that both objects exist, not that they are equal.
        return true;
    }

    ::testing::AssertionResult Result() const
    {
        // No collected line means equal. Otherwise the message has one indented line per
        // difference, such as "Priority: expected 5, got 7".
        if (lines_.empty())
            return ::testing::AssertionSuccess();
        std::ostringstream out;
        out << "profiles differ:";
        for (const auto& line : lines_)
            out << "\n  " << line;
        return ::testing::AssertionFailure() << out.str();
    }

private:
    // Kept in the order of the comparison, which is also the order in the message.
    std::vector<std::string> lines_;
};

} // namespace

::testing::AssertionResult ProfilesEqual(const Profile& e, const Profile& a)
{
    // A member that has no line below is not compared at all, so a new field in Profile or in one
    // of its sub-objects needs its own line here.
    Differences d;
    // The identifier counts too. Two profiles that were each newly made differ here, so a test
    // that compares defaults must first give both the same Id.
    d.Field("Id", e.Id, a.Id);
    d.Field("Name", e.Name, a.Name);
    d.Field("Priority", e.Priority, a.Priority);
    d.Field("Enabled", e.Enabled, a.Enabled);
    // The guard must stay around these lines, since they go through both pointers unchecked. The
    // same holds for each sub-object below.
    if (d.Object("Criteria", e.Criteria, a.Criteria)) {
        d.Field("Criteria.MachinePattern", e.Criteria->MachinePattern, a.Criteria->MachinePattern);
        d.Field("Criteria.QueuePattern", e.Criteria->QueuePattern, a.Criteria->QueuePattern);
        d.Field("Criteria.UserPattern", e.Criteria->UserPattern, a.Criteria->UserPattern);
        d.Field("Criteria.TitlePattern", e.Criteria->TitlePattern, a.Criteria->TitlePattern);
        d.Field("Criteria.DataTypePattern", e.Criteria->DataTypePattern, a.Criteria->DataTypePattern);
    }
    if (d.Object("SplitRule", e.SplitRule, a.SplitRule)) {
        d.Field("SplitRule.Line", e.SplitRule->Line, a.SplitRule->Line);
        d.Field("SplitRule.StartColumn", e.SplitRule->StartColumn, a.SplitRule->StartColumn);
        d.Field("SplitRule.EndColumn", e.SplitRule->EndColumn, a.SplitRule->EndColumn);
        d.Field("SplitRule.Mode", e.SplitRule->Mode, a.SplitRule->Mode);
        d.Field("SplitRule.SkipMarker", e.SplitRule->SkipMarker, a.SplitRule->SkipMarker);
    }
    if (d.Object("Delivery", e.Delivery, a.Delivery)) {
        d.Field("Delivery.RecipientSource", e.Delivery->RecipientSource, a.Delivery->RecipientSource);
        d.Field("Delivery.FixedAddresses", e.Delivery->FixedAddresses, a.Delivery->FixedAddresses);
        d.Field("Delivery.ResolverSetting1", e.Delivery->ResolverSetting1, a.Delivery->ResolverSetting1);
        d.Field("Delivery.ResolverSetting2", e.Delivery->ResolverSetting2, a.Delivery->ResolverSetting2);
        d.Field("Delivery.FallbackAddresses", e.Delivery->FallbackAddresses, a.Delivery->FallbackAddresses);
        d.Field("Delivery.CcAddresses", e.Delivery->CcAddresses, a.Delivery->CcAddresses);
    }
    if (d.Object("Output", e.Output, a.Output)) {
        // The references are bound inside the guard, where both pointers are known to be set.
        const OutputSettings& eo = *e.Output;
        const OutputSettings& ao = *a.Output;
        d.Field("Output.Format", eo.Format, ao.Format);
        d.Field("Output.Directory", eo.Directory, ao.Directory);
        d.Field("Output.FileNameTemplate", eo.FileNameTemplate, ao.FileNameTemplate);
        d.Field("Output.SubjectTemplate", eo.SubjectTemplate, ao.SubjectTemplate);
        d.Field("Output.BodyTemplate", eo.BodyTemplate, ao.BodyTemplate);
        d.Field("Output.ExtraText1", eo.ExtraText1, ao.ExtraText1);
        d.Field("Output.ExtraOption", eo.ExtraOption, ao.ExtraOption);
        d.Field("Output.ExtraText2", eo.ExtraText2, ao.ExtraText2);
        // A different length is reported on its own, since the loop below does not go past the
        // shorter list.
        d.Field("Output.Fields.size", eo.Fields.size(), ao.Fields.size());
        // With 3 fields against 2, items 0 and 1 are compared and the third shows up only through
        // the size line.
        for (std::size_t i = 0; i < eo.Fields.size() && i < ao.Fields.size(); ++i) {
            // Gives each item a path of its own, for example "Output.Fields[1]." followed by the
            // member name.
            const std::string at = "Output.Fields[" + std::to_string(i) + "].";
            d.Field(at + "Name", eo.Fields[i].Name, ao.Fields[i].Name);
            d.Field(at + "Line", eo.Fields[i].Line, ao.Fields[i].Line);
            d.Field(at + "Column", eo.Fields[i].Column, ao.Fields[i].Column);
            d.Field(at + "Kind", eo.Fields[i].Kind, ao.Fields[i].Kind);
            d.Field(at + "Format", eo.Fields[i].Format, ao.Fields[i].Format);
        }
    }
    if (d.Object("AfterProcessing", e.AfterProcessing, a.AfterProcessing)) {
        d.Field("AfterProcessing.Action", e.AfterProcessing->Action, a.AfterProcessing->Action);
        d.Field("AfterProcessing.Target", e.AfterProcessing->Target, a.AfterProcessing->Target);
        d.Field("AfterProcessing.Note", e.AfterProcessing->Note, a.AfterProcessing->Note);
    }
    d.Field("TestMode", e.TestMode, a.TestMode);
    d.Field("TestRecipients", e.TestRecipients, a.TestRecipients);
    return d.Result();
}

} // namespace Quorvex::Core::Testing
