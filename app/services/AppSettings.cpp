#include "app/services/AppSettings.h"

#include "core/foundation/Json.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <sodium.h>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Usable: the key was read. Missing: there is no key file. Unusable: the
// client's own file that is no key (damaged, of another length), replaced
// at the next save. Refused: no file of the client's at all (a link, a
// folder, another user's file), never read, changed or replaced.
enum class KeyFile { Usable, Missing, Unusable, Refused };

struct KeyRead final {
    KeyFile Outcome {};
    std::string Why {}; // for Refused: what the file is instead
};

// What a file that is not the client's own regular file is instead; empty
// when it is one.
std::string NotOurs(const struct stat& info)
{
    if (S_ISLNK(info.st_mode)) {
        return AppSettings::tr("it is a link to another file").toStdString();
    }
    if (!S_ISREG(info.st_mode)) {
        return AppSettings::tr("it is not a regular file").toStdString();
    }
    if (info.st_uid != ::geteuid()) {
        return AppSettings::tr("it belongs to another user").toStdString();
    }
    return {};
}

// Reads the per-user key. The file is opened without following a link (and
// without waiting on a pipe); what it is, its owner and its size are
// checked before anything else. tighten: the client's own key file that
// others may read or write is made the user's alone (an older client or a
// loose umask left it so).
KeyRead ReadKey(const fs::path& path, SecretKey& key, bool tighten)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return {KeyFile::Missing};
        }
        struct stat info { };
        if (::lstat(path.c_str(), &info) == 0) {
            if (std::string why = NotOurs(info); !why.empty()) {
                return {KeyFile::Refused, std::move(why)};
            }
        }
        return {KeyFile::Unusable};
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {KeyFile::Unusable};
    }
    if (std::string why = NotOurs(info); !why.empty()) {
        ::close(fd);
        return {KeyFile::Refused, std::move(why)};
    }
    if (info.st_size != static_cast<off_t>(key.size())) {
        ::close(fd);
        return {KeyFile::Unusable}; // a key file of any other length is not a key
    }
    if (tighten && (info.st_mode & 07777) != FileMode) {
        (void)::fchmod(fd, FileMode); // a file system without modes refuses: it is read as it is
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
    ::close(fd);
    return {total == key.size() ? KeyFile::Usable : KeyFile::Unusable};
}

