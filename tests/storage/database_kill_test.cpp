#include <csignal>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"

namespace {

using DatabaseKillTest = DatabaseFixture;

// A sale saved by a process that is killed the moment the save returns is still queued on
// the next start.
TEST_F(DatabaseKillTest, SaleSurvivesAKillRightAfterTheSave) {
    // The fixture has opened nothing yet, so the child's connection is the only one.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            syncWait(db().saveOfflineSale({{"id", "1714552200123"},
                                           {"business_id", "biz"},
                                           {"items_json", "[]"},
                                           {"subtotal", 1500.0},
                                           {"total", 1612.5},
                                           {"amount_paid", 2000.0}}));
        } catch (...) {
            _exit(1);
        }
        raise(SIGKILL);
        _exit(2);
    }

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    const std::vector<JsonMap> queued = syncWait(db().getUnsyncedSales());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].at("id"), "1714552200123");
    EXPECT_EQ(queued[0].at("total"), 1612.5);
}

}  // namespace
