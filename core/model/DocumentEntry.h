#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// One document of a processed job.
struct DocumentEntry final {
    std::int64_t Id {}; // the document's identifier in the server's interface
    std::optional<std::string> Key {};
    std::int32_t PageCount {};
    std::optional<std::string> Recipients {}; // one text; the client may edit and send it back
    std::optional<std::string> Status {};
    std::optional<std::string> Error {};
    bool TestDelivery {};
    std::optional<std::string> OutputFileName {};

    friend bool operator==(const DocumentEntry&, const DocumentEntry&) = default;
};
QUORVEX_DESCRIBE(DocumentEntry, (Id, Key, PageCount, Recipients, Status, Error, TestDelivery, OutputFileName))

} // namespace Quorvex::Core
