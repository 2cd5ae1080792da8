/*
 * Runs widget-capable tests under a QApplication, without a display by default.
 */
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "utils/log_categories.h"

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    Logging::install();
    // QApplication reads the platform when constructed; a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
