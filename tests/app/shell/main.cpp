#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

// Theme colours, icon decoding and QML bindings need a GUI application object.
int main(int argc, char** argv) {
  // Test discovery runs this program without the test environment; never look for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
