#pragma once
// A QtTest main that runs under the program's own application object.

#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "application.h"

/// False, with a message, when LC_ALL names a locale the C library does not have: the test would
/// run in the C locale and prove nothing about the one it names.
inline bool RunsInRequestedLocale()
{
    const char* requested = std::getenv("LC_ALL");
    const char* active = std::setlocale(LC_ALL, nullptr);
    if (requested == nullptr || *requested == '\0' || std::strcmp(requested, active) == 0)
        return true;
    std::fprintf(stderr, "the locale %s is not installed (scripts/install-deps generates it)\n",
                 requested);
    return false;
}

#define BAUD430_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        if (!RunsInRequestedLocale())                                                              \
            return 1;                                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
