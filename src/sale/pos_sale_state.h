#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/approval_rules.h"
#include "models/audit_entry.h"
#include "models/business_info.h"
#include "models/cart_item.h"
#include "models/product.h"
#include "models/refund.h"
#include "models/sale.h"
#include "models/scale_label_rule.h"
#include "models/staff_info.h"
#include "sale/cash_movements.h"
#include "sale/held_sales.h"
#include "sale/line_correction.h"
#include "sale/product_lookup.h"
#include "sale/receipt_reprints.h"
#include "sale/sale_cart.h"
#include "sale/sale_session.h"
#include "sale/sale_totals.h"
#include "sale/shift_reports.h"
#include "sale/unsent_alarm.h"
#include "services/journal_service.h"
#include "stores/customer_view.h"

class ApprovalPrompt;
class ApprovalService;
class AuditTrail;
class AuthService;
class CartStore;
struct ApprovalOutcome;
struct ApprovalRequest;
class SaleWeighing;
class SerialScale;
class PosService;
class PreferencesStore;
class ReceiptPrinter;

// The state of the sale screen: its cart, lookups, payment and session, and the texts of its
// fields. No widgets: the view draws from it and its parts, forwards its controls to the
// operations, and redraws the parts the signals name. The rules live in the parts it is made
// of; this object joins them (payment, hold and resume, print, what the customer sees) and
// keeps the names the screen's operations go by.
class PosSaleState : public QObject {
    Q_OBJECT

public:
    struct Services {
        AuthService& auth;
        PosService& pos;
        PreferencesStore& preferences;
        CartStore& cartStore;
        // A cash drawer on it opens after every cash sale and from the menu.
        ReceiptPrinter& receiptPrinter;
        // Who may correct a line, void, clear or open the drawer, and who approves it.
        ApprovalService& approvals;
        // Where every correction is written down.
        AuditTrail& audit;
        // Every sale, print, cash movement, drawer opening and report goes in it.
        JournalService& journal;
        // The scale labels the scanner may read; empty: none.
        std::vector<ScaleLabelRule> scaleLabelRules = ScaleLabelRule::demoRules();
        UnsentAlarm::Thresholds unsentAlarm = {};
        // What a cash movement's reason is picked from.
        CashMovements::Reasons cashReasons = CashMovements::defaultReasons();
        // The checkout scale that weighs loose produce; null: none at this till.
        SerialScale* scale = nullptr;
    };

    // approvalPrompt: where an approver types their name and password.
    PosSaleState(Services services, ApprovalPrompt& approvalPrompt, QObject* parent = nullptr);
    ~PosSaleState() override;

    // The parts the state joins; the screen reads what they hold from them directly.
    SaleCart& saleCart() { return m_cart; }
    const SaleCart& saleCart() const { return m_cart; }
    ProductLookup& lookup() { return m_lookup; }
    const ProductLookup& lookup() const { return m_lookup; }
    SaleSession& session() { return m_session; }
    const SaleSession& session() const { return m_session; }
    // The carts held on this till.
    HeldSales& heldSales() { return m_held; }
    const HeldSales& heldSales() const { return m_held; }
    // Copies of receipts printed earlier.
    ReceiptReprints& reprints() { return m_reprints; }
    // Cash paid in, paid out and dropped into the safe.
    CashMovements& cashMovements() { return m_cashMovements; }
    // The shift's X and Z reports.
    ShiftReports& shiftReports() { return m_shiftReports; }
    // A cash movement, once approved where the rules ask (a paid out needs a manager by default).
    QCoro::Task<> recordCashMovement(CashMovement::Kind kind, double amount, QString reason);
    // The weighing panel's state; null without a checkout scale.
    SaleWeighing* weighing() const { return m_weighing.get(); }

    // What the screen draws besides the parts' own state.
    bool isProcessing() const { return m_isProcessing; }
    // The cart on display was paid and recorded: it can be printed or cleared, never paid
    // again, and the next scan starts the next sale.
    bool isRecorded() const { return m_recorded.has_value(); }
    bool showPayment() const { return m_showPayment; }
    // A barcode scanned for the sale in progress is still being looked up: the sale cannot be
    // paid or held until its item is in the cart.
    bool isScanPending() const { return m_pendingScans.count(m_scanSale) > 0; }
    const QString& paymentMethod() const { return m_paymentMethod; }
    // The back office is known not to answer; the header says so until it answers again.
    bool backOfficeUnreachable() const;
    bool hasCashDrawer() const;
    // The age of the oldest unsent sale as of now, once it passes a threshold.
    UnsentAlarm unsentAlarm() const;
    // Reads the oldest unsent sale's time again; the header follows through unsentAlarmChanged.
    QCoro::Task<> refreshUnsentAlarm();

