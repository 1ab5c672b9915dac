#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

// Theme colours, icon decoding and QML bindings need a GUI application object.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
