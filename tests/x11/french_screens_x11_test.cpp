// Every screen of the terminal in French on the real X display: each text a cashier or a
// customer reads is drawn whole (French runs longer than English) and none is left in English.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "english_left.h"
#include "platform/language_setup.h"
#include "screens/history/sales_history_card_delegate.h"
#include "screens/sale/pos_screen.h"
#include "screens/sale/pos_search_result_delegate.h"
#include "screens/shift/close_shift_screen.h"
#include "services/till_service.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/till_session.h"
#include "widgets/notice_bar.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");
// The barcode most tests scan. The product sells at 3850, the price behind the sums below.
const QString kMilk = QStringLiteral("6150000010005");

// Each test brings the terminal to some state, through clicks or by calling the sale state
// directly, and then hands the window to expectFrench for the general check. The single texts
// named in the tests are there to prove that the intended state was reached and worded as
// expected.
class FrenchScreensTest : public CashierWindowFixture {
protected:
    // The catalogues go in before the root builds its first page, as at a start in French.
    void SetUp() override {
        m_french.install(QStringLiteral("fr"));
        // Without a catalogue every screen would come up in English, so the test stops here and
        // does not fail later at each text.
        ASSERT_FALSE(m_french.installedFiles().isEmpty());
        CashierWindowFixture::SetUp();
    }

    void TearDown() override {
        // Done here and not at the end of the test that installs the clock, because a failed
        // ASSERT leaves a test early and the false time would reach the next one.
        MockClock::uninstall();
        CashierWindowFixture::TearDown();
    }

    // The window as a French-speaking cashier reads it: every text whole, none in English. A
    // notice still on display goes first, unless the picture is of it.
    void expectFrench(QWidget* window, const char* shot, bool withNotice = false) {
        // Adds the name of the picture to each failure below, since one test calls this for
        // several screens.
        SCOPED_TRACE(shot);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        if (!withNotice) {
            m_root->app().notices().hide();
        }
        // Layouts and paints still queued (a layout can queue another) go first.
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // A layout that is still settling gets its moment before the verdict.
        static_cast<void>(
            QTest::qWaitFor([&] { return bool(DrawnText::everyTextIsWhole(window)); }, 1000));
        // Asked once more because the wait above yields only true or false, while this result
        // names the texts at fault.
        EXPECT_TRUE(DrawnText::everyTextIsWhole(window));
        expectNoEnglish(DrawnText::shownTexts(window));
        saveShot(window, QStringLiteral("fr-") + QString::fromLatin1(shot));
    }

    void expectNoEnglish(const QStringList& texts) const {
        // Guards against a hollow pass: if the catalogue could not be read, the list would be
        // empty and no text would ever count as English.
        ASSERT_GT(m_english.size(), 100);
        // Comparing with an empty list makes a failure print the English texts themselves; all the
        // texts of the window follow for context.
        EXPECT_EQ(m_english.englishIn(texts), QStringList()) << texts.join(" | ").toStdString();
    }

    // The sale screen of Till 1, its VAT settings loaded.
    void openSaleScreen(const QString& shiftEnd = QStringLiteral("17:30:00")) {
        // The settings are a piece of JSON that begins with a comma, to follow on from other
        // fields. The shift always starts at 08:00; only its end can be chosen.
        signInAtTill(m_preferences,
                     R"(,"shift_enabled":true,"shift_start_time":"08:00:00","shift_end_time":")" +
                         shiftEnd + R"(")");
        ASSERT_TRUE(navigator().replaceWith(Routes::pos));
        ASSERT_NE(waitFor("barcodeField"), nullptr);
        m_screen = qobject_cast<PosScreen*>(page());
        ASSERT_NE(m_screen, nullptr);
        // The settings arrive after the screen is built. A test that went on too early could work
        // out totals without VAT.
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    // Valid only after openSaleScreen has set m_screen.
    PosSaleState& state() const { return m_screen->state(); }

