/*
 * Builds the job's key; an absent printer or queue leaves its place empty but keeps its separator,
 * as in "|Q|7|" before the time.
 */
#include "core/model/JobInfo.h"

namespace Quorvex::Core {

std::string JobInfo::Key() const
{
    std::string key;
    key.reserve(64);
    if (Printer)
        key += *Printer;
    key += KeySeparator;
    if (QueueName)
        key += *QueueName;
    key += KeySeparator;
    key += std::to_string(JobNumber);
    key += KeySeparator;
    key += FormatDateTime(SubmittedAt, KeyDateTimeFormat);
    return key;
}

} // namespace Quorvex::Core
