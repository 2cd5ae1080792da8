// The notice bar on every screen with controls, at the two sizes tills come in: a notice two
// lines long covers nothing the cashier could read or press, and shows whole.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"
#include "widgets/notice_bar.h"
#include "widgets/notice_slot.h"

namespace {

using namespace std::chrono_literals;

// The same milk, at 3850 before VAT, is scanned by other drawn tests; here it starts the cart
// through the real scan path before hand-built products fill it.
const QString kMilkBarcode = QStringLiteral("6150000010005");
// The same constant is shown and then looked for as drawn text, so the expected wording cannot
// drift from what the bar was given.
const QString kNotice = QStringLiteral(
    "Receipt OFFLINE-20270104-153721 not printed: The print system is not answering (CUPS at "
    "/run/cups/cups.sock). Check the printer's cable and power, then print the receipt again.");

// The name goes into the gtest parameter name and the screenshot name. It must be unique and hold
// nothing but letters, digits and underscores, because gtest rejects other characters there.
struct WindowSize {
    const char* name;
    int width;
    int height;
};

// expectTheNoticeHidesNothing polls coveredByTheNotice, which compares rectangles from inWindow;
// SetUp fixes the window size those rectangles are measured against.
class NoticePlacementTest : public CashierWindowFixture,
                            public ::testing::WithParamInterface<WindowSize> {
protected:
    // The base SetUp comes first because the window resized here must already exist. showNormal
    // leaves a full-screen or maximised state, in which the size asked for would not hold.
    void SetUp() override {
        CashierWindowFixture::SetUp();
        const QSize size(GetParam().width, GetParam().height);
        m_window->showNormal();
        m_window->setGeometry(QRect(QPoint(0, 0), size));
        // A failed assertion in SetUp makes gtest skip the test body, so no placement is judged at
        // a wrong size.
        ASSERT_TRUE(waitUntil([&] { return m_window->size() == size; }));
    }

    NoticeBar& notices() const { return m_root->app().notices(); }

    // Widgets have different parents, so their own positions cannot be compared; mapping to the
    // window puts them in one coordinate system. The widget must be a descendant of m_window, as
    // mapTo requires.
    QRect inWindow(const QWidget* widget) const {
        return {widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size()};
    }

    // The cashier's controls and texts under the notice: widgets on display and in use that
    // draw themselves (none of their own on display) or take input. A page under a dialog is
    // disabled; the notice's own slot lies under it by design.
    QStringList coveredByTheNotice() const {
        const QRect notice = inWindow(&notices());
        // Ends as the last visible slot that wholly contains the notice, or null. With null the
        // exclusions for the holder below drop out, so a notice lying outside a slot is checked
        // against its surroundings too.
        const NoticeSlot* holder = nullptr;
        for (const NoticeSlot* slot : m_window->findChildren<NoticeSlot*>()) {
            holder =
                slot->isVisible() && DrawnText::visibleRect(slot).contains(notice) ? slot : holder;
        }
        QStringList covered;
        for (const QWidget* widget : m_window->findChildren<QWidget*>()) {
            // Widgets of other top-level windows are skipped because they cannot be mapped into
            // this one. The holder's ancestors are skipped because they enclose the notice
            // wherever it sits and would be reported on a correct layout.
            if (widget->window() != m_window.get() || !widget->isVisible() ||
                !widget->isEnabled() || widget == &notices() || notices().isAncestorOf(widget) ||
                widget == holder || (holder && widget->isAncestorOf(holder))) {
                continue;
            }
            // A container with a visible child is judged through its children: a frame round a
            // label is passed over and the label itself is tested.
            bool drawsChildren = false;
            for (const QWidget* child :
                 widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                drawsChildren = drawsChildren || child->isVisible();
            }
            // Buttons and focusable widgets count even when children draw their content, since
            // covering part of a button with a label inside still blocks a press.
            const bool control = widget->focusPolicy() != Qt::NoFocus ||
                                 qobject_cast<const QAbstractButton*>(widget);
            if ((drawsChildren && !control) || !DrawnText::visibleRect(widget).intersects(notice)) {
                continue;
            }
            // The class name is added because the object name may be empty.
            covered << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                     widget->metaObject()->className());
        }
        return covered;
    }

