#include "screens/sale/pos_screen.h"

#include <QAction>
#include <QApplication>
#include <QCoroTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/url_opener.h"
#include "screens/history/sales_history_screen.h"
#include "screens/settings/settings_screen.h"
#include "stores/cart_store.h"
#include "support/sale_screen.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"
#include "utils/failure.h"

namespace {

const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850

// The sale screen pushed onto the offscreen cashier window, over the sandbox, with Chidi at
// "Till 1" on an open shift and a printer that records when it was asked to print.
class PosScreenTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        m_screen = buildSaleScreen({m_auth, m_api, m_pos, m_tills, db(), m_preferences, m_cartStore,
                                    m_config, m_urlOpener},
                                   m_navigator, *m_notices, printer());
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().vatEnabled(); }));
    }

    // The print service's answer, a moment later. The printer itself is no coroutine lambda:
    // GCC 12 destroys the parameters of such a lambda twice.
    static QCoro::Task<> answerLater(bool fail, bool* answered) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        *answered = true;
        if (fail) {
            throw Failure(QStringLiteral("Printer out of paper"));
        }
    }

    ReceiptPrinter printer() {
        return [this](BusinessInfo, Sale sale) -> QCoro::Task<> {
            m_prints.push_back({sale.receiptNumber, state().cart().size()});
            return answerLater(m_failPrint, &m_printAnswered);
        };
    }

    PosSaleState& state() const { return m_screen->state(); }

    template <typename T = QWidget>
    T* child(const char* name) const {
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }

    void click(const char* name) const { QTest::mouseClick(child(name), Qt::LeftButton); }

    // One line of milk paid by card; waits for the receipt dialog.
    QDialog* sellMilk() {
        auto* barcode = child<QLineEdit>("barcodeField");
        QTest::keyClicks(barcode, kMilkBarcode);
        QTest::keyClick(barcode, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return state().cart().size() == 1; }));
        click("checkoutButton");
        click("methodChip_card");
        click("completeSaleButton");
        QDialog* dialog = nullptr;
        waitUntil([&] {
            dialog = child<QDialog>("receiptDialog");
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    struct Print {
        QString receiptNumber;
        std::size_t cartLinesThen;
    };

    UrlOpener m_urlOpener;
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
    std::vector<Print> m_prints;
    bool m_failPrint = false;
    bool m_printAnswered = false;
};

TEST_F(PosScreenTest, ScannerCodeAddsTheLineAndLeavesTheFocusInTheBarcodeField) {
    struct Case {
        const char* typed;
        bool pressAdd;
    };
    // A scanner may send stray spaces around the digits: they never reach the field. "Add"
    // takes the focus when clicked; the field must get it back for the next scan.
    for (const Case& scan : {Case{"6150000010005", false}, Case{" 6150000 010005 ", false},
                             Case{"6150000010005", true}}) {
        SCOPED_TRACE(scan.typed);
        auto* barcode = child<QLineEdit>("barcodeField");
        barcode->setFocus();
        QTest::keyClicks(barcode, QString::fromLatin1(scan.typed));
        EXPECT_EQ(barcode->text(), kMilkBarcode);
        if (scan.pressAdd) {
            click("addButton");
        } else {
            QTest::keyClick(barcode, Qt::Key_Return);
        }

        ASSERT_TRUE(waitUntil([&] { return !state().cart().empty(); }));
        EXPECT_EQ(state().cart().front().product.barcode, kMilkBarcode);
        EXPECT_EQ(state().cart().front().quantity, 1);
        EXPECT_TRUE(waitUntil([&] { return barcode->text().isEmpty(); }));
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == barcode; }));
        state()._clearCart();
    }
}

TEST_F(PosScreenTest, QuickCashChipsReplaceTheAmount) {
    QTest::keyClicks(child("barcodeField"), kMilkBarcode);
    QTest::keyClick(child("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().cart().size() == 1; }));
    click("checkoutButton");
    auto* amount = child<QLineEdit>("amountPaidField");
    QTest::keyClicks(amount, "300");

    click("quickCash_1000");
    EXPECT_EQ(amount->text(), "1000.00");
    click("quickCash_5000");
    EXPECT_EQ(amount->text(), "5000.00");
    click("quickCash_exact");
    // 3850 and 7.5 % VAT.
    EXPECT_EQ(amount->text(), "4138.75");
    EXPECT_EQ(state().amountPaidText(), "4138.75");
}

TEST_F(PosScreenTest, CardHidesTheAmountButKeepsItsText) {
    QTest::keyClicks(child("barcodeField"), kMilkBarcode);
    QTest::keyClick(child("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().cart().size() == 1; }));
    click("checkoutButton");
    auto* amount = child<QLineEdit>("amountPaidField");
    QTest::keyClicks(amount, "5000");

    click("methodChip_card");
    EXPECT_FALSE(amount->isVisible());
    EXPECT_EQ(state().amountPaidText(), "5000");
    click("methodChip_cash");
    EXPECT_TRUE(amount->isVisible());
    EXPECT_EQ(amount->text(), "5000");
}

TEST_F(PosScreenTest, PrintReceiptPrintsBeforeTheCartClears) {
    QDialog* dialog = sellMilk();
    ASSERT_NE(dialog, nullptr);
    QPointer<QDialog> watched(dialog);

    click("printReceiptButton");

    ASSERT_TRUE(waitUntil([&] { return state().cart().empty(); }));
    ASSERT_EQ(m_prints.size(), 1U);
    EXPECT_EQ(m_prints[0].cartLinesThen, 1U);
    EXPECT_TRUE(m_prints[0].receiptNumber.startsWith("RCP-"));
    EXPECT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }));
}

TEST_F(PosScreenTest, FailedPrintClosesTheDialogAndKeepsTheCart) {
    m_failPrint = true;
    QDialog* dialog = sellMilk();
    ASSERT_NE(dialog, nullptr);
    QPointer<QDialog> watched(dialog);

    click("printReceiptButton");

    ASSERT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }));
    ASSERT_EQ(m_prints.size(), 1U);
    ASSERT_TRUE(waitUntil([&] { return m_printAnswered; }));
    EXPECT_EQ(state().cart().size(), 1U);
    EXPECT_NE(child("cartRow"), nullptr);
}

TEST_F(PosScreenTest, MenuPushesHistoryAndSettings) {
    child<QAction>("menu_history")->trigger();
    EXPECT_NE(qobject_cast<SalesHistoryScreen*>(m_navigator.currentPage()), nullptr);
    EXPECT_EQ(m_navigator.depth(), 3);
    m_navigator.pop();
    ASSERT_EQ(m_navigator.currentPage(), m_screen);

    child<QAction>("menu_settings")->trigger();
    EXPECT_NE(qobject_cast<SettingsScreen*>(m_navigator.currentPage()), nullptr);
    EXPECT_EQ(m_navigator.depth(), 3);
    m_navigator.pop();
    EXPECT_EQ(m_navigator.currentPage(), m_screen);
}

}  // namespace
