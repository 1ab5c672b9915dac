// The client's QML modules as they are compiled in: the style module stands
// on its own, its size scale reaches every page, and no shipped QML file
// falls back to literal font sizes or colours, or leaves its components
// unbound to their creation context.
#include "tests/app/views/shell/ShellScene.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace Quorvex::Testing {
namespace {

// Every QML file below the module folders of the client, by resource path.
QStringList ShippedQmlFiles()
{
    QStringList files;
    for (const char* folder : {":/qt/qml/Quorvex", ":/qt/qml/QuorvexStyle"}) {
        QDirIterator it(QString::fromLatin1(folder), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
    }
    files.sort();
    return files;
}

QString Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

TEST(QmlIdioms, TheStyleModuleBuildsItsComponentsWithoutThePages)
{
    ShellScene scene;
    // Quorvex.Style alone: no page, view model or shell type is needed.
    const auto card =
        scene.Create("import QtQuick\nimport Quorvex.Style\n"
                     "Card { property int gap: Units.spacingL; property color ink: Theme.TextPrimaryBrush\n"
                     "       PageTitle { text: \"x\" } }\n");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("gap").toInt(), 12);
}

TEST(QmlIdioms, PagesReachTheUnitsThroughTheirOwnModule)
{
    ShellScene scene;
    const auto object =
        scene.Create("import QtQuick\nimport Quorvex\n"
                     "QtObject { property int body: Units.fontSizeBody; property int title: Units.fontSizePageTitle\n"
                     "           property int card: Units.radiusCard }\n");
    ASSERT_NE(object, nullptr);
    // The sizes the styles are drawn with: body text, page titles, card corners.
    EXPECT_EQ(object->property("body").toInt(), 13);
    EXPECT_EQ(object->property("title").toInt(), 28);
    EXPECT_EQ(object->property("card").toInt(), 16);
}

TEST(QmlIdioms, ShippedFilesUseUnitsThemeColoursAndBoundComponents)
{
    const QStringList files = ShippedQmlFiles();
    // The shell, the pages, their folders, the style components and the controls style.
    ASSERT_FALSE(files.filter(QStringLiteral("/Quorvex/MainView.qml")).isEmpty());
    ASSERT_FALSE(files.filter(QStringLiteral("/Quorvex/settings/")).isEmpty());
    ASSERT_FALSE(files.filter(QStringLiteral("/Quorvex/Style/Card.qml")).isEmpty());
    ASSERT_FALSE(files.filter(QStringLiteral("/QuorvexStyle/Button.qml")).isEmpty());

    const QRegularExpression literalFontSize(QStringLiteral(R"(pixelSize\s*:\s*[0-9])"));
    const QRegularExpression literalColour(QStringLiteral(R"("#[0-9A-Fa-f]{3,8}")"));
    const QRegularExpression comment(QStringLiteral(R"(^\s*//.*$)"), QRegularExpression::MultilineOption);
    // Qt's dialogs build this box's delegate from outside its file, and the
    // month grid sets a context property on each of its day cells.
    const QStringList unbound = {QStringLiteral(":/qt/qml/QuorvexStyle/DialogButtonBox.qml"),
                                 QStringLiteral(":/qt/qml/Quorvex/frame/DatePicker.qml")};
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QString text = Read(path);
        ASSERT_FALSE(text.isEmpty());
        text.remove(comment);
        EXPECT_FALSE(text.contains(literalFontSize)) << "font sizes come from Units";
        EXPECT_FALSE(text.contains(literalColour)) << "colours come from Theme";
        if (!unbound.contains(path)) {
            EXPECT_TRUE(text.contains(QStringLiteral("pragma ComponentBehavior: Bound")));
        }
    }
}

} // namespace
} // namespace Quorvex::Testing
