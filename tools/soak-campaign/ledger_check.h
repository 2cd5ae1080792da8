#pragma once

#include <QStringList>
#include <vector>

#include "sale_ledger.h"
#include "utils/json_map.h"

// The ledger held against the back office's recorded sales. A sale is known by its customer
// name ("Campaign sale N"), so that a second recording of it is found whatever key it came
// under. Every sale the cashier was told was recorded or saved offline must be there exactly
// once, as it was paid: same key, lines, amounts (to the kobo: the back office keeps
// hundredths and works out VAT on its own), payment method and voucher. A sale whose cashier
// was told nothing or a failure may be there at most once, as it was paid. Nothing else may be
// there.
struct LedgerVerdict {
    int paid = 0;
    int recordedOnline = 0;
    int queuedAndSynced = 0;
    int toldFailed = 0;
    int untold = 0;
    int untoldRecorded = 0;
    int lost = 0;
    int duplicated = 0;
    int mismatched = 0;
    int unknown = 0;
    // What went wrong, sale by sale.
    QStringList problems;

    bool holds() const { return lost == 0 && duplicated == 0 && mismatched == 0 && unknown == 0; }
};

// recordedSales: the "sales" list of the sandbox's GET /__control/sales.
LedgerVerdict checkLedger(const std::vector<LedgerSale>& ledger, const JsonMap& recordedSales);

// Why the recorded sale differs from the paid one; empty when it does not.
QString differences(const LedgerSale& paid, const JsonMap& recorded);
