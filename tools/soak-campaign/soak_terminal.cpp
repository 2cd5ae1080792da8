/*
 * Drives the sale core from JSON commands on standard input and replies with lines on standard
 * output. start() makes sure a business, a staff member and a shift are at hand before commands
 * are read; readCommands() then cuts the input into lines and run() picks a coroutine for each. A
 * sale is built in a cart, written to the ledger, announced, recorded, and its outcome written and
 * announced, in that order. run() does not wait for the coroutines, so a command can start while
 * an earlier one is suspended; a sender that needs them in sequence has to wait for the reply.
 */
#include "soak_terminal.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include <unistd.h>

#include "full_disk.h"
#include "models/product.h"
#include "models/till.h"
#include "sale/failure_text.h"
#include "sale/sale_cart.h"
#include "sale/sale_checkout.h"
#include "services/till_service.h"
#include "step_watch.h"
#include "terminal_protocol.h"
#include "utils/constants.h"
#include "utils/failure.h"

namespace {

// The demo shop's cashier without a shift window, at its first till.
const QString kBusinessEmail = QStringLiteral("demo@freshmart.example");
const QString kCashierName = QStringLiteral("Chidi Eze");
const QString kCashierPassword = QStringLiteral("cashier456");
const QString kTillId = QStringLiteral("till_1");
constexpr double kOpeningFloat = 5000.0;

QString textOf(const JsonMap& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Rounds up, so the customer never hands over less than the total: an exact tender goes to the
// next hundredth (1234.501 gives 1234.51), a note tender to the next thousand (12340 gives 13000,
// while 13000 stays). Any other tender pays nothing.
double tendered(const QString& tender, double total) {
    if (tender == QLatin1String(TerminalProtocol::kTenderExact)) {
        return std::ceil(total * 100.0) / 100.0;
    }
    if (tender == QLatin1String(TerminalProtocol::kTenderNote)) {
        return std::ceil(total / 1000.0) * 1000.0;
    }
    return 0.0;
}

// Copies the snapshot, not the cart, so the ledger holds the same key and amounts that are passed
// to the checkout. The outcome is left at Nothing, since writeTold() records it separately.
LedgerSale ledgerSale(std::int64_t number, const Sale& sale) {
    LedgerSale paid;
    paid.number = number;
    paid.key = sale.saleKey;
    paid.customerName = sale.customerName.value_or(QString());
    paid.paymentMethod = sale.paymentMethod;
    paid.amountPaid = sale.amountPaid;
    paid.changeDue = sale.changeDue;
    paid.subtotal = sale.subtotal;
    paid.discount = sale.discount;
    paid.total = sale.total;
    paid.voucherCode = sale.voucherCode;
    for (const CartItem& item : sale.items) {
        paid.lines.push_back(
            LedgerLine{item.product.id, item.quantity, item.product.sellingPrice, item.discount});
    }
    return paid;
}

QByteArray numbered(const char* word, std::int64_t number) {
    return QByteArray(word) + ' ' + QByteArray::number(static_cast<qint64>(number));
}

}  // namespace

SoakTerminal::SoakTerminal(const Config& config, Options options)
    : m_config(config),
      m_options(std::move(options)),
      m_preferences(PreferencesStore::defaultFilePath()),
      m_terminal({m_preferences, m_config, QString()}),
      m_ledger(m_options.ledgerPath),
      m_commands(STDIN_FILENO, QSocketNotifier::Read) {
    // A QSocketNotifier starts out enabled. Switched off here, it leaves commands that arrive
    // early waiting in the pipe until start() has a session to serve them with.
    m_commands.setEnabled(false);
    connect(&m_commands, &QSocketNotifier::activated, this, &SoakTerminal::readCommands);
}

QCoro::Task<> SoakTerminal::start() {
    m_business = m_terminal.auth().getCurrentBusiness();
    m_staff = m_terminal.auth().getCurrentStaff();
    m_shift = ShiftSession::read(m_preferences);
    // One missing part is enough to sign in afresh, because sell() dereferences the business and
    // staff without checking them.
    if (!m_business || !m_staff || !m_shift.shiftId) {
        co_await signIn();
    }
    StepWatch::announce(TerminalProtocol::kReady);
    m_commands.setEnabled(true);
}

QCoro::Task<> SoakTerminal::signIn() {
    // Setting up is no part of the storm: it gets the terminal's ordinary time limit, which a
    // catalogue of a thousand products needs on a loaded machine.
    Config setupConfig = m_config;
    setupConfig.requestTimeout = Config().requestTimeout;
    // Works on the same preferences and the same database as m_terminal, so the session and caches
    // stored during setup are there for the sales, although these services end with this method.
    TerminalServices setup({m_preferences, setupConfig, QString(), nullptr, BackOfficeChecks(),
                            &m_terminal.database()});
    AuthService& auth = setup.auth();
    TillService& tills = setup.tills();
    PosService& pos = setup.pos();
    co_await auth.staffLogin(kBusinessEmail, kCashierPassword, kCashierName);
    m_business = auth.getCurrentBusiness();
    m_staff = auth.getCurrentStaff();
    if (!m_business || !m_staff) {
        throw Failure(QStringLiteral("the login stored no session"));
    }
    std::optional<Till> till;
    for (const Till& offered : co_await tills.getTills(m_business->id, m_staff->id)) {
        if (offered.id == kTillId) {
            till = offered;
        }
    }
    if (!till) {
        throw Failure(QStringLiteral("no till ") + kTillId);
    }
    const CashShift shift =
        co_await tills.openShift(m_business->id, m_staff->id, till->id, kOpeningFloat);
    // Saved first and read back, so this run uses the same shift data that a restarted terminal
    // will take from the preferences.
    ShiftSession::save(m_preferences, shift, *till);
    m_shift = ShiftSession::read(m_preferences);
    // Sales made while the back office is away find their products and vouchers here.
    if (co_await pos.syncProductCache(m_business->id) == 0 ||
        co_await pos.syncVoucherCache(m_business->id) == 0) {
        // A count of zero from either cache ends up here; when the product cache gives zero, the
        // voucher cache is not tried.
        throw Failure(QStringLiteral("the catalogue caches could not be filled"));
    }
}

void SoakTerminal::readCommands() {
    char buffer[4096];
    // Takes whatever has arrived, up to the buffer's size. The notifier fires again while input
    // remains, and a line cut by the read waits in m_pending for its rest.
    const ssize_t received = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (received <= 0) {
        // The campaign is done with this terminal.
        QCoreApplication::exit(0);
        // exit() only asks the event loop to finish, and a closed input stays readable, so the
        // notifier would otherwise keep firing until then.
        m_commands.setEnabled(false);
        return;
    }
    m_pending.append(buffer, received);
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // With exceptions turned off, malformed text gives a value that is not an object; it is
        // answered with an error and the following lines are still handled.
        const JsonMap command = JsonMap::parse(line.constData(), nullptr, false);
        if (!command.is_object()) {
            fail(QStringLiteral("unreadable command: ") + QString::fromUtf8(line));
            continue;
        }
        run(command);
    }
}

