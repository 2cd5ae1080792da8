/*
 * Walks the sale screen through its visible states and checks what is painted, not just what the
 * widgets hold. open signs in, shows the screen and sets m_screen; the tests then change the cart
 * through the sale state or by mouse clicks, wait for the widgets to follow, and compare texts,
 * sizes and colours. Stopping the sandbox forces the offline paths, and a mock clock drives the
 * shift and unsent-sale warnings without real waiting.
 */
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");
const QString kMilkBarcode = QStringLiteral("6150000010005");

// The sale screen as the app opens it after a shift is opened, on a 1366x768 display.
class PosScreenDrawnTest : public CashierWindowFixture {
protected:
    // Removes the mock clock even when a test stopped halfway, so the next one starts on real
    // time. Tests that installed none come through here too.
    void TearDown() override {
        MockClock::uninstall();
        CashierWindowFixture::TearDown();
    }

    // The extra fields are JSON text starting with a comma, because they are joined on after
    // others. The shift end is a parameter so that tests with a mock clock can place it before or
    // after their own time.
    void open(const QString& shiftEnd = QStringLiteral("17:30:00")) {
        signInAtTill(m_preferences,
                     R"(,"shift_enabled":true,"shift_start_time":"08:00:00","shift_end_time":")" +
                         shiftEnd + R"(")");
        ASSERT_TRUE(navigator().replaceWith(Routes::pos));
        ASSERT_NE(waitFor("barcodeField"), nullptr);
        // Null if another page is showing; the helpers below dereference m_screen, so open must
        // have succeeded before they are used.
        m_screen = qobject_cast<PosScreen*>(page());
        ASSERT_NE(m_screen, nullptr);
        // Totals drawn before the VAT settings arrive would change under the checks.
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    void scan(const QString& code) {
        state().setBarcodeText(code);
        syncWait(state()._onScan());
    }

    // The number makes the id, name and barcode differ between products: 7 gives p7 and, padded to
    // five digits, the barcode 6150000000007.
    static Product product(int number, double price) {
        Product item;
        item.id = QStringLiteral("p") + QString::number(number);
        item.name = QStringLiteral("Golden Penny Semovita 2kg pack ") + QString::number(number);
        item.sellingPrice = price;
        item.barcode = QStringLiteral("61500000%1").arg(number, 5, 10, QLatin1Char('0'));
        return item;
    }

