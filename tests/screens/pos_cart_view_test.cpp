#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/url_opener.h"
#include "screens/sale/pos_screen.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

// The cart of the sale screen pushed onto the offscreen cashier window, over the sandbox,
// with Chidi at "Till 1" on an open shift.
class PosCartViewTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener, m_navigator,
                                   *m_notices, m_printer);
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    static Product product(int number) {
        Product item;
        item.id = QStringLiteral("p") + QString::number(number);
        item.name = QStringLiteral("Peak Milk 400g no. ") + QString::number(number);
        // The price follows the number, so product 3 costs 300 and no two products share a total
        // by chance.
        item.sellingPrice = 100.0 * number;
        item.stockQuantity = 1000;
        return item;
    }

    // The rows on display, top to bottom, once there are `count` of them.
    std::vector<QPointer<QWidget>> rows(std::size_t count) {
        std::vector<QPointer<QWidget>> shown;
        waitUntil([&] {
            shown.clear();
            for (QWidget* row : m_screen->findChildren<QWidget*>(QStringLiteral("cartRow"))) {
                // Skips rows that are hidden but not yet deleted.
                if (row->isVisible()) {
                    shown.emplace_back(row);
                }
            }
            return shown.size() == count;
        });
        // findChildren() follows the order of the object tree, not the order on screen, so the
        // rows are sorted by their height in the window.
        std::sort(
            shown.begin(), shown.end(), [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
                return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
            });
        return shown;
    }

    static QString textIn(const QWidget* row, const char* name) {
        return row->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    static QAbstractButton* buttonIn(const QWidget* row, const QString& accessibleName) {
        for (QAbstractButton* button : row->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == accessibleName) {
                return button;
            }
        }
        return nullptr;
    }

    UrlOpener m_urlOpener;
    ScriptedReceiptPrinter m_printer;
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
};

TEST_F(PosCartViewTest, ANewLineAddsOneRowAndLeavesTheOthersAsTheyWere) {
    state()._addToCart(product(1));
    state()._addToCart(product(2));
    const std::vector<QPointer<QWidget>> before = rows(2);
    ASSERT_EQ(before.size(), 2U);

    state()._addToCart(product(3));
    const std::vector<QPointer<QWidget>> after = rows(3);

    ASSERT_EQ(after.size(), 3U);
    // Equal pointers mean that the same widgets are still in use; a rebuilt list would show the
    // same text in new ones.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[0]->accessibleName(), "Peak Milk 400g no. 1");
    EXPECT_EQ(after[2]->accessibleName(), "Peak Milk 400g no. 3");
    EXPECT_EQ(textIn(after[2], "cartRowQuantity"), "1");
    // At a quantity of 1 the total equals the unit price, whose text carries five more characters
    // after the amount.
    EXPECT_EQ(textIn(after[2], "cartRowTotal"), textIn(after[2], "cartRowPrice").chopped(5));
    // An elided price still tells its whole text to the pointer and to assistive tools.
    const QLabel* price = after[2]->findChild<QLabel*>(QStringLiteral("cartRowPrice"));
    EXPECT_EQ(price->toolTip(), price->text());
    EXPECT_EQ(price->accessibleName(), price->text());
}

// Each control of a row acts on its own line; the other line keeps its row and its figures.
TEST_F(PosCartViewTest, RowControlsChangeOnlyTheirOwnLine) {
    struct Case {
        const char* control;
        std::optional<int> quantityAfter;  // none: the line is gone
    };
    for (const Case& test : {Case{"Increase quantity", 3}, Case{"Decrease quantity", 1},
                             Case{"Remove item", std::nullopt}}) {
        SCOPED_TRACE(test.control);
        state()._clearCart();
        rows(0);
        state()._addToCart(product(1));
        state()._addToCart(product(2));
        state()._addToCart(product(2));
        const std::vector<QPointer<QWidget>> before = rows(2);
        ASSERT_EQ(before.size(), 2U);
        const QString firstTotal = textIn(before[0], "cartRowTotal");

        QAbstractButton* button = buttonIn(before[1], QString::fromLatin1(test.control));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);

        const std::vector<QPointer<QWidget>> after = rows(test.quantityAfter ? 2 : 1);
        ASSERT_EQ(after.size(), test.quantityAfter ? 2U : 1U);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(textIn(after[0], "cartRowTotal"), firstTotal);
        EXPECT_EQ(state().saleCart().lines()[0].quantity, 1);
        if (test.quantityAfter) {
            EXPECT_EQ(after[1], before[1]);
            EXPECT_EQ(state().saleCart().lines()[1].quantity, *test.quantityAfter);
            EXPECT_EQ(textIn(after[1], "cartRowQuantity"), QString::number(*test.quantityAfter));
        } else {
            EXPECT_EQ(state().saleCart().lines().size(), 1U);
        }
    }
}