    // Does what the barcode field does, without its key events, and waits for the lookup to
    // finish, so the cart can be checked right after.
    void scan(const QString& code) {
        state().setBarcodeText(code);
        syncWait(state()._onScan());
    }

    // The type can be given for overlays that are not a QDialog. After a time-out the result may
    // be null, which callers check before they use it.
    template <typename T = QDialog>
    T* waitForDialog(QWidget* under, const char* name) {
        T* dialog = nullptr;
        waitUntil([&] {
            dialog = under->findChild<T*>(name);
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // Triggers the entry's action without opening the menu; "history" stands for the action named
    // "menu_history".
    void runMenu(const char* command) {
        auto* action = m_screen->findChild<QAction*>(QStringLiteral("menu_") + command);
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }

    // A member, so the translations stay installed from SetUp until the fixture is destroyed.
    LanguageSetup m_french;
    // Read from the source tree, as the .ts file still holds the English next to the French.
    const EnglishLeft m_english =
        EnglishLeft::fromCatalogue(QStringLiteral(DORIX_SOURCE_DIR "/translations/dorix_fr.ts"));
    PosScreen* m_screen = nullptr;
};

TEST_F(FrenchScreensTest, StartAndLoginScreens) {
    ASSERT_NE(find("logoTagline"), nullptr);
    EXPECT_TRUE(drawn(find("logoTagline"), "La caisse de supermarché en toute simplicité"));
    expectFrench(m_window.get(), "splash");

    navigator().replaceWith(Routes::login);
    ASSERT_NE(waitFor("loginButton"), nullptr);
    EXPECT_TRUE(drawn(find("loginButton"), "Ouvrir la caisse"));
    EXPECT_TRUE(drawnIn(page(), "Connexion caissier"));
    expectFrench(m_window.get(), "login");

    // The connection is taken away before the login page is opened a second time, so the new page
    // finds the terminal offline.
    m_probe.online = false;
    navigator().replaceWith(Routes::login);
    auto* status = waitFor<QLabel>("statusText");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(waitUntil([&] { return status->text().startsWith("Vous êtes hors ligne."); }));
    // Submits the form from the keyboard with nothing filled in, which brings up the error under
    // each field.
    find("loginButton")->setFocus();
    QTest::keyClick(find("loginButton"), Qt::Key_Space);
    ASSERT_NE(waitFor("emailError"), nullptr);
    EXPECT_TRUE(drawn(find("staffNameError"), "Saisissez votre nom d’employé"));
    // A service's failure, English inside the terminal, in French on the notice bar.
    m_root->app().notices().showNotice(
        "Credentials do not match cached login. Please check your details and try again.",
        NoticeBar::Kind::error, std::chrono::seconds(60));
    EXPECT_TRUE(drawn(m_window->findChild<QLabel*>("noticeText"),
                      "Les identifiants ne correspondent pas à la connexion mémorisée. Vérifiez "
                      "vos informations et réessayez."));
    // The notice is part of this picture, so it must not be hidden; its 60 seconds outlast the
    // check.
    expectFrench(m_window.get(), "login-offline", true);
}

TEST_F(FrenchScreensTest, TillSelectionInEachOfItsFaces) {
    storeSession();
    // Opened beforehand on the second till only, so that one list leads to both faces: till 1 asks
    // for an opening float, till 2 offers to carry on with its shift.
    syncWait(m_root->tills().openShift(kBusiness, kCashier, QStringLiteral("till_2"), 2500));
    navigator().replaceWith(Routes::till);
    auto* first = waitFor<QAbstractButton>("tillCard_till_1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(drawn(first->findChild<QLabel*>("tillNumber"), "Caisse n° 1"));
    EXPECT_TRUE(drawn(find("shiftPillText"), "Votre service : 08:00 - 17:30"));
    expectFrench(m_window.get(), "till-list");

    first->click();
    ASSERT_NE(waitFor<QLineEdit>("floatField"), nullptr);
    EXPECT_TRUE(drawn(find("openShiftButton"), "Ouvrir la caisse et vendre"));
    expectFrench(m_window.get(), "till-open-shift");

    // Back to the list first, because the cards cannot be reached from the opening form.
    find<QAbstractButton>("backToTillsButton")->click();
    waitFor<QAbstractButton>("tillCard_till_2")->click();
    ASSERT_NE(waitFor("activeShiftBox"), nullptr);
    EXPECT_TRUE(drawn(find("continueButton"), "Continuer à vendre"));
    expectFrench(m_window.get(), "till-active-shift");

    // The tills of the last visit, from the cache.
    m_sandbox.stop();
    // Depends on the visit above, made while the server still answered; the next test has no such
    // visit and gets no tills at all.
    navigator().replaceWith(Routes::till);
    ASSERT_NE(waitFor("cachedTillsNotice"), nullptr);
    expectFrench(m_window.get(), "till-cached");
}

TEST_F(FrenchScreensTest, TillSelectionWithoutTillsSaysWhyInFrench) {
    storeSession();
    // Stopped before the first visit, so there is neither a server nor a cached list to fall back
    // on.
    m_sandbox.stop();
    navigator().replaceWith(Routes::till);
    ASSERT_NE(waitFor("noTillsBox"), nullptr);
    auto* notice = m_window->findChild<QLabel*>("noticeText");
    ASSERT_TRUE(waitUntil([&] { return notice->isVisible(); }));
    // The sentence is put together from a frame and the error inside it, and both parts must be in
    // French.
    EXPECT_EQ(notice->text(),
              "Impossible de charger les caisses : Erreur : Pas de connexion Internet. Vérifiez "
              "le réseau et réessayez.");
    expectFrench(m_window.get(), "till-none", true);
}

TEST_F(FrenchScreensTest, SaleScreenFromTheFirstScanToTheReceipt) {
    openSaleScreen();
    EXPECT_TRUE(drawnIn(page(), "Le panier est vide"));
    EXPECT_TRUE(drawn(find("addButton"), "Ajouter"));
    expectFrench(m_window.get(), "pos-empty");

    // Runs the search at once and waits for it, without typing into the field.
    syncWait(state().lookup().runSearch(QStringLiteral("Milk")));
    ASSERT_TRUE(waitUntil([&] { return find("searchResultList")->isVisible(); }));
    // The painted rows' second line.
    const QModelIndex first = find<QListView>("searchResultList")->model()->index(0, 0);
    // A delegate paints these rows, so no child widget holds their text and expectFrench cannot
    // see them; the model is asked instead.
    EXPECT_TRUE(first.data(PosSearchResultDelegate::DetailRole).toString().contains(" · Stock : "));
    expectFrench(m_window.get(), "pos-search-results");
    syncWait(state().lookup().runSearch(QStringLiteral("zzzz")));
    ASSERT_TRUE(waitUntil([&] { return find("searchMessageBox")->isVisible(); }));
    EXPECT_TRUE(drawnIn(page(), "Aucun produit trouvé pour « zzzz »"));
    expectFrench(m_window.get(), "pos-search-message");
    // Clears the search before the cart is filled, so its message is not in the pictures that
    // follow.
    state().lookup().clearSearch();

    // The same code twice makes two units of one product, the 2 x 3850 of the sum further down.
    scan(kMilk);
    scan(kMilk);
    ASSERT_NE(waitFor("voucherField"), nullptr);
    EXPECT_TRUE(drawn(find("applyVoucherButton"), "Appliquer"));
    expectFrench(m_window.get(), "pos-cart-voucher-field");
    state().setVoucherText(QStringLiteral("SAVE500"));
    // Waits for the server's answer on the voucher; the check after it stops the test if it was
    // refused, since the later amounts count on the 500 off.
    syncWait(state()._applyVoucher());
    ASSERT_TRUE(state().saleCart().voucherApplied());
    EXPECT_TRUE(drawn(find("checkoutButton"), "Encaisser"));
    EXPECT_TRUE(drawn(find("holdButton"), "Suspendre"));
    EXPECT_TRUE(drawnIn(page(), "Bon SAVE500 appliqué"));
    EXPECT_TRUE(drawnIn(page(), "TVA (7.5 %)"));
    EXPECT_TRUE(drawnIn(page(), kNaira + "3850.00 l’unité"));
    expectFrench(m_window.get(), "pos-cart");

    state().setShowPayment(true);
    ASSERT_NE(waitFor("paymentPanel"), nullptr);
    // 10000 handed over against 7740 due leaves the 2260 shown as change, here and again on the
    // receipt.
    QTest::keyClicks(find<QLineEdit>("amountPaidField"), "10000");
    ASSERT_TRUE(waitUntil([&] { return find("changeLine")->isVisible(); }));
    // (2 x 3850 - 500) x 1.075 = 7740
    EXPECT_TRUE(drawn(find("changeLine"), "Rendu : " + kNaira + "2260.00"));
    // The customer fields are folded away until this is clicked; opening them puts their labels
    // and hints into the check too.
    QTest::mouseClick(find("customerToggle"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find("customerNameField")->isVisible(); }));
    expectFrench(m_window.get(), "pos-payment");

    syncWait(state()._processPayment());
    // Looked up as a plain QWidget, which finds the receipt whether or not it is a QDialog.
    QWidget* receipt = waitForDialog<QWidget>(m_screen, "receiptDialog");
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(drawnIn(receipt, "Vente terminée"));
    EXPECT_TRUE(drawnIn(receipt, "Rendu : " + kNaira + "2260.00"));
    expectFrench(receipt, "pos-receipt");
    QTest::mouseClick(receipt->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);
    // The next scan must start a new sale, so the old lines have to be gone first.
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));

    scan(kMilk);
    // Stopped only after the scan, so the product is already in the cart and just the payment
    // meets the missing server.
    m_sandbox.stop();
    state().setShowPayment(true);
    // Paid by card, so no amount has to be typed before the payment goes through.
    state().setPaymentMethod(QStringLiteral("card"));
    syncWait(state()._processPayment());
    QWidget* offline = waitForDialog<QWidget>(m_screen, "receiptDialog");
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(drawnIn(offline, "Vente enregistrée hors ligne"));
    expectFrench(offline, "pos-receipt-offline");
    QTest::mouseClick(offline->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);
    // Counts one sale: the first was completed while the server was still running.
    EXPECT_TRUE(drawn(find("offlineBadgeText"), "1 hors ligne"));
    expectFrench(m_window.get(), "pos-offline-badge");
}

TEST_F(FrenchScreensTest, HeldSalesMenuAndShiftDialogs) {
    // 15 minutes and 30 seconds before the end of the shift at 18:30, which the warning gives as
    // 15 minutes. Installed before the screen opens, so that it never sees the real time.
    MockClock& clock = MockClock::install(QDateTime(QDate(2026, 3, 2), QTime(18, 14, 30)));
    openSaleScreen(QStringLiteral("18:30:00"));
    scan(kMilk);
    scan(kMilk);
    // The first ticket holds two units and the second a single one, so the list has to show both
    // the plural and the singular form.
    syncWait(state().holdSale());
    scan(QStringLiteral("6150000010012"));
    syncWait(state().holdSale());
    auto* held = waitFor<QPushButton>("heldSalesButton");
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(drawn(held, "Tickets en attente (2)"));
    QTest::mouseClick(held, Qt::LeftButton);
    QDialog* list = waitForDialog(m_screen, "heldSalesDialog");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(drawnIn(list, "1 article"));
    EXPECT_TRUE(drawnIn(list, "2 articles"));
    expectFrench(list, "pos-held-sales");
    // Closed before the menu opens, so that the two do not stand over each other.
    list->reject();

    auto* menu = m_screen->findChild<QMenu*>("posMenu");
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text();
    }
    // The order counts as well. The empty string is the separator, an action without text.
    EXPECT_EQ(entries, QStringList({"Historique des ventes", "Paramètres",
                                    "Synchroniser les ventes hors ligne", "Actualiser le catalogue",
                                    "Changer de caisse", "Clôturer la caisse", "Déconnexion", "",
                                    "Rapport de caisse", "Réimprimer le dernier ticket",
                                    "Entrée d’espèces", "Sortie d’espèces", "Dépôt au coffre",
                                    "Retour"}));
    // popup() returns at once, while exec() would hold the test until the menu was closed.
    menu->popup(find("menuButton")->mapToGlobal(QPoint(0, find("menuButton")->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // A menu entry wider than its menu would be cut.
    for (const QAction* action : menu->actions()) {
        // A menu paints its entries itself and has no child widget for each, so the general check
        // cannot measure them. Each entry must be no wider than the menu and no narrower than its
        // text.
        EXPECT_TRUE(menu->actionGeometry(const_cast<QAction*>(action)).width() <= menu->width());
        EXPECT_GE(menu->actionGeometry(const_cast<QAction*>(action)).width(),
                  menu->fontMetrics().horizontalAdvance(action->text()));
    }
    saveShot(menu, "fr-pos-menu");
    menu->hide();

    // Called directly, so that the test does not wait for the screen's own check to come round.
    state()._checkShiftEnd();
    QDialog* warning = waitForDialog(m_screen, "shiftWarningDialog");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(drawnIn(warning, "Votre service se termine dans 15 minutes. Terminez vos ventes."));
    expectFrench(warning, "pos-shift-warning");
    // The warning is answered first, so that the next dialog comes up on a clear screen.
    QTest::mouseClick(warning->findChild<QWidget*>("shiftDialogOk"), Qt::LeftButton);

    // Moves the clock to 18:31:30, a minute and a half past the end of the shift.
    clock.advanceSecs(17 * 60);
    state()._checkShiftEnd();
    QDialog* over = waitForDialog(m_screen, "shiftOverDialog");
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(drawnIn(over, "Service terminé"));
    expectFrench(over, "pos-shift-over");
}

// The held price's line of a resumed cart row is the longest of the row in French.
TEST_F(FrenchScreensTest, AResumedLineWhosePriceChangedShowsTheHeldPrice) {
    openSaleScreen();
    scan(kMilk);
    syncWait(state().holdSale());
    // Takes the server's real answer for this product and changes only the price, so every other
    // field stays as the terminal expects it.
    JsonMap answer =
        m_sandbox.control("GET", "/api/inventory/barcode/" + kMilk + "?business_id=biz_freshmart");
    answer["product"]["selling_price"] = 4100.0;
    // Good for one request under this path: the lookup made on resuming gets 4100 where the ticket
    // was held at 3850.
    m_sandbox.injectFault({{"mode", "status"},
                           {"count", 1},
                           {"path_prefix", "/api/inventory"},
                           {"status", 200},
                           {"body", answer.dump()},
                           {"content_type", "application/json"}});
    // Only one sale is on hold, so the first entry is the one held above.
    syncWait(state().resumeHeldSale(state().heldSales().list()[0].id));
    QLabel* line = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        line = page()->findChild<QLabel*>("cartRowHeldPrice");
        return line && line->isVisible();
    }));
    const QString text = "Prix modifié : " + kNaira + "3850.00 à la mise en attente";
    EXPECT_TRUE(drawn(line, text));
    // Screen readers must get the same whole sentence as the eye.
    EXPECT_EQ(line->accessibleName(), text);
    // Here the notice stays on display, so its text is checked along with the row.
    expectFrench(m_window.get(), "pos-resumed-price-changed", true);
}

