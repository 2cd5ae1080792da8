/*
 * Drives the sales history screen against a sandbox back office, from the list of cards to the
 * detail dialog and back. Lists and details come either from answers scripted with answerOnce or
 * from sales recorded through the API. An answer has to be scripted before the action that
 * requests it, and a held one stays pending until it is released. Cards are read through the list
 * model's roles, while clicks and keys go to the widgets themselves. The screen pointer clears
 * itself when the screen is deleted, and the tests use that to see that it has closed.
 */
#include "screens/history/sales_history_screen.h"

#include <QCoroTask>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "sale/receipt_reprints.h"
#include "sale/sale_session.h"
#include "screens/history/sales_history_card_delegate.h"
#include "support/database_wait.h"
#include "support/qt_printers.h"
#include "support/scoped_time_zone.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

// What one sale card shows.
struct CardText {
    QString receipt;
    QString dateLine;
    // Empty when the record names neither a cashier nor a till.
    std::optional<QString> staffLine;
    QString total;
    QString tag;
    // As "#RRGGBB" in upper case.
    QString tint;

    // Lets EXPECT_EQ compare a whole card at once; PrintTo below then spells out both sides on a
    // mismatch.
    bool operator==(const CardText&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CardText. Without it a failure would print raw bytes.
void PrintTo(const CardText& card, std::ostream* out) {
    *out << card.receipt.toStdString() << " | " << card.dateLine.toStdString() << " | "
         << card.staffLine.value_or("(none)").toStdString() << " | " << card.total.toStdString()
         << " | " << card.tag.toStdString() << " " << card.tint.toStdString();
}

// One sale's card in the list.
struct Card {
    // Borrowed from the screen: a Card must not be used after the screen has gone. It keeps a row
    // number and not an index, so each read asks the model anew.
    QListView* list;
    int row;

    QModelIndex index() const { return list->model()->index(row, 0); }
    QVariant data(int role) const { return index().data(role); }

    // Taps the middle of the card, scrolled into sight, as a cashier would.
    void click() const {
        // Scrolling comes first because visualRect depends on the scroll position. The rectangle
        // is in viewport coordinates, so the click goes to the viewport and not to the list;
        // cardRect narrows the row to the card drawn in it.
        list->scrollTo(index());
        const QRect card = SalesHistoryCardDelegate::cardRect(list->visualRect(index()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
    }
};

// The next answer under the path is this body with status 200; a held one waits until the
// test releases it.
void answerOnce(SandboxServer& sandbox, const char* pathPrefix, const std::string& body,
                bool held = false) {
    // With a count of 1 the answer is used up by one matching request, and the next request under
    // the path gets the sandbox's own answer. Tests that ask twice either script a second answer
    // or count on the real one.
    sandbox.injectFault({{"mode", "status"},
                         {"count", 1},
                         {"path_prefix", pathPrefix},
                         {"status", 200},
                         {"hold", held},
                         {"content_type", "application/json"},
                         {"body", body}});
}

class SalesHistoryScreenTest : public ShiftScreenFixture {
protected:
    // Pushes the screen as the sale screen's menu does; with reprints, as a till with a
    // printer has it.
    void open(ReceiptReprints* reprints = nullptr) {
        // The tests do not delete the screen. Once it is popped and destroyed, m_screen turns null
        // by itself.
        m_screen =
            new SalesHistoryScreen(kBusiness, QStringLiteral("₦"), m_pos, m_navigator, reprints);
        // Held and not awaited, so the test can act while the screen is up. A second open()
        // replaces the task of the first.
        m_result.emplace(m_navigator.push(m_screen));
    }

    // Null stands both for a widget that is not there and for a screen that has closed, so callers
    // can wait for a dialog to vanish without checking the screen first.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return m_screen ? m_screen->findChild<T*>(name) : nullptr;
    }

    // Waits for the named widget to be on display.
    template <typename T = QWidget>
    T* waitFor(const QString& name) {
        // Looked up afresh on each round, because the screen creates and removes its widgets as
        // answers come in and an earlier pointer may no longer hold.
        T* found = nullptr;
        waitUntil([&] {
            found = find<T>(name);
            return found && found->isVisible();
        });
        return found;
    }

    std::vector<Card> cards() const {
        std::vector<Card> shown;
        // A missing or hidden list gives no cards, so waiting for a number of cards also waits for
        // loading to end and the list to be on display.
        auto* list = find<QListView>("salesList");
        if (list && list->isVisible()) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                shown.push_back({list, row});
            }
        }
        return shown;
    }

    // Reads the values the model hands to the delegate, not what is painted. QColor::name() writes
    // lower-case hex, hence the upper-casing to match the expected tints.
    static CardText textOf(const Card& card) {
        const QString staff = card.data(SalesHistoryCardDelegate::StaffLineRole).toString();
        return {card.data(Qt::DisplayRole).toString(),
                card.data(SalesHistoryCardDelegate::DateLineRole).toString(),
                staff.isEmpty() ? std::nullopt : std::optional(staff),
                card.data(SalesHistoryCardDelegate::TotalRole).toString(),
                card.data(SalesHistoryCardDelegate::PaymentTagRole).toString(),
                card.data(SalesHistoryCardDelegate::TintRole).value<QColor>().name().toUpper()};
    }

    // Records a sale at the back office with one line per (product, quantity).
    void recordSale(const std::vector<std::pair<JsonMap, int>>& lines, const char* method) {
        // Goes through the API and not through the sale screen. Names and prices are copied from
        // the given catalogue entries, so the detail test can work out its expected totals from
        // the same entries.
        JsonMap items = JsonMap::array();
        for (const auto& [product, quantity] : lines) {
            items.push_back({{"product_id", product.at("id")},
                             {"product_name", product.at("name")},
                             {"quantity", quantity},
                             {"unit_price", product.at("selling_price")},
                             {"discount", 0.0}});
        }
        const JsonMap sale = {{"business_id", kBusiness.toStdString()},
                              {"cashier_id", kCashier.toStdString()},
                              {"cashier_name", "Chidi Eze"},
                              {"till_id", "till_1"},
                              {"till_name", "Till 1"},
                              {"items", items},
                              {"amount_paid", 100000.0},
                              {"payment_method", method}};
        ASSERT_EQ(syncWait(m_api.post(QStringLiteral("/sales/checkout"), sale)).at("success"),
                  true);
    }

    // Read from the sandbox's catalogue, so names and prices in the tests follow that data instead
    // of repeating it.
    std::vector<JsonMap> products() {
        ApiService::QueryParams params{{QStringLiteral("business_id"), kBusiness}};
        const JsonMap answer = syncWait(m_api.get(QStringLiteral("/products"), params));
        return answer.at("products").get<std::vector<JsonMap>>();
    }

    QPointer<SalesHistoryScreen> m_screen;
    std::optional<QCoro::Task<QVariant>> m_result;
};

TEST_F(SalesHistoryScreenTest, EmptyRefusedAndFailedListsShowTheirState) {
    struct Case {
        const char* name;
        std::function<void(SandboxServer&)> arrange;
        const char* view;
        QString text;
    };
    // In each case the answer is arranged before the screen opens, since opening is what sends the
    // request.
    const std::vector<Case> cases = {
        {"no sales",
         [](SandboxServer& sandbox) {
             answerOnce(sandbox, "/api/sales/sessions", R"({"success":true,"sessions":[]})");
         },
         "emptyText", "No sales yet"},
        {"refused without an error",
         [](SandboxServer& sandbox) {
             answerOnce(sandbox, "/api/sales/sessions", R"({"success":false})");
         },
         "errorText", "Failed to load sales"},
        {"refused with an error",
         [](SandboxServer& sandbox) {
             // Here "success" is the text "yes" and not true. That counts as a refusal, and the
             // text under "error" is shown.
             answerOnce(sandbox, "/api/sales/sessions",
                        R"({"success":"yes","error":"Sales are archived tonight"})");
         },
         "errorText", "Sales are archived tonight"},
        {"unreachable", [](SandboxServer& sandbox) { sandbox.stop(); }, "errorText", kNoInternet},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.arrange(m_sandbox);
        open();
        QLabel* shown = waitFor<QLabel>(test.view);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), test.text);
        // The spinner is removed once the load ends, not just hidden: find() would still return a
        // hidden one.
        EXPECT_EQ(find("loadingSpinner"), nullptr);
        m_navigator.pop();
        // Brings the server back after a case that stopped it. The scripted cases have already
        // used up their one answer.
        m_sandbox.restart();
    }
}

