/*
 * Stores sales as JSON lines of two shapes: a payment line under "sale" with everything that was
 * paid, and a later line under "told" that points back to it by number. Writing goes through one
 * descriptor held for the object's lifetime, while reading opens the file on its own and folds the
 * lines into one LedgerSale per number. A sale's payment line must come before its told line, or
 * reading throws. The field names and outcome words written here are the ones the reading helpers
 * look for, so both sides have to change together.
 */
#include "sale_ledger.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A missing key and a value that is not a string both give nullopt, which is how a voucher written
// as null comes back as no voucher.
std::optional<QString> optionalText(const JsonMap& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

QString text(const JsonMap& map, const char* key) {
    return optionalText(map, key).value_or(QString());
}

// Reverses toldName(); any word other than these three, "nothing" included, reads as Nothing.
LedgerSale::Told toldFrom(const std::string& name) {
    if (name == "online") {
        return LedgerSale::Told::RecordedOnline;
    }
    if (name == "offline") {
        return LedgerSale::Told::SavedOffline;
    }
    if (name == "failed") {
        return LedgerSale::Told::Failed;
    }
    return LedgerSale::Told::Nothing;
}

// Numbers and the list of lines are mandatory, since at() throws when one is missing, while absent
// text becomes an empty string. The outcome stays Nothing until a told line sets it.
LedgerSale paidFrom(const JsonMap& line) {
    LedgerSale sale;
    sale.number = line.at("sale").get<std::int64_t>();
    sale.key = text(line, "key");
    sale.customerName = text(line, "customer_name");
    sale.paymentMethod = text(line, "payment_method");
    sale.amountPaid = line.at("amount_paid").get<double>();
    sale.changeDue = line.at("change_due").get<double>();
    sale.subtotal = line.at("subtotal").get<double>();
    sale.discount = line.at("discount").get<double>();
    sale.total = line.at("total").get<double>();
    sale.voucherCode = optionalText(line, "voucher_code");
    for (const JsonMap& item : line.at("lines")) {
        sale.lines.push_back(
            LedgerLine{text(item, "product_id"), item.at("quantity").get<std::int64_t>(),
                       item.at("unit_price").get<double>(), item.at("discount").get<double>()});
    }
    return sale;
}

}  // namespace

SaleLedger::SaleLedger(const QString& path) {
    // O_APPEND keeps what earlier runs of the terminal wrote, and O_CLOEXEC keeps the descriptor
    // out of programs this process executes.
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0600);
    // Throwing here means the destructor never runs, so close() is not called on a failed
    // descriptor.
    if (m_fd < 0) {
        throw std::runtime_error("cannot open the ledger " + path.toStdString() + ": " +
                                 std::strerror(errno));
    }
}

SaleLedger::~SaleLedger() {
    ::close(m_fd);
}

const char* SaleLedger::toldName(LedgerSale::Told told) {
    switch (told) {
        case LedgerSale::Told::RecordedOnline:
            return "online";
        case LedgerSale::Told::SavedOffline:
            return "offline";
        case LedgerSale::Told::Failed:
            return "failed";
        case LedgerSale::Told::Nothing:
            break;
    }
    return "nothing";
}

void SaleLedger::writePaid(const LedgerSale& sale) {
    JsonMap lines = JsonMap::array();
    for (const LedgerLine& line : sale.lines) {
        lines.push_back(JsonMap{{"product_id", line.productId.toStdString()},
                                {"quantity", line.quantity},
                                {"unit_price", line.unitPrice},
                                {"discount", line.discount}});
    }
    append(JsonMap{{"sale", sale.number},
                   {"key", sale.key.toStdString()},
                   {"customer_name", sale.customerName.toStdString()},
                   {"payment_method", sale.paymentMethod.toStdString()},
                   {"amount_paid", sale.amountPaid},
                   {"change_due", sale.changeDue},
                   {"subtotal", sale.subtotal},
                   {"discount", sale.discount},
                   {"total", sale.total},
                   {"voucher_code",
                    sale.voucherCode ? JsonMap(sale.voucherCode->toStdString()) : JsonMap(nullptr)},
                   {"lines", lines}});
}

void SaleLedger::writeTold(std::int64_t number, LedgerSale::Told told) {
    append(JsonMap{{"told", number}, {"as", toldName(told)}});
}

void SaleLedger::append(const JsonMap& line) {
    // dump() escapes line breaks inside strings, so one object is one line and the final newline
    // marks it as complete; read() relies on that mark.
    const std::string bytes = line.dump() + "\n";
    // O_APPEND places the whole line at the end; a regular file takes it in one write.
    const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
    // A short write counts as a failure too, but errno is set only when write() returns a negative
    // value.
    if (written != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error(std::string("cannot write the ledger: ") +
                                 (written < 0 ? std::strerror(errno) : "short write"));
    }
}

std::vector<LedgerSale> SaleLedger::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the ledger " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    std::vector<LedgerSale> sales;
    // Holds positions in sales rather than pointers, because push_back may move the elements.
    std::unordered_map<std::int64_t, std::size_t> byNumber;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        // Only the last line can lack its newline, so nothing after it is skipped.
        if (!raw.endsWith('\n')) {
            break;
        }
        // The false argument turns off parse exceptions: malformed text gives a value that is not
        // an object and is caught by the next check.
        const JsonMap line = JsonMap::parse(raw.constData(), nullptr, false);
        if (!line.is_object()) {
            throw std::runtime_error("unreadable ledger line: " + raw.toStdString());
        }
        if (line.contains("sale")) {
            // A cart paid again after a failure is the same sale: its last payment counts.
            const std::int64_t number = line.at("sale").get<std::int64_t>();
            const auto earlier = byNumber.find(number);
            if (earlier != byNumber.end()) {
                // The whole entry is replaced in its old position, and its outcome goes back to
                // Nothing. A sale paid, told "failed" and paid again just before a kill therefore
                // reads as Nothing, not Failed.
                sales[earlier->second] = paidFrom(line);
                continue;
            }
            byNumber[number] = sales.size();
            sales.push_back(paidFrom(line));
            continue;
        }
        const auto paid = byNumber.find(line.at("told").get<std::int64_t>());
        if (paid == byNumber.end()) {
            throw std::runtime_error("ledger tells of a sale it never paid: " + raw.toStdString());
        }
        // Overwrites any earlier outcome, so the last told line after the last payment decides.
        sales[paid->second].told = toldFrom(line.at("as").get<std::string>());
    }
    return sales;
}