    // Looks the dialog up again at each poll, since it may not exist yet. The result is null when
    // none was found, so callers assert on it before use.
    template <typename T = QDialog>
    T* waitForDialog(const char* name) {
        T* dialog = nullptr;
        waitUntil([&] {
            dialog = m_screen->findChild<T*>(name);
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // A dialog a cashier can read: all of it on the screen, each text whole.
    static void expectDialogShows(QDialog* dialog, const QStringList& texts) {
        // Position and painted text mean little before the window is on the screen, so this wait
        // precedes the other checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
        for (const QString& text : texts) {
            EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
        }
    }

    // The receipt dialog: drawn inside the cashier window, its card all inside it, each text
    // whole.
    void expectReceiptShows(PosReceiptDialog* dialog, const QStringList& texts) {
        // Unlike expectDialogShows, this expects a child widget of the cashier window, so there is
        // no window exposure to wait for.
        EXPECT_FALSE(dialog->isWindow());
        EXPECT_EQ(dialog->window(), m_window.get());
        const auto* card = dialog->findChild<QWidget*>("receiptPanel");
        ASSERT_NE(card, nullptr);
        // The visible part equals the full size once layout has settled and no edge is cut off.
        ASSERT_TRUE(waitUntil([&] { return DrawnText::visibleRect(card).size() == card->size(); }));
        for (const QString& text : texts) {
            EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
        }
    }

    // Pays the cart by card and waits for the receipt dialog.
    PosReceiptDialog* payByCard() {
        state().setShowPayment(true);
        state().setPaymentMethod(QStringLiteral("card"));
        syncWait(state()._processPayment());
        return waitForDialog<PosReceiptDialog>("receiptDialog");
    }

    PosScreen* m_screen = nullptr;
};

TEST_F(PosScreenDrawnTest, EmptyCartShowsTheScanBarAndTheHint) {
    open();

    EXPECT_TRUE(drawn(find("posTitle"), state().title()));
    EXPECT_TRUE(drawn(find("addButton"), "Add"));
    EXPECT_TRUE(drawnIn(page(), "Cart is empty"));
    EXPECT_TRUE(drawnIn(page(), "Scan a barcode to start adding items"));
    EXPECT_FALSE(find("totalsPanel")->isVisible());
    EXPECT_FALSE(find("paymentPanel")->isVisible());
    saveShot(m_window.get(), "pos-empty");
}

TEST_F(PosScreenDrawnTest, EmptyCartMessageGivesWayToTheFirstLineAndComesBackWithClear) {
    open();
    ASSERT_TRUE(drawnIn(page(), "Cart is empty"));
    // Tab from the name search passes over the empty list hidden under the message.
    QWidget* search = find("searchField");
    // Focus is set first so that the Tab starts from a known field.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
    EXPECT_NE(m_window->focusWidget(), find("cartList"));

    state()._addToCart(product(1, 1250.5));
    ASSERT_TRUE(waitUntil([&] { return find("totalsPanel")->isVisible(); }));
    // A null result means that no shown widget carries the text; the message must leave the page
    // as the row arrives.
    EXPECT_EQ(DrawnText::findShown(page(), "Cart is empty"), nullptr);
    EXPECT_EQ(DrawnText::findShown(page(), "Scan a barcode to start adding items"), nullptr);
    const auto* row = page()->findChild<QWidget*>("cartRow");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(drawn(row->findChild<QWidget*>("cartRowName"), "Golden Penny Semovita 2kg pack 1"));

    // Emptying the cart must bring back the same state as a fresh screen: both texts shown and the
    // totals hidden.
    state()._clearCart();
    EXPECT_TRUE(drawnIn(page(), "Cart is empty"));
    EXPECT_TRUE(drawnIn(page(), "Scan a barcode to start adding items"));
    EXPECT_FALSE(find("totalsPanel")->isVisible());
}

TEST_F(PosScreenDrawnTest, LongCartShowsWholeRowsAndTotals) {
    open();
    for (int number = 1; number <= 40; ++number) {
        // Prices grow with the number, so a row showing another row's figures is noticed.
        state()._addToCart(product(number, 1250.5 * number));
    }
    // Rows are created after the state changes, and taking the last one is right once all 40
    // exist.
    ASSERT_TRUE(waitUntil([&] { return page()->findChildren<QWidget*>("cartRow").size() == 40; }));

    // The list follows the newest line to the bottom.
    const QWidget* last = page()->findChildren<QWidget*>("cartRow").last();
    EXPECT_TRUE(
        drawn(last->findChild<QWidget*>("cartRowName"), "Golden Penny Semovita 2kg pack 40"));
    EXPECT_TRUE(drawn(last->findChild<QLabel*>("cartRowQuantity"), "1"));
    // 1250.5 x 40 = 50020.00; with a quantity of 1 the unit price and the line total are the same.
    EXPECT_TRUE(drawn(last->findChild<QLabel*>("cartRowTotal"), kNaira + "50020.00"));
    EXPECT_TRUE(drawn(last->findChild<QLabel*>("cartRowPrice"), kNaira + "50020.00 each"));
    EXPECT_TRUE(drawn(find("checkoutButton"), "Checkout"));
    EXPECT_TRUE(drawn(find("clearButton"), "Clear"));
    EXPECT_TRUE(drawn(find("applyVoucherButton"), "Apply"));
    const auto* grandTotal = find<QLabel>("totalAmount");
    // Compared with its own text, so this checks that the total is drawn whole and not what it
    // amounts to.
    EXPECT_TRUE(drawn(grandTotal, grandTotal->text()));
    EXPECT_TRUE(grandTotal->text().startsWith(kNaira));
    saveShot(m_window.get(), "pos-long-cart");
}

TEST_F(PosScreenDrawnTest, PaymentPanelShowsEveryControlWhole) {
    open();
    state()._addToCart(product(1, 3850));
    state().setShowPayment(true);
    ASSERT_NE(waitFor("paymentPanel"), nullptr);
    const QWidget* panel = find("paymentPanel");

    for (const char* text : {"Payment", "Payment Method", "Cash", "Card", "Transfer", "Amount Paid",
                             "Exact", "Customer (optional)", "Complete Sale", "Back to Cart"}) {
        EXPECT_TRUE(drawnIn(panel, QString::fromLatin1(text))) << text;
    }
    const auto* paymentTotal = find<QLabel>("paymentTotal");
    EXPECT_TRUE(drawn(paymentTotal, paymentTotal->text()));
    // Pins the panel's width, and so the room left beside it for the cart.
    EXPECT_EQ(panel->width(), 360);
    saveShot(m_window.get(), "pos-payment");

    // With the customer section open, the fields and the buttons below them still show.
    QTest::mouseClick(find("customerToggle"), Qt::LeftButton);
    for (const char* name : {"customerNameField", "customerPhoneField"}) {
        const QWidget* field = find(name);
        ASSERT_TRUE(waitUntil([&] { return field->isVisible(); })) << name;
        // Visible is not enough: a field partly scrolled away or clipped still counts as visible,
        // so the sizes are compared.
        EXPECT_EQ(DrawnText::visibleRect(field).size(), field->size()) << name;
    }
    EXPECT_TRUE(drawn(find("completeSaleButton"), "Complete Sale"));
    EXPECT_TRUE(drawn(find("backToCartButton"), "Back to Cart"));
    saveShot(m_window.get(), "pos-payment-customer");
}

TEST_F(PosScreenDrawnTest, ReceiptDialogsShowTheirLinesWhole) {
    open();
    scan(kMilkBarcode);
    ASSERT_EQ(state().saleCart().lines().size(), 1U);

    PosReceiptDialog* online = payByCard();
    ASSERT_NE(online, nullptr);
    // 3850 and 7.5 % VAT.
    const QString total = "Total: " + kNaira + "4138.75";
    // The receipt number is not known beforehand, so its prefix is checked here and the full text
    // read from the label is then looked for as drawn.
    const auto* number = online->findChild<QLabel*>("receiptNumberLine");
    EXPECT_TRUE(number->text().startsWith("Receipt: "));
    expectReceiptShows(online,
                       {"Sale Complete", number->text(), total, "New Sale", "Print Receipt"});
    saveShot(m_window.get(), "pos-receipt-online");
    QTest::mouseClick(online->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);
    // The old sale must be cleared before the next scan, or the second total would cover two
    // milks.
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));

    // Scanned while the sandbox still answers; stopping it afterwards leaves the payment as the
    // step that finds no server.
    scan(kMilkBarcode);
    m_sandbox.stop();
    PosReceiptDialog* offline = payByCard();
    ASSERT_NE(offline, nullptr);
    expectReceiptShows(offline, {"Sale Saved Offline", total,
                                 "This sale was saved offline. It will sync automatically when "
                                 "connection is restored.",
                                 "New Sale", "Print Receipt"});
    saveShot(m_window.get(), "pos-receipt-offline");
    EXPECT_TRUE(drawn(find("offlineBadgeText"), "1 offline"));
    saveShot(m_window.get(), "pos-offline-badge");
}

// "Sale Complete" is no window of its own for a window manager to frame: a card in the theme's
// colours, drawn over the dimmed sale screen, as tall as what it holds, at both till sizes.
TEST_F(PosScreenDrawnTest, SaleCompleteIsACardInsideTheCashierWindow) {
    open();
    for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        // As in the notice test, a full-screen or maximised state has to be left before a new size
        // can hold.
        m_window->showNormal();
        m_window->setGeometry(QRect(QPoint(0, 0), size));
        ASSERT_TRUE(waitUntil([&] { return m_window->size() == size; }));
        scan(kMilkBarcode);
        PosReceiptDialog* dialog = payByCard();
        ASSERT_NE(dialog, nullptr);
        expectReceiptShows(dialog, {"Sale Complete", "New Sale", "Print Receipt"});
        // The dialog spans the whole sale screen, which lets it dim everything round the card.
        ASSERT_TRUE(waitUntil([&] { return dialog->geometry() == m_screen->rect(); }));
        QStringList otherWindows;
        // Looks through the application's windows for a second visible one; their names go into
        // the failure message.
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top != m_window.get() && top->isVisible()) {
                otherWindows << top->objectName();
            }
        }
        EXPECT_TRUE(otherWindows.isEmpty()) << otherWindows.join(", ").toStdString();

        const QWidget* card = dialog->findChild<QWidget*>("receiptPanel");
        const QWidget* print = dialog->findChild<QWidget*>("printReceiptButton");
        const QRect cardBox = DrawnText::visibleRect(card);
        const QRect printBox = DrawnText::visibleRect(print);
        // The card ends under its buttons with its margin: no empty strip.
        EXPECT_LE(cardBox.bottom() - printBox.bottom(), 24);
        const QImage picture = m_window->grab().toImage();
        // The picture is in device pixels while widget positions are logical. At a ratio of 2 the
        // point (10, 20) is read at pixel (20, 40).
        const qreal ratio = picture.devicePixelRatio();
        const auto colourAt = [&](QPoint point) {
            return picture.pixelColor((QPointF(point) * ratio).toPoint()).rgb();
        };
        // The card's own ground, beside the heading and below the buttons.
        EXPECT_EQ(colourAt(cardBox.topLeft() + QPoint(6, cardBox.height() / 2)),
                  AppColors::surface.rgb());
        // Four pixels above the card's bottom edge, which lies in the margin under the buttons.
        EXPECT_EQ(colourAt(QPoint(cardBox.center().x(), cardBox.bottom() - 4)),
                  AppColors::surface.rgb());
        // The sale screen around it, dimmed by the theme's scrim.
        const QColor around = QColor::fromRgb(colourAt(QPoint(cardBox.left() - 8, cardBox.top())));
        // Lightness runs from 0 to 255. The check asks for a clear darkening of more than 40, not
        // an exact shade.
        EXPECT_LT(around.lightness(), AppColors::background.lightness() - 40);
        saveShot(m_window.get(),
                 QStringLiteral("pos-sale-complete-%1x%2").arg(size.width()).arg(size.height()));
        DrawnText::saveScreen(
            m_window.get(),
            QStringLiteral("pos-sale-complete-screen-%1x%2").arg(size.width()).arg(size.height()));
        // Empties the cart so that the second size starts from the same state as the first.
        QTest::mouseClick(dialog->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));
    }
}

