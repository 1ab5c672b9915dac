// main() of the shell tests: the settings file goes to a private temporary
// data folder (never the user's own), Qt Quick draws with the software scene
// graph as it does offscreen anywhere, then one QGuiApplication for the run.
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir dataHome;
    if (!dataHome.isValid()) {
        return 3;
    }
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
