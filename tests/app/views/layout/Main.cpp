// main() of the layout tests: the settings file goes to a private temporary
// data folder (never the user's own), Qt Quick draws with the software scene
// graph as it does offscreen anywhere, texts take the application's font,
// then one QGuiApplication for the run.
#include "app/style/AppStyle.h"
#include "app/viewmodels/RecordMetaTypes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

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
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QFont font(Quorvex::AppStyle::Instance()->UiFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    Quorvex::RegisterRecordMetaTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
