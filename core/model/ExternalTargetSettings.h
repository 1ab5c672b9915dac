#pragma once

#include <optional>
#include <string>

#include "core/foundation/Describe.h"
#include "core/model/ExternalTargetMode.h"
#include "core/model/ExternalTargetOption.h"

namespace Quorvex::Core {

// Where the external target is, how the server logs on to it and what it may
// do when preparing it. Sent to be tested and applied, never read back, so
// Password only ever travels from the client to the server.
struct ExternalTargetSettings final {
    ExternalTargetMode Mode {};
    std::optional<std::string> Address {};
    std::optional<std::string> Instance {};
    std::optional<std::string> TargetName {};
    bool UseIntegratedLogin {}; // the server's own account instead of UserName/Password
    std::optional<std::string> UserName {};
    std::optional<std::string> Password {};
    bool TrustCertificate {};
    bool CreateIfMissing {};
    ExternalTargetOption Option {};

    friend bool operator==(const ExternalTargetSettings&, const ExternalTargetSettings&) = default;
};
QUORVEX_DESCRIBE(ExternalTargetSettings,
                 (Mode, Address, Instance, TargetName, UseIntegratedLogin, UserName, Password, TrustCertificate,
                  CreateIfMissing, Option))

} // namespace Quorvex::Core
