/*
 * Checks two sets of sale rules from tables of cases: how a cart, a discount and a VAT rate become
 * totals, and how a shift's end time and the current time become a verdict. Each test feeds its
 * rows to one static function and compares the result. The name in a row is printed on failure,
 * and the loop goes on to the remaining rows.
 */
#include <QDateTime>
#include <optional>

#include <gtest/gtest.h>

#include "sale/sale_totals.h"
#include "sale/shift_clock.h"

namespace {

// The id comes from the price, so two lines of equal price would share one product id.
CartItem line(double price, std::int64_t quantity) {
    CartItem item;
    item.product.id = QStringLiteral("p") + QString::number(price);
    item.product.sellingPrice = price;
    item.quantity = quantity;
    return item;
}

struct TotalsCase {
    const char* name;
    CartList cart;
    double discount;
    bool vatEnabled;
    double vatRate;
    double subtotal;
    double taxable;
    double vat;
    double total;
};

TEST(PosTotalsTest, FollowTheCartTheVoucherAndTheVatRate) {
    // In the first row 600 + 2 x 200 = 1000, less 100 is 900, and 7.5 % of that is 67.5. An
    // excessive discount carries its sign through: 300 - 500 = -200, VAT -20, total -220.
    const TotalsCase cases[] = {
        {"vat on the voucher-reduced amount",
         {line(600, 1), line(200, 2)},
         100,
         true,
         7.5,
         1000,
         900,
         67.5,
         967.5},
        {"vat switched off ignores its rate", {line(1000, 1)}, 100, false, 7.5, 1000, 900, 0, 900},
        {"empty cart", {}, 0, true, 7.5, 0, 0, 0, 0},
        {"discount above subtotal is not clamped",
         {line(300, 1)},
         500,
         true,
         10,
         300,
         -200,
         -20,
         -220},
    };
    for (const TotalsCase& c : cases) {
        const SaleTotals totals = SaleTotals::of(c.cart, c.discount, c.vatEnabled, c.vatRate);
        EXPECT_DOUBLE_EQ(totals.subtotal, c.subtotal) << c.name;
        EXPECT_DOUBLE_EQ(totals.taxable, c.taxable) << c.name;
        EXPECT_DOUBLE_EQ(totals.vat, c.vat) << c.name;
        EXPECT_DOUBLE_EQ(totals.total, c.total) << c.name;
    }
}

struct ClockCase {
    const char* name;
    bool enabled;
    std::optional<QString> start;
    std::optional<QString> end;
    QTime now;
    ShiftClock::Verdict verdict;
    qint64 minutes;
};

TEST(PosShiftClockTest, WarnsInTheLastQuarterHourAndEndsOnTheMinute) {
    using V = ShiftClock::Verdict;
    // Time left is cut to whole minutes: 15 min 30 s counts as 15 and warns, while 30 s counts as
    // 0 and is over. When the end is earlier than the start the shift crosses midnight, so 23:00
    // to 06:00 leaves 420 minutes. A missing or unreadable end keeps the verdict quiet.
    const ClockCase cases[] = {
        {"15 min 30 s left warns 15", true, "09:00", "18:30", QTime(18, 14, 30), V::warn, 15},
        {"16 min left is quiet", true, "09:00", "18:30", QTime(18, 14), V::quiet, 16},
        {"30 s left is over", true, "09:00", "18:30", QTime(18, 29, 30), V::over, 0},
        {"past the end is over", true, "09:00", "18:30", QTime(18, 31), V::over, 0},
        {"seconds of the end are ignored", true, "09:00", "18:30:45", QTime(18, 20), V::warn, 10},
        {"overnight, evening: end tomorrow", true, "22:00", "06:00", QTime(23, 0), V::quiet, 420},
        {"overnight, early morning", true, "22:00", "06:00", QTime(5, 50), V::warn, 10},
        {"overnight with seconds in the start", true, "22:00:00", "06:00:00", QTime(22, 30),
         V::quiet, 450},
        {"shift window switched off", false, "09:00", "18:30", QTime(18, 20), V::quiet, 0},
        {"no end time", true, "09:00", std::nullopt, QTime(18, 20), V::quiet, 0},
        {"end without a colon", true, "09:00", "1830", QTime(18, 20), V::quiet, 0},
        {"end not a number", true, "09:00", "6pm:30", QTime(18, 20), V::quiet, 0},
        {"end hour out of range", true, "09:00", "25:00", QTime(18, 20), V::quiet, 0},
    };
    for (const ClockCase& c : cases) {
        StaffInfo staff;
        staff.shiftEnabled = c.enabled;
        staff.shiftStartTime = c.start;
        staff.shiftEndTime = c.end;
        const ShiftClock look =
            ShiftClock::check(staff, QDateTime(QDate(2024, 5, 1), c.now, Qt::LocalTime));
        EXPECT_EQ(look.verdict, c.verdict) << c.name;
        // A 0 in the table means that only the verdict is compared.
        if (c.minutes > 0) {
            EXPECT_EQ(look.minutesLeft, c.minutes) << c.name;
        }
    }
}

}  // namespace
