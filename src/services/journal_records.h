#pragma once

#include <QString>

#include "models/audit_entry.h"
#include "models/business_info.h"
#include "models/cash_movement.h"
#include "models/printed_receipt.h"
#include "models/refund.h"
#include "models/sale.h"
#include "utils/json_map.h"

// The records of the journal's entries as JSON, and back. Each value is kept whole, so that
// what was sold and printed can be printed again exactly as it was. Reading throws
// RecordTypeError for a record this terminal did not write.
namespace JournalRecords {

// The kinds of entry. Voids come as a kind of their own.
inline constexpr char kSale[] = "sale";
inline constexpr char kReceipt[] = "receipt";
inline constexpr char kReprint[] = "reprint";
inline constexpr char kCashMovement[] = "cash_movement";
inline constexpr char kDrawer[] = "drawer";
inline constexpr char kReport[] = "report";
// Counted on the shift reports once the terminal makes them; their records give an "amount".
inline constexpr char kRefund[] = "refund";
inline constexpr char kVoid[] = "void";
// A correction or cash action that the approval rules name, and who allowed it.
inline constexpr char kAudit[] = "audit";

JsonMap saleRecord(const Sale& sale);
Sale saleOf(const JsonMap& record);

JsonMap businessRecord(const BusinessInfo& business);
BusinessInfo businessOf(const JsonMap& record);

// The whole refund: its key and numbers, the sale it comes back from, who made and approved
// it, each line with what it paid back, the method and the total.
JsonMap refundRecord(const Refund& refund);

JsonMap receiptRecord(const PrintedReceipt& receipt);
PrintedReceipt receiptOf(const JsonMap& record);

// Why the cash drawer was opened.
enum class DrawerOccasion { Sale, CashMovement, NoSale, Refund };

// A drawer opening: what it was for and its detail ("cash sale RCP-000012", "Open Drawer").
JsonMap drawerRecord(DrawerOccasion occasion, const QString& detail);
DrawerOccasion occasionOf(const JsonMap& record);

// The movement's own fields; who made it and when are the entry's.
JsonMap movementRecord(const CashMovement& movement);
CashMovement movementOf(const JsonMap& record);

// The action, its approver and what changed; who did it, where and when are the entry's.
JsonMap auditRecord(const AuditEntry& entry);
AuditEntry auditOf(const JsonMap& record);

}  // namespace JournalRecords