TEST_F(FrenchScreensTest, CloseShiftAndItsTwoDialogs) {
    openSaleScreen();
    const QString shiftId =
        syncWait(m_root->tills().openShift(kBusiness, kCashier, "till_1", 5000)).id;
    // The shift was opened behind the screen's back; storing its id and loading the data again
    // makes the screen take it up.
    m_preferences.setString(PreferenceKeys::shiftId, shiftId);
    syncWait(state()._loadData());
    runMenu("close_shift");
    ASSERT_NE(waitFor("closeShiftButton"), nullptr);
    // Nothing is counted yet and nothing was sold, so the whole opening float of 5000 is missing.
    EXPECT_TRUE(drawn(find("balanceLine"), "Manque : " + kNaira + "5000.00"));
    expectFrench(m_window.get(), "close-shift");

    // Counting exactly the float brings the difference to zero, and the line changes its wording.
    find<QLineEdit>("countedCashField")->setText(QStringLiteral("5000"));
    EXPECT_TRUE(drawn(find("balanceLine"), "Caisse juste"));
    find("closeShiftButton")->setFocus();
    QTest::keyClick(find("closeShiftButton"), Qt::Key_Space);
    QDialog* done = waitForDialog(page(), "reconciliationDialog");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(drawnIn(done, "Espèces attendues"));
    expectFrench(done, "close-shift-reconciliation");
}

