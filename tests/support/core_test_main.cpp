/*
 * Runs core tests under a QCoreApplication, switching standard paths to test mode before anything
 * else.
 */
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "utils/log_categories.h"

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    Logging::install();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