TEST_F(SalesHistoryScreenTest, CardsShowEveryFallbackOfTheRecord) {
    // Each record leaves out or distorts something else. s1 is complete but for its mixed-case
    // payment method. s2 has no receipt number, item count or cashier, and gives its date as
    // created_at. s3 has no date or total, an empty cashier and a null till. s4 has a date that
    // cannot be read, no till or payment method, and its total as text.
    answerOnce(m_sandbox, "/api/sales/sessions", R"({"success":true,"sessions":[
        {"id":"s1","receipt_number":"RCP-000007","sale_date":"2024-12-25T18:07:00Z",
         "item_count":3,"cashier_name":"Chidi Eze","till_name":"Till 1",
         "payment_method":"TrAnSfEr","total":12500.5},
        {"id":"s2","created_at":"2024-05-01T09:05:00","till_name":"Express Till",
         "payment_method":"card","total":99},
        {"id":"s3","cashier_name":"","till_name":null,"payment_method":"voucher"},
        {"id":"s4","receipt_number":"OFFLINE-1714555800000","sale_date":"yesterday",
         "item_count":1,"cashier_name":"Amaka Obi","total":"12"}]})");
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 4; }));
    // What the gaps turn into: "N/A" for the receipt, 0 items, a staff line of just the name that
    // is known, and CASH when no method is given. An unknown method such as "voucher" keeps its
    // own name with a grey tint, and an unreadable date is shown as it came. 18:07Z stays 18:07
    // here, so these values hold for a clock on UTC; shifting to another zone is tested
    // separately.
    const std::vector<CardText> expected = {
        {"RCP-000007", "25/12 18:07 · 3 items", "Chidi Eze · Till 1", "₦12500.50", "TRANSFER",
         "#2563EB"},
        {"N/A", "1/5 09:05 · 0 items", "Express Till", "₦99.00", "CARD", "#0EA5E9"},
        // No total is no sale of nothing; a total given as text is read as the number it says.
        {"N/A", " · 0 items", std::nullopt, "\u2014", "VOUCHER", "#64748B"},
        {"OFFLINE-1714555800000", "yesterday · 1 items", "Amaka Obi", "₦12.00", "CASH", "#16A34A"},
    };
    const std::vector<Card> shown = cards();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(textOf(shown[i]), expected[i]) << "card " << i;
    }
    // The spoken text joins the parts with commas, and the dot between cashier and till becomes a
    // comma too; the dot inside the date line stays.
    EXPECT_EQ(shown[0].data(Qt::AccessibleTextRole).toString(),
              "RCP-000007, 25/12 18:07 · 3 items, Chidi Eze, Till 1, ₦12500.50, TRANSFER");
    EXPECT_EQ(m_sandbox.receivedRequests()[0].at("query_string"), "business_id=biz_freshmart");
}

