// The settings file under a scratch XDG data folder.

#include "app/services/AppSettings.h"
#include "app/shell/ColorTheme.h"
#include "app/shell/ThemeCatalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>

namespace Quorvex {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        saved = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME"))
                                             : std::nullopt;
        dataHome = home.filePath("data");
        setenv("XDG_DATA_HOME", dataHome.toUtf8().constData(), 1);
    }
    void TearDown() override {
        if (saved) {
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    [[nodiscard]] QString FilePath() const { return QString::fromStdString(AppSettings::SettingsFilePath()); }

    void WriteSettings(const QByteArray& content) const {
        QDir().mkpath(QFileInfo(FilePath()).absolutePath());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    [[nodiscard]] QByteArray ReadSettings() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void ExpectDefaults(const AppSettings& settings) {
        EXPECT_EQ(settings.ServerUrl, AppSettings::DefaultServerUrl);
        EXPECT_EQ(settings.ApiKey, std::nullopt);
        EXPECT_TRUE(settings.IsPaneOpen);
        EXPECT_EQ(settings.ThemeName, AppSettings::DefaultThemeName);
    }

    QTemporaryDir home;
    QString dataHome;
    std::optional<std::string> saved;
};

TEST_F(SettingsFile, DefaultsAndLocation) {
    const AppSettings settings;
    ExpectDefaults(settings);
    EXPECT_EQ(std::string(AppSettings::DefaultServerUrl).size(), 21U);
    EXPECT_EQ(QString(AppSettings::DefaultThemeName), ThemeCatalog::Themes().front()->Name());
    EXPECT_EQ(FilePath(), dataHome + "/Quorvex/settings.json");
    EXPECT_EQ(QFileInfo(QString::fromStdString(AppSettings::KeyFilePath())).absolutePath(), dataHome + "/Quorvex");
    EXPECT_NE(AppSettings::KeyFilePath(), AppSettings::SettingsFilePath());
}

TEST_F(SettingsFile, RelativeXdgDataHomeFallsBackToTheHomeFolder) {
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(FilePath(), home.path() + "/.local/share/Quorvex/settings.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FilePath(), home.path() + "/.local/share/Quorvex/settings.json");
    setenv("HOME", keptHome.c_str(), 1);
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWritesNothing) {
    ExpectDefaults(AppSettings::Load());
    EXPECT_FALSE(QFileInfo::exists(dataHome));
}

struct LoadCase final {
    const char* Name;
    QByteArray Content;
};

// Anything that is not a settings object gives the defaults, untouched.
TEST_F(SettingsFile, UnusableFileGivesDefaultsAndIsLeftAlone) {
    const LoadCase cases[] = {
        {"broken JSON", R"({"ServerUrl":"http://x/",)"},
        {"null", "null"},
        {"an array", R"(["ServerUrl"])"},
        {"empty file", ""},
        {"wrong type of flag", R"({"ServerUrl":"http://x/","IsPaneOpen":"no"})"},
        {"wrong type of text", R"({"ServerUrl":5})"},
        {"wrong type of key", R"({"ApiKey":{"v":1}})"},
        {"null flag", R"({"IsPaneOpen":null})"},
        {"not UTF-8", "{\"ServerUrl\":\"\xFF\xFE\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSettings(c.Content);
        ExpectDefaults(AppSettings::Load());
        EXPECT_EQ(ReadSettings(), c.Content);
    }
}

TEST_F(SettingsFile, BrokenFileIsReplacedAtTheNextSave) {
    WriteSettings("{{{");
    AppSettings settings = AppSettings::Load();
    settings.ThemeName = "midnight";
    settings.Save();
    EXPECT_EQ(AppSettings::Load().ThemeName, "midnight");
}

TEST_F(SettingsFile, MissingMembersKeepTheirDefaults) {
    WriteSettings(R"({"ThemeName":"meadow","Unknown":[1,2]})");
    const AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.ThemeName, "meadow");
    EXPECT_EQ(settings.ServerUrl, AppSettings::DefaultServerUrl);
    EXPECT_EQ(settings.ApiKey, std::nullopt);
    EXPECT_TRUE(settings.IsPaneOpen);
}

TEST_F(SettingsFile, NamesMustMatchInLetterCase) {
    WriteSettings(R"({"serverUrl":"http://other:1/","isPaneOpen":false,"themeName":"meadow","APIKEY":"k"})");
    ExpectDefaults(AppSettings::Load());
}

TEST_F(SettingsFile, SaveWritesTheFourMembersInOrderCompactly) {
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

TEST_F(SettingsFile, AccessKeyIsNeverWrittenInClear) {
    const std::string key = "S3cr3t-\xC3\xA4-key-0123456789";
    AppSettings settings;
    settings.ApiKey = key;
    settings.Save();

    const QByteArray file = ReadSettings();
    EXPECT_FALSE(file.contains(QByteArray::fromStdString(key)));
    EXPECT_FALSE(file.contains("S3cr3t"));
    EXPECT_EQ(AppSettings::Load().ApiKey, key);

    // The key that protects it is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(AppSettings::KeyFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Saved twice, the same key is stored differently (fresh nonce) and
    // still reads back.
    settings.Save();
    EXPECT_NE(ReadSettings(), file);
    EXPECT_EQ(AppSettings::Load().ApiKey, key);
}

TEST_F(SettingsFile, PlainKeyFromAnOlderFileIsReadAndProtectedAtTheNextSave) {
    WriteSettings(R"({"ServerUrl":"http://old:5080/","ApiKey":"plain-old-key","IsPaneOpen":true,"ThemeName":"mist"})");
    AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.ApiKey, "plain-old-key");
    settings.Save();
    EXPECT_FALSE(ReadSettings().contains("plain-old-key"));
    EXPECT_EQ(AppSettings::Load().ApiKey, "plain-old-key");
}

TEST_F(SettingsFile, KeyThatCannotBeOpenedLoadsAsNone) {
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
}

TEST_F(SettingsFile, SaveFailsWhenTheFolderCannotBeCreated) {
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
