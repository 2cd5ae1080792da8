/*
 * Takes the sales history screen and its detail dialog through loading, filled, empty and failed
 * states, judging them by pixels grabbed from the display as well as by widget properties. A
 * canned answer or a failure is set on the sandbox server first, then the screen is opened or
 * clicked so that its request meets it. A held answer keeps the loading state up until it is
 * released. The picture is grabbed anew after a change of state, because the colour checks read
 * the picture and not the live widgets.
 */
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/history/sales_history_card_delegate.h"
#include "screens/history/sales_history_screen.h"
#include "widgets/progress_spinner.h"
#include "x11/history_and_settings_surface.h"

namespace {

// Four sales with four payment methods, in the order in which the list test names its tints. The
// second writes its method in capitals, the third has no receipt number and gives created_at
// instead of sale_date, and the fourth has an ampersand and tags in the cashier's name.
const char* const kSessions = R"({"success":true,"sessions":[
    {"id":"s1","receipt_number":"RCP-000231","sale_date":"2024-12-25T18:07:00Z","item_count":12,
     "cashier_name":"Chidi Eze","till_name":"Express Till","payment_method":"cash","total":48250},
    {"id":"s2","receipt_number":"OFFLINE-20241225-180300","sale_date":"2024-12-25T18:03:00",
     "item_count":1,"till_name":"Till 1","payment_method":"TRANSFER","total":3850.5},
    {"id":"s3","created_at":"2024-12-24T09:15:00","item_count":3,"payment_method":"card",
     "total":1200},
    {"id":"s4","receipt_number":"RCP-000228","sale_date":"2024-12-24T08:01:00","item_count":2,
     "cashier_name":"Amaka Obi & Sons <b>Ltd</b>","payment_method":"voucher","total":999.99}]})";

// The line totals add up to the session's total: 7700 + 850 + 39700 = 48250.
const char* const kDetail = R"({"success":true,
    "session":{"receipt_number":"RCP-000231","total":48250},
    "items":[{"product_name":"Full Cream Milk Powder 400g","quantity":2,"total_price":7700},
             {"product_name":"Golden Penny Spaghetti 500g","quantity":1,"total_price":850},
             {"product_name":"Peak Evaporated Milk 160g & Cocoa","quantity":12,
              "total_price":39700}]})";

// The sandbox server belongs to the fixture, and each test gets a new fixture, so an answer left
// unused in one test cannot reach the next.
class HistoryScreenX11Test : public HistoryAndSettingsSurface {
protected:
    // A held answer waits until the test releases it.
    void answerOnce(const char* path, const char* body, bool held = false) {
        // With a count of 1 this serves a single request whose path starts with the prefix, so it
        // has to be set before the action that sends the request, and set again for a further
        // load.
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", path},
                               {"status", 200},
                               {"hold", held},
                               {"content_type", "application/json"},
                               {"body", body}});
    }

    SalesHistoryScreen* open() {
        auto* screen = new SalesHistoryScreen(QStringLiteral("biz_freshmart"), QStringLiteral("₦"),
                                              m_pos, navigator());
        navigator().push(screen);
        return screen;
    }
};

TEST_F(HistoryScreenX11Test, LoadingErrorAndEmptyStatesAreDrawn) {
    // Held, so that the spinner cannot vanish between opening the screen and grabbing the picture.
    answerOnce("/api/sales/sessions", R"({"success":true,"sessions":[]})", true);
    SalesHistoryScreen* screen = open();
    auto* spinner = screen->findChild<ProgressSpinner*>("loadingSpinner");
    ASSERT_NE(spinner, nullptr);
    QImage image = shot("history-loading");
    EXPECT_TRUE(spinner->isSpinning());
    EXPECT_TRUE(showsColour(image, spinner, AppColors::primary));
    expectDrawnWell(screen);

    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("emptyText"); }));
    image = shot("history-empty");
    EXPECT_EQ(screen->findChild<QLabel*>("emptyText")->text(), "No sales yet");
    expectDrawnWell(screen);

    // With the server stopped, the refresh below has nobody to answer it, which brings up the
    // error state.
    m_sandbox.stop();
    screen->findChild<QPushButton*>("refreshButton")->click();
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("errorText"); }));
    image = shot("history-error");
    const QLabel* error = screen->findChild<QLabel*>("errorText");
    EXPECT_TRUE(showsColour(image, error, AppColors::error));
    EXPECT_TRUE(screen->findChild<QPushButton*>("retryButton")->isVisible());
    expectDrawnWell(screen);
}

