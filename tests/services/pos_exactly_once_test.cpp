// Every sale reaches the back office once, whatever happens to its posts on the way: each case
// counts the sales the sandbox recorded, not the requests the terminal made.
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTest>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/doubling_relay.h"
#include "support/pos_service_fixture.h"
#include "support/raw_http_server.h"

namespace {

using namespace std::chrono_literals;

// The sandbox keeps amounts to hundredths: half a cent, and a little for the doubles.
constexpr double kCent = 0.0051;

// The demo catalogue's first two products as the terminal knows them; built by hand so that
// nothing here needs the database before a test wants it.
CartList demoCart() {
    Product milk;
    milk.id = QStringLiteral("prod_0001");
    milk.name = QStringLiteral("Full Cream Milk Powder 400g");
    milk.sellingPrice = 3850.0;
    Product second;
    second.id = QStringLiteral("prod_0002");
    second.name = QStringLiteral("Second");
    second.sellingPrice = 1200.125;
    return {CartItem{milk, 2, 0.0}, CartItem{second, 3, 100.0}};
}

class PosExactlyOnceTest : public PosServiceFixture {
protected:
    // A sale of the demo cart with its own key, told apart from the others by its customer.
    static Sale saleFor(const std::string& customer) {
        Sale sale = saleOf(demoCart());
        sale.customerName = QString::fromStdString(customer);
        sale.saleKey = PosSale::newSaleKey();
        return sale;
    }

    // The sales the sandbox recorded for the customer.
    std::vector<JsonMap> recordedFor(const Sale& sale) {
        std::vector<JsonMap> found;
        for (const JsonMap& recorded : recordedSales()) {
            if (recorded.at("customer_name") == sale.customerName->toStdString()) {
                found.push_back(recorded);
            }
        }
        return found;
    }

    // The one recorded sale of the customer holds the lines and amounts the cashier saw.
    void expectRecordedOnceAsSold(const Sale& sale) {
        const std::vector<JsonMap> recorded = recordedFor(sale);
        ASSERT_EQ(recorded.size(), 1U);
        EXPECT_NEAR(recorded[0].at("subtotal").get<double>(), sale.subtotal, kCent);
        EXPECT_NEAR(recorded[0].at("amount_paid").get<double>(), sale.amountPaid, kCent);
        const std::string path = "/sales/by-session/" + recorded[0].at("id").get<std::string>();
        const JsonMap detail = syncWait(m_api.get(QString::fromStdString(path)));
        const JsonMap& items = detail.at("items");
        ASSERT_EQ(items.size(), sale.items.size());
        for (std::size_t i = 0; i < sale.items.size(); ++i) {
            EXPECT_EQ(items[i].at("product_id"), sale.items[i].product.id.toStdString());
            EXPECT_EQ(items[i].at("quantity"), sale.items[i].quantity);
            EXPECT_NEAR(items[i].at("total_price").get<double>(), sale.items[i].lineTotal(), kCent);
        }
    }

    void armCheckoutFault(JsonMap fault) {
        fault["path_prefix"] = "/api/sales/checkout";
        m_sandbox.injectFault(fault);
    }
};

// The sale screen's road: checkout, and on any failure the queue with the same sale inputs,
// then the sync runs.
TEST_F(PosExactlyOnceTest, EachFaultEndsWithTheSaleRecordedOnce) {
    struct Case {
        std::string name;
        JsonMap fault;
        // The request limit of the terminal during the online attempt.
        std::chrono::milliseconds limit;
        // Two sync runs started together instead of one.
        bool twoRuns = false;
    };
    const std::vector<Case> cases = {
        {"recorded, answer withheld past the time limit",
         {{"mode", "withhold"}, {"hold", true}},
         400ms},
        {"recorded, connection closed before the answer", {{"mode", "withhold"}}, 10s},
        {"refused without recording, accepted later", {{"mode", "status"}, {"status", 503}}, 10s},
        {"two sync runs started together", {{"mode", "withhold"}}, 10s, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Sale sale = saleFor(test.name);
        armCheckoutFault(test.fault);
        Config limited = posTestConfig(m_sandbox.baseUrl());
        limited.requestTimeout = test.limit;
        ApiService onlineApi(limited);
        BackOfficeStatus onlineStatus(onlineApi);
        PosService online{onlineApi, db(), onlineStatus, limited};

        EXPECT_FALSE(failureOf(online.checkout(sale)).isEmpty());
        // A withheld answer goes out only now, to a client that has given up on it.
        m_sandbox.releaseHeld();
        syncWait(m_service.saveOfflineSale(sale));
        if (test.twoRuns) {
            QCoro::Task<> timerRun = m_service.syncOfflineSales();
            QCoro::Task<> menuRun = m_service.syncOfflineSales();
            syncWait(std::move(menuRun));
            syncWait(std::move(timerRun));
        } else {
            syncWait(m_service.syncOfflineSales());
        }

        EXPECT_EQ(unsyncedCount(), 0);
        expectRecordedOnceAsSold(sale);
    }
}

TEST_F(PosExactlyOnceTest, SamePostArrivingTwiceOnOneConnectionIsRecordedOnce) {
    DoublingRelay relay(m_sandbox.port());
    const Config relayedConfig = posTestConfig(relay.baseUrl());
    ApiService relayedApi(relayedConfig);
    BackOfficeStatus relayedStatus(relayedApi);
    PosService relayed{relayedApi, db(), relayedStatus, relayedConfig};
    const Sale sale = saleFor("posted twice");

    const CheckoutAnswer answer = syncWait(relayed.checkout(sale));

    // The second answer may still be on its way when the terminal has the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.answers().size() == 2; }, 5000));
    // The repeat got the first answer, byte for byte (compressed as the terminal asked).
    EXPECT_EQ(RawRequest::parse(relay.answers()[1]).body,
              RawRequest::parse(relay.answers()[0]).body);
    EXPECT_EQ(requestsTo("/api/sales/checkout").size(), 2U);
    ASSERT_TRUE(answer.receiptNumber);
    EXPECT_EQ(recordedFor(sale).at(0).at("receipt_number"), answer.receiptNumber->toStdString());
    expectRecordedOnceAsSold(sale);
}

// The terminal is killed after it queued a sale that the back office had in fact recorded
// (its answer was lost): after a restart the sync sends it once more and it stays one sale.
TEST_F(PosExactlyOnceTest, KillBetweenQueueingAndSyncLosesAndDoublesNothing) {
    const Sale sale = saleFor("killed terminal");
    armCheckoutFault({{"mode", "withhold"}});
    EXPECT_EQ(failureOf(m_service.checkout(sale)), kNoInternet);

    // Nothing has opened the database yet, so the child's connection is the only one; the
    // finished request is let go first so that the child has nothing of it left to handle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            syncWait(m_service.saveOfflineSale(sale));
        } catch (...) {
            _exit(1);
        }
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    EXPECT_EQ(unsyncedCount(), 1);
    syncWait(m_service.syncOfflineSales());
    syncWait(m_service.syncOfflineSales());

    EXPECT_EQ(unsyncedCount(), 0);
    expectRecordedOnceAsSold(sale);
    EXPECT_EQ(checkoutKeys(),
              (std::vector<JsonMap>{sale.saleKey.toStdString(), sale.saleKey.toStdString()}));
}

}  // namespace