// A long history: every sale in the back office's order, and the last card, scrolled to, opens
// its own sale.
TEST_F(SalesHistoryScreenTest, ALongListShowsEverySaleAndTheLastOpensItsOwn) {
    // The ids and receipt numbers carry the index, so a card out of order or opening a neighbour's
    // sale shows up as a wrong number.
    constexpr int kSales = 150;
    JsonMap sessions = JsonMap::array();
    for (int index = 0; index < kSales; ++index) {
        sessions.push_back({{"id", "s" + std::to_string(index)},
                            {"receipt_number", "RCP-" + std::to_string(index)},
                            {"payment_method", "cash"},
                            {"total", 10.0 + index}});
    }
    answerOnce(m_sandbox, "/api/sales/sessions",
               JsonMap{{"success", true}, {"sessions", sessions}}.dump());
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == kSales; }));
    const std::vector<Card> shown = cards();
    for (int index = 0; index < kSales; ++index) {
        EXPECT_EQ(textOf(shown[index]).receipt, "RCP-" + QString::number(index)) << index;
    }

    // The detail's content does not matter here, so a refusal will do: the test looks at which
    // sale was asked for.
    answerOnce(m_sandbox, "/api/sales/by-session/", R"({"success":false,"error":"Gone"})");
    shown.back().click();
    // Request 0 was the list, so request 1 is the detail opened by the click. Row 149 holds the
    // sale "s149".
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 2; }));
    EXPECT_EQ(m_sandbox.receivedRequests()[1].at("path"), "/api/sales/by-session/s149");
}

