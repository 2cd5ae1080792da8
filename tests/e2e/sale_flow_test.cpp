// A whole working day in short, through the application's own widgets against the sandbox
// back office: login, till, shift, an online sale with a voucher, then a sale while the back
// office is down and its later synchronisation; a sale while the network is silent; and a
// login while it is silent.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "backoffice/api_service.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "screens/shift/till_selection_screen.h"
#include "stores/cart_store.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "widgets/navigator.h"
#include "widgets/routes.h"

namespace {

class OnlineProbe : public ConnectivityProbe {
public:
    QCoro::Task<bool> isOnline() override { co_return true; }
};

const QString kMilk = QStringLiteral("6150000010005");       // 3850
const QString kBigMilk = QStringLiteral("6150000010012");    // 7900
const QString kSmallMilk = QStringLiteral("6150000010036");  // 650

class SaleFlowTest : public DatabaseFixture {
protected:
    SaleFlowTest() : m_preferences(QDir(m_preferencesFolder.path()).filePath("prefs.json")) {
        m_config.baseUrl = m_sandbox.baseUrl();
        m_config.requestTimeout = std::chrono::seconds(5);
    }

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_root = std::make_unique<CompositionRoot>(CompositionRoot::Platform{
            m_preferences, m_config, m_urlOpener, &m_probe, m_folder.path()});
        m_window.resize(1366, 768);
        m_customerWindow.resize(1024, 768);
        m_root->app().build({&m_window, &m_customerWindow});
        m_window.show();
        m_customerWindow.show();
    }

    void TearDown() override {
        m_root.reset();
        DatabaseFixture::TearDown();
    }

    QWidget* page() const { return m_root->app().navigator().currentPage(); }

