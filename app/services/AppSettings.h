#pragma once

#include "core/foundation/Describe.h"

#include <optional>
#include <string>

namespace Quorvex {

// What the client remembers between runs, in one JSON file below the user's
// data folder. The access key is stored encrypted under a per-user key kept
// in a file of its own (readable by the user only).
class AppSettings {
public:
    static constexpr const char* DefaultServerUrl = "http://localhost:5080";
    // The key of the first built-in colour theme.
    static constexpr const char* DefaultThemeName = "harbor";

    AppSettings() = default;

    std::string ServerUrl {DefaultServerUrl};
    std::optional<std::string> ApiKey {};
    bool IsPaneOpen {true};
    std::string ThemeName {DefaultThemeName};

    // <data folder>/Quorvex/settings.json; the data folder is $XDG_DATA_HOME
    // when set to an absolute path, else ~/.local/share.
    [[nodiscard]] static std::string SettingsFilePath();
    // The per-user key that protects the access key, beside the settings file.
    [[nodiscard]] static std::string KeyFilePath();

    // The saved settings, or the defaults when there is no readable file.
    // Never fails and never writes.
    [[nodiscard]] static AppSettings Load();

    // Writes the whole object, creating the folder when needed. Throws
    // std::runtime_error when the folder or a file cannot be written.
    void Save() const;
};
QUORVEX_DESCRIBE(AppSettings, (ServerUrl, ApiKey, IsPaneOpen, ThemeName))

} // namespace Quorvex