// The keyboard opens a sale too: arrows move between the cards, Enter opens the one it is on.
TEST_F(SalesHistoryScreenTest, EnterOpensTheCardTheKeyboardIsOn) {
    // An id alone is enough for a record to become a card.
    answerOnce(m_sandbox, "/api/sales/sessions",
               R"({"success":true,"sessions":[{"id":"first"},{"id":"second"}]})");
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 2; }));
    auto* list = find<QListView>("salesList");
    list->setFocus();
    // Starts from a known row: one Down from row 0 has to land on "second". Opening "first" would
    // mean that Enter ignored the move.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    // Scripted before Enter, because the key press itself starts the request.
    answerOnce(m_sandbox, "/api/sales/by-session/", R"({"success":false,"error":"Gone"})");
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 2; }));
    EXPECT_EQ(m_sandbox.receivedRequests()[1].at("path"), "/api/sales/by-session/second");
}

TEST_F(SalesHistoryScreenTest, FormatDateShowsTheTimeOnTheTillsClock) {
    // A shop in Lagos: one hour ahead of UTC all year.
    const ScopedTimeZone lagos("Africa/Lagos");
    // A time without an offset is already the till's own: 09:05 stays 09:05. One with an offset is
    // converted: 18:07Z becomes 19:07, 23:30Z passes midnight into 26/12, and 08:30-05:00 is 13:30
    // UTC and so 14:30 here. Fractions of a second are dropped. Text that is no real date, such as
    // 30 February, comes back unchanged, as does an empty one.
    const std::vector<std::pair<QString, QString>> cases = {
        {"2024-05-01T09:05:00", "1/5 09:05"},
        {"2024-12-25T18:07:00Z", "25/12 19:07"},
        {"2024-12-25T23:30:00Z", "26/12 00:30"},
        {"2024-12-25T18:07:00.123456", "25/12 18:07"},
        {"2024-12-25 08:30:00+01:00", "25/12 08:30"},
        {"2024-12-25 08:30:00-05:00", "25/12 14:30"},
        {"2024-02-30T10:00:00", "2024-02-30T10:00:00"},
        {"not a date", "not a date"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(SalesHistoryScreen::_formatDate(text), shown) << text.toStdString();
    }
}

TEST_F(SalesHistoryScreenTest, DetailShowsTheLinesOfARecordedSale) {
    const std::vector<JsonMap> catalogue = products();
    ASSERT_GE(catalogue.size(), 2U);
    // Two different sales, so the test can tell the order of the list and see that the dialog
    // shows the lines of the card that was clicked.
    recordSale({{catalogue[0], 1}}, "cash");
    recordSale({{catalogue[0], 2}, {catalogue[1], 1}}, "card");
    const double first = catalogue[0].at("selling_price").get<double>();
    const double second = catalogue[1].at("selling_price").get<double>();
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 2; }));
    // The newest sale comes first, though it was recorded last.
    EXPECT_EQ(textOf(cards()[0]).receipt, "RCP-000002");
    EXPECT_EQ(textOf(cards()[1]).receipt, "RCP-000001");
    EXPECT_EQ(textOf(cards()[0]).staffLine, "Chidi Eze · Till 1");

    cards()[0].click();
    QWidget* dialog = waitFor("saleDetailDialog");
    ASSERT_NE(dialog, nullptr);
    // The dialog appears before its answer does; the title label exists only once the details are
    // in, so the lines are read after it.
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QLabel*>("detailTitle") != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>("detailTitle")->text(), "Receipt RCP-000002");
    std::vector<std::vector<QString>> lines;
    for (QWidget* line : dialog->findChildren<QWidget*>("detailItem")) {
        lines.push_back({line->findChild<QLabel*>("detailItemName")->text(),
                         line->findChild<QLabel*>("detailItemQuantity")->text(),
                         line->findChild<QLabel*>("detailItemTotal")->text()});
    }
    // Two decimals, as the dialog writes its amounts. The total further down adds 7.5% to the sum
    // of the lines and rounds to two decimals: lines worth 1000.00 come to 1075.00.
    const auto money = [](double amount) { return QStringLiteral("₦%1").arg(amount, 0, 'f', 2); };
    const std::vector<std::vector<QString>> expected = {
        {QString::fromStdString(catalogue[0].at("name")), "x2", money(2 * first)},
        {QString::fromStdString(catalogue[1].at("name")), "x1", money(second)},
    };
    EXPECT_EQ(lines, expected);
    // VAT is charged on top of the lines.
    EXPECT_EQ(dialog->findChild<QLabel*>("detailTotal")->text(),
              money(std::round((2 * first + second) * 1.075 * 100) / 100));
    // The list is disabled while the dialog is open, so no second sale can be opened from under
    // it; closing the dialog enables it again.
    EXPECT_FALSE(find("salesList")->isEnabled());
    // open() was called without reprints, and then the dialog has no print button at all.
    EXPECT_EQ(dialog->findChild<QPushButton*>("detailPrintButton"), nullptr);

    dialog->findChild<QPushButton*>("detailCloseButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !find("saleDetailDialog"); }));
    EXPECT_TRUE(find("salesList")->isEnabled());
    // Closing the dialog does not leave the history screen.
    EXPECT_EQ(m_navigator.currentPage(), m_screen);
}

