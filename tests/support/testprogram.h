#pragma once

// The test files of a folder are linked into one program, tst_<folder>, so they
// compile together instead of each paying for Qt Test's headers on its own.
// `tst_<folder> NAME [Qt Test arguments]` runs the class of tst_NAME.cpp; a
// file registers its class with the macro that matches Qt's main it replaces.

#include <QTest>

namespace testprogram {

using RunClass = int (*)(int argc, char *argv[]);

// Registers the class of the file `file` (its __FILE__) under the name its
// ctest gives; returns a value to initialise a static with.
bool Register(const char *file, RunClass run);

} // namespace testprogram

#define TARVEX_TEST_RUNNER(TestObject, ...)                                                        \
    namespace {                                                                                    \
    int run##TestObject(int argc, char *argv[]) {                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] const bool registered##TestObject =                                           \
        testprogram::Register(__FILE__, run##TestObject);                                          \
    }

// Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, registered.
#define TARVEX_TEST_MAIN(TestObject) TARVEX_TEST_RUNNER(TestObject, QTEST_MAIN_SETUP())
#define TARVEX_TEST_GUILESS_MAIN(TestObject)                                                       \
    TARVEX_TEST_RUNNER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define TARVEX_TEST_APPLESS_MAIN(TestObject) TARVEX_TEST_RUNNER(TestObject)