[[noreturn]] void ThrowKeyRefused(const fs::path& path, const std::string& why)
{
    throw std::runtime_error(
        AppSettings::tr("The access key was not saved: the key file %1 is not the client's own (%2), so it "
                        "is neither used nor replaced. Remove it, then save again.")
            .arg(QString::fromStdString(path.string()), QString::fromStdString(why))
            .toStdString());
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
    const KeyRead other = ReadKey(path, key, true);
    if (other.Outcome == KeyFile::Refused) {
        ThrowKeyRefused(path, other.Why);
    }
    if (other.Outcome != KeyFile::Usable) {
        ReplaceKey(path, key); // the name is taken by a file of ours that is not a key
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
    const KeyRead read = ReadKey(keyPath, key.Key, true);
    switch (read.Outcome) {
    case KeyFile::Usable:
        break;
    case KeyFile::Missing:
        CreateKey(keyPath, key.Key);
        break;
    case KeyFile::Unusable:
        ReplaceKey(keyPath, key.Key);
        break;
    case KeyFile::Refused:
        ThrowKeyRefused(keyPath, read.Why);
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
// file is gone or another one, the value was damaged). problem: set when
// the key file is refused.
std::optional<std::string> Unprotect(const std::string& stored, std::string& problem)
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
    const fs::path keyPath = AppSettings::KeyFilePath();
    const KeyRead read = ReadKey(keyPath, key.Key, false);
    if (read.Outcome == KeyFile::Refused) {
        problem = AppSettings::tr(
                      "The saved access key could not be opened: the key file %1 is not the client's own (%2), so it "
                      "was not used. Remove it and enter the access key again.")
                      .arg(QString::fromStdString(keyPath.string()), QString::fromStdString(read.Why))
                      .toStdString();
    }
    if (read.Outcome != KeyFile::Usable) {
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

std::optional<std::string> ReadKeyMember(const Core::Json& object, const char* name, std::string& problem)
{
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return Unprotect(member->get<std::string>(), problem);
}

// ---- A settings file that cannot be used ----------------------------------

// Reads at most limit + 1 bytes, so that a file that grew since it was
// measured is still not read whole.
bool ReadAtMost(int fd, std::uintmax_t limit, std::string& out)
{
    out.clear();
    char buffer[16 * 1024];
    while (out.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool HoldsExactly(const fs::path& path, const std::string& content)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    std::string held;
    const bool read = ReadAtMost(fd, content.size(), held);
    ::close(fd);
    return read && held == content;
}

// Keeps the settings file that could not be used beside it under a name
// that no save replaces, and gives that name; none when it could not be
// kept. A file already kept there (the same file, or one that holds the
// same bytes) is not kept twice. content: the whole file, when it was read;
// a larger file is kept as a second link to it (it is never copied).
std::optional<fs::path> KeepAside(const fs::path& path, const struct stat& info, const std::string* content)
{
    const fs::path folder = path.parent_path();
    for (int number = 1; number <= 100; ++number) {
        const fs::path candidate = folder /
            (number == 1 ? std::string("settings.unreadable.json")
                         : "settings.unreadable-" + std::to_string(number) + ".json");
        struct stat existing { };
        if (::lstat(candidate.c_str(), &existing) == 0) {
            if (SameFile(existing, info) ||
                (content != nullptr && S_ISREG(existing.st_mode) && HoldsExactly(candidate, *content))) {
                return candidate;
            }
            continue;
        }
        if (errno != ENOENT) {
            return std::nullopt;
        }
        if (content == nullptr) {
            if (::link(path.c_str(), candidate.c_str()) == 0) {
                return candidate;
            }
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt; // a file system without hard links: it stays where it is
        }
        // A copy of what was read: a later edit of the file in place does
        // not reach it.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FileMode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        try {
            WriteAll(fd, reinterpret_cast<const unsigned char*>(content->data()), content->size(), candidate);
        } catch (const std::exception&) {
            ::close(fd);
            ::unlink(candidate.c_str());
            return std::nullopt;
        }
        if (::close(fd) != 0) {
            ::unlink(candidate.c_str());
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

// The message for a settings file that was not used, with where it was kept.
std::string NotUsedMessage(const fs::path& path, const std::optional<fs::path>& kept, const QString& why)
{
    const QString file = QString::fromStdString(path.string());
    if (kept) {
        return AppSettings::tr(
                   "The settings file %1 could not be used (%2), so the defaults are used. It was kept as %3, so that "
                   "nothing in it is lost.")
            .arg(file, why, QString::fromStdString(kept->string()))
            .toStdString();
    }
    return AppSettings::tr(
               "The settings file %1 could not be used (%2), so the defaults are used. It was left as it is; the next "
               "save replaces it.")
        .arg(file, why)
        .toStdString();
}

// Why the file's text is no JSON, in words for the person.
QString WhyNotJson(const std::string& text, const Core::Json::parse_error& error)
{
    const std::string_view what(error.what());
    if (error.byte >= text.size()) {
        return AppSettings::tr("it ends too early, as a file cut short does");
    }
    if (what.find("UTF-8") != std::string_view::npos) {
        return AppSettings::tr("it holds bytes that are no UTF-8 text, at byte %1").arg(error.byte);
    }
    if (what.find("expected end of input") != std::string_view::npos) {
        return AppSettings::tr("more follows its settings, from byte %1 on").arg(error.byte);
    }
    return AppSettings::tr("it is not valid JSON at byte %1").arg(error.byte);
}

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// ---- What saves that were killed left behind -----------------------------

// A name mkostemp made from prefix: six letters and digits, not all of them
// lower-case letters (almost every made name has a capital or a digit; a
// word such as "backup" is a person's own file).
bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    bool madeLooking = false;
    for (const char c : name.substr(prefix.size())) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool other = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!lower && !other) {
            return false;
        }
        madeLooking = madeLooking || other;
    }
    return madeLooking;
}

// Removes the temporary files of saves that were killed before they were
// done: the client's own regular files of mode 0600 with a temporary name,
// no larger than what a save writes there. Each holds a whole copy of the
// settings or of the key.
void RemoveLeftovers(const fs::path& folder)
{
    const std::string settingsPrefix = std::string(SettingsFileName) + ".";
    const std::string keyPrefix = std::string(KeyFileName) + ".";
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (IsTemporaryName(name, settingsPrefix) || IsTemporaryName(name, keyPrefix)) {
            found.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : found) {
        const fs::path path = folder / name;
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !NotOurs(info).empty() || (info.st_mode & 07777) != FileMode) {
            continue;
        }
        const bool isKey = name.starts_with(keyPrefix);
        const auto largest =
            isKey ? static_cast<off_t>(crypto_secretbox_KEYBYTES) : static_cast<off_t>(AppSettings::MaxFileBytes);
        if (info.st_size <= largest) {
            ::unlink(path.c_str());
        }
    }
}

// While a save runs, it holds a shared lock on the settings folder; the one
// that removes leftovers holds it alone, so that it never takes a file that
// another save is still writing. (A folder that cannot be locked is saved to
// without the clean-up.)
class FolderLock final {
public:
    explicit FolderLock(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Alone in the folder at once, or false.
    bool TryAlone() { return fd_ >= 0 && Lock(LOCK_EX | LOCK_NB); }
    // Shares the folder with other saves; waits while one is alone in it.
    void Share()
    {
        if (fd_ >= 0) {
            (void)::flock(fd_, LOCK_UN);
            (void)Lock(LOCK_SH);
        }
    }

private:
    bool Lock(int how)
    {
        for (;;) {
            if (::flock(fd_, how) == 0) {
                return true;
            }
            if (errno != EINTR) {
                return false;
            }
        }
    }

    int fd_;
};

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
        // Followed when it is a link: a person may keep the file elsewhere.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            return {};
        }
        struct stat info { };
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return {};
        }
        if (static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes) {
            ::close(fd);
            AppSettings defaults;
            const QLocale locale;
            defaults.LoadProblem =
                NotUsedMessage(path, KeepAside(path, info, nullptr),
                               AppSettings::tr("it is %1, far larger than any settings file, and was not read")
                                   .arg(locale.formattedDataSize(static_cast<qint64>(info.st_size))));
            return defaults;
        }
        std::string text;
        const bool read = ReadAtMost(fd, MaxFileBytes, text);
        ::close(fd);
        if (!read || text.size() > MaxFileBytes) {
            return {};
        }
        Core::Json json;
        QString unreadable;
        try {
            json = Core::Json::parse(text);
        } catch (const Core::Json::parse_error& e) {
            unreadable = WhyNotJson(text, e);
        }
        if (unreadable.isEmpty() && !json.is_object() && !json.is_null()) {
            unreadable = AppSettings::tr("it holds no settings object");
        }
        if (!unreadable.isEmpty()) {
            // Every setting falls back: whatever the file holds is kept.
            AppSettings defaults;
            if (!IsBlankText(text)) {
                defaults.LoadProblem = NotUsedMessage(path, KeepAside(path, info, &text), unreadable);
            }
            return defaults;
        }
        if (!json.is_object()) {
            return {}; // null
        }
        // Names match exactly, letter case included; others are ignored.
        AppSettings settings;
        ReadText(json, "ServerUrl", settings.ServerUrl);
        settings.ApiKey = ReadKeyMember(json, "ApiKey", settings.LoadProblem);
        ReadFlag(json, "IsPaneOpen", settings.IsPaneOpen);
        ReadText(json, "ThemeName", settings.ThemeName);
        return settings;
    } catch (...) {
        return {};
    }
}

void AppSettings::Save() const
{
    const fs::path folder = SettingsFolder();
    CreateFolder(folder);
    FolderLock lock(folder);
    if (lock.TryAlone()) {
        RemoveLeftovers(folder);
    }
    lock.Share();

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
