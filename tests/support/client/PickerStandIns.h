#pragma once

#include "app/services/FileDialogs.h"

#include <QString>

#include <optional>
#include <vector>

namespace Quorvex::Testing {

// The file pickers answer for the user while this lives: each request is
// recorded and gets the choice set here (a path, or none to cancel); no dialog
// is ever shown. The fixture names the pickers' owner window itself.
class PickerStandIns {
public:
    PickerStandIns();
    ~PickerStandIns();
    PickerStandIns(const PickerStandIns&) = delete;
    PickerStandIns& operator=(const PickerStandIns&) = delete;

    // The save picker's answer, and what it was asked.
    std::optional<QString> saveChoice;
    std::vector<FileDialogs::SaveRequest> saveRequests;
    // The open picker's answer, and what it was asked.
    std::optional<QString> openChoice;
    std::vector<FileDialogs::OpenRequest> openRequests;
};

} // namespace Quorvex::Testing
