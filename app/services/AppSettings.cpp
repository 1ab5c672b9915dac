#include "app/services/AppSettings.h"

#include "core/foundation/Json.h"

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
    SecretKey Key {};
    ~KeyGuard() { sodium_memzero(Key.data(), Key.size()); }
};

fs::path DataHome()
{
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

fs::path SettingsFolder()
{
    return DataHome() / AppFolderName;
}

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

[[noreturn]] void ThrowIoError(const std::string& what, const fs::path& path, int error)
{
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Only the user may read or write what the client keeps.
constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

enum class KeyFile { Usable, Missing, Unusable };

// Reads the per-user key. tighten: a key file that others may read or write
// is made the user's alone first (an older client or a loose umask left it so).
KeyFile ReadKey(const fs::path& path, SecretKey& key, bool tighten)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? KeyFile::Missing : KeyFile::Unusable;
    }
    struct stat info { };
    if (tighten && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != FileMode) {
        (void)::fchmod(fd, FileMode); // not ours to change: it is read as it is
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
    return total == key.size() && !longer ? KeyFile::Usable : KeyFile::Unusable;
}

void WriteAll(int fd, const unsigned char* data, std::size_t size, const fs::path& path)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            ThrowIoError("Cannot write", path, errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// A new file beside target with a name of its own, created exclusively (a
// link planted at any name is never followed), mode 0600 whatever the umask,
// holding data. Removed again unless Keep() is called.
class TemporaryFile final {
public:
    // flush: on disk before it is used (the key, which must never be lost;
    // the settings file is saved on the UI thread and not waited for).
    TemporaryFile(const fs::path& target, const unsigned char* data, std::size_t size, bool flush)
    {
        std::string name = target.string() + ".XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            ThrowIoError("Cannot create a file in", target.parent_path(), errno);
        }
        path_ = name;
        try {
            // mkostemp gives 0600 less the umask; a file system without
            // modes refuses, and the file stays as it was made.
            (void)::fchmod(fd, FileMode);
            WriteAll(fd, data, size, path_);
            if (flush && ::fsync(fd) != 0) {
                ThrowIoError("Cannot write", path_, errno);
            }
        } catch (...) {
            ::close(fd);
            ::unlink(path_.c_str());
            throw;
        }
        if (::close(fd) != 0) {
            const int error = errno;
            ::unlink(path_.c_str());
            ThrowIoError("Cannot write", path_, error);
        }
    }
    ~TemporaryFile()
    {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const fs::path& Path() const noexcept { return path_; }
    void Keep() { path_.clear(); }

private:
    fs::path path_;
};

// A key file that is there but not a key (damaged, or of another length)
// is replaced whole.
void ReplaceKey(const fs::path& path, SecretKey& key)
{
    randombytes_buf(key.data(), key.size());
    TemporaryFile file(path, key.data(), key.size(), true);
    if (::rename(file.Path().c_str(), path.c_str()) != 0) {
        ThrowIoError("Cannot create", path, errno);
    }
    file.Keep();
}

// Puts a new random key in place when there is none. The key file appears
// whole and only once (a hard link fails when the name is taken): of two
// saves at once, the second reads the first one's key instead of replacing
// it, so that what the first sealed stays readable.
void CreateKey(const fs::path& path, SecretKey& key)
{
    randombytes_buf(key.data(), key.size());
    TemporaryFile file(path, key.data(), key.size(), true);
    if (::link(file.Path().c_str(), path.c_str()) == 0) {
        return;
    }
    const int error = errno;
    if (error == EPERM || error == ENOTSUP || error == EMLINK) {
        // A file system without hard links: the key is put in place as
        // before, by renaming.
        if (::rename(file.Path().c_str(), path.c_str()) != 0) {
            ThrowIoError("Cannot create", path, errno);
        }
        file.Keep();
        return;
    }
    if (error != EEXIST) {
        ThrowIoError("Cannot create", path, error);
    }
    if (ReadKey(path, key, true) != KeyFile::Usable) {
        ReplaceKey(path, key); // the name is taken by something that is not a key
    }
}

// Creates each missing folder of the path with mode 0700, and keeps the
// client's own folder at 0700 (an older client or a loose umask may have
// left it open to others). Folders that were already there above it are
// left as they are.
void CreateFolder(const fs::path& folder)
{
    fs::path current;
    for (const fs::path& part : folder) {
        current /= part;
        struct stat info { };
        if (::stat(current.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                ThrowIoError("Cannot create the folder", folder, ENOTDIR);
            }
            continue;
        }
        if (errno != ENOENT) {
            ThrowIoError("Cannot create the folder", folder, errno);
        }
        if (::mkdir(current.c_str(), FolderMode) == 0) {
            (void)::chmod(current.c_str(), FolderMode); // the umask may have taken more
        } else if (errno != EEXIST) {
            ThrowIoError("Cannot create the folder", folder, errno);
        }
    }
    // A file system without modes refuses; the folder is used as it is.
    struct stat info { };
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 07777) != FolderMode) {
        (void)::chmod(folder.c_str(), FolderMode);
    }
}