TEST_F(PosScreenDrawnTest, ShiftDialogsShowTheirTextsWhole) {
    // Installed before the screen opens, so the session sees the mock time from the start.
    // 18:14:30 is 15.5 minutes before the 18:30 end, which the warning words as 15 minutes.
    MockClock& clock = MockClock::install(QDateTime(QDate(2026, 3, 2), QTime(18, 14, 30)));
    open(QStringLiteral("18:30:00"));

    // Called directly, so the test does not wait for the timer that would run the check.
    state()._checkShiftEnd();
    QDialog* warning = waitForDialog("shiftWarningDialog");
    ASSERT_NE(warning, nullptr);
    expectDialogShows(warning, {"Shift Ending Soon",
                                "Your shift ends in 15 minutes. Please wrap up your sales.", "OK"});
    saveShot(warning, "pos-shift-warning");
    QTest::mouseClick(warning->findChild<QWidget*>("shiftDialogOk"), Qt::LeftButton);

    // 18:14:30 plus 17 minutes is 18:31:30, past the end of the shift.
    clock.advanceSecs(17 * 60);
    state()._checkShiftEnd();
    QDialog* over = waitForDialog("shiftOverDialog");
    ASSERT_NE(over, nullptr);
    expectDialogShows(over, {"Shift Over",
                             "Your scheduled shift has ended. You will be logged out "
                             "automatically.",
                             "OK"});
    saveShot(over, "pos-shift-over");
}

