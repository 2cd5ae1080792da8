#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "models/cart_item.h"
#include "models/product.h"
#include "sale/line_correction.h"
#include "sale/sale_totals.h"

class PosService;

// The cart of the sale in progress with its voucher and its totals: the one owner of the cart
// lines. The customer display observes the same list; customerViewChanged() says when what the
// customer sees of the cart has changed.
// "If shown" means this object still exists when an awaited call returns.
class SaleCart : public QObject {
    Q_OBJECT

public:
    explicit SaleCart(PosService& pos, QObject* parent = nullptr);

    const CartList& lines() const { return *m_lines; }
    // The same list, for the customer display to observe in place.
    std::shared_ptr<const CartList> sharedLines() const { return m_lines; }
    const std::optional<QString>& voucherId() const { return m_voucherId; }
    const std::optional<QString>& voucherCode() const { return m_voucherCode; }
    // The applied voucher's discount, never more than the subtotal of the lines as they are: a
    // line lowered while the voucher is judged again never shows a total below zero.
    double voucherDiscount() const;
    bool voucherApplied() const { return m_voucherApplied; }
    bool isApplyingVoucher() const { return m_applyingVouchers > 0; }
    // An "Apply" or a re-check after a cart change is waiting for its answer: the discount
    // may not be the one of this cart yet.
    bool isCheckingVoucher() const { return m_checksInFlight > 0; }
    bool vatEnabled() const { return m_vatEnabled; }
    // Moves on whenever the lines change.
    std::uint64_t revision() const { return m_revision; }
    // The key every attempt to pay this cart goes out under, so that a retry after a failed
    // payment is the same sale to the back office: new whenever the lines, the voucher or the
    // VAT change, and for the next cart.
    const QString& saleKey() const { return m_saleKey; }
    double vatRate() const { return m_vatRate; }

    // Worked out from the lines at every use, never kept.
    SaleTotals totals() const;

    // Who the vouchers are judged for and the currency the notices name; none without a
    // business loaded.
    void setBusiness(std::optional<QString> businessId, QString currencySymbol);
    void setVat(bool enabled, double rate);

    // Merges by product id; no stock check. A scale label's line, and a line sold at a price
    // or discount of its own, is always a line of its own.
    void add(const Product& product, std::int64_t quantity = 1, bool fromScaleLabel = false);
    // Appends the line as it is, never merged: a held cart's line coming back.
    void addLine(const CartItem& line);
    // Makes a correction the line allows (LineCorrection::refusalFor says which).
    void correct(int index, const LineCorrection& correction);
    void increment(int index);
    // Removes the line when its quantity is 1.
    void decrement(int index);
    void remove(int index);
    void clear();

    // Applies the code for the cart as it is; a cart changed while the back office judges it
    // is judged again. Nothing happens for an empty code or an empty cart.
    QCoro::Task<> applyVoucher(QString code);
    void removeVoucher();
    void resetVoucher();
    // Judges the applied voucher again for the cart as it is now, without a notice on success.
    QCoro::Task<> applyVoucherSilently();

signals:
    void lineInserted(int index);
    void lineChanged(int index);
    void lineRemoved(int index);
    void cleared();
    // Lines, voucher or VAT changed: every amount may differ.
    void totalsChanged();
    // The voucher went away and the voucher field is to be emptied.
    void voucherReset();
    // The lines, the applied voucher or an amount the customer sees changed: once per change
    // of the cart or its voucher.
    void customerViewChanged();
    void noticeRequested(const QString& text, bool isError);

private:
    void changed();
    void revalidateVoucherIfNeeded();
    // The amounts changed: a payment from now on is another sale.
    void renewSaleKey();

    PosService& m_pos;
    // Shared with the customer display, which reads it in place.
    std::shared_ptr<CartList> m_lines = std::make_shared<CartList>();
    std::optional<QString> m_businessId;
    QString m_currencySymbol;
    std::optional<QString> m_voucherId;
    std::optional<QString> m_voucherCode;
    double m_voucherDiscount = 0.0;
    int m_applyingVouchers = 0;
    int m_checksInFlight = 0;
    bool m_voucherApplied = false;
    bool m_vatEnabled = false;
    double m_vatRate = 0.0;
    // Every validation takes a number and only the newest may change the voucher; a reset
    // takes one too, so that answers still on their way are dropped.
    std::uint64_t m_voucherRequest = 0;
    // Counts cart changes, so that an answer can tell whether it was worked out for this cart.
    std::uint64_t m_revision = 0;
    QString m_saleKey;
};