    // The named widget once it is on display on the current page.
    template <typename T = QWidget>
    T* shown(const QString& name) {
        T* found = nullptr;
        const bool appeared = QTest::qWaitFor(
            [&] {
                found = page() ? page()->findChild<T*>(name) : nullptr;
                return found && found->isVisible();
            },
            10'000);
        return appeared ? found : nullptr;
    }

    PosScreen* posScreen() const { return qobject_cast<PosScreen*>(page()); }

    int cartRows() const {
        int rows = 0;
        for (const QWidget* row : page()->findChildren<QWidget*>("cartRow")) {
            rows += row->isVisible() ? 1 : 0;
        }
        return rows;
    }

    // A scanner types the code into the barcode field and ends with Enter.
    void scan(const QString& code, int rowsAfter) {
        auto* field = shown<QLineEdit>("barcodeField");
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return cartRows() == rowsAfter && !posScreen()->state().lookup().isLookingUp();
        })) << code.toStdString();
    }

    // Clicks the named button once it is on display.
    void click(const QString& name) {
        auto* button = shown<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // Checkout, "Exact", "Complete Sale"; returns the receipt dialog.
    PosReceiptDialog* payExact() {
        for (const char* name : {"checkoutButton", "quickCash_exact", "completeSaleButton"}) {
            auto* button = shown<QAbstractButton>(QString::fromLatin1(name));
            if (button == nullptr) {
                ADD_FAILURE() << "no " << name;
                return nullptr;
            }
            button->click();
        }
        PosReceiptDialog* dialog = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                dialog = page()->findChild<PosReceiptDialog*>("receiptDialog");
                return dialog && dialog->isVisible();
            },
            10'000);
        return opened ? dialog : nullptr;
    }

    static bool showsText(const QWidget* root, const QString& text) {
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        return false;
    }

    static void chooseNewSale(PosReceiptDialog* dialog) {
        auto* button = dialog->findChild<QAbstractButton*>("newSaleButton");
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // The sales the back office holds for FreshMart, newest first.
    std::vector<JsonMap> storedSales() {
        ApiService api(m_config);
        const JsonMap answer = syncWait(api.get(
            QStringLiteral("/sales/sessions"), {{QStringLiteral("business_id"), "biz_freshmart"}}));
        return answer.at("sessions").get<std::vector<JsonMap>>();
    }

    // Logs Chidi in, picks "Till 1" and opens a shift with a float: the sale screen shows.
    void openTheSaleScreen() {
        // Log in.
        auto* email = shown<QLineEdit>("emailInput");
        ASSERT_NE(email, nullptr);
        QTest::keyClicks(email, "demo@freshmart.example");
        QTest::keyClicks(shown<QLineEdit>("staffNameInput"), "Chidi Eze");
        auto* password = shown<QLineEdit>("passwordInput");
        QTest::keyClicks(password, "cashier456");
        QTest::keyClick(password, Qt::Key_Return);

        // Pick "Till 1" and open a shift with a float.
        auto* till = shown<QAbstractButton>("tillCard_till_1");
        ASSERT_NE(till, nullptr);
        till->click();
        auto* floatField = shown<QLineEdit>("floatField");
        ASSERT_NE(floatField, nullptr);
        QTest::keyClicks(floatField, "5000");
        click("openShiftButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return posScreen() != nullptr; }, 10'000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return posScreen()->state().saleCart().vatEnabled(); }, 10'000));
    }

    // The badge's texts on display, left to right; empty while the badge is hidden.
    QStringList badge() const {
        QStringList texts;
        const QWidget* shownBadge = page()->findChild<QWidget*>("offlineBadge");
        if (!shownBadge || !shownBadge->isVisible()) {
            return texts;
        }
        for (const char* name : {"backOfficeOfflineText", "offlineBadgeText"}) {
            const auto* label = page()->findChild<QLabel*>(QString::fromLatin1(name));
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    UrlOpener m_urlOpener;
    OnlineProbe m_probe;
    std::unique_ptr<CompositionRoot> m_root;
    QWidget m_window;
    QWidget m_customerWindow;
};

TEST_F(SaleFlowTest, OnlineSaleThenOfflineSaleSyncedOnceTheBackOfficeReturns) {
    ASSERT_NO_FATAL_FAILURE(openTheSaleScreen());
    PosSaleState& state = posScreen()->state();

    // Two products, the first twice, and a voucher.
    scan(kMilk, 1);
    scan(kBigMilk, 2);
    scan(kMilk, 2);
    QTest::keyClicks(shown<QLineEdit>("voucherField"), "SAVE500");
    click("applyVoucherButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.saleCart().voucherApplied(); }, 10'000));

    PosReceiptDialog* receipt = payExact();
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(showsText(receipt, "Sale Complete"));
    // (3850 * 2 + 7900 - 500) * 1.075
    const std::vector<JsonMap> online = storedSales();
    ASSERT_EQ(online.size(), 1U);
    EXPECT_DOUBLE_EQ(online[0].at("subtotal").get<double>(), 15600.0);
    EXPECT_DOUBLE_EQ(online[0].at("discount").get<double>(), 500.0);
    EXPECT_DOUBLE_EQ(online[0].at("total").get<double>(), 16232.5);
    EXPECT_DOUBLE_EQ(online[0].at("amount_paid").get<double>(), 16232.5);
    EXPECT_EQ(online[0].at("voucher_code"), "SAVE500");
    EXPECT_EQ(online[0].at("till_id"), "till_1");
    {
        ApiService api(m_config);
        const JsonMap detail =
            syncWait(api.get(QStringLiteral("/sales/by-session/") +
                             QString::fromStdString(online[0].at("id").get<std::string>())));
        const JsonMap& items = detail.at("items");
        ASSERT_EQ(items.size(), 2U);
        EXPECT_EQ(items[0].at("product_id"), "prod_0001");
        EXPECT_EQ(items[0].at("quantity"), 2);
        EXPECT_EQ(items[1].at("quantity"), 1);
        EXPECT_DOUBLE_EQ(items[1].at("unit_price").get<double>(), 7900.0);
    }
    // The customer window thanks the customer with the total.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* title = m_customerWindow.findChild<QLabel*>("thankYouTitle");
            return title && title->isVisible();
        },
        5'000));
    EXPECT_DOUBLE_EQ(m_root->cartStore().view().thankYouTotal, 16232.5);

    chooseNewSale(receipt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cartRows() == 0; }, 5'000));
    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_FALSE(state.saleCart().voucherApplied());

    // The back office goes away: the next sale is kept on the till.
    m_sandbox.stop();
    scan(kBigMilk, 1);
    PosReceiptDialog* offlineReceipt = payExact();
    ASSERT_NE(offlineReceipt, nullptr);
    EXPECT_TRUE(showsText(offlineReceipt, "Sale Saved Offline"));
    auto* badge = page()->findChild<QLabel*>("offlineBadgeText");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "1 offline");
    chooseNewSale(offlineReceipt);

    // It returns; the next sync turn sends the sale, once.
    m_sandbox.restart();
    ASSERT_TRUE(state.session().syncTimer().isActive());
    state.session().syncTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge->isVisible(); }, 10'000));
    const std::vector<JsonMap> after = storedSales();
    ASSERT_EQ(after.size(), 2U);
    EXPECT_DOUBLE_EQ(after[0].at("total").get<double>(), 7900.0 * 1.075);
    EXPECT_EQ(after[0].at("till_id"), "till_1");
    EXPECT_EQ(after[0].at("shift_id"), online[0].at("shift_id"));
}

// A network gone silent: the back office accepts connections and never answers. Three items
// come from the cache, the payment is queued, and once the silence ends the sale reaches the
// back office once.
TEST_F(SaleFlowTest, SaleWhileTheNetworkIsSilentReachesTheBackOfficeOnceItAnswers) {
    ASSERT_NO_FATAL_FAILURE(openTheSaleScreen());
    PosSaleState& state = posScreen()->state();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return syncWait(m_root->database().getCachedProductCount("biz_freshmart")) > 3; },
        10'000));
    m_sandbox.injectFault({{"mode", "silent"}});

    scan(kMilk, 1);
    scan(kBigMilk, 2);
    scan(kSmallMilk, 3);
    PosReceiptDialog* receipt = payExact();
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(showsText(receipt, "Sale Saved Offline"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return badge() == QStringList({"Offline", "1 offline"});
        },
        15'000));
    chooseNewSale(receipt);

    m_sandbox.control("POST", QStringLiteral("/__control/faults/clear"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == QStringList{"1 offline"}; }, 20'000));
    state.session().syncTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge().isEmpty(); }, 10'000));
    const std::vector<JsonMap> stored = storedSales();
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_DOUBLE_EQ(stored[0].at("total").get<double>(), (3850.0 + 7900.0 + 650.0) * 1.075);
    ApiService api(m_config);
    const JsonMap detail =
        syncWait(api.get(QStringLiteral("/sales/by-session/") +
                         QString::fromStdString(stored[0].at("id").get<std::string>())));
    EXPECT_EQ(detail.at("items").size(), 3U);
}

// The terminal as the root builds it, with a request limit far longer than the test may run
// (a login that ends has waited for its budget only) and a short login budget.
class SilentLoginTest : public SaleFlowTest {
protected:
    SilentLoginTest() {
        m_config.requestTimeout = std::chrono::minutes(10);
        m_config.loginBudget = std::chrono::milliseconds(300);
    }

    // The held requests fail once the silence ends; the root goes only after they have.
    void TearDown() override {
        m_sandbox.clearFaults();
        EXPECT_TRUE(waitForExchangesToEnd());
        SaleFlowTest::TearDown();
    }
};

// The back office goes silent while the cashier is away: the next login is answered by the
// credentials cached at the last one within the login budget, and the sale screen's header
// shows "Offline", as the login's request goes through the one client of the process.
TEST_F(SilentLoginTest, CachedCredentialsAnswerWithinTheBudgetAndTheHeaderShowsOffline) {
    ASSERT_NO_FATAL_FAILURE(openTheSaleScreen());
    m_sandbox.injectFault({{"mode", "silent"}});
    m_sandbox.clearReceivedRequests();
    Navigator& navigator = m_root->app().navigator();
    ASSERT_TRUE(navigator.clearAndOpen(Routes::login));

    auto* email = shown<QLineEdit>("emailInput");
    ASSERT_NE(email, nullptr);
    email->clear();
    QTest::keyClicks(email, "demo@freshmart.example");
    auto* staffName = shown<QLineEdit>("staffNameInput");
    staffName->clear();
    QTest::keyClicks(staffName, "Chidi Eze");
    auto* password = shown<QLineEdit>("passwordInput");
    QTest::keyClicks(password, "cashier456");
    QTest::keyClick(password, Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<TillSelectionScreen*>(page()) != nullptr; }, 20'000));
    EXPECT_EQ(m_preferences.getBool(PreferenceKeys::offlineSessionActive), true);
    const JsonMap requests = m_sandbox.receivedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].at("path"), "/api/auth/staff-login");
    EXPECT_EQ(requests[0].at("silenced"), true);

    // The shift and till stay stored: the sale screen takes them up.
    ASSERT_TRUE(navigator.replaceWith(Routes::pos));
    ASSERT_TRUE(QTest::qWaitFor([&] { return posScreen() != nullptr; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge() == QStringList{"Offline"}; }, 10'000));
}

}  // namespace