void SoakTerminal::run(const JsonMap& command) {
    if (command.contains("sale")) {
        sell(command);
    } else if (command.contains("sync")) {
        sync(command.at("sync").get<int>());
    } else if (command.contains("count")) {
        count();
    } else {
        fail(QStringLiteral("unknown command: ") + QString::fromStdString(command.dump()));
    }
}

// Takes the order by value because the caller's command is destroyed as soon as this coroutine
// first suspends.
QCoro::Task<> SoakTerminal::sell(JsonMap order) {
    const std::int64_t number = order.at("sale").get<std::int64_t>();
    try {
        SaleCart cart(m_terminal.pos());
        cart.setBusiness(m_business->id, AppConstants::currencySymbol(m_business->currency));
        cart.setVat(m_options.vatEnabled, m_options.vatRate);
        for (const JsonMap& line : order.at("lines")) {
            const QString barcode = textOf(line.at(0));
            const std::optional<Product> product =
                co_await m_terminal.pos().lookupBarcode(m_business->id, barcode);
            // Ends the sale before anything is in the ledger, so an unknown barcode leaves no
            // trace of a payment.
            if (!product) {
                fail(QStringLiteral("no product for barcode ") + barcode);
                co_return;
            }
            // Units are added one at a time, as repeated scans would be: a line with quantity 3
            // calls add() three times.
            for (std::int64_t unit = 0; unit < line.at(1).get<std::int64_t>(); ++unit) {
                cart.add(*product);
            }
        }
        // Has to precede the tender below, which is worked out from the cart's total. A voucher
        // that is not a string, such as null, means none.
        if (order.at("voucher").is_string()) {
            co_await cart.applyVoucher(textOf(order.at("voucher")));
        }
        SaleCheckout::PaymentInputs payment;
        payment.method = textOf(order.at("method"));
        payment.amountPaid = tendered(textOf(order.at("tender")), cart.totals().total);
        payment.customerName = QStringLiteral("Campaign sale ") + QString::number(number);
        bool diskFull = order.value("disk_full", false);
        // Runs at most twice: only a failure with the disk full goes round again, and diskFull is
        // cleared before it does.
        for (;;) {
            // Paying the same cart again is the same sale: the snapshot keeps its key.
            const Sale sale = SaleCheckout::snapshot(cart, *m_business, *m_staff, m_shift, payment);
            // The ledger line must be on file before the announcement, so that a terminal killed
            // on hearing "paying" has already left its sale behind. setSale() comes before
            // record(), during which a queueing line may need the number.
            m_ledger.writePaid(ledgerSale(number, sale));
            StepWatch::setSale(number);
            StepWatch::announce(numbered(TerminalProtocol::kPaying, number));
            // Stands unless record() returns, so an exception needs no assignment of its own.
            LedgerSale::Told told = LedgerSale::Told::Failed;
            QString why;
            {
                // Lives only in this inner block: the disk has room again before the outcome is
                // written to the ledger below.
                std::optional<FullDisk> full;
                if (diskFull) {
                    full.emplace();
                }
                try {
                    const SaleCheckout::Recorded recorded =
                        co_await SaleCheckout::record(m_terminal.pos(), m_terminal.journal(), sale);
                    told = recorded.sale.isOffline ? LedgerSale::Told::SavedOffline
                                                   : LedgerSale::Told::RecordedOnline;
                } catch (...) {
                    why = failureText(std::current_exception());
                }
            }
            m_ledger.writeTold(number, told);
            if (diskFull && told == LedgerSale::Told::Failed) {
                // The cashier was told the sale failed; room is made and "Complete Sale" is
                // pressed again for the same cart.
                StepWatch::announce(numbered(TerminalProtocol::kRefused, number));
                diskFull = false;
                continue;
            }
            // The line carries the number, the outcome's name and, when there is one, the reason
            // after a further space. It follows writeTold(), so an announced outcome is already in
            // the ledger.
            StepWatch::announce(numbered(TerminalProtocol::kTold, number) + ' ' +
                                SaleLedger::toldName(told) + (why.isEmpty() ? "" : " ") +
                                why.toUtf8());
            break;
        }
    } catch (...) {
        fail(QStringLiteral("sale ") + QString::number(number) + QStringLiteral(": ") +
             failureText(std::current_exception()));
    }
}

