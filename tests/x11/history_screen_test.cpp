#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "screens/history/sales_history_screen.h"
#include "widgets/progress_spinner.h"
#include "x11/history_and_settings_surface.h"

namespace {

const char* const kSessions = R"({"success":true,"sessions":[
    {"id":"s1","receipt_number":"RCP-000231","sale_date":"2024-12-25T18:07:00Z","item_count":12,
     "cashier_name":"Chidi Eze","till_name":"Express Till","payment_method":"cash","total":48250},
    {"id":"s2","receipt_number":"OFFLINE-20241225-180300","sale_date":"2024-12-25T18:03:00",
     "item_count":1,"till_name":"Till 1","payment_method":"TRANSFER","total":3850.5},
    {"id":"s3","created_at":"2024-12-24T09:15:00","item_count":3,"payment_method":"card",
     "total":1200},
    {"id":"s4","receipt_number":"RCP-000228","sale_date":"2024-12-24T08:01:00","item_count":2,
     "cashier_name":"Amaka Obi & Sons <b>Ltd</b>","payment_method":"voucher","total":999.99}]})";

const char* const kDetail = R"({"success":true,
    "session":{"receipt_number":"RCP-000231","total":48250},
    "items":[{"product_name":"Full Cream Milk Powder 400g","quantity":2,"total_price":7700},
             {"product_name":"Golden Penny Spaghetti 500g","quantity":1,"total_price":850},
             {"product_name":"Peak Evaporated Milk 160g & Cocoa","quantity":12,
              "total_price":39700}]})";

class HistoryScreenX11Test : public HistoryAndSettingsSurface {
protected:
    // A held answer waits until the test releases it.
    void answerOnce(const char* path, const char* body, bool held = false) {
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
                                              m_api, navigator());
        navigator().push(screen);
        return screen;
    }
};

TEST_F(HistoryScreenX11Test, LoadingErrorAndEmptyStatesAreDrawn) {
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
    ASSERT_TRUE(
        waitUntil([&] { return screen->findChildren<QPushButton*>("saleCard").size() == 4; }));
    // Nested layouts settle over a few passes of the event loop.
    ASSERT_TRUE(waitUntil([&] {
        for (const QLabel* label : screen->findChildren<QLabel*>("saleReceipt")) {
            if (label->height() < label->heightForWidth(label->width())) {
                return false;
            }
        }
        return true;
    }));
    QImage image = shot("history-list");
    expectDrawnWell(screen);
    const QList<QPushButton*> cards = screen->findChildren<QPushButton*>("saleCard");
    // Each payment tag shows its method's colour; outside text stays plain text.
    const std::vector<QColor> tints = {QColor(0x16, 0xA3, 0x4A), QColor(0x25, 0x63, 0xEB),
                                       QColor(0x0E, 0xA5, 0xE9), QColor(0x64, 0x74, 0x8B)};
    for (int i = 0; i < cards.size(); ++i) {
        EXPECT_TRUE(showsColour(image, cards[i]->findChild<QLabel*>("salePaymentTag"), tints[i]))
            << i;
    }
    EXPECT_EQ(cards[3]->findChild<QLabel*>("saleStaffLine")->text(), "Amaka Obi & Sons <b>Ltd</b>");
    // Cards share one width and fit their content.
    for (const QPushButton* card : cards) {
        EXPECT_EQ(card->width(), cards[0]->width());
        EXPECT_GE(card->height(), card->minimumSizeHint().height());
    }

    answerOnce("/api/sales/by-session/", kDetail, true);
    cards[0]->click();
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

    m_sandbox.injectFault({{"mode", "drop"}, {"count", 1}, {"path_prefix", "/api/sales/by-"}});
    dialog->findChild<QPushButton*>("detailCloseButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !screen->findChild<QWidget*>("saleDetailDialog"); }));
    cards[1]->click();
    dialog = screen->findChild<QWidget*>("saleDetailDialog");
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QLabel*>("detailError"); }));
    image = shot("history-detail-error");
    expectDrawnWell(dialog);
    EXPECT_TRUE(
        showsColour(image, dialog->findChild<QLabel*>("detailErrorIcon"), AppColors::error));
}

}  // namespace
