// main() of the page-view tests: one QGuiApplication for the whole run with
// the application's font, Qt Quick on its software scene graph (no GPU
// offscreen), the record types known to Qt, then every gtest case.
#include "app/style/AppStyle.h"
#include "app/viewmodels/RecordMetaTypes.h"

#include <QFont>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // The application's font, so that texts take the room they take there.
    QFont font(Quorvex::AppStyle::Instance()->UiFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    Quorvex::RegisterRecordMetaTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
