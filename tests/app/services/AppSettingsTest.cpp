// The settings file under a scratch XDG data folder.

#include "app/services/AppSettings.h"
#include "app/style/ColorTheme.h"
#include "app/style/ThemeCatalog.h"
#include "core/foundation/Json.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <thread>

namespace Quorvex {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        saved = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME")) : std::nullopt;
        dataHome = home.filePath("data");
        setenv("XDG_DATA_HOME", dataHome.toUtf8().constData(), 1);
    }
    void TearDown() override
    {
        if (saved) {
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    // Asked anew on each call, so a test that changes the environment midway sees the new path.
    [[nodiscard]] QString FilePath() const { return QString::fromStdString(AppSettings::SettingsFilePath()); }

    void WriteSettings(const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(FilePath()).absolutePath());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    [[nodiscard]] QByteArray ReadSettings() const { return ReadFile(FilePath()); }

    static bool WriteFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void ExpectDefaults(const AppSettings& settings)
    {
        EXPECT_EQ(settings.ServerUrl, AppSettings::DefaultServerUrl);
        EXPECT_EQ(settings.ApiKey, std::nullopt);
        EXPECT_TRUE(settings.IsPaneOpen);
        EXPECT_EQ(settings.ThemeName, AppSettings::DefaultThemeName);
    }

    QTemporaryDir home;
    QString dataHome;
    std::optional<std::string> saved;
};

TEST_F(SettingsFile, DefaultsAndLocation)
{
    const AppSettings settings;
    ExpectDefaults(settings);
    EXPECT_EQ(std::string(AppSettings::DefaultServerUrl).size(), 21U);
    EXPECT_EQ(QString(AppSettings::DefaultThemeName), ThemeCatalog::Themes().front()->Name());
    EXPECT_EQ(FilePath(), dataHome + "/Quorvex/settings.json");
    EXPECT_EQ(QFileInfo(QString::fromStdString(AppSettings::KeyFilePath())).absolutePath(), dataHome + "/Quorvex");
    EXPECT_NE(AppSettings::KeyFilePath(), AppSettings::SettingsFilePath());
}

TEST_F(SettingsFile, RelativeXdgDataHomeFallsBackToTheHomeFolder)
{
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(FilePath(), home.path() + "/.local/share/Quorvex/settings.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePath(), home.path() + "/.local/share/Quorvex/settings.json");
    setenv("HOME", keptHome.c_str(), 1);
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWritesNothing)
{
    ExpectDefaults(AppSettings::Load());
    EXPECT_FALSE(QFileInfo::exists(dataHome));
}

struct LoadCase final {
    const char* Name;
    QByteArray Content;
};

// Anything that is not a settings object gives the defaults, untouched.
TEST_F(SettingsFile, UnusableFileGivesDefaultsAndIsLeftAlone)
{
    const LoadCase cases[] = {
        {"broken JSON", R"({"ServerUrl":"http://x/",)"},
        {"null", "null"},
        {"an array", R"(["ServerUrl"])"},
        {"empty file", ""},
        {"not UTF-8", "{\"ServerUrl\":\"\xFF\xFE\"}"},
        {"a member of the wrong type only", R"({"IsPaneOpen":"no"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSettings(c.Content);
        ExpectDefaults(AppSettings::Load());
        EXPECT_EQ(ReadSettings(), c.Content);
    }
}

struct MemberCase final {
    const char* Member;
    Core::Json Value;
};

// One unreadable member takes its default; every other member is kept.
TEST_F(SettingsFile, AMemberOfTheWrongTypeTakesOnlyItsOwnDefault)
{
    const Core::Json good = Core::Json::parse(
        R"({"ServerUrl":"http://kept:1/","ApiKey":"plain-key","IsPaneOpen":false,"ThemeName":"rose"})");
    const MemberCase cases[] = {
        {"ServerUrl", 5},
        {"ServerUrl", nullptr},
        {"ServerUrl", Core::Json::array({"http://x/"})},
        {"ApiKey", Core::Json::object({{"v", 1}})},
        {"ApiKey", 7},
        {"IsPaneOpen", "no"},
        {"IsPaneOpen", nullptr},
        {"IsPaneOpen", 0},
        {"ThemeName", Core::Json::array()},
        {"ThemeName", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Member) + " = " + c.Value.dump());
        Core::Json content = good;
        content[c.Member] = c.Value;
        WriteSettings(QByteArray::fromStdString(content.dump()));

        const AppSettings loaded = AppSettings::Load();

        const std::string member = c.Member;
        EXPECT_EQ(loaded.ServerUrl, member == "ServerUrl" ? AppSettings::DefaultServerUrl : "http://kept:1/");
        EXPECT_EQ(loaded.ApiKey, member == "ApiKey" ? std::nullopt : std::optional<std::string>("plain-key"));
        EXPECT_EQ(loaded.IsPaneOpen, member == "IsPaneOpen");
        EXPECT_EQ(loaded.ThemeName, member == "ThemeName" ? AppSettings::DefaultThemeName : "rose");
    }
}

TEST_F(SettingsFile, BrokenFileIsReplacedAtTheNextSave)
{
    WriteSettings("{{{");
    AppSettings settings = AppSettings::Load();
    settings.ThemeName = "midnight";
    settings.Save();
    EXPECT_EQ(AppSettings::Load().ThemeName, "midnight");
}

TEST_F(SettingsFile, MissingMembersKeepTheirDefaults)
{
    WriteSettings(R"({"ThemeName":"meadow","Unknown":[1,2]})");
    const AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.ThemeName, "meadow");
    EXPECT_EQ(settings.ServerUrl, AppSettings::DefaultServerUrl);
    EXPECT_EQ(settings.ApiKey, std::nullopt);
    EXPECT_TRUE(settings.IsPaneOpen);
}

TEST_F(SettingsFile, NamesMustMatchInLetterCase)
{
    WriteSettings(R"({"serverUrl":"http://other:1/","isPaneOpen":false,"themeName":"meadow","APIKEY":"k"})");
    ExpectDefaults(AppSettings::Load());
}

TEST_F(SettingsFile, SaveWritesTheFourMembersInOrderCompactly)
{
    AppSettings settings;
    settings.ServerUrl = "https://srv.example.com:8443/q";
    settings.IsPaneOpen = false;
    settings.ThemeName = "rose";
    settings.Save(); // the folder does not exist yet
    EXPECT_EQ(ReadSettings(),
              R"({"ServerUrl":"https://srv.example.com:8443/q","ApiKey":null,"IsPaneOpen":false,"ThemeName":"rose"})");
    const AppSettings loaded = AppSettings::Load();
    EXPECT_EQ(loaded.ServerUrl, settings.ServerUrl);
    EXPECT_EQ(loaded.ApiKey, std::nullopt);
    EXPECT_FALSE(loaded.IsPaneOpen);
    EXPECT_EQ(loaded.ThemeName, "rose");
    // No key, no key file.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(AppSettings::KeyFilePath())));
}

TEST_F(SettingsFile, AccessKeyIsNeverWrittenInClear)
{
    const std::string key = "S3cr3t-\xC3\xA4-key-0123456789";
    AppSettings settings;
    settings.ApiKey = key;
    settings.Save();

    const QByteArray file = ReadSettings();
    EXPECT_FALSE(file.contains(QByteArray::fromStdString(key)));
    EXPECT_FALSE(file.contains("S3cr3t"));
    EXPECT_EQ(AppSettings::Load().ApiKey, key);

    // The key that protects it is the user's alone.
    struct stat info { };
    ASSERT_EQ(::stat(AppSettings::KeyFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Saved twice, the same key is stored differently (fresh nonce) and
    // still reads back.
    settings.Save();
    EXPECT_NE(ReadSettings(), file);
    EXPECT_EQ(AppSettings::Load().ApiKey, key);
}

TEST_F(SettingsFile, PlainKeyFromAnOlderFileIsReadAndProtectedAtTheNextSave)
{
    WriteSettings(R"({"ServerUrl":"http://old:5080/","ApiKey":"plain-old-key","IsPaneOpen":true,"ThemeName":"mist"})");
    AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.ApiKey, "plain-old-key");
    settings.Save();
    EXPECT_FALSE(ReadSettings().contains("plain-old-key"));
    EXPECT_EQ(AppSettings::Load().ApiKey, "plain-old-key");
}

TEST_F(SettingsFile, KeyThatCannotBeOpenedLoadsAsNone)
{
    AppSettings settings;
    settings.ServerUrl = "http://kept:1/";
    settings.ApiKey = "to-be-lost";
    settings.Save();
    const QByteArray saved = ReadSettings();

    // Key file gone.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(AppSettings::KeyFilePath())));
    AppSettings loaded = AppSettings::Load();
    EXPECT_EQ(loaded.ApiKey, std::nullopt);
    EXPECT_EQ(loaded.ServerUrl, "http://kept:1/");

    // Another user's key (a new key file) does not open it either.
    AppSettings other;
    other.ApiKey = "x";
    other.Save();
    WriteSettings(saved);
    EXPECT_EQ(AppSettings::Load().ApiKey, std::nullopt);

    // A damaged protected value.
    QByteArray damaged = saved;
    damaged.replace("secretbox:", "secretbox:AAAA");
    WriteSettings(damaged);
    EXPECT_EQ(AppSettings::Load().ApiKey, std::nullopt);
    EXPECT_EQ(AppSettings::Load().ServerUrl, "http://kept:1/");

    // Protected values too short to hold anything, the empty one included.
    for (const char* value :
         {"secretbox:", "secretbox:AAAA", "secretbox:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}) {
        SCOPED_TRACE(value);
        WriteSettings(QByteArray(R"({"ServerUrl":"http://kept:1/","ApiKey":")") + value + "\"}");
        loaded = AppSettings::Load();
        EXPECT_EQ(loaded.ApiKey, std::nullopt);
        EXPECT_EQ(loaded.ServerUrl, "http://kept:1/");
    }
}

// Links planted where a save puts its temporary files are never written
// through: their targets keep their content and the settings are saved.
TEST_F(SettingsFile, SaveDoesNotFollowALinkAtATemporaryName)
{
    const QString folder = QFileInfo(FilePath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = home.filePath("victim.txt");
    ASSERT_TRUE(WriteFile(victim, "precious"));
    for (const QString& name :
         {FilePath() + ".new", FilePath() + ".tmp", QString::fromStdString(AppSettings::KeyFilePath()) + ".new"}) {
        ASSERT_TRUE(QFile::link(victim, name)) << name.toStdString();
    }

    AppSettings settings;
    settings.ApiKey = "k-1";
    settings.ThemeName = "rose";
    settings.Save();

    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_FALSE(QFileInfo(FilePath()).isSymLink());
    const AppSettings loaded = AppSettings::Load();
    EXPECT_EQ(loaded.ThemeName, "rose");
    EXPECT_EQ(loaded.ApiKey, "k-1");
}

// Restores the process's file-mode mask when the test ends.
class UmaskGuard final {
public:
    explicit UmaskGuard(mode_t mask)
        : saved_(::umask(mask))
    {
    }
    ~UmaskGuard() { ::umask(saved_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t saved_;
};

mode_t ModeOf(const QString& path)
{
    struct stat info { };
    if (::stat(path.toUtf8().constData(), &info) != 0) {
        ADD_FAILURE() << path.toStdString() << " is missing";
        return 0;
    }
    return info.st_mode & 07777;
}

struct ModeCase final {
    const char* Name;
    mode_t Umask;
    bool LooseFilesBefore; // an older save left the folder 0777 and both files 0644
};

// The settings folder is the user's alone, and so are both files in it,
// whatever the umask and whatever an older save left behind.
TEST_F(SettingsFile, FolderAndFilesAreTheUsersAloneWhateverTheUmask)
{
    const ModeCase cases[] = {
        {"first save, umask 000", 0000, false},
        {"first save, umask 022", 0022, false},
        {"loose files from before, umask 000", 0000, true},
        {"first save, umask that blocks the owner", 0277, false},
    };
    const QString folder = QFileInfo(FilePath()).absolutePath();
    const QString keyFile = QString::fromStdString(AppSettings::KeyFilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(dataHome).removeRecursively();
        if (c.LooseFilesBefore) {
            AppSettings before;
            before.ApiKey = "old";
            before.Save();
            ASSERT_EQ(::chmod(folder.toUtf8().constData(), 0777), 0);
            ASSERT_EQ(::chmod(FilePath().toUtf8().constData(), 0644), 0);
            ASSERT_EQ(::chmod(keyFile.toUtf8().constData(), 0644), 0);
        }
        {
            UmaskGuard mask(c.Umask);
            AppSettings settings;
            settings.ApiKey = "k-2";
            settings.Save();
        }
        EXPECT_EQ(ModeOf(folder), 0700U);
        EXPECT_EQ(ModeOf(FilePath()), 0600U);
        EXPECT_EQ(ModeOf(keyFile), 0600U);
        if (!c.LooseFilesBefore) {
            EXPECT_EQ(ModeOf(dataHome), 0700U) << "a data folder made for the client";
        }
        EXPECT_EQ(AppSettings::Load().ApiKey, "k-2");
    }
}

// Two first saves at once (no key file yet), many rounds: whichever file
// ends up in place, its access key still opens.
TEST_F(SettingsFile, TwoFirstSavesAtOnceKeepTheKeyReadable)
{
    constexpr int Rounds = 200;
    int lost = 0;
    int failed = 0;
    for (int round = 0; round < Rounds; ++round) {
        QDir(dataHome).removeRecursively();
        AppSettings first;
        first.ServerUrl = "http://one:1/";
        first.ApiKey = "key-one";
        AppSettings second;
        second.ServerUrl = "http://two:2/";
        second.ApiKey = "key-two";

        std::latch start(2);
        std::atomic<int> errors {0};
        const auto save = [&start, &errors](const AppSettings& settings) {
            start.arrive_and_wait();
            try {
                settings.Save();
            } catch (const std::exception&) {
                ++errors;
            }
        };
        std::thread one(save, std::cref(first));
        std::thread two(save, std::cref(second));
        one.join();
        two.join();

        failed += errors.load();
        const AppSettings loaded = AppSettings::Load();
        const std::string expected = loaded.ServerUrl == "http://one:1/" ? "key-one" : "key-two";
        if (loaded.ApiKey != expected) {
            ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "the key was lost in " << lost << " of " << Rounds << " rounds";
    EXPECT_EQ(failed, 0) << failed << " saves failed";
}

struct KeyLinkCase final {
    const char* Name;
    QByteArray Victim; // what the file the link leads to holds
    mode_t Mode;
};

// A key file that is a link is never followed: its target keeps its mode
// and content, it never becomes the sealing key, and a save with a key says
// why it cannot keep the key rather than using the link.
TEST_F(SettingsFile, AKeyFileThatIsALinkIsRefused)
{
    const KeyLinkCase cases[] = {
        {"a link to another program's 0644 file", "another program's settings\n", 0644},
        {"a link to a 32-byte file", QByteArray(32, 'k'), 0600},
    };
    const QString keyFile = QString::fromStdString(AppSettings::KeyFilePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(dataHome).removeRecursively();
        AppSettings first;
        first.ServerUrl = "http://kept:1/";
        first.ApiKey = "sealed-with-the-real-key";
        first.Save();
        const QByteArray saved = ReadSettings();
        // The real key moves elsewhere and a link takes its place.
        const QString victim = home.filePath("victim.bin");
        QFile::remove(victim);
        ASSERT_TRUE(WriteFile(victim, c.Victim));
        ASSERT_EQ(::chmod(victim.toUtf8().constData(), c.Mode), 0);
        ASSERT_TRUE(QFile::remove(keyFile));
        ASSERT_TRUE(QFile::link(victim, keyFile));

        AppSettings settings = AppSettings::Load();
        EXPECT_EQ(settings.ServerUrl, "http://kept:1/");
        EXPECT_EQ(settings.ApiKey, std::nullopt);
        EXPECT_NE(settings.LoadProblem.find("link"), std::string::npos) << settings.LoadProblem;
        settings.ApiKey = "new-key";
        try {
            settings.Save();
            ADD_FAILURE() << "the key was saved through a link";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("link"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(AppSettings::KeyFilePath()), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(victim), c.Victim);
        EXPECT_EQ(ModeOf(victim), c.Mode);
        EXPECT_TRUE(QFileInfo(keyFile).isSymLink());
        EXPECT_EQ(ReadSettings(), saved);
        // Without a key nothing is sealed, and the settings are saved.
        settings.ApiKey.reset();
        settings.ThemeName = "rose";
        settings.Save();
        EXPECT_EQ(AppSettings::Load().ThemeName, "rose");
        EXPECT_EQ(ReadFile(victim), c.Victim);
    }
}

// What is not the client's own regular file is neither read as the key nor
// replaced: a folder, a pipe (which would hold the read), another user's file.
TEST_F(SettingsFile, AKeyFileThatIsNotTheClientsOwnIsRefused)
{
    const QString keyFile = QString::fromStdString(AppSettings::KeyFilePath());
    AppSettings settings;
    settings.ApiKey = "k";
    settings.Save();
    ASSERT_TRUE(QFile::remove(keyFile));

    ASSERT_TRUE(QDir().mkpath(keyFile));
    EXPECT_THROW(settings.Save(), std::runtime_error);
    EXPECT_TRUE(QFileInfo(keyFile).isDir());
    ASSERT_TRUE(QDir().rmdir(keyFile));

    ASSERT_EQ(::mkfifo(keyFile.toUtf8().constData(), 0600), 0);
    EXPECT_THROW(settings.Save(), std::runtime_error);
    EXPECT_EQ(AppSettings::Load().ApiKey, std::nullopt);
    ASSERT_TRUE(QFile::remove(keyFile));

    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    ASSERT_TRUE(WriteFile(keyFile, QByteArray(32, 'o')));
    ASSERT_EQ(::chmod(keyFile.toUtf8().constData(), 0644), 0);
    ASSERT_EQ(::chown(keyFile.toUtf8().constData(), 65534, 65534), 0);
    try {
        settings.Save();
        ADD_FAILURE() << "another user's file became the key";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("another user"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ModeOf(keyFile), 0644U);
    EXPECT_EQ(ReadFile(keyFile), QByteArray(32, 'o'));
}

// A settings file far larger than any real one is not read: the defaults
// come back with a message, and the file is kept.
TEST_F(SettingsFile, AHugeFileIsNotReadAndIsKept)
{
    constexpr off_t Size = off_t {1} << 30;
    WriteSettings(R"({"ServerUrl":"http://big:1/"})");
    ASSERT_EQ(::truncate(FilePath().toUtf8().constData(), Size), 0); // sparse: it takes no room
    const AppSettings settings = AppSettings::Load();
    ExpectDefaults(settings);
    EXPECT_NE(settings.LoadProblem.find("settings.json"), std::string::npos) << settings.LoadProblem;
    EXPECT_NE(settings.LoadProblem.find("GiB"), std::string::npos) << settings.LoadProblem;
    const QString kept = QFileInfo(FilePath()).absolutePath() + "/settings.unreadable.json";
    EXPECT_NE(settings.LoadProblem.find(kept.toStdString()), std::string::npos) << settings.LoadProblem;
    EXPECT_EQ(QFileInfo(FilePath()).size(), Size);

    // The next save replaces the file; what it held stays under the other name.
    AppSettings changed = settings;
    changed.ThemeName = "rose";
    changed.Save();
    EXPECT_EQ(AppSettings::Load().ThemeName, "rose");
    EXPECT_EQ(AppSettings::Load().LoadProblem, "");
    EXPECT_EQ(QFileInfo(kept).size(), Size);
    QFile start(kept);
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    EXPECT_EQ(start.read(29), R"({"ServerUrl":"http://big:1/"})");
}

// A file that cannot be read at all gives the defaults, a good address
// included: it is kept beside it under another name, and Load says so.
TEST_F(SettingsFile, AnUnreadableFileIsKeptUnderAnotherName)
{
    const QByteArray good = R"({"ServerUrl":"http://my-server:5080/","ApiKey":null,"IsPaneOpen":false})";
    const LoadCase cases[] = {
        {"cut short", good.left(30)},
        {"trailing bytes", good + "\n}garbage"},
        {"not UTF-8", R"({"ServerUrl":"http://my-server:5080/","ThemeName":"r)" + QByteArray("\xC3\x28") + R"("})"},
        {"a list", "[" + good + "]"},
    };
    const QString folder = QFileInfo(FilePath()).absolutePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(dataHome).removeRecursively();
        WriteSettings(c.Content);
        const AppSettings settings = AppSettings::Load();
        ExpectDefaults(settings);
        const QString kept = folder + "/settings.unreadable.json";
        EXPECT_NE(settings.LoadProblem.find(kept.toStdString()), std::string::npos) << settings.LoadProblem;
        EXPECT_EQ(ReadFile(kept), c.Content);
        EXPECT_EQ(ReadSettings(), c.Content);
        // Loaded again, it is not kept twice.
        (void)AppSettings::Load();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

        AppSettings saved = settings;
        saved.Save();
        EXPECT_EQ(ReadFile(kept), c.Content);
        EXPECT_EQ(AppSettings::Load().LoadProblem, "");
    }
    // A second unreadable file is kept beside the first.
    WriteSettings("{{{");
    EXPECT_NE(AppSettings::Load().LoadProblem.find("settings.unreadable-2.json"), std::string::npos);
    EXPECT_EQ(ReadFile(folder + "/settings.unreadable-2.json"), "{{{");

    // Nothing to lose, nothing said: an empty file, blanks, null.
    for (const QByteArray& content : {QByteArray(), QByteArray(" \n"), QByteArray("null")}) {
        QDir(dataHome).removeRecursively();
        WriteSettings(content);
        const AppSettings settings = AppSettings::Load();
        ExpectDefaults(settings);
        EXPECT_EQ(settings.LoadProblem, "");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    }
}

// Temporary files of saves that were killed (each a whole copy of the
// settings or of the key) are removed by the next save; a person's own
// files of similar names are not.
TEST_F(SettingsFile, TheNextSaveRemovesWhatKilledSavesLeftBehind)
{
    AppSettings settings;
    settings.ApiKey = "k-3";
    settings.Save();
    const QString folder = QFileInfo(FilePath()).absolutePath();
    const QString key = QString::fromStdString(AppSettings::KeyFilePath());
    const QStringList leftovers = {FilePath() + ".Ab3dE9", FilePath() + ".x0YzQ1", FilePath() + ".7777aa",
                                   key + ".Qq12Rt", key + ".Z9Z9Z9"};
    for (const QString& name : leftovers) {
        ASSERT_TRUE(WriteFile(name, name.contains("key") ? ReadFile(key) : ReadSettings()));
        ASSERT_EQ(::chmod(name.toUtf8().constData(), 0600), 0);
    }
    const QStringList kept = {
        FilePath() + ".backup", // a word, not a made name
        FilePath() + ".Ab3dE", // too short
        FilePath() + ".Ab3dE9x", // too long
        FilePath() + ".Mode44", // readable by others: not a save's
        key + ".Bigger", // more than a key
    };
    for (const QString& name : kept) {
        ASSERT_TRUE(WriteFile(name, name.endsWith("Bigger") ? QByteArray(33, 'b') : ReadSettings()));
        ASSERT_EQ(::chmod(name.toUtf8().constData(), name.endsWith("Mode44") ? 0644 : 0600), 0);
    }

    settings.ThemeName = "rose";
    settings.Save();

    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    }
    const AppSettings loaded = AppSettings::Load();
    EXPECT_EQ(loaded.ThemeName, "rose");
    EXPECT_EQ(loaded.ApiKey, "k-3");
}

TEST_F(SettingsFile, SaveFailsWhenTheFolderCannotBeCreated)
{
    // The data folder is a file, so nothing can be created below it.
    QFile blocker(dataHome);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppSettings settings;
    EXPECT_THROW(settings.Save(), std::runtime_error);
    ExpectDefaults(AppSettings::Load());
}

} // namespace
} // namespace Quorvex