TEST_F(HistoryScreenX11Test, ListAndDetailDialogAreDrawn) {
    answerOnce("/api/sales/sessions", kSessions);
    SalesHistoryScreen* screen = open();
    QListView* list = nullptr;
    // The lambda also fills in the list pointer used below. Waiting for four rows in a visible
    // list keeps the picture from being taken while the cards are still missing.
    ASSERT_TRUE(waitUntil([&] {
        list = screen->findChild<QListView*>("salesList");
        return list && list->isVisible() && list->model()->rowCount() == 4;
    }));
    QImage image = shot("history-list");
    expectDrawnWell(screen);
    // Beside the cards the page's light background shows.
    EXPECT_EQ(image.pixelColor(5, 200), QColor(0xF8, 0xFA, 0xFC));
    // Where card i and its payment tag are drawn, in the surface's coordinates.
    const auto onSurface = [&](const QRect& inViewport) {
        // Item rectangles are relative to the list's viewport, while the picture covers the whole
        // surface, so they are shifted by the viewport's position before pixels are read.
        return inViewport.translated(list->viewport()->mapTo(surface(), QPoint(0, 0)));
    };
    const auto cardAt = [&](int row) {
        return SalesHistoryCardDelegate::cardRect(list->visualRect(list->model()->index(row, 0)));
    };
    // Each payment tag shows its method's colour; every card is drawn whole, one under the
    // other, all as wide.
    const std::vector<QColor> tints = {QColor(0x16, 0xA3, 0x4A), QColor(0x25, 0x63, 0xEB),
                                       QColor(0x0E, 0xA5, 0xE9), QColor(0x64, 0x74, 0x8B)};
    // Row numbers index the tints directly: 0 is cash, 1 transfer, 2 card and 3 voucher, as in
    // kSessions.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = list->model()->index(row, 0);
        const QRect tag =
            SalesHistoryCardDelegate::paymentTagRect(list->visualRect(index), list->font(), index);
        EXPECT_TRUE(cardAt(row).contains(tag));
        EXPECT_TRUE(showsColourIn(image, onSurface(tag), tints[static_cast<std::size_t>(row)]));
        EXPECT_TRUE(list->viewport()->rect().contains(cardAt(row)));
        EXPECT_EQ(cardAt(row).width(), cardAt(0).width());
        if (row > 0) {
            // QRect::bottom() is the last row of pixels inside the rectangle, so a strictly
            // greater top means that two cards share no pixel row.
            EXPECT_GT(cardAt(row).top(), cardAt(row - 1).bottom());
        }
    }
    // Outside text stays plain text.
    EXPECT_EQ(list->model()->index(3, 0).data(SalesHistoryCardDelegate::StaffLineRole).toString(),
              "Amaka Obi & Sons <b>Ltd</b>");
    // The card's rectangle is already in viewport coordinates, and the viewport is the widget that
    // takes a list's mouse events, so no shift is needed here.
    const auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cardAt(row).center());
    };

    answerOnce("/api/sales/by-session/", kDetail, true);
    click(0);
    // Looked up without waiting: the dialog has to exist as soon as the click returns, while its
    // answer is still held.
    QWidget* dialog = screen->findChild<QWidget*>("saleDetailDialog");
    ASSERT_NE(dialog, nullptr);
    image = shot("history-detail-loading");
    EXPECT_TRUE(
        showsColour(image, dialog->findChild<QWidget*>("detailSpinner"), AppColors::primary));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QLabel*>("detailTitle"); }));
    image = shot("history-detail");
    expectDrawnWell(dialog);
    const QWidget* panel = dialog->findChild<QWidget*>("saleDetailPanel");
    EXPECT_LE(panel->width(), 400);
    EXPECT_LE(panel->height(), 600);
    EXPECT_TRUE(showsColour(image, dialog->findChild<QLabel*>("detailTotal"), AppColors::primary));
    // The backdrop dims the list: the page's light background is gone outside the panel.
    EXPECT_NE(image.pixelColor(5, 200), QColor(0xF8, 0xFA, 0xFC));

    // The prefix also covers the by-session path, so the next detail request is the one that
    // fails.
    m_sandbox.injectFault({{"mode", "drop"}, {"count", 1}, {"path_prefix", "/api/sales/by-"}});
    dialog->findChild<QPushButton*>("detailCloseButton")->click();
    // The first dialog must be gone before the second click, or the lookup by name below could
    // find the old one.
    ASSERT_TRUE(waitUntil([&] { return !screen->findChild<QWidget*>("saleDetailDialog"); }));
    click(1);
    dialog = screen->findChild<QWidget*>("saleDetailDialog");
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QLabel*>("detailError"); }));
    image = shot("history-detail-error");
    expectDrawnWell(dialog);
    EXPECT_TRUE(
        showsColour(image, dialog->findChild<QLabel*>("detailErrorIcon"), AppColors::error));
}

}  // namespace
