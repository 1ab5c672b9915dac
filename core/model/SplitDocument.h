#pragma once

#include "core/foundation/Describe.h"
#include "core/model/DocumentStatus.h"
#include "core/model/Page.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvex::Core {

// One document cut from a job, as the pipeline carries it from splitting to
// the recorded outcome. Handled by identity (shared pointers); never copied.
class SplitDocument final {
public:
    SplitDocument(std::string key, std::vector<Page> pages)
        : Key(std::move(key))
        , Pages(std::move(pages))
    {
    }

    // The key read from the key window, or the fixed name of the whole-job or
    // the collecting document.
    const std::string Key;
    // The document's pages in job order.
    const std::vector<Page> Pages;
    // Filled by recipient resolution. Shared because the outgoing message
    // holds this very list, not a copy.
    const std::shared_ptr<std::vector<std::string>> Recipients = std::make_shared<std::vector<std::string>>();
    DocumentStatus Status = DocumentStatus::Pending;
    // Message of the failure behind DocumentStatus::Failed; none otherwise.
    std::optional<std::string> Error {};
    // What the document writer returned; none until written.
    std::optional<std::string> OutputPath {};
};
QUORVEX_DESCRIBE(SplitDocument, (Key, Pages, Recipients, Status, Error, OutputPath))

} // namespace Quorvex::Core
