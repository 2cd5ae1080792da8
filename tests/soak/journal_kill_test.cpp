// The journal of a terminal killed with SIGKILL at the steps of a sale: a sale the cashier was
// told of has its entry, and no entry names a sale that was neither recorded nor queued.
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"
#include "support/database_wait.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "terminal_child.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a real terminal process over one home folder and one sandbox that last the whole test, so
// what a killed terminal left behind is still there at the next start. The terminal's output lines
// arrive in m_heard and time the kills; the outcome is then read from its database and from the
// sandbox.
class JournalKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_work.isValid());
        ASSERT_TRUE(QDir().mkpath(home()));
        // Only prepares the process; startTerminal launches it, and does so again after each kill
        // with the same home and ledger.
        m_terminal = std::make_unique<TerminalChild>(TerminalChild::Setup{
            QStringLiteral(DORIX_SOAK_TERMINAL_EXECUTABLE),
            // Patient: the online sale must not be queued for a slow answer.
            {QStringLiteral("--base-url"), m_sandbox.baseUrl(), QStringLiteral("--budget-ms"),
             QStringLiteral("30000"), QStringLiteral("--ledger"),
             m_work.filePath(QStringLiteral("ledger.jsonl"))},
            home(),
            m_work.filePath(QStringLiteral("terminal.log")),
            [this](const QByteArray& line) { m_heard.push_back(line); }});
    }

    QString home() const { return m_work.filePath(QStringLiteral("home")); }

    bool heard(const QByteArray& line) const {
        return std::find(m_heard.begin(), m_heard.end(), line) != m_heard.end();
    }

    void startTerminal() {
        // Without this the "ready" of the run before would end the wait at once.
        m_heard.clear();
        m_terminal->start();
        // Also ends when the process dies, so a failed start is reported straight away with its
        // reason instead of after the full wait.
        ASSERT_TRUE(waitFor([&] { return heard("ready") || !m_terminal->isRunning(); }, 120'000));
        ASSERT_TRUE(heard("ready")) << m_terminal->endDescription().toStdString();
    }

    void sell(int number) {
        // Only sends the order; killOn waits for what comes of it. The number returns in the
        // output, as in "told 1 online", and in the customer name "Campaign sale 1".
        // JsonMap::array keeps the line a list, since a braced pair that starts with a string
        // could be taken for an object member.
        m_terminal->send({{"sale", number},
                          {"lines", JsonMap::array({JsonMap::array({"6150000010005", 1})})},
                          {"voucher", nullptr},
                          {"method", "cash"},
                          {"tender", "note"}});
    }

    // Kills it the moment it says the line, and waits for its end.
    void killOn(const QByteArray& line) {
        ASSERT_TRUE(waitFor([&] { return heard(line); }, 60'000)) << line.toStdString();
        m_terminal->kill();
        // The process must be gone before its database is read or the next one starts on the same
        // home.
        m_terminal->awaitEnd();
    }

    // "Campaign sale N" of every journaled sale, and of every queued one, in order.
    std::vector<std::string> customers(const char* sql) {
        // Opened anew for each query and closed on return, so the test holds no connection when
        // the terminal starts again. The SQL must name its column "customer".
        DatabaseService database(home() + QStringLiteral("/Documents"));
        SqliteConnection* connection = syncWait(database.database());
        SqliteStatementUse statement = connection->prepare(sql);
        std::vector<std::string> names;
        for (const JsonMap& row : DatabaseValues::readRows(*statement)) {
            names.push_back(row.at("customer").get<std::string>());
        }
        return names;
    }
    std::vector<std::string> journaled() {
        return customers(
            "SELECT json_extract(record_json, '$.customer_name') AS customer FROM journal "
            "WHERE kind = 'sale' ORDER BY sequence");
    }
    std::vector<std::string> queued() {
        return customers("SELECT customer_name AS customer FROM offline_sales ORDER BY rowid");
    }
    // Asks through the control path, which the faults on "/api/sales/checkout" do not cover.
    std::vector<std::string> atTheBackOffice() {
        std::vector<std::string> names;
        const JsonMap answer = m_sandbox.control("GET", "/__control/sales");
        for (const JsonMap& sale : answer.at("sales")) {
            names.push_back(sale.at("customer_name").get<std::string>());
        }
        return names;
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    QTemporaryDir m_work;
    // Declared before m_terminal, whose callback appends to it, so that it is destroyed after the
    // terminal.
    std::vector<QByteArray> m_heard;
    std::unique_ptr<TerminalChild> m_terminal;
};

TEST_F(JournalKillTest, AKilledTerminalJournalsEverySaleItRecordedOrQueuedAndNoOther) {
    startTerminal();
    sell(1);
    killOn("told 1 online");
    EXPECT_THAT(atTheBackOffice(), ElementsAre("Campaign sale 1"));
    EXPECT_THAT(journaled(), ElementsAre("Campaign sale 1"));

    startTerminal();
    // One 503 on checkout makes the terminal queue sale 2 instead of recording it online.
    m_sandbox.injectFault({{"mode", "status"},
                           {"status", 503},
                           {"count", 1},
                           {"path_prefix", "/api/sales/checkout"}});
    sell(2);
    killOn("told 2 offline");
    EXPECT_THAT(queued(), ElementsAre("Campaign sale 2"));
    // The entry of sale 1 is still there, so the journal outlived the first kill and the restart.
    EXPECT_THAT(journaled(), ElementsAre("Campaign sale 1", "Campaign sale 2"));

    // Killed while the back office holds the post unanswered: recorded nowhere, journaled nowhere.
    startTerminal();
    // No count is given; clearFaults takes the fault away after the kill. The long budget set in
    // SetUp keeps the terminal waiting for the answer meanwhile.
    m_sandbox.injectFault({{"mode", "silent"}, {"path_prefix", "/api/sales/checkout"}});
    sell(3);
    ASSERT_TRUE(waitFor(
        [&] {
            for (const JsonMap& request : m_sandbox.receivedRequests()) {
                if (request.at("path") == "/api/sales/checkout") {
                    return true;
                }
            }
            return false;
        },
        60'000));
    killOn("paying 3");
    m_sandbox.clearFaults();
    // All three lists are what they were before sale 3, whose outcome the cashier was never told.
    EXPECT_THAT(atTheBackOffice(), ElementsAre("Campaign sale 1"));
    EXPECT_THAT(queued(), ElementsAre("Campaign sale 2"));
    EXPECT_THAT(journaled(), ElementsAre("Campaign sale 1", "Campaign sale 2"));
}

}  // namespace
