#pragma once

// The core records that travel through QVariant into views and back (the
// record role of the list models, selections). Declared here, on the client
// side, so the core library stays free of Qt; every file that puts one of
// them into a QVariant includes this header (ObservableRecordList.h does).

#include "core/model/DocumentEntry.h"
#include "core/model/ExternalTargetSettings.h"
#include "core/model/FieldDefinition.h"
#include "core/model/JobDetail.h"
#include "core/model/JobSummary.h"
#include "core/model/MailSettings.h"
#include "core/model/OkMessageReply.h"
#include "core/model/OperationResult.h"
#include "core/model/Profile.h"
#include "core/model/ProfileCheckItem.h"
#include "core/model/ProfileCheckResult.h"
#include "core/model/SearchResultItem.h"
#include "core/model/ServerEntry.h"
#include "core/model/ServerSettings.h"
#include "core/model/ServiceStatus.h"

#include <QtCore/QMetaType>

#include <memory>

Q_DECLARE_METATYPE(Quorvex::Core::DocumentEntry)
Q_DECLARE_METATYPE(Quorvex::Core::ExternalTargetSettings)
Q_DECLARE_METATYPE(Quorvex::Core::FieldDefinition)
Q_DECLARE_METATYPE(Quorvex::Core::JobDetail)
Q_DECLARE_METATYPE(Quorvex::Core::JobSummary)
Q_DECLARE_METATYPE(Quorvex::Core::MailSettings)
Q_DECLARE_METATYPE(Quorvex::Core::OkMessageReply)
Q_DECLARE_METATYPE(Quorvex::Core::OperationResult)
Q_DECLARE_METATYPE(std::shared_ptr<Quorvex::Core::Profile>)
Q_DECLARE_METATYPE(Quorvex::Core::ProfileCheckItem)
Q_DECLARE_METATYPE(Quorvex::Core::ProfileCheckResult)
Q_DECLARE_METATYPE(Quorvex::Core::SearchResultItem)
Q_DECLARE_METATYPE(Quorvex::Core::ServerEntry)
Q_DECLARE_METATYPE(Quorvex::Core::ServerSettings)
Q_DECLARE_METATYPE(Quorvex::Core::ServiceStatus)

namespace Quorvex {

// Registers the records above with Qt's type system so that they can also
// be named and queued; called once at start-up (repeated calls are harmless).
void RegisterRecordMetaTypes();

} // namespace Quorvex
