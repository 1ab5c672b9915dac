// The client's settings file: whatever it holds, loading never fails and
// gives what a plain model of the file's rules reads from the JSON library's
// own parse of it (each of the four members by its exact name, taken when it
// has the right type, the default otherwise; the access key opened with the
// per-user key, or read as it stands when it was stored in clear); and
// whatever is saved loads back as it was, written as the four members in
// their order with the key sealed.
//
// Input: the first byte even: the rest is the settings file. Odd: the rest is
// a settings object to save and load (server address, key, pane flag and
// theme name, separated by 0x1f; a key of the one byte 0x18 is none).
//
// The files live in a folder of this process's own (XDG_DATA_HOME), with a
// per-user key written once, at the start.

#include "app/services/AppSettings.h"

#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Quorvex::AppSettings;
using QuorvexFuzz::Show;
namespace fs = std::filesystem;

namespace {

// The defaults, as the file's rules give them.
constexpr std::string_view DefaultServer = "http://localhost:5080";
constexpr std::string_view DefaultTheme = "harbor";
constexpr std::string_view SealedPrefix = "secretbox:";

struct Files {
    fs::path Folder; // <data folder>/Quorvex
    fs::path Settings;
    fs::path KeyFile;
    std::array<unsigned char, crypto_secretbox_KEYBYTES> Key {};
};

Files& Here()
{
    static Files files;
    return files;
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Leaves only the key file, so that nothing one input left behind is seen
// by the next.
void Clean()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Here().Folder, error))
        if (entry.path() != Here().KeyFile)
            fs::remove_all(entry.path(), error);
}

struct Expected {
    std::string ServerUrl {DefaultServer};
    std::optional<std::string> ApiKey;
    bool IsPaneOpen = true;
    std::string ThemeName {DefaultTheme};
};

// A sealed key: the prefix, then base64 of the nonce and the sealed bytes.
std::optional<std::string> Open(const std::string& stored)
{
    if (!stored.starts_with(SealedPrefix))
        return stored; // kept in clear by an older client
    const std::string_view encoded = std::string_view(stored).substr(SealedPrefix.size());
    std::vector<unsigned char> sealed(encoded.size() + 1);
    std::size_t length = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES,
                                   sealed.data(), Here().Key.data()) != 0)
        return std::nullopt;
    return plain;
}

Expected Model(const std::string& bytes)
{
    Expected expected;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception&) {
        return expected;
    }
    if (!json.is_object())
        return expected;
    const auto member = [&](const char* name) -> const nlohmann::json* {
        const auto found = json.find(name);
        return found == json.end() ? nullptr : &*found;
    };
    if (const auto* url = member("ServerUrl"); url && url->is_string())
        expected.ServerUrl = url->get<std::string>();
    if (const auto* key = member("ApiKey"); key && key->is_string())
        expected.ApiKey = Open(key->get<std::string>());
    if (const auto* pane = member("IsPaneOpen"); pane && pane->is_boolean())
        expected.IsPaneOpen = pane->get<bool>();
    if (const auto* theme = member("ThemeName"); theme && theme->is_string())
        expected.ThemeName = theme->get<std::string>();
    return expected;
}

AppSettings LoadChecked(const std::string& origin)
{
    try {
        return AppSettings::Load();
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "loading never fails", origin + ": " + error.what());
    } catch (...) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "loading never fails", origin);
    }
}

void CheckLoad(const std::string& bytes)
{
    WriteWhole(Here().Settings, bytes);
    const AppSettings loaded = LoadChecked("the file " + Show(bytes));
    const Expected expected = Model(bytes);
    const std::string detail = "\nfile: " + Show(bytes) + "\nloaded " + Show(loaded.ServerUrl) + " " +
        Show(loaded.ApiKey) + " " + (loaded.IsPaneOpen ? "open " : "closed ") + Show(loaded.ThemeName) + "\nexpected " +
        Show(expected.ServerUrl) + " " + Show(expected.ApiKey) + " " + (expected.IsPaneOpen ? "open " : "closed ") +
        Show(expected.ThemeName);
    FUZZ_CHECK(loaded.ServerUrl == expected.ServerUrl && loaded.ApiKey == expected.ApiKey &&
                   loaded.IsPaneOpen == expected.IsPaneOpen && loaded.ThemeName == expected.ThemeName,
               "loaded other settings than the file holds" + detail);
}

