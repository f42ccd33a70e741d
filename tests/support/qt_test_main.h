// Entry point for Qt Test programs: the same isolated HOME and XDG folders
// as the GoogleTest programs, the offscreen platform, then the test class.
#pragma once

#include <QApplication>
#include <QTest>

#include "support/isolate_env.h"

#define TAVRIK_QTEST_MAIN(TestClass)         \
  int main(int argc, char** argv) {          \
    ::tavrik::testing::IsolateEnvironment(); \
    qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication app(argc, argv);            \
    TestClass tc;                            \
    return QTest::qExec(&tc, argc, argv);    \
  }