    // Shows the long notice and waits for it to settle where it covers nothing.
    void expectTheNoticeHidesNothing(const char* screen) {
        SCOPED_TRACE(screen);
        notices().showNotice(kNotice, NoticeBar::Kind::error, 60s);
        // Declared outside the lambda and refilled at each poll, so after a timeout it still holds
        // the last overlaps for the failure message.
        QStringList covered;
        const bool clear = waitUntil([&] {
            covered = coveredByTheNotice();
            // Covering nothing is not enough: a hidden notice, or one pushed beyond the window's
            // edge, would pass that test as well.
            return notices().isVisible() && covered.isEmpty() &&
                   m_window->rect().contains(inWindow(&notices()));
        });
        // EXPECT rather than ASSERT, so the text check and the screenshot still happen when the
        // placement is wrong.
        EXPECT_TRUE(clear) << "covers " << covered.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(drawn(notices().findChild<QLabel*>("noticeText"), kNotice));
        DrawnText::saveShot(m_window.get(),
                            QStringLiteral("notice-%1-%2")
                                .arg(QLatin1String(screen), QLatin1String(GetParam().name)));
    }

    // Null when another kind of page is showing, so callers must first make sure the sale screen
    // is the current page.
    PosScreen* saleScreen() const { return qobject_cast<PosScreen*>(page()); }

    // Runs the sale screen's menu command, as a pick in the menu does.
    void runMenu(const char* value) {
        // Entries are found by object name: "settings" picks the action named menu_settings. A
        // failure here ends this helper but not the test, which then stops at its wait for the
        // navigation depth.
        auto* menu = saleScreen()->findChild<QMenu*>("posMenu");
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QStringLiteral("menu_") + QLatin1String(value)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << value;
    }
};

// One walk through the app, with the cart and payment state of one step carried into the next, so
// the steps cannot be reordered freely.
TEST_P(NoticePlacementTest, TheNoticeHidesNoControlOnAnyScreen) {
    navigator().replaceWith(Routes::login);
    ASSERT_NE(waitFor("loginButton"), nullptr);
    expectTheNoticeHidesNothing("login");

    storeSession();
    navigator().replaceWith(Routes::till);
    ASSERT_NE(waitFor("tillCard_till_2"), nullptr);
    expectTheNoticeHidesNothing("till-selection");

    signInAtTill(m_preferences);
    navigator().replaceWith(Routes::pos);
    ASSERT_NE(waitFor("barcodeField"), nullptr);
    PosSaleState& state = saleScreen()->state();
    // The VAT settings arrive after the screen opens, and the totals would change under the checks
    // if the test went on before them.
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().vatEnabled(); }));
    expectTheNoticeHidesNothing("sale-empty");

    state.setBarcodeText(kMilkBarcode);
    syncWait(state._onScan());
    // More lines than the cart shows: it scrolls, and must still make room.
    for (int i = 1; i <= 12; ++i) {
        // Built by hand, so no lookup is needed. The ids p1 to p12 differ, and the prices run from
        // 1251 to 1262.
        Product item;
        item.id = QStringLiteral("p") + QString::number(i);
        item.name = QStringLiteral("Golden Penny Semovita 2kg pack ") + QString::number(i);
        item.sellingPrice = 1250.0 + i;
        state._addToCart(item);
    }
    ASSERT_NE(waitFor("holdButton"), nullptr);
    const auto* total = find<QLabel>("totalAmount");
    // Compared with its own text: the amount does not matter here, just that it is drawn whole.
    ASSERT_TRUE(drawn(total, total->text()));
    expectTheNoticeHidesNothing("sale-cart");

    state.setShowPayment(true);
    ASSERT_NE(waitFor("completeSaleButton"), nullptr);
    expectTheNoticeHidesNothing("sale-payment");

    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_NE(waitFor<PosReceiptDialog>("receiptDialog"), nullptr);
    expectTheNoticeHidesNothing("sale-complete");
    QTest::mouseClick(find("newSaleButton"), Qt::LeftButton);
    // The finished sale must be gone before the menu is used, so the pushed screens open over an
    // empty sale.
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().lines().empty(); }));

    for (const char* pushed : {"settings", "history", "close_shift"}) {
        runMenu(pushed);
        // Depth 2 is the sale screen with the pushed one on top. The loop waits for depth 1 again
        // after pop, because runMenu needs the sale screen as the current page.
        ASSERT_TRUE(waitUntil([&] { return navigator().depth() == 2; })) << pushed;
        // Drawn with what it loads: the history's sales, the close-shift form.
        ASSERT_TRUE(waitUntil([&] {
            return find("salesList") || find("emptyView") || find("closeShiftButton") ||
                   find("settingsScroll");
        }));
        expectTheNoticeHidesNothing(pushed);
        navigator().pop();
        ASSERT_TRUE(waitUntil([&] { return navigator().depth() == 1; }));
    }
}

// The whole walk runs once per size. The last argument turns the parameter into a readable suffix,
// such as 800x600, in place of an index.
INSTANTIATE_TEST_SUITE_P(Sizes, NoticePlacementTest,
                         ::testing::Values(WindowSize{"1366x768", 1366, 768},
                                           WindowSize{"800x600", 800, 600}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
