#include "app/services/AppSettings.h"

#include "core/model/Json.h"

#include <sodium.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace Quorvex {

namespace {

namespace fs = std::filesystem;

constexpr const char* AppFolderName = "Quorvex";
constexpr const char* SettingsFileName = "settings.json";
constexpr const char* KeyFileName = "settings.key";
// Marks an access key stored encrypted: the prefix, then base64 of the
// nonce followed by the sealed key. Anything else is a plain key from an
// older file.
constexpr std::string_view ProtectedPrefix = "secretbox:";

using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key from memory when it goes out of use.
struct KeyGuard final {
    SecretKey Key{};
    ~KeyGuard() { sodium_memzero(Key.data(), Key.size()); }
};

fs::path DataHome() {
    // XDG: an empty or relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        fs::path path(xdg);
        if (path.is_absolute()) {
            return path;
        }
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr) {
            home = entry->pw_dir;
        }
    }
    return fs::path(home != nullptr ? home : ".") / ".local" / "share";
}

fs::path SettingsFolder() { return DataHome() / AppFolderName; }

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The per-user key, or false when there is none that can be used.
bool ReadKey(const fs::path& path, SecretKey& key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t total = 0;
    while (total < key.size()) {
        const ssize_t got = ::read(fd, key.data() + total, key.size() - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    // A key file of any other length is not ours.
    unsigned char extra = 0;
    const bool longer = ::read(fd, &extra, 1) > 0;
    ::close(fd);
    return total == key.size() && !longer;
}

[[noreturn]] void ThrowIoError(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

void WriteAll(int fd, const unsigned char* data, std::size_t size, const fs::path& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = errno;
            ::close(fd);
            ThrowIoError("Cannot write", path, error);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Creates a new random key file, readable and writable by the user only.
// It is written beside and then renamed over any unusable old one.
void CreateKey(const fs::path& path, SecretKey& key) {
    randombytes_buf(key.data(), key.size());
    const fs::path temporary = path.string() + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ThrowIoError("Cannot create", temporary, errno);
    }
    WriteAll(fd, key.data(), key.size(), temporary);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ThrowIoError("Cannot write", temporary, errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowIoError("Cannot create", path, error);
    }
}

std::string Protect(const std::string& plain) {
    if (!SodiumReady()) {
        throw std::runtime_error("The access key cannot be protected: libsodium failed to start.");
    }
    KeyGuard key;
    const fs::path keyPath = AppSettings::KeyFilePath();
    if (!ReadKey(keyPath, key.Key)) {
        CreateKey(keyPath, key.Key);
    }
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key.Key.data());
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return std::string(ProtectedPrefix) + text;
}

// The plain key of a stored value; none when it cannot be opened (the key
// file is gone or another one, the value was damaged).
std::optional<std::string> Unprotect(const std::string& stored) {
    if (stored.compare(0, ProtectedPrefix.size(), ProtectedPrefix) != 0) {
        return stored; // written in clear by an older client
    }
    if (!SodiumReady()) {
        return std::nullopt;
    }
    const std::string_view encoded = std::string_view(stored).substr(ProtectedPrefix.size());
    std::vector<unsigned char> sealed(encoded.size());
    std::size_t length = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    KeyGuard key;
    if (!ReadKey(AppSettings::KeyFilePath(), key.Key)) {
        return std::nullopt;
    }
    const std::size_t cipherLength = length - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherLength - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES, cipherLength,
                                   sealed.data(), key.Key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

// Reads a text member: a string, or null keeping the default (a text that
// is none would leave the client without an address or theme).
void ReadText(const Core::Json& object, const char* name, std::string& out) {
    const auto member = object.find(name);
    if (member == object.end() || member->is_null()) {
        return;
    }
    out = member->get<std::string>(); // throws for any other type
}

} // namespace

std::string AppSettings::SettingsFilePath() { return (SettingsFolder() / SettingsFileName).string(); }

std::string AppSettings::KeyFilePath() { return (SettingsFolder() / KeyFileName).string(); }

AppSettings AppSettings::Load() {
    try {
        const fs::path path = SettingsFilePath();
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            return {};
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return {};
        }
        std::ostringstream text;
        text << in.rdbuf();
        const Core::Json json = Core::Json::parse(text.str());
        if (!json.is_object()) {
            return {}; // null, or not settings at all
        }
        // Names match exactly, letter case included; others are ignored.
        AppSettings settings;
        ReadText(json, "ServerUrl", settings.ServerUrl);
        if (const auto key = json.find("ApiKey"); key != json.end() && !key->is_null()) {
            settings.ApiKey = Unprotect(key->get<std::string>());
        }
        if (const auto open = json.find("IsPaneOpen"); open != json.end()) {
            settings.IsPaneOpen = open->get<bool>();
        }
        ReadText(json, "ThemeName", settings.ThemeName);
        return settings;
    } catch (...) {
        return {};
    }
}

void AppSettings::Save() const {
    const fs::path folder = SettingsFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("Cannot create the folder " + folder.string() + ": " + error.message());
    }

    Core::Json json = Core::Json::object();
    json["ServerUrl"] = ServerUrl;
    json["ApiKey"] = ApiKey ? Core::Json(Protect(*ApiKey)) : Core::Json(nullptr);
    json["IsPaneOpen"] = IsPaneOpen;
    json["ThemeName"] = ThemeName;
    const std::string text = json.dump();

    // Written beside and renamed over the old file, so that a failed save
    // leaves the last good settings in place.
    const fs::path path = SettingsFilePath();
    const fs::path temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowIoError("Cannot write", temporary, errno);
    }
    WriteAll(fd, reinterpret_cast<const unsigned char*>(text.data()), text.size(), temporary);
    if (::close(fd) != 0) {
        ThrowIoError("Cannot write", temporary, errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowIoError("Cannot write", path, error);
    }
}

} // namespace Quorvex