    // Worked out from the cart at every use, never kept.
    double _subtotal() const { return m_cart.totals().subtotal; }
    double _vatAmount() const { return m_cart.totals().vat; }
    double _total() const { return m_cart.totals().total; }
    QString _currencySymbol() const;
    // The business name (or "Ovanta Dorix") and " — " + till name when known.
    QString title() const;

    // The text inputs. Setting them is what the fields' change notifications do; the state
    // empties some of them itself and then signals inputsChanged.
    const QString& barcodeText() const { return m_barcodeText; }
    const QString& searchText() const { return m_searchText; }
    const QString& amountPaidText() const { return m_amountPaidText; }
    const QString& customerName() const { return m_customerName; }
    const QString& customerPhone() const { return m_customerPhone; }
    const QString& voucherText() const { return m_voucherText; }
    void setBarcodeText(const QString& text);
    // Also runs _searchProducts.
    void setSearchText(const QString& text);
    void setAmountPaidText(const QString& text);
    void setCustomerName(const QString& text);
    void setCustomerPhone(const QString& text);
    void setVoucherText(const QString& text);
    // The amount field's text read as a finite decimal number; 0 otherwise.
    double amountPaid() const;
    // The change the amount typed gives for cash: never below 0 once the amount covers the
    // total; the amount still missing, as a negative number, while it does not.
    double changeFor(double amountPaid) const;

    // Opening the screen: loads the session, asks for the barcode focus, starts the timers.
    void open();

    void _addToCart(const Product& product);
    // Adds the quantity at once; a scale label's line is never merged.
    void addToCart(const Product& product, qint64 quantity, bool fromScaleLabel);
    void _incrementQty(int index);
    // Lowering a quantity, removing a line and clearing the cart ask for an approver when the
    // rules want one, and are written to the audit trail.
    QCoro::Task<> _decrementQty(int index);
    QCoro::Task<> _removeItem(int index);
    // Empties the cart and the payment fields for the next sale; nothing is audited.
    void _clearCart();
    // "Clear": the cashier drops the sale on display.
    QCoro::Task<> clearSale();
    // A discount or a new unit price on the line, once approved where the rules want it.
    QCoro::Task<> correctLine(int index, LineCorrection correction);
    QCoro::Task<> _applyVoucher();
    void _removeVoucher();
    QCoro::Task<> _onScan();
    void _searchProducts(const QString& text);
    void pickSearchResult(int index);
    // The weigh key: opens the weighing panel for the next product sold by weight.
    void openWeighing();
    void closeWeighing();
    // The panel's "Add" and Enter in the empty barcode field: the weight on the scale makes the
    // line, only when it can be taken.
    void takeWeight();

    void setShowPayment(bool show);
    void setPaymentMethod(const QString& method);
    // "Exact" (no amount) writes the total, the other chips their face value.
    void quickCash(std::optional<double> faceValue);
    QCoro::Task<> _processPayment();
    // "Print Receipt" of the receipt dialog: prints, journals the receipt as printed, then clears
    // the cart of that sale; a failed print keeps the cart and says why; a print that ends after
    // the next sale began leaves that sale alone, and when it failed says so with the receipt's
    // number.
    QCoro::Task<> printReceipt(Sale sale);
    // "Hold": puts the cart, its voucher and the customer fields aside on this till, then
    // starts a new sale.
    QCoro::Task<> holdSale();
    // "Resume" of a held cart: its lines and customer fields come back and its voucher is
    // judged again as "Apply" judges a code. Refused while the cart holds a sale of its own.
    QCoro::Task<> resumeHeldSale(QString id);
    // While held (a page with work of its own covers the sale screen), a logout waits until
    // it is let go.
    void holdLogout(bool held);
    // "Open Drawer" of the menu: the drawer without a sale, approved where the rules want it;
    // logged with the staff member's name and audited.
    QCoro::Task<> openDrawer();
    // A refund just recorded or queued: a cash one opens the drawer, and its slip prints. A
    // failure of either is a notice; the refund stands.
    QCoro::Task<> refundPaid(Refund refund);