TEST_F(FrenchScreensTest, CloseShiftOfflineDialog) {
    signInAtTill(m_preferences);
    m_sandbox.stop();
    // Filled in by position, so the order must follow the struct. The float of 5000 and the
    // currency are given here because no sale screen supplies them.
    CloseShiftParams params{"offline_1714555800000",
                            "Till 1",
                            5000,
                            kNaira,
                            kBusiness,
                            "till_1",
                            kCashier,
                            std::nullopt};
    // Built by hand and pushed onto the navigator, as the test never opens a sale screen whose
    // menu could lead here.
    auto* screen = new CloseShiftScreen(params, m_root->tills(), m_root->pos(), m_preferences,
                                        navigator(), m_root->app().notices());
    // Not waited for: the screen is still open, with its dialog on display, when the test ends.
    auto result = navigator().push(screen);
    ASSERT_NE(waitFor("closeShiftButton"), nullptr);
    find("closeShiftButton")->setFocus();
    QTest::keyClick(find("closeShiftButton"), Qt::Key_Space);
    QDialog* dialog = waitForDialog(page(), "offlineReconciliationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(drawnIn(dialog, "Caisse clôturée (hors ligne)"));
    expectFrench(dialog, "close-shift-offline");
}

TEST_F(FrenchScreensTest, SalesHistoryListDetailAndError) {
    openSaleScreen();
    scan(kMilk);
    state().setShowPayment(true);
    // Chosen for its tag: "transfer" has to appear as "VIREMENT" on the card.
    state().setPaymentMethod(QStringLiteral("transfer"));
    syncWait(state()._processPayment());
    QWidget* receipt = waitForDialog<QWidget>(m_screen, "receiptDialog");
    ASSERT_NE(receipt, nullptr);
    QTest::mouseClick(receipt->findChild<QWidget*>("newSaleButton"), Qt::LeftButton);

    runMenu("history");
    QListView* list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = find<QListView>("salesList");
        // Waits for the row as well as the list, since the list can be on display before the sale
        // has been loaded into it.
        return list && list->isVisible() && list->model()->rowCount() == 1;
    }));
    const QModelIndex card = list->model()->index(0, 0);
    // The painted card's texts, as assistive tools read them.
    const QString dateLine = card.data(SalesHistoryCardDelegate::DateLineRole).toString();
    EXPECT_TRUE(dateLine.endsWith(" · 1 article")) << dateLine.toStdString();
    EXPECT_EQ(card.data(SalesHistoryCardDelegate::PaymentTagRole).toString(), "VIREMENT");
    // The card is painted by a delegate, so its date line is not among the window's shown texts
    // and is passed in by hand.
    expectNoEnglish({dateLine});
    expectFrench(m_window.get(), "history-list");

    // There is no widget to click for a card, so the click goes to the viewport, at the middle of
    // the rectangle the delegate paints the card in.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      SalesHistoryCardDelegate::cardRect(list->visualRect(card)).center());
    QWidget* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        detail = page()->findChild<QWidget*>("saleDetailDialog");
        // The dialog can exist before its content does; the title shows that the sale has been
        // loaded.
        return detail && detail->findChild<QLabel*>("detailTitle");
    }));
    EXPECT_TRUE(detail->findChild<QLabel*>("detailTitle")->text().startsWith("Ticket "));
    expectFrench(m_window.get(), "history-detail");
    detail->findChild<QPushButton*>("detailCloseButton")->click();
    // Waits until the dialog is really gone, so that it does not cover the list when the error is
    // drawn.
    ASSERT_TRUE(waitUntil([&] { return !page()->findChild<QWidget*>("saleDetailDialog"); }));

    // With the server gone, a refresh fails and puts up the error with its retry button.
    m_sandbox.stop();
    find<QPushButton>("refreshButton")->click();
    ASSERT_NE(waitFor("errorText"), nullptr);
    EXPECT_TRUE(drawn(find("retryButton"), "Réessayer"));
    expectFrench(m_window.get(), "history-error");
}