QCoro::Task<> SoakTerminal::sync(int runs) {
    // Started together, as the sync timer and the menu command can start them.
    std::vector<QCoro::Task<>> started;
    // A QCoro task begins to run when it is called, so with two runs the second starts while the
    // first may be suspended. Awaiting them in the next loop only collects their ends.
    for (int run = 0; run < runs; ++run) {
        started.push_back(m_terminal.pos().syncOfflineSales());
    }
    try {
        for (QCoro::Task<>& run : started) {
            co_await std::move(run);
        }
        // Reached only when each run has ended without an exception; the first one that throws
        // leads to the error reply instead.
        StepWatch::announce(TerminalProtocol::kSynced);
    } catch (...) {
        fail(QStringLiteral("sync: ") + failureText(std::current_exception()));
    }
}

QCoro::Task<> SoakTerminal::count() {
    try {
        const std::int64_t queued = co_await m_terminal.pos().getUnsyncedCount();
        StepWatch::announce(numbered(TerminalProtocol::kCount, queued));
    } catch (...) {
        fail(QStringLiteral("count: ") + failureText(std::current_exception()));
    }
}

// Errors share standard output with the ordinary replies, so whoever waits for an answer reads
// them from the same stream.
void SoakTerminal::fail(const QString& text) {
    StepWatch::announce(QByteArray(TerminalProtocol::kError) + ' ' + text.toUtf8());
}