TEST_F(PosScreenDrawnTest, LongNamesEndInAnEllipsisAndKeepEveryControlInView) {
    open();
    const QString business =
        QStringLiteral("FreshMart Supermarket and Wholesale Provisions ") +
        QStringLiteral("Stores of the Greater Lagos Metropolitan Area Limited");
    const QString till = QStringLiteral("Express Checkout Lane Number Seven Beside The Bakery");
    // Written after open has stored its own values, and read back by _loadData below; in the other
    // order the long names would be overwritten or not picked up.
    m_preferences.setString(PreferenceKeys::business,
                            QStringLiteral(R"({"id":"biz_freshmart","business_name":"%1",)"
                                           R"("currency":"NGN"})")
                                .arg(business));
    m_preferences.setString(PreferenceKeys::tillName, till);
    syncWait(state()._loadData());
    Product longName = product(1, 3850);
    longName.name = QStringLiteral("Golden Penny Semovita Premium Quality Wheat Meal ") +
                    QStringLiteral("Family Value Pack With Free Measuring Cup, Recipe Book, ") +
                    QStringLiteral("Storage Tin and Serving Spoon, Limited Festive Edition 10kg");
    state()._addToCart(longName);
    // With the payment panel open the cart has the least room.
    state().setShowPayment(true);
    ASSERT_TRUE(waitUntil([&] { return page()->findChild<QWidget*>("cartRow") != nullptr; }));
    // Lets pending layout and paint events run before sizes are compared.
    QApplication::processEvents();

    // Accepts null and reports it as not in view, so a missing control fails the check and does
    // not crash the test.
    const auto fullyInView = [](const QWidget* widget) {
        return widget && DrawnText::visibleRect(widget).size() == widget->size();
    };
    const QWidget* row = page()->findChild<QWidget*>("cartRow");
    for (const char* control : {"cartRowMinus", "cartRowPlus", "cartRowDelete", "cartRowTotal"}) {
        EXPECT_TRUE(fullyInView(row->findChild<QWidget*>(control))) << control;
    }
    EXPECT_TRUE(fullyInView(find("menuButton")));
    const auto* name = row->findChild<QLabel*>("cartRowName");
    // The full name must survive in the label, its tooltip and its accessible name, while textFits
    // shows that the drawn version is cut.
    EXPECT_EQ(DrawnText::shownText(name), longName.name);
    EXPECT_EQ(name->toolTip(), longName.name);
    EXPECT_EQ(name->accessibleName(), longName.name);
    EXPECT_FALSE(DrawnText::textFits(name)) << "the name is drawn elided";
    const auto* title = find<QLabel>("posTitle");
    // The title joins both names with a dash, and the tooltip keeps them readable in full.
    EXPECT_EQ(title->toolTip(), business + QStringLiteral(" \u2014 ") + till);
    EXPECT_FALSE(DrawnText::textFits(title));
    saveShot(m_window.get(), "pos-long-names");
}

