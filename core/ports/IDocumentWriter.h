#pragma once

#include <boost/asio/awaitable.hpp>

#include <stop_token>
#include <string>

namespace Quorvex::Core {

class Profile;
class SplitDocument;

// Writes a document's output (file, archive, ...), implemented by the host.
class IDocumentWriter {
public:
    virtual ~IDocumentWriter() = default;

    // Waits until the document is written and gives the path of the output,
    // which becomes the document's output path and its message's attachment.
    // The file name is expanded from the profile's template and already safe
    // for a file system; where and how to write (the profile's output
    // settings) is the writer's decision. Called once per document, in
    // order. A failure fails this document only; on cancellation
    // (OperationCanceledException) this and the later documents stay pending
    // and the job's outcome is saved. References stay valid until the
    // operation completes.
    virtual boost::asio::awaitable<std::string> WriteDocumentAsync(const SplitDocument& document,
                                                                   const Profile& profile, const std::string& fileName,
                                                                   std::stop_token token) = 0;
};

} // namespace Quorvex::Core
