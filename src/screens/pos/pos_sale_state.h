#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "models/cart_item.h"
#include "models/product.h"
#include "models/staff_info.h"
#include "screens/pos/pos_completed_sale.h"
#include "screens/pos/pos_totals.h"
#include "services/auth_service.h"
#include "utils/json_map.h"

class ApiService;
class CartStore;
class PosService;
class PreferencesStore;

// The state of the sale screen and every rule of a sale: the cart, the voucher, the totals,
// lookups, the payment, the session around it and its timers. No widgets: the view draws from
// it, forwards its controls to the operations and redraws the parts the signals name.
// "If shown" means this object still exists when an awaited call returns.
class PosSaleState : public QObject {
    Q_OBJECT

public:
    using ReceiptPrinter = std::function<QCoro::Task<>(
        BusinessInfo, std::optional<QString>, std::vector<JsonMap>, QString, QString,
        std::optional<QString>, double, double, double, double, double, double, double,
        std::optional<QString>)>;

    struct Services {
        AuthService auth;
        ApiService& api;
        PreferencesStore& preferences;
        CartStore& cartStore;
        // ReceiptService::printReceipt in the application.
        ReceiptPrinter printReceipt;
    };

    explicit PosSaleState(Services services, QObject* parent = nullptr);
    ~PosSaleState() override;

    // What the screen draws.
    const std::optional<BusinessInfo>& business() const { return m_business; }
    const std::optional<StaffInfo>& staff() const { return m_staff; }
    const std::optional<QString>& shiftId() const { return m_shiftId; }
    const std::optional<QString>& tillId() const { return m_tillId; }
    const std::optional<QString>& tillName() const { return m_tillName; }
    double openingFloat() const { return m_openingFloat; }
    const CartList& cart() const { return *m_cart; }
    const std::vector<Product>& searchResults() const { return m_searchResults; }
    bool isLookingUp() const { return m_lookups > 0; }
    const std::optional<QString>& searchMessage() const { return m_searchMessage; }
    bool hasSearched() const { return m_hasSearched; }
    bool isProcessing() const { return m_isProcessing; }
    bool showPayment() const { return m_showPayment; }
    const QString& paymentMethod() const { return m_paymentMethod; }
    std::int64_t unsyncedCount() const { return m_unsyncedCount; }
    const std::optional<QString>& voucherId() const { return m_voucherId; }
    const std::optional<QString>& voucherCode() const { return m_voucherCode; }
    double voucherDiscount() const { return m_voucherDiscount; }
    bool isApplyingVoucher() const { return m_applyingVouchers > 0; }
    bool voucherApplied() const { return m_voucherApplied; }
    bool vatEnabled() const { return m_vatEnabled; }
    double vatRate() const { return m_vatRate; }
    bool shiftWarningShown() const { return m_shiftWarningShown; }

    // Worked out from the cart at every use, never kept.
    PosTotals totals() const;
    double _subtotal() const;
    double _taxableAmount() const;
    double _vatAmount() const;
    double _total() const;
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

    // Opening the screen: loads the session, asks for the barcode focus, starts the timers.
    void open();

    void _addToCart(const Product& product);
    void _incrementQty(int index);
    void _decrementQty(int index);
    void _removeItem(int index);
    void _clearCart();
    void _resetVoucher();
    QCoro::Task<> _applyVoucher();
    void _removeVoucher();
    void _revalidateVoucherIfNeeded();
    QCoro::Task<> _applyVoucherSilently();
    QCoro::Task<> _onScan();
    void _searchProducts(const QString& text);
    // The delayed name search, as the search timer runs it.
    QCoro::Task<> _runSearch(QString query);
    void pickSearchResult(int index);

    void setShowPayment(bool show);
    void setPaymentMethod(const QString& method);
    // "Exact" (no amount) writes the total, the other chips their face value.
    void quickCash(std::optional<double> faceValue);
    QCoro::Task<> _processPayment();
    // "Print Receipt" of the receipt dialog: prints, then clears the cart; a failed print
    // keeps the cart.
    QCoro::Task<> printReceipt(CompletedSale sale);

    QCoro::Task<> _loadData();
    QCoro::Task<> _fetchVatSettings(QString businessId);
    void _startSyncTimer();
    void _startShiftTimer();
    // One background synchronisation; failures are dropped.
    QCoro::Task<> _trySync();
    // The sync timer's turn: skipped while a synchronisation is still running.
    void syncTick();
    // "Sync Offline Sales".
    QCoro::Task<> syncFromMenu();
    // "Refresh Product Catalog".
    QCoro::Task<> refreshCatalog();
    void _checkShiftEnd();
    QCoro::Task<> _logout();
    void _switchTill();

    // The timers, for tests to inspect and fire.
    QTimer& syncTimer() { return m_syncTimer; }
    QTimer& shiftTimer() { return m_shiftTimer; }
    QTimer& searchDebounce() { return m_searchDebounce; }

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
    void receiptReady(const CompletedSale& sale);
    void shiftWarningDue(qint64 minutesLeft);
    void shiftOver();
    void routeRequested(const QString& route);
    void barcodeFocusRequested();
    void scrollToBottomRequested();

private:
    void _showNotice(const QString& text, bool isError = false);
    void _updateCartStore();
    void cartChanged();
    QString businessIdOrThrow() const;

    AuthService m_auth;
    ApiService& m_api;
    PreferencesStore& m_preferences;
    CartStore& m_cartStore;
    ReceiptPrinter m_printReceipt;
    std::shared_ptr<PosService> m_posService;

    std::optional<BusinessInfo> m_business;
    std::optional<StaffInfo> m_staff;
    std::optional<QString> m_shiftId;
    std::optional<QString> m_tillId;
    std::optional<QString> m_tillName;
    double m_openingFloat = 0.0;
    // Shared with the customer display, which reads it in place.
    std::shared_ptr<CartList> m_cart = std::make_shared<CartList>();
    std::vector<Product> m_searchResults;
    int m_lookups = 0;
    std::optional<QString> m_searchMessage;
    bool m_hasSearched = false;
    bool m_isProcessing = false;
    bool m_showPayment = false;
    QString m_paymentMethod = QStringLiteral("cash");
    std::int64_t m_unsyncedCount = 0;
    std::optional<QString> m_voucherId;
    std::optional<QString> m_voucherCode;
    double m_voucherDiscount = 0.0;
    int m_applyingVouchers = 0;
    bool m_voucherApplied = false;
    bool m_vatEnabled = false;
    double m_vatRate = 0.0;
    bool m_shiftWarningShown = false;
    int m_syncRuns = 0;

    // Every validation takes a number and only the newest may change the voucher; a reset
    // takes one too, so that answers still on their way are dropped.
    std::uint64_t m_voucherRequest = 0;
    // Counts cart changes, so that an answer can tell whether it was worked out for this cart.
    std::uint64_t m_cartRevision = 0;

    QString m_barcodeText;
    QString m_searchText;
    QString m_pendingQuery;
    QString m_amountPaidText;
    QString m_customerName;
    QString m_customerPhone;
    QString m_voucherText;

    QTimer m_syncTimer;
    QTimer m_shiftTimer;
    QTimer m_searchDebounce;
};