bool IsUtf8(std::string_view text)
{
    for (const auto& point : QuorvexFuzz::Decode(text))
        if (point.Value >= QuorvexFuzz::InvalidByte)
            return false;
    return true;
}

void CheckSaveAndLoad(std::string_view rest)
{
    std::vector<std::string> fields(1);
    for (const char c : rest) {
        if (c == '\x1f')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    fields.resize(4);
    AppSettings settings;
    settings.ServerUrl = fields[0];
    if (fields[1] != "\x18")
        settings.ApiKey = fields[1];
    settings.IsPaneOpen = fields[2].empty() || (static_cast<unsigned char>(fields[2][0]) & 1) != 0;
    settings.ThemeName = fields[3];
    // What a person can type or pick is text.
    for (const auto& field : fields)
        if (!IsUtf8(field))
            return;
    try {
        settings.Save();
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "saving works in a folder of our own", error.what());
    }
    const std::string written = ReadWhole(Here().Settings);
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(written);
    } catch (const std::exception& error) {
        QuorvexFuzz::Fail(__FILE__, __LINE__, "the saved file is JSON", Show(written) + ": " + error.what());
    }
    // The four members by their names, in their order; the key sealed.
    std::vector<std::string> names;
    if (json.is_object())
        for (const auto& item : json.items())
            names.push_back(item.key());
    FUZZ_CHECK(names == (std::vector<std::string> {"ServerUrl", "ApiKey", "IsPaneOpen", "ThemeName"}),
               "the saved file holds other members: " + Show(written));
    FUZZ_CHECK(json["ServerUrl"] == settings.ServerUrl && json["IsPaneOpen"] == settings.IsPaneOpen &&
                   json["ThemeName"] == settings.ThemeName,
               "the saved file holds other values: " + Show(written));
    if (settings.ApiKey) {
        FUZZ_CHECK(json["ApiKey"].is_string() && json["ApiKey"].get<std::string>().starts_with(SealedPrefix) &&
                       Open(json["ApiKey"].get<std::string>()) == settings.ApiKey,
                   "the key " + Show(*settings.ApiKey) + " is saved as " + Show(written));
    } else {
        FUZZ_CHECK(json["ApiKey"].is_null(), "no key is saved as " + Show(written));
    }
    FUZZ_CHECK(written == json.dump(), "the saved file is not compact: " + Show(written));

    const AppSettings loaded = LoadChecked("the saved file " + Show(written));
    FUZZ_CHECK(loaded.ServerUrl == settings.ServerUrl && loaded.ApiKey == settings.ApiKey &&
                   loaded.IsPaneOpen == settings.IsPaneOpen && loaded.ThemeName == settings.ThemeName,
               "what was saved loads otherwise: " + Show(written) + "\nkey " + Show(settings.ApiKey) + " loads as " +
                   Show(loaded.ApiKey));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/quorvex-fuzz-settings-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr || sodium_init() < 0) {
        std::fprintf(stderr, "settings_file: cannot make a folder of its own\n");
        std::abort();
    }
    const fs::path data = fs::path(made) / "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    Files& files = Here();
    files.Folder = data / "Quorvex";
    fs::create_directories(files.Folder);
    fs::permissions(files.Folder, fs::perms::owner_all);
    files.Settings = AppSettings::SettingsFilePath();
    files.KeyFile = AppSettings::KeyFilePath();
    FUZZ_CHECK(files.Settings == files.Folder / "settings.json" && files.KeyFile.parent_path() == files.Folder,
               "the settings live below XDG_DATA_HOME: " + files.Settings.string());
    randombytes_buf(files.Key.data(), files.Key.size());
    WriteWhole(files.KeyFile, std::string_view(reinterpret_cast<const char*>(files.Key.data()), files.Key.size()));
    fs::permissions(files.KeyFile, fs::perms::owner_read | fs::perms::owner_write);
    // The folder goes when the process ends (fork mode starts many).
    static const struct Remover {
        fs::path Root;
        ~Remover()
        {
            std::error_code error;
            fs::remove_all(Root, error);
        }
    } remover {made};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string key = ReadWhole(Here().KeyFile);
    if (data[0] % 2 == 0)
        CheckLoad(std::string(rest));
    else
        CheckSaveAndLoad(rest);
    FUZZ_CHECK(ReadWhole(Here().KeyFile) == key, "the per-user key changed");
    Clean();
    return 0;
}
