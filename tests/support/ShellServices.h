#pragma once

#include "app/services/ApiClient.h"
#include "app/services/AppSettings.h"
#include "app/shell/App.h"
#include "app/shell/ThemeChoices.h"
#include "app/viewmodels/MainWindowViewModel.h"

#include <chrono>
#include <memory>

namespace Quorvex::Testing {

// What the application hands a shell view model, built as start-up builds
// it: the settings read from the settings file now, a client for them and
// the themes. It must outlive the shells made from it.
struct ShellServices {
    explicit ShellServices(ApiTimeouts timeouts = {})
        : settings(AppSettings::Load())
        , api(App::CreateApiClient(settings, timeouts))
    {
    }

    [[nodiscard]] std::unique_ptr<MainWindowViewModel> MakeShell(std::chrono::milliseconds refreshInterval)
    {
        return std::make_unique<MainWindowViewModel>(settings, *api, themes, refreshInterval);
    }

    AppSettings settings;
    std::unique_ptr<ApiClient> api;
    ThemeChoices themes;
};

} // namespace Quorvex::Testing