// Cards stack without gaps or overlaps across the list's width, also after a line in the middle
// goes, and the list ends just under the last card.
TEST_F(PosCartViewTest, CardsStackAcrossTheListAndCloseUpWhenALineGoes) {
    // The barcode makes the middle card taller, so positions worked out from one fixed height
    // would fail here.
    Product withBarcode = product(2);
    withBarcode.barcode = QStringLiteral("6150000010005");
    state()._addToCart(product(1));
    state()._addToCart(withBarcode);
    state()._addToCart(product(3));
    const std::vector<QPointer<QWidget>> before = rows(3);
    ASSERT_EQ(before.size(), 3U);
    EXPECT_GT(before[1]->height(), before[0]->height());  // the barcode line

    const auto* list = m_screen->findChild<QScrollArea*>(QStringLiteral("cartList"));
    // Cards start at the left edge and leave 8 pixels free on the right, with 4 above the first, 8
    // between two and 4 below the last. QRect::bottom() is the last row inside the rectangle,
    // hence the + 1: a card at 4 with a height of 60 has its bottom at 63, and the next one starts
    // at 72.
    const auto expectStacked = [&](const std::vector<QPointer<QWidget>>& shown) {
        const int listWidth = list->viewport()->width();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->x(), 0) << i;
            EXPECT_EQ(shown[i]->width(), listWidth - 8) << i;
            const int expectedTop = i == 0 ? 4 : shown[i - 1]->geometry().bottom() + 1 + 8;
            EXPECT_EQ(shown[i]->y(), expectedTop) << i;
        }
        EXPECT_EQ(list->widget()->height(), shown.back()->geometry().bottom() + 1 + 4);
    };
    expectStacked(before);

    // The argument is the index of the line, so this takes out the middle one.
    state()._removeItem(1);
    const std::vector<QPointer<QWidget>> after = rows(2);
    ASSERT_EQ(after.size(), 2U);
    // The third card moves up as the same widget.
    EXPECT_EQ(after[1], before[2]);
    expectStacked(after);

    // Wider window, wider cards.
    m_host.resize(m_host.width() + 120, m_host.height());
    // The new width reaches the cards through the event loop, so the positions are checked only
    // after the first card has followed the viewport.
    ASSERT_TRUE(waitUntil([&] { return after[0]->width() == list->viewport()->width() - 8; }));
    expectStacked(after);
}

// Rows made ahead of need wait out of sight and out of reach: no lookup, no Tab stop and no
// assistive tool finds them, and a new line takes one and has it drawn in place.
TEST_F(PosCartViewTest, RowsMadeAheadStayOutOfReachUntilALineTakesOne) {
    const auto spares = [&] {
        return m_screen->findChildren<QWidget*>(QStringLiteral("cartRowSpare"));
    };
    ASSERT_TRUE(waitUntil([&] { return !spares().isEmpty(); }));
    const QPointer<QWidget> waiting = spares().first();
    auto* column = m_screen->findChild<QWidget*>(QStringLiteral("cartCanvas"));
    EXPECT_FALSE(column->rect().intersects(waiting->geometry()));

    state()._addToCart(product(1));
    state()._addToCart(product(2));
    const std::vector<QPointer<QWidget>> shown = rows(2);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], waiting);
    EXPECT_TRUE(column->rect().contains(shown[0]->geometry()));
    // Once the new rows are drawn, spares wait again for the next lines.
    ASSERT_TRUE(waitUntil([&] { return spares().size() >= 2; }));

    QAccessibleInterface* cart = QAccessible::queryAccessibleInterface(column);
    ASSERT_EQ(cart->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cart->child(i)->object(), shown[static_cast<std::size_t>(i)].data()) << i;
        EXPECT_EQ(cart->indexOfChild(cart->child(i)), i);
    }

    // Tab goes round the whole screen and never into a spare.
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    bool reachedRow = false;
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        for (QWidget* spare : spares()) {
            EXPECT_FALSE(spare->isAncestorOf(focused)) << press;
        }
        reachedRow = reachedRow || shown[1]->isAncestorOf(focused);
        if (focused == start) {
            break;
        }
    }
    EXPECT_TRUE(reachedRow);
}

}  // namespace
