/*
 * Makes the record types known to Qt at run time through independent calls, whose order does not
 * matter.
 */
#include "app/viewmodels/RecordMetaTypes.h"

namespace Quorvex {

void RegisterRecordMetaTypes()
{
    qRegisterMetaType<Core::DocumentEntry>();
    qRegisterMetaType<Core::ExternalTargetSettings>();
    qRegisterMetaType<Core::FieldDefinition>();
    qRegisterMetaType<Core::JobDetail>();
    qRegisterMetaType<Core::JobSummary>();
    qRegisterMetaType<Core::MailSettings>();
    qRegisterMetaType<Core::OkMessageReply>();
    qRegisterMetaType<Core::OperationResult>();
    // Registered as the shared pointer, unlike the others: copying such a QVariant copies the
    // pointer, so both copies refer to the same Profile.
    qRegisterMetaType<std::shared_ptr<Core::Profile>>();
    qRegisterMetaType<Core::ProfileCheckItem>();
    qRegisterMetaType<Core::ProfileCheckResult>();
    qRegisterMetaType<Core::SearchResultItem>();
    qRegisterMetaType<Core::ServerEntry>();
    qRegisterMetaType<Core::ServerSettings>();
    qRegisterMetaType<Core::ServiceStatus>();
}

} // namespace Quorvex