TEST_F(PosScreenDrawnTest, NameSearchListsItsResultsWholeUnderTheScanBar) {
    open();
    // Runs the search on the lookup directly and waits for it, without typing in the field.
    syncWait(state().lookup().runSearch(QStringLiteral("Milk")));
    auto* list = find<QListWidget>("searchResultList");
    ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }));
    ASSERT_FALSE(state().lookup().searchResults().empty());

    // The box shows whole; each row holds its product's name and is tall enough for both lines.
    EXPECT_EQ(DrawnText::visibleRect(list).size(), list->size());
    // Asserted before the loop, which uses one row number for both the list and the results.
    ASSERT_EQ(list->count(), static_cast<int>(state().lookup().searchResults().size()));
    // Measured with the list's own font, so the limit follows a change of font or size.
    const int twoLines = 2 * QFontMetrics(list->font()).height();
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_EQ(list->item(row)->text(), state().lookup().searchResults()[row].name) << row;
        EXPECT_GE(list->visualRect(list->model()->index(row, 0)).height(), twoLines) << row;
    }
    saveShot(m_window.get(), "pos-search-results");
}

TEST_F(PosScreenDrawnTest, ExactOnAFractionalTotalShowsNoChangeInGreen) {
    open();
    // The total has more decimals than money can show. Paying 107.51 against the raw figure would
    // leave 0.00075 owing, yet the line must read as zero change and not as a shortfall.
    state()._addToCart(product(1, 100.01));  // 107.51075 with VAT
    state().setShowPayment(true);
    ASSERT_NE(waitFor("paymentPanel"), nullptr);
    QTest::mouseClick(find("quickCash_exact"), Qt::LeftButton);
    const auto* change = find<QLabel>("changeLine");
    ASSERT_TRUE(waitUntil([&] { return change->isVisible(); }));
    EXPECT_TRUE(drawn(change, QStringLiteral("Change: ") + kNaira + QStringLiteral("0.00")));
    // The success colour in the style tells change due from money still missing.
    EXPECT_TRUE(change->styleSheet().contains(AppColors::success.name()));
    saveShot(m_window.get(), "pos-exact-change");
}

}  // namespace