TEST_F(SalesHistoryScreenTest, PrintReceiptOnTheDetailPrintsACopyOfTheSale) {
    // The order matters: the session loads its data for the cashier signed in here, and the
    // reprints are then built on that session before the screen is given them.
    signInAtTill(m_preferences);
    SaleSession session({m_auth, m_pos, m_preferences});
    syncWait(session.loadData());
    ScriptedReceiptPrinter printer;
    ReceiptReprints reprints({m_pos, m_terminal.journal(), printer}, session);
    const std::vector<JsonMap> catalogue = products();
    recordSale({{catalogue[0], 3}}, "transfer");
    open(&reprints);
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    cards()[0].click();
    // The button comes with the loaded details, so this also waits for the sale's answer.
    QPushButton* print = waitFor<QPushButton>("detailPrintButton");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->accessibleName(), "Print Receipt");
    print->click();
    // The job runs on after the click. It counts as finished when the reprints are idle and the
    // button can be pressed again; only then are the printed documents counted.
    ASSERT_TRUE(waitUntil([&] { return !reprints.isPrinting() && print->isEnabled(); }));
    ASSERT_EQ(printer.documents().size(), 1U);
    // A reprint is marked as a copy, and its job is named after the receipt number.
    EXPECT_TRUE(printer.documents()[0].isCopy);
    EXPECT_EQ(printer.documents()[0].jobName, "Receipt_RCP-000001");
    // The dialog stays: the cashier may print another copy, or close it.
    EXPECT_TRUE(find("saleDetailDialog")->isVisible());
}

TEST_F(SalesHistoryScreenTest, DetailFailuresShowTheirText) {
    struct Case {
        const char* name;
        std::function<void(SandboxServer&)> arrange;
        QString text;
    };
    // Only an "error" text sent with an answered refusal reaches the cashier. The other failures
    // share one general text, a dropped connection included, unlike the list, which reports an
    // unreachable server as no internet.
    const std::vector<Case> cases = {
        {"refused with an error",
         [](SandboxServer& sandbox) {
             answerOnce(sandbox, "/api/sales/by-session/",
                        R"({"success":false,"error":"Sale voided"})");
         },
         "Sale voided"},
        {"refused without an error",
         [](SandboxServer& sandbox) {
             answerOnce(sandbox, "/api/sales/by-session/", R"({"success":false})");
         },
         "Failed to load details"},
        // A refusal with an error status fails the request itself.
        {"unknown sale", [](SandboxServer&) {}, "Failed to load details"},
        {"connection dropped",
         [](SandboxServer& sandbox) {
             sandbox.injectFault(
                 {{"mode", "drop"}, {"count", 1}, {"path_prefix", "/api/sales/by-session/"}});
         },
         "Failed to load details"},
    };
    // One list answer serves the whole table, because the screen stays open and each click asks
    // for the details again. The id has a space, "?" and "=" in it to test how it is put into the
    // path.
    answerOnce(m_sandbox, "/api/sales/sessions",
               R"({"success":true,"sessions":[{"id":"sale 7?x=1","receipt_number":"R1"}]})");
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.arrange(m_sandbox);
        cards()[0].click();
        QWidget* dialog = waitFor("saleDetailDialog");
        ASSERT_NE(dialog, nullptr);
        // The dialog is up before the request has failed, so the error label needs a wait of its
        // own.
        ASSERT_TRUE(
            waitUntil([&] { return dialog->findChild<QLabel*>("detailError") != nullptr; }));
        EXPECT_EQ(dialog->findChild<QLabel*>("detailError")->text(), test.text);
        // A click on the dimmed backdrop closes it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        // The next case clicks the card again, which needs this dialog gone and the list enabled.
        ASSERT_TRUE(waitUntil([&] { return !find("saleDetailDialog"); }));
    }
    // The id stays one path segment: its "?" starts no query.
    for (const JsonMap& request : m_sandbox.receivedRequests()) {
        // The list request is skipped; the rest are the details, one for each case that reached
        // the server.
        if (request.at("path") != "/api/sales/sessions") {
            EXPECT_EQ(request.at("path"), "/api/sales/by-session/sale 7?x=1");
            EXPECT_EQ(request.at("query_string"), "");
        }
    }
}

