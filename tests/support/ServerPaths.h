#pragma once

#include <QByteArray>

// The paths of the server's interface, as the client sends them. Those that
// end in '/' are followed by a key or an identifier.
namespace Quorvex::Testing::Paths {

inline const QByteArray Status = "/api/status";
inline const QByteArray Pause = "/api/processor/pause";
inline const QByteArray Resume = "/api/processor/unpause";
inline const QByteArray RecentJobs = "/api/recent";
inline const QByteArray JobDetail = "/api/processed-jobs/detail/";
inline const QByteArray Reprocess = "/api/processed-jobs/reprocess/";
inline const QByteArray JobData = "/api/processed-jobs/download-data/";
inline const QByteArray DocumentContent = "/api/documents/raw-content/";
inline const QByteArray DocumentText = "/api/documents/correct-text/";
inline const QByteArray Search = "/api/search";
inline const QByteArray Profiles = "/api/setups";
inline const QByteArray Profile = "/api/setups/id/";
inline const QByteArray ProfileTest = "/api/setups/sample-check";
inline const QByteArray Entries = "/api/entry-list/by-kind/";
inline const QByteArray Entry = "/api/entries/store";
inline const QByteArray EntryDelete = "/api/entries/deletion/";
inline const QByteArray Import = "/api/entries/import-as-text";
inline const QByteArray ServerSettings = "/api/settings/connection";
inline const QByteArray ServerSettingsTest = "/api/settings/connection/verify";
inline const QByteArray MailSettings = "/api/settings/mail-server";
inline const QByteArray TestMail = "/api/settings/mail-server/verify";
inline const QByteArray ServerInfo = "/api/host-info";
inline const QByteArray TargetTest = "/api/ext-target/check";
inline const QByteArray TargetApply = "/api/ext-target/commit";

} // namespace Quorvex::Testing::Paths
