#include "core/diag.h"
#include "core/qtruntime.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    prepareQtRuntime();
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