TEST_F(FrenchScreensTest, SettingsFromTopToBottom) {
    openSaleScreen();
    // Set before the page opens, so the version check it makes gets this answer, good for one
    // request, and offers an update.
    m_sandbox.injectFault(
        {{"mode", "status"},
         {"count", 1},
         {"path_prefix", "/api/app/version"},
         {"status", 200},
         {"content_type", "application/json"},
         {"body", R"({"success":true,"version":"1.4.0","update_available":true})"}});
    runMenu("settings");
    auto* scroll = waitFor<QScrollArea>("settingsScroll");
    ASSERT_NE(scroll, nullptr);
    // The spinner goes once the version check has ended; a picture taken earlier would depend on
    // timing.
    ASSERT_TRUE(waitUntil([&] { return find("versionSpinner") == nullptr; }));
    EXPECT_TRUE(drawnIn(page(), "Impression automatique après la vente"));
    EXPECT_TRUE(drawn(find("languageNote"), "Prend effet au prochain démarrage."));
    expectFrench(m_window.get(), "settings-top");
    // The page is longer than the window, so its end is checked in a second picture. The 24 pixels
    // keep the section off the lower edge.
    scroll->ensureWidgetVisible(find("aboutSection"), 0, 24);
    ASSERT_NE(waitFor("downloadUpdateButton"), nullptr);
    EXPECT_TRUE(drawn(find("updateAvailableText"), "Mise à jour disponible !"));
    expectFrench(m_window.get(), "settings-bottom");
}