namespace {

TEST_F(PosScreenDrawnTest, ScaleLabelLinesAndTheUnsentAlarmShowWhole) {
    MockClock& clock = MockClock::install(QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
    // The mock clock ends at 22:30 in this test, well before this shift end, so neither shift
    // dialog comes up in between.
    open(QStringLiteral("23:59:00"));
    scan(QStringLiteral("2200001005327"));
    scan(QStringLiteral("2200001005327"));
    scan(QStringLiteral("2100101850004"));
    // The same weighed label scanned twice gives two lines, and the ham makes the third.
    ASSERT_EQ(state().saleCart().lines().size(), 3U);
    EXPECT_TRUE(drawnIn(page(), "Loose Tomatoes 0.532 kg"));
    EXPECT_TRUE(drawnIn(page(), "Sliced Ham"));
    saveShot(m_window.get(), "pos-scale-labels");

    m_sandbox.stop();
    PosReceiptDialog* offline = payByCard();
    ASSERT_NE(offline, nullptr);
    QTest::mouseClick(offline->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));
    // The sale has just been saved, so it counts as offline but is not old enough for the alarm.
    EXPECT_FALSE(find("unsentAlarmBadge")->isVisible());

    // Moves the mock clock by the given seconds, whatever the name says, then fires the shift
    // timer by hand so the screen looks at the time again. Signals such as QTimer's timeout cannot
    // be emitted from outside, hence the call by name.
    const auto minuteLater = [&](std::int64_t secs) {
        clock.advanceSecs(secs);
        QMetaObject::invokeMethod(&state().session().shiftTimer(), "timeout");
    };
    minuteLater(3600);
    ASSERT_TRUE(waitUntil([&] { return find("unsentAlarmBadge")->isVisible(); }));
    EXPECT_TRUE(drawn(find("unsentAlarmText"), "oldest unsent: 1 h"));
    EXPECT_TRUE(drawn(find("offlineBadgeText"), "1 offline"));
    saveShot(m_window.get(), "pos-unsent-amber");

    // Added to the first hour: 1 + 13 gives the 14 hours shown.
    minuteLater(13 * 3600);
    EXPECT_TRUE(drawn(find("unsentAlarmText"), "oldest unsent: 14 h"));
    // At this age the text turns red; an hour after the sale the alarm was already visible but
    // less urgent.
    EXPECT_TRUE(find<QLabel>("unsentAlarmText")->styleSheet().contains("#b91c1c"));
    saveShot(m_window.get(), "pos-unsent-red");
}

}  // namespace