    QCoro::Task<> _loadData();
    QCoro::Task<> _trySync();
    void _checkShiftEnd();
    QCoro::Task<> _logout();
    void _switchTill();

signals:
    void headerChanged();
    void lookupChanged();
    void searchChanged();
    void lineInserted(int index);
    void lineChanged(int index);
    void lineRemoved(int index);
    void cartCleared();
    // Totals, voucher row and VAT row.
    void totalsChanged();
    // Payment panel: shown, method, amount and change, processing.
    void paymentChanged();
    // The state emptied or replaced input texts.
    void inputsChanged();
    void noticeRequested(const QString& text, bool isError);
    void receiptReady(const Sale& sale);
    void printFailed(const Sale& sale, const QString& reason);
    void shiftWarningDue(qint64 minutesLeft);
    void shiftOver();
    void loggedOut();
    void tillSwitchRequested();
    void barcodeFocusRequested();
    // A scan found nothing to add: the screen sounds its alert.
    void scanRefused();
    // The oldest unsent sale changed, or a minute passed.
    void unsentAlarmChanged();
    void scrollToBottomRequested();
    void heldSalesChanged();
    // The weighing panel opened or closed, or what it shows changed.
    void weighingChanged();

private:
    void _showNotice(const QString& text, bool isError = false);
    // A scanned product: to the cart, or to the scale when it is sold by weight.
    void productScanned(const Product& product, qint64 quantity, bool fromScaleLabel);
    bool soldByWeight(const Product& product) const;
    // Hands the cart store what the customer may see now, whole.
    void _updateCartStore();
    // The customer's view of the sale in progress.
    CustomerView customerView() const;
    void sessionLoaded();
    void businessLoaded();
    // The approval gate for an action of the sale screen: a notice says why when it is refused.
    QCoro::Task<ApprovalOutcome> approve(ApprovalRequest request);
    // The audit row of an action done now by the logged-in cashier.
    AuditEntry auditEntry(ApprovalAction action, const ApprovalOutcome& outcome) const;
    // Writes the row; a row that cannot be written is told to the cashier and logged.
    QCoro::Task<> recordAudit(AuditEntry entry);
    QCoro::Task<> shrinkLine(int index, bool wholeLine);
    // An amount as the approval dialog shows it.
    QString money(double amount) const;
    QCoro::Task<> kickDrawer(JournalService::DrawerOccasion occasion, QString detail);
    HeldSales::Counter counter() const;
    // Says so and is true while a scan of the sale in progress is still being looked up.
    bool refusedWhileScanPending();
    // The scan's item for the sale it was scanned for: into the cart, kept until the payment
    // of that sale ends, or, once that sale has ended, left out with a notice naming it.
    void scanAnswered(std::uint64_t sale, const ProductLookup::Found& found);
    void leaveOut(const ProductLookup::Found& found);

    PosService& m_pos;
    CartStore& m_cartStore;
    ReceiptPrinter& m_receiptPrinter;
    ApprovalService& m_approvals;
    AuditTrail& m_audit;
    ApprovalPrompt& m_approvalPrompt;
    JournalService& m_journal;
    UnsentAlarm::Thresholds m_unsentThresholds;
    std::optional<Timestamp> m_oldestUnsent;
    SaleCart m_cart;
    ProductLookup m_lookup;
    SaleSession m_session;
    HeldSales m_held;
    ReceiptReprints m_reprints;
    CashMovements m_cashMovements;
    ShiftReports m_shiftReports;
    std::unique_ptr<SaleWeighing> m_weighing;

    bool m_isProcessing = false;
    std::optional<Sale> m_recorded;
    // Counts the sales begun on this screen; a late print compares it with its own.
    std::uint64_t m_saleSerial = 0;
    // The sale a scan made now is for: moves on when a sale is paid, and when a cart is cleared
    // unpaid. Scans still looked up, by the sale they are for.
    std::uint64_t m_scanSale = 0;
    std::map<std::uint64_t, int> m_pendingScans;
    // Items found while the payment of their sale was running.
    std::vector<ProductLookup::Found> m_foundDuringPayment;
    bool m_logoutHeld = false;
    bool m_logoutPending = false;
    bool m_showPayment = false;
    QString m_paymentMethod = QStringLiteral("cash");
    // The business, the cashier and the currency symbol as the session loaded them; the rest of
    // each customer view comes from the cart.
    CustomerView m_customerHeader;

    QString m_barcodeText;
    QString m_searchText;
    QString m_amountPaidText;
    QString m_customerName;
    QString m_customerPhone;
    QString m_voucherText;
};