// The same checks with the second window switched on, which has to be set before SetUp builds the
// windows.
class FrenchCustomerDisplayTest : public FrenchScreensTest {
protected:
    FrenchCustomerDisplayTest() { m_withCustomerWindow = true; }
};

TEST_F(FrenchCustomerDisplayTest, CartAndThankYouPages) {
    openSaleScreen();
    scan(kMilk);
    state().setVoucherText(QStringLiteral("SAVE500"));
    syncWait(state()._applyVoucher());
    // Looks the label up by name on each call and keeps no pointer, because the display rebuilds
    // its page when the sale changes.
    const auto customer = [&](const char* name) {
        return m_customerWindow->findChild<QLabel*>(name);
    };
    ASSERT_TRUE(waitUntil([&] { return customer("voucherSaving") != nullptr; }));
    EXPECT_TRUE(drawn(customer("voucherSaving"), "Vous économisez " + kNaira + "500.00 !"));
    EXPECT_TRUE(drawn(customer("servedBy"), "Servi par Chidi Eze"));
    expectFrench(m_customerWindow.get(), "customer-cart");

    state().setShowPayment(true);
    // Covers the amount due: one unit at 3850 less 500, plus 7.5 % VAT, is 3601.25.
    state().setAmountPaidText(QStringLiteral("5000"));
    syncWait(state()._processPayment());
    // The page follows the payment on its own, so its title is waited for before anything is read.
    ASSERT_TRUE(waitUntil([&] { return customer("thankYouTitle") != nullptr; }));
    EXPECT_TRUE(drawn(customer("thankYouTitle"), "Merci !"));
    expectFrench(m_customerWindow.get(), "customer-thank-you");
}

}  // namespace
