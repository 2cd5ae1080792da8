#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "utils/json_map.h"

// One line of a sale as the driven terminal paid it.
struct LedgerLine {
    QString productId;
    std::int64_t quantity = 0;
    double unitPrice = 0.0;
    double discount = 0.0;
};

// A sale as the driven terminal made it, and what its cashier was told.
struct LedgerSale {
    enum class Told { Nothing, RecordedOnline, SavedOffline, Failed };

    std::int64_t number = 0;
    QString key;
    QString customerName;
    QString paymentMethod;
    double amountPaid = 0.0;
    double changeDue = 0.0;
    double subtotal = 0.0;
    double discount = 0.0;
    double total = 0.0;
    std::optional<QString> voucherCode;
    std::vector<LedgerLine> lines;
    Told told = Told::Nothing;
};

// The side ledger of a campaign: the terminal writes each sale before paying it, and what the
// cashier was told once it is known. One JSON object per line, appended with one write each,
// so that a process killed at any instant leaves every earlier line whole; a last line cut
// short is no sale (it was never paid).
class SaleLedger {
public:
    // Opens the file for appending, creating it when missing; throws std::runtime_error.
    explicit SaleLedger(const QString& path);
    ~SaleLedger();
    SaleLedger(const SaleLedger&) = delete;
    SaleLedger& operator=(const SaleLedger&) = delete;

    // Throws std::runtime_error when the line cannot be written whole.
    void writePaid(const LedgerSale& sale);
    void writeTold(std::int64_t number, LedgerSale::Told told);

    // Every sale written, in order, each as it was last paid (a cart paid again after a failure
    // is the same sale) and with the last thing its cashier was told.
    static std::vector<LedgerSale> read(const QString& path);

    static const char* toldName(LedgerSale::Told told);

private:
    void append(const JsonMap& line);

    int m_fd = -1;
};
