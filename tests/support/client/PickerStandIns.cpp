/*
 * Replaces the process-wide file choosers with coroutines that record each request and answer at
 * once from the fixture's own fields, until destruction clears them.
 */
#include "tests/support/client/PickerStandIns.h"

namespace Quorvex::Testing {

PickerStandIns::PickerStandIns()
{
    FileDialogs::SetSaveChooser([this](FileDialogs::SaveRequest request) -> QCoro::Task<std::optional<QString>> {
        saveRequests.push_back(request);
        // A copy: co_return moves from what it is given.
        std::optional<QString> choice = saveChoice;
        co_return choice;
    });
    FileDialogs::SetOpenChooser([this](FileDialogs::OpenRequest request) -> QCoro::Task<std::optional<QString>> {
        openRequests.push_back(request);
        std::optional<QString> choice = openChoice;
        co_return choice;
    });
}

PickerStandIns::~PickerStandIns()
{
    // The installed lambdas hold this, so they must be gone before the members they use.
    FileDialogs::SetSaveChooser({});
    FileDialogs::SetOpenChooser({});
    FileDialogs::SetOwner(nullptr);
}

} // namespace Quorvex::Testing
