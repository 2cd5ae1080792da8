#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One returned line: the units taken back of a sold line, at its price as sold, and what is
// paid back for them.
struct RefundLine {
    QString productId;
    QString productName;
    std::int64_t quantity = 0;
    double unitPrice = 0.0;
    // The sold line's discount for these units.
    double discount = 0.0;
    // The units' share of what the customer paid.
    double payBack = 0.0;
};

// Goods taken back from a recorded sale and the money paid back for them: recorded at the back
// office or queued, journalled and printed. Made once per return and carried whole.
struct Refund {
    // Made once per return and sent with every post of it, so that the back office records it
    // once however many posts arrive.
    QString refundKey;
    QString businessId;
    QString tillId;
    QString tillName;
    QString shiftId;
    QString staffId;
    QString staffName;
    // None when the rules asked for no approval.
    std::optional<QString> approverId;
    // The sale's number as the terminal sent it: the back office's, or this till's offline one.
    QString originalReceiptNumber;
    std::vector<RefundLine> lines;
    // "cash", "card" or "transfer".
    QString method;
    double total = 0.0;
    QString reason;
    // Local time text.
    QString createdAt;
    // The back office's number once recorded there, else the terminal's own.
    QString refundNumber;
    bool isOffline = false;
};
