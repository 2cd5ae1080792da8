#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One sold line and how many of its units have come back already.
struct ReturnableLine {
    QString productId;
    QString productName;
    std::int64_t quantity = 0;
    double unitPrice = 0.0;
    double discount = 0.0;
    std::int64_t returned = 0;
};

// A product of the sale, its lines added up: what a return offers to take back.
struct ReturnableProduct {
    QString productId;
    QString productName;
    std::int64_t sold = 0;
    std::int64_t returned = 0;
    // Of its first line.
    double unitPrice = 0.0;

    std::int64_t left() const { return sold > returned ? sold - returned : 0; }
};

// A recorded sale as a return sees it: its lines, what was returned of each, and what the
// customer paid, from which each unit's pay-back share follows. A product sold on several
// lines comes back from its first line first, as the back office counts it.
struct ReturnableSale {
    // The number a refund names the sale by.
    QString receiptNumber;
    QString tillId;
    QString paymentMethod;
    double subtotal = 0.0;
    double total = 0.0;
    // Already paid back by earlier refunds.
    double refunded = 0.0;
    // Still in this till's queue, unknown to the back office: its refunds wait behind it.
    bool awaitsSending = false;
    std::vector<ReturnableLine> lines;

    // In the order first sold.
    std::vector<ReturnableProduct> products() const;
    // What the customer paid for the next units of the product to come back: their part of
    // their lines' value (unit price times quantity less the discount) times the sale's total
    // over its subtotal, which carries the voucher's share and the VAT. Unrounded.
    double payBack(const QString& productId, std::int64_t units) const;
    // The same units' part of their lines' discounts.
    double discountOf(const QString& productId, std::int64_t units) const;
    // The sale's total less what has been paid back.
    double leftToPayBack() const;
    // Counts units of the product as returned, from its first line first.
    void markReturned(const QString& productId, std::int64_t units);
};
