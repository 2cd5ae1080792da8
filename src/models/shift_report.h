#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/cash_movement.h"
#include "models/reconciliation.h"
#include "utils/timestamp.h"

// The figures of one shift of one till as the journal holds them: the X report at any moment,
// the Z report once the shift is closed. Amounts are in the business's currency.
struct ShiftReport {
    enum class Kind { X, Z };

    // The sales paid one way: "cash", "card" or "transfer".
    struct MethodTotal {
        QString method;
        int count = 0;
        double amount = 0.0;
        bool operator==(const MethodTotal&) const = default;
    };
    // Entries that take money back out of the shift's sales (refunds, voids); none until the
    // terminal makes them.
    struct Tally {
        int count = 0;
        double amount = 0.0;
        bool operator==(const Tally&) const = default;
    };

    Kind kind = Kind::X;
    // A Z report's number, counting up per till.
    std::optional<std::int64_t> zNumber;
    QString tillName;
    QString cashierName;
    std::optional<Timestamp> openedAt;
    // The moment of the report: when the shift closed for a Z, "now" for an X.
    Timestamp madeAt;

    std::optional<QString> firstReceipt;
    std::optional<QString> lastReceipt;
    int saleCount = 0;
    double salesTotal = 0.0;
    // Cash, card and transfer in that order, each with zeroes when unused.
    std::vector<MethodTotal> byMethod;
    Tally vouchers;
    double vat = 0.0;
    Tally refunds;
    Tally voids;
    // What cash rounding added to (or took off) the cash sales' totals.
    double cashRounding = 0.0;
    // Cash tendered for cash sales, and the change given back.
    double cashTendered = 0.0;
    double changeGiven = 0.0;
    std::vector<CashMovement> movements;
    int drawerOpeningsWithoutSale = 0;
    double openingFloat = 0.0;
    // Sales of the shift still waiting to be sent, by receipt number.
    QStringList unsentReceipts;

    // On a Z: the cash the cashier counted and the back office's reconciliation as it
    // answered; none when the shift was closed offline.
    std::optional<double> countedCash;
    std::optional<Reconciliation> reconciliation;

    // The till's own expectation of the drawer: float + cash taken − change + paid in − paid
    // out − safe drops.
    double expectedCash() const {
        double expected = openingFloat + cashTendered - changeGiven;
        for (const CashMovement& movement : movements) {
            expected += movement.drawerChange();
        }
        return expected;
    }
};