TEST_F(SalesHistoryScreenTest, RefreshWhileLoadingEndsWithTheLastAnswer) {
    // The first answer is held and arrives after the refresh's answer.
    answerOnce(m_sandbox, "/api/sales/sessions",
               R"({"success":true,"sessions":[{"id":"late","receipt_number":"LATE"}]})", true);
    open();
    // The first request must have reached the server before the next answer is scripted, so that
    // the held answer goes to it and the refusal to the refresh.
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 1; }));
    answerOnce(m_sandbox, "/api/sales/sessions", R"({"success":false,"error":"Busy"})");
    find<QPushButton>("refreshButton")->click();
    // The quick refusal is in, the held list is not: still loading.
    ASSERT_TRUE(waitUntil([&] { return ApiService::pendingExchanges() == 1; }));
    // Gives the screen time to act on the refusal; otherwise the spinner could still be there
    // simply because nothing had been handled yet.
    settle();
    EXPECT_NE(find("loadingSpinner"), nullptr);
    m_sandbox.releaseHeld();
    // The answer that arrives last decides, even though its request was sent first: the held list
    // replaces the refusal and leaves no error text behind.
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    EXPECT_EQ(textOf(cards()[0]).receipt, "LATE");
    EXPECT_EQ(find("errorText"), nullptr);
    EXPECT_EQ(find("loadingSpinner"), nullptr);

    // "Retry" and the refresh button run the same load.
    answerOnce(m_sandbox, "/api/sales/sessions", R"({"success":false})");
    find<QPushButton>("refreshButton")->click();
    QPushButton* retry = waitFor<QPushButton>("retryButton");
    ASSERT_NE(retry, nullptr);
    retry->click();
    // Checked without a wait: the click itself starts the load and puts the spinner up. The retry
    // has no scripted answer, so the sandbox's own list comes back, empty because no sale was
    // recorded.
    EXPECT_NE(find("loadingSpinner"), nullptr);
    EXPECT_TRUE(waitUntil([&] { return find("emptyText") != nullptr; }));
}

TEST_F(SalesHistoryScreenTest, AnswersAfterLeavingAreDropped) {
    // The list arrives after the screen closed.
    answerOnce(m_sandbox, "/api/sales/sessions", R"({"success":true,"sessions":[]})", true);
    open();
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 1; }));
    find<QPushButton>("backButton")->click();
    // The answer is released only after the screen is destroyed, so it arrives with nobody left to
    // show it.
    ASSERT_TRUE(waitUntil([&] { return m_screen.isNull(); }));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return ApiService::pendingExchanges() == 0; }));

    // The detail arrives after the screen closed under its open dialog.
    answerOnce(m_sandbox, "/api/sales/sessions", R"({"success":true,"sessions":[{"id":"s1"}]})");
    // The list is answered at once and the detail is held, which keeps the dialog waiting while
    // the screen closes.
    answerOnce(m_sandbox, "/api/sales/by-session/", R"({"success":true,"items":[]})", true);
    open();
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    cards()[0].click();
    ASSERT_NE(find("saleDetailDialog"), nullptr);
    // Two lists and one detail: the detail request has to be on its way before the screen is
    // popped.
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 3; }));
    m_navigator.pop();
    ASSERT_TRUE(waitUntil([&] { return m_screen.isNull(); }));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return ApiService::pendingExchanges() == 0; }));
    // Lets whatever the late answer queued run before the page is checked. The late detail must
    // not bring back a page or a dialog.
    settle();
    EXPECT_EQ(currentPage(), "start");
}

TEST_F(SalesHistoryScreenTest, BackButtonAndEscapeReturnToTheSaleScreen) {
    // No wait for the list: the back button is there from the start, so the cashier can leave
    // while it is still loading.
    open();
    find<QPushButton>("backButton")->click();
    ASSERT_TRUE(waitUntil([&] { return currentPage() == "start"; }));
    open();
    // Sent to the screen itself, so it works whichever child has the focus.
    QTest::keyClick(m_screen, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return currentPage() == "start"; }, 2000));
}

}  // namespace
