#include <QDialog>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");

// Held carts on the sale screen of a 1366x768 display: the "Hold" button by the totals, the
// header's "Held Sales (N)" and the list it opens.
class PosHeldSalesDrawnTest : public CashierWindowFixture {
protected:
    void open() {
        signInAtTill(m_preferences);
        ASSERT_TRUE(navigator().replaceWith(Routes::pos));
        ASSERT_NE(waitFor("barcodeField"), nullptr);
        m_screen = qobject_cast<PosScreen*>(page());
        ASSERT_NE(m_screen, nullptr);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    void scan(const QString& code) {
        state().setBarcodeText(code);
        syncWait(state()._onScan());
    }

    PosScreen* m_screen = nullptr;
};

TEST_F(PosHeldSalesDrawnTest, HeldListShowsEachCartWhole) {
    open();
    scan(QStringLiteral("2200001005327"));  // Loose Tomatoes 0.532 kg
    scan(QStringLiteral("6150000010005"));
    scan(QStringLiteral("6150000010005"));
    state().setCustomerName(QStringLiteral("Ada Obi"));
    ASSERT_NE(waitFor("holdButton"), nullptr);
    EXPECT_TRUE(drawn(find("holdButton"), "Hold"));
    EXPECT_TRUE(drawn(find("clearButton"), "Clear"));
    EXPECT_TRUE(drawn(find("checkoutButton"), "Checkout"));
    saveShot(m_window.get(), "pos-hold-button");
    syncWait(state().holdSale());
    scan(QStringLiteral("6150000010012"));
    syncWait(state().holdSale());

    auto* heldButton = waitFor<QPushButton>("heldSalesButton");
    ASSERT_NE(heldButton, nullptr);
    EXPECT_TRUE(drawn(heldButton, "Held Sales (2)"));
    QTest::mouseClick(heldButton, Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = m_screen->findChild<QDialog*>("heldSalesDialog");
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
    // 638.40 + 2 x 3850 and 7900, each with 7.5% VAT.
    for (const QString& text :
         {QStringLiteral("Held Sales"), QStringLiteral("09:30"), QStringLiteral("3 items"),
          QStringLiteral("Ada Obi"), kNaira + QStringLiteral("8963.78"), QStringLiteral("1 item"),
          kNaira + QStringLiteral("8492.50"), QStringLiteral("Close")}) {
        EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
    }
    const QList<QPushButton*> resumes = dialog->findChildren<QPushButton*>("resumeHeldSaleButton");
    ASSERT_EQ(resumes.size(), 2);
    for (const QPushButton* resume : resumes) {
        EXPECT_TRUE(drawn(resume, "Resume"));
    }
    saveShot(m_window.get(), "pos-held-sales-header");
    saveShot(dialog, "pos-held-sales-list");
}

}  // namespace
