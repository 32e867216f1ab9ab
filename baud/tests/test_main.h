#pragma once
// A QtTest main that runs under the program's own application object.

#include <QTest>

#include "application.h"

#define BAUD430_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
