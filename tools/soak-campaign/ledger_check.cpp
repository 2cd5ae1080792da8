/*
 * Holds what the terminal paid against what was recorded and sorts each ledger sale into an
 * outcome. checkLedger groups the recorded sales by customer name, then takes the group of each
 * ledger sale out of that table, so whatever remains at the end belongs to no ledger sale. A sale
 * recorded exactly once goes through differences, which compares the pair field by field and
 * returns the deviations as text. The counters and the problem texts are filled side by side.
 */
#include "ledger_check.h"

#include <QHash>
#include <cmath>
#include <string>

namespace {

// Half a kobo either way of the back office's rounding, plus the noise of doubles.
constexpr double kKobo = 0.01 + 1e-9;

double roundedToKobo(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

QString textOf(const JsonMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

// A missing or non-numeric amount becomes NaN rather than 0, so that it cannot pass for a real
// amount of zero in compareAmount.
double numberOf(const JsonMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_number() ? found->get<double>() : std::nan("");
}

void compareAmount(QStringList& found, const char* what, double paid, double recorded) {
    // The negated <= is deliberate: a comparison with NaN is false, so a missing amount is
    // reported, where a plain > would let it through. A paid 10.126 rounds to 10.13, so a recorded
    // 10.12 is accepted and 10.11 is reported.
    if (!(std::fabs(recorded - roundedToKobo(paid)) <= kKobo)) {
        found
            << QStringLiteral("%1 %2 recorded as %3").arg(what).arg(paid, 0, 'f', 4).arg(recorded);
    }
}

QString describe(const LedgerSale& sale) {
    return QStringLiteral("sale %1 (key %2, told %3)")
        .arg(sale.number)
        .arg(sale.key, QString::fromLatin1(SaleLedger::toldName(sale.told)));
}

}  // namespace

QString differences(const LedgerSale& paid, const JsonMap& recorded) {
    QStringList found;
    if (textOf(recorded, "idempotency_key") != paid.key) {
        found << QStringLiteral("key ") + textOf(recorded, "idempotency_key");
    }
    if (textOf(recorded, "payment_method") != paid.paymentMethod) {
        found << QStringLiteral("method ") + textOf(recorded, "payment_method");
    }
    // A sale without a voucher compares as empty text, which a recorded null or absent code also
    // yields.
    if (textOf(recorded, "voucher_code") != paid.voucherCode.value_or(QString())) {
        found << QStringLiteral("voucher ") + textOf(recorded, "voucher_code");
    }
    compareAmount(found, "subtotal", paid.subtotal, numberOf(recorded, "subtotal"));
    compareAmount(found, "discount", paid.discount, numberOf(recorded, "discount"));
    compareAmount(found, "total", paid.total, numberOf(recorded, "total"));
    compareAmount(found, "amount paid", paid.amountPaid, numberOf(recorded, "amount_paid"));
    compareAmount(found, "change", paid.changeDue, numberOf(recorded, "change_due"));
    const JsonMap& items = recorded.at("items");
    if (items.size() != paid.lines.size()) {
        // The lines are compared by index below, so lists of different lengths have to stop here.
        found
            << QStringLiteral("%1 lines recorded for %2").arg(items.size()).arg(paid.lines.size());
        return found.join(QStringLiteral(", "));
    }
    // Position counts: the same products recorded in another order are reported as differing
    // lines.
    for (std::size_t i = 0; i < paid.lines.size(); ++i) {
        const LedgerLine& line = paid.lines[i];
        const JsonMap& item = items[i];
        if (textOf(item, "product_id") != line.productId ||
            item.at("quantity").get<std::int64_t>() != line.quantity ||
            std::fabs(numberOf(item, "unit_price") - line.unitPrice) > 1e-9 ||
            std::fabs(numberOf(item, "discount") - line.discount) > 1e-9) {
            found << QStringLiteral("line %1 recorded as %2")
                         .arg(i + 1)
                         .arg(QString::fromStdString(item.dump()));
        }
    }
    return found.join(QStringLiteral(", "));
}

LedgerVerdict checkLedger(const std::vector<LedgerSale>& ledger, const JsonMap& recordedSales) {
    LedgerVerdict verdict;
    // Holds pointers into recordedSales, which must stay unchanged while they are in use.
    QHash<QString, std::vector<const JsonMap*>> byCustomer;
    for (const JsonMap& recorded : recordedSales) {
        byCustomer[textOf(recorded, "customer_name")].push_back(&recorded);
    }
    for (const LedgerSale& sale : ledger) {
        ++verdict.paid;
        // take also removes the group, which is what leaves only strays for the last loop; a name
        // without recordings gives an empty vector.
        const std::vector<const JsonMap*> recorded = byCustomer.take(sale.customerName);
        const bool told = sale.told == LedgerSale::Told::RecordedOnline ||
                          sale.told == LedgerSale::Told::SavedOffline;
        verdict.toldFailed += sale.told == LedgerSale::Told::Failed ? 1 : 0;
        verdict.untold += sale.told == LedgerSale::Told::Nothing ? 1 : 0;
        // Absence is a loss only when the cashier was told the sale was recorded or saved; after a
        // failure or silence it is allowed.
        if (recorded.empty()) {
            if (told) {
                ++verdict.lost;
                verdict.problems << QStringLiteral("lost: ") + describe(sale);
            }
            continue;
        }
        if (recorded.size() > 1) {
            // Counts the sale once however many copies there are, and the copies are not compared
            // with what was paid.
            ++verdict.duplicated;
            verdict.problems << QStringLiteral("recorded %1 times: ").arg(recorded.size()) +
                                    describe(sale);
            continue;
        }
        const QString wrong = differences(sale, *recorded.front());
        if (!wrong.isEmpty()) {
            ++verdict.mismatched;
            verdict.problems << QStringLiteral("mismatched: ") + describe(sale) +
                                    QStringLiteral(": ") + wrong;
            continue;
        }
        // A matching sale whose cashier was told of a failure adds to none of these three; it was
        // counted in toldFailed above.
        if (sale.told == LedgerSale::Told::RecordedOnline) {
            ++verdict.recordedOnline;
        } else if (sale.told == LedgerSale::Told::SavedOffline) {
            ++verdict.queuedAndSynced;
        } else if (sale.told == LedgerSale::Told::Nothing) {
            ++verdict.untoldRecorded;
        }
    }
    for (auto stray = byCustomer.cbegin(); stray != byCustomer.cend(); ++stray) {
        // Counts recorded sales, while the problem list gets one entry per customer name.
        verdict.unknown += static_cast<int>(stray.value().size());
        verdict.problems << QStringLiteral("not in the ledger: %1 sale(s) of customer \"%2\"")
                                .arg(stray.value().size())
                                .arg(stray.key());
    }
    return verdict;
}