std::string Protect(const std::string& plain)
{
    if (!SodiumReady()) {
        throw std::runtime_error("The access key cannot be protected: libsodium failed to start.");
    }
    KeyGuard key;
    const fs::path keyPath = AppSettings::KeyFilePath();
    switch (ReadKey(keyPath, key.Key, true)) {
    case KeyFile::Usable:
        break;
    case KeyFile::Missing:
        CreateKey(keyPath, key.Key);
        break;
    case KeyFile::Unusable:
        ReplaceKey(keyPath, key.Key);
        break;
    }
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.Key.data());
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return std::string(ProtectedPrefix) + text;
}

// The plain key of a stored value; none when it cannot be opened (the key
// file is gone or another one, the value was damaged).
std::optional<std::string> Unprotect(const std::string& stored)
{
    if (stored.compare(0, ProtectedPrefix.size(), ProtectedPrefix) != 0) {
        return stored; // written in clear by an older client
    }
    if (!SodiumReady()) {
        return std::nullopt;
    }
    const std::string_view encoded = std::string_view(stored).substr(ProtectedPrefix.size());
    if (encoded.empty()) {
        return std::nullopt; // nothing sealed (and no buffer to decode into)
    }
    std::vector<unsigned char> sealed(encoded.size());
    std::size_t length = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    KeyGuard key;
    if (ReadKey(AppSettings::KeyFilePath(), key.Key, false) != KeyFile::Usable) {
        return std::nullopt;
    }
    const std::size_t cipherLength = length - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherLength - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES, cipherLength, sealed.data(),
                                   key.Key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

// Each member is read on its own: one of the wrong type takes its default
// and the others are kept. A text member of null keeps its default too (a
// text that is none would leave the client without an address or theme).
void ReadText(const Core::Json& object, const char* name, std::string& out)
{
    const auto member = object.find(name);
    if (member != object.end() && member->is_string()) {
        out = member->get<std::string>();
    }
}

void ReadFlag(const Core::Json& object, const char* name, bool& out)
{
    const auto member = object.find(name);
    if (member != object.end() && member->is_boolean()) {
        out = member->get<bool>();
    }
}

std::optional<std::string> ReadKeyMember(const Core::Json& object, const char* name)
{
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return Unprotect(member->get<std::string>());
}

} // namespace

std::string AppSettings::SettingsFilePath()
{
    return (SettingsFolder() / SettingsFileName).string();
}

std::string AppSettings::KeyFilePath()
{
    return (SettingsFolder() / KeyFileName).string();
}

AppSettings AppSettings::Load()
{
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
        settings.ApiKey = ReadKeyMember(json, "ApiKey");
        ReadFlag(json, "IsPaneOpen", settings.IsPaneOpen);
        ReadText(json, "ThemeName", settings.ThemeName);
        return settings;
    } catch (...) {
        return {};
    }
}

void AppSettings::Save() const
{
    CreateFolder(SettingsFolder());

    Core::Json json = Core::Json::object();
    json["ServerUrl"] = ServerUrl;
    json["ApiKey"] = ApiKey ? Core::Json(Protect(*ApiKey)) : Core::Json(nullptr);
    json["IsPaneOpen"] = IsPaneOpen;
    json["ThemeName"] = ThemeName;
    const std::string text = json.dump();

    // Written beside and renamed over the old file, so that a failed save
    // leaves the last good settings in place and two saves at once each
    // put a whole file there.
    const fs::path path = SettingsFilePath();
    TemporaryFile file(path, reinterpret_cast<const unsigned char*>(text.data()), text.size(), false);
    if (::rename(file.Path().c_str(), path.c_str()) != 0) {
        ThrowIoError("Cannot write", path, errno);
    }
    file.Keep();
}

} // namespace Quorvex
