#pragma once

#include "core/foundation/Describe.h"

#include <QtCore/QCoreApplication>

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvex {

// What the client remembers between runs, in one JSON file below the user's
// data folder. The access key is stored encrypted under a per-user key kept
// in a file of its own (readable by the user only).
class AppSettings {
    Q_DECLARE_TR_FUNCTIONS(AppSettings)

public:
    static constexpr const char* DefaultServerUrl = "http://localhost:5080";
    // The key of the first built-in colour theme.
    static constexpr const char* DefaultThemeName = "harbor";

    AppSettings() = default;

    std::string ServerUrl {DefaultServerUrl};
    std::optional<std::string> ApiKey {};
    bool IsPaneOpen {true};
    std::string ThemeName {DefaultThemeName};

    // What Load could not take from the file, in words for the person: a
    // file too large or unreadable (then kept beside it under another name),
    // a key file that is not the client's own. Empty when the file was read
    // as it stands, or there was none. Not saved.
    std::string LoadProblem {};

    // No settings file comes near this size; a larger one is not read.
    static constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

    // <data folder>/Quorvex/settings.json; the data folder is $XDG_DATA_HOME
    // when set to an absolute path, else ~/.local/share.
    [[nodiscard]] static std::string SettingsFilePath();
    // The per-user key that protects the access key, beside the settings file.
    [[nodiscard]] static std::string KeyFilePath();

    // The saved settings, or the defaults when there is no readable file;
    // LoadProblem says why, when the file was there but could not be used.
    // Never fails. A file it cannot use is left in place, and one with
    // content is also kept beside it under a name of its own
    // (settings.unreadable.json, then -2, ...), which the next save does not
    // replace; nothing else is written.
    [[nodiscard]] static AppSettings Load();

    // Writes the whole object, creating the folder when needed, and removes
    // what saves that were killed left behind. Throws std::runtime_error
    // when the folder or a file cannot be written, and when the key file is
    // not the client's own regular file (a link, another user's file).
    void Save() const;
};
QUORVEX_DESCRIBE(AppSettings, (ServerUrl, ApiKey, IsPaneOpen, ThemeName))

} // namespace Quorvex
