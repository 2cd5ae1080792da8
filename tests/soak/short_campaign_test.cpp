// The fault campaign in short: a few hundred sales through a terminal that is killed at every
// step of a sale, a sandbox that is killed and started again, faults of every kind, a disk that
// fills during payments, and sync runs started together. The long campaign is scripts/soak.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include <gtest/gtest.h>

#include "campaign.h"
#include "campaign_report.h"

namespace {

// The terminal's database waits for the disk at every commit, which a campaign of kills does
// not need: a killed process loses nothing the kernel holds. A memory file system, where there
// is one, spares a loaded machine's disk.
QString workParent() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

TEST(ShortCampaignTest, EverySaleTheCashierWasToldOfIsRecordedOnceAsPaid) {
    QTemporaryDir work(workParent() + QStringLiteral("/dorix-campaign-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    CampaignOptions options;
    options.workFolder = work.path();
    options.sales = 200;
    options.seed = 20;
    options.sandboxExecutable = QStringLiteral(DORIX_SANDBOX_EXECUTABLE);
    options.terminalExecutable = QStringLiteral(DORIX_SOAK_TERMINAL_EXECUTABLE);
    // Denser than the long campaign's, so that a few hundred sales meet every fault and kill.
    options.rates = Storm::Rates{0.3, 0.15, 0.04, 0.25, 0.1};

    Campaign campaign(options);
    const CampaignResult result = campaign.run();
    const std::string report = campaignReport(options, result).toStdString();
    std::printf("%s", report.c_str());

    EXPECT_EQ(result.verdict.lost, 0) << report;
    EXPECT_EQ(result.verdict.duplicated, 0) << report;
    EXPECT_EQ(result.verdict.mismatched, 0) << report;
    EXPECT_EQ(result.verdict.unknown, 0) << report;
    EXPECT_EQ(result.stillQueued, 0) << report;
    // The storm did blow: every fault struck, the terminal died at every step of a sale, the
    // sandbox died, and sales went both ways. How many kills strike in all depends on how often
    // the loaded machine made the terminal take the back office for gone and queue at once.
    for (const Storm::Fault fault : Storm::kFaults) {
        EXPECT_GT(result.faultsStruck.count(fault) ? result.faultsStruck.at(fault) : 0, 0)
            << Storm::name(fault);
    }
    for (const Storm::Kill kill : Storm::kKills) {
        EXPECT_GT(result.kills.count(kill) ? result.kills.at(kill) : 0, 0) << Storm::name(kill);
    }
    EXPECT_GT(result.sandboxRestarts, 0);
    // The disk refused queue writes, and each cart refused was paid again.
    EXPECT_GT(result.queueWritesRefused, 0);
    EXPECT_EQ(result.cartsPaidAgain, result.queueWritesRefused);
    EXPECT_GT(result.verdict.recordedOnline, 0);
    EXPECT_GT(result.verdict.queuedAndSynced, 0);
}

}  // namespace
