#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/DateTime.h"
#include "core/foundation/Describe.h"

namespace Quorvex::Core {

// One delivered document found by a document search.
struct SearchResultItem final {
    std::int64_t Id {}; // the document's identifier in the server's interface
    std::optional<std::string> JobKey {};
    std::optional<std::string> Queue {};
    std::optional<std::string> Key {};
    std::optional<std::string> Recipients {};
    std::optional<std::string> Status {};
    DateTime Added {};
    std::optional<std::string> OutputFileName {};

    friend bool operator==(const SearchResultItem&, const SearchResultItem&) = default;
};
QUORVEX_DESCRIBE(SearchResultItem, (Id, JobKey, Queue, Key, Recipients, Status, Added, OutputFileName))

} // namespace Quorvex::Core
