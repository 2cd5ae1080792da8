#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

#include "models/business_info.h"
#include "models/sale.h"
#include "models/staff_info.h"
#include "sale/sale_totals.h"
#include "sale/shift_session.h"

class JournalService;
class PosService;
class SaleCart;

// Recording a payment: one snapshot of the sale per payment, under the cart's sale key, sent to
// the back office first and queued offline when that fails for any reason.
namespace SaleCheckout {

// What the cashier entered at the payment panel.
struct PaymentInputs {
    QString method;
    double amountPaid = 0.0;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
};

// A sale as recorded, the number of queued sales when it went to the queue, and why the journal
// has no entry of it when it could not be written.
struct Recorded {
    Sale sale;
    std::optional<std::int64_t> unsyncedCount;
    std::optional<QString> journalProblem;
};

// The one snapshot of this payment, under the cart's sale key (paying the same cart again is
// the same sale): what is sent, queued, shown and printed. The business and the staff member
// are those of the session.
Sale snapshot(const SaleCart& cart, const BusinessInfo& business, const StaffInfo& staff,
              const ShiftSession& shift, const PaymentInputs& payment);

// The sale at the back office, with the amounts and receipt number of its answer; or, when
// that fails, in the offline queue under the number the queue keeps. Then, once it is recorded
// or queued, in the journal. Fails only when the sale could not be queued either: a sale that
// was queued is always reported as saved, whether or not the journal took it.
QCoro::Task<Recorded> record(PosService& pos, JournalService& journal, Sale sale);

}  // namespace SaleCheckout
