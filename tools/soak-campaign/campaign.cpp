/*
 * Plays a seeded series of sales through a terminal process, a relay and a sandbox process, kills
 * and faults them on the way, then compares the terminal's ledger with the sales the sandbox
 * recorded. run() starts the sandbox before the terminal, because the relay needs the sandbox's
 * port, and then calls playTurn() for each order. The terminal's lines arrive in heard() and the
 * relay's hooks in forwarded(), answerArrived() and answerDelivered(); there an armed kill is
 * carried out. These callbacks change the members that awaitTerminal() tests while it runs the
 * event loop.
 */
#include "campaign.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <stdexcept>
#include <utility>
#include <vector>

#include "event_wait.h"
#include "sale_ledger.h"
#include "sale_orders.h"
#include "sandbox_child.h"
#include "terminal_child.h"
#include "terminal_protocol.h"

namespace {

using namespace std::chrono_literals;

const QString kBusinessQuery = QStringLiteral("?business_id=biz_freshmart");
// A kill or a sandbox kill whose step has not come within this many turns gives way.
constexpr int kArmedTurns = 20;
// The sandbox keeps every request it saw; the campaign empties that log now and then.
constexpr std::int64_t kJournalTurns = 100;
// Bounds the sync-and-count rounds at the end; what the last count still shows becomes stillQueued
// and fails the campaign.
constexpr int kDrainRuns = 10;

// A product without is_active counts as inactive, and a missing or null barcode is skipped, so the
// result can be shorter than the product list. run() compares its size with the number asked for.
std::vector<QString> barcodesOf(const JsonMap& products) {
    std::vector<QString> barcodes;
    for (const JsonMap& product : products) {
        const auto barcode = product.find("barcode");
        if (barcode != product.end() && barcode->is_string() && product.value("is_active", false)) {
            barcodes.push_back(QString::fromStdString(barcode->get<std::string>()));
        }
    }
    return barcodes;
}

}  // namespace

int CampaignResult::killCount() const {
    int count = 0;
    for (const auto& [step, atStep] : kills) {
        count += atStep;
    }
    return count;
}

Campaign::Campaign(CampaignOptions options) : m_options(std::move(options)) {
    if (m_options.workFolder.isEmpty()) {
        m_temporaryFolder = std::make_unique<QTemporaryDir>();
        if (!m_temporaryFolder->isValid()) {
            throw std::runtime_error("cannot make a temporary folder for the campaign");
        }
        m_workFolder = m_temporaryFolder->path();
    } else {
        m_workFolder = m_options.workFolder;
    }
    // mkpath() creates the missing parents too, so this also makes the work folder itself, and it
    // succeeds when the folder already exists.
    if (!QDir().mkpath(m_workFolder + QStringLiteral("/home"))) {
        throw std::runtime_error("cannot make the campaign's folder " + m_workFolder.toStdString());
    }
    // The hooks capture this, so the campaign must stay at one address for as long as the relay
    // lives.
    m_relay = std::make_unique<CheckoutRelay>(
        CheckoutRelay::Hooks{[this](CheckoutRelay::Post post) { forwarded(post); },
                             [this](CheckoutRelay::Post post) { return answerArrived(post); },
                             [this](CheckoutRelay::Post post) { answerDelivered(post); }});
    m_sandbox = std::make_unique<SandboxChild>(
        m_options.sandboxExecutable, m_workFolder + QStringLiteral("/backoffice.db"),
        m_workFolder + QStringLiteral("/sandbox.log"), m_options.products);
}

Campaign::~Campaign() {
    // Nothing may be killed at a step any more while the processes end.
    m_armedKill.reset();
    m_armedSandboxKill.reset();
    // reset() empties the pointer before it deletes the child, so a kill hook running during the
    // teardown would call through a null pointer. With nothing armed, the hooks stop at their
    // comparisons.
    m_terminal.reset();
    m_sandbox.reset();
}

CampaignResult Campaign::run() {
    QElapsedTimer clock;
    clock.start();
    m_sandbox->start();
    m_relay->setUpstreamPort(m_sandbox->port());
    const std::vector<QString> barcodes = barcodesOf(
        m_sandbox->request("GET", QStringLiteral("/api/products") + kBusinessQuery).at("products"));
    if (barcodes.size() < static_cast<std::size_t>(m_options.products)) {
        throw std::runtime_error("the sandbox offers " + std::to_string(barcodes.size()) +
                                 " products with a barcode, fewer than asked for");
    }
    // VAT as the back office charges it: a terminal that starts while the back office is away
    // cannot ask, and the campaign is about lost and doubled sales, not about that.
    const JsonMap vat =
        m_sandbox->request("GET", QStringLiteral("/api/business/vat") + kBusinessQuery);
    // The terminal is given the relay's address, which stays the same when a restarted sandbox
    // reports another port.
    QStringList arguments{
        QStringLiteral("--base-url"),  m_relay->baseUrl(),
        QStringLiteral("--budget-ms"), QString::number(m_options.budget.count()),
        QStringLiteral("--ledger"),    m_workFolder + QStringLiteral("/ledger.jsonl")};
    if (vat.value("vat_enabled", false)) {
        // Seventeen significant digits let a double survive the trip through text unchanged.
        arguments << QStringLiteral("--vat-rate")
                  << QString::number(vat.value("vat_rate", 0.0), 'g', 17);
    }
    m_terminal = std::make_unique<TerminalChild>(TerminalChild::Setup{
        m_options.terminalExecutable, arguments, m_workFolder + QStringLiteral("/home"),
        m_workFolder + QStringLiteral("/terminal.log"),
        [this](const QByteArray& line) { heard(line); }});
    startTerminal();

    SaleOrders orders(m_options.seed, barcodes);
    // The xor gives the storm a different seed from the orders, while both still follow from the
    // one seed option.
    Storm::Plan plan(m_options.seed ^ 0x9E3779B97F4A7C15ULL, m_options.rates);
    // Gives about twenty progress lines: 10000 sales report every 500. Below 20 sales the division
    // yields 0, and the lower bound of 1 keeps the modulo below from dividing by zero.
    const std::int64_t every = std::max<std::int64_t>(1, m_options.sales / 20);
    for (std::int64_t number = 1; number <= m_options.sales; ++number) {
        playTurn(number, orders.next(number), plan.next());
        m_result.orders = number;
        if (number % kJournalTurns == 0) {
            control("POST", QStringLiteral("/__control/requests/clear"));
        }
        if (number % every == 0) {
            say(QStringLiteral("%1 of %2 sales, %3 terminal kills, %4 sandbox restarts, %5 s")
                    .arg(number)
                    .arg(m_options.sales)
                    .arg(m_result.killCount())
                    .arg(m_result.sandboxRestarts)
                    .arg(clock.elapsed() / 1000));
        }
    }
    // The queue is drained before the comparison, since a sale still waiting in the terminal would
    // be absent from the recorded ones.
    drainQueue();

    const JsonMap recorded = m_sandbox->request("GET", QStringLiteral("/__control/sales"));
    m_result.verdict = checkLedger(SaleLedger::read(m_workFolder + QStringLiteral("/ledger.jsonl")),
                                   recorded.at("sales"));
    m_terminal->stop();
    m_sandbox->stop();
    m_result.wallTime = std::chrono::milliseconds(clock.elapsed());
    return m_result;
}

// Clears what the previous life said before the new process can speak. Syncs sent to a killed
// terminal may never be answered, so keeping the old counters could leave m_syncsDone behind
// m_syncsSent for good.
void Campaign::startTerminal() {
    m_ready = false;
    m_told = 0;
    m_paying = 0;
    m_syncsSent = 0;
    m_syncsDone = 0;
    m_count.reset();
    m_terminal->start();
    awaitTerminal(
        "its start", [this] { return m_ready; }, 120s);
    // awaitTerminal() also returns quietly after a kill, so the flag itself has to be tested.
    if (!m_ready) {
        throw std::runtime_error("the terminal was killed while starting");
    }
}

// The old process must have ended before a new one opens the same data. The port is read again
// after the start, and the new life number tells settleFault() that earlier faults are gone.
void Campaign::bringSandboxUp() {
    m_sandbox->awaitEnd();
    m_sandbox->start();
    m_relay->setUpstreamPort(m_sandbox->port());
    m_sandboxDown = false;
    ++m_sandboxLife;
    ++m_result.sandboxRestarts;
}

// Restarts come first, then kills and faults are armed, then a sync is sent ahead of the sale so
// that the two can overlap. An order cut short by a kill is not sent again; the next turn restarts
// the terminal and goes on with its own order.
void Campaign::playTurn(std::int64_t number, const JsonMap& order, const Storm::Turn& turn) {
    if (!m_terminal->isRunning()) {
        m_terminal->awaitEnd();
        ++m_result.terminalRestarts;
        startTerminal();
    }
    // The countdown runs only while the sandbox is down. With a value of 2 and a kill between
    // sales in turn 10, turns 11 and 12 lower it to 0 and turn 13 brings the sandbox up.
    if (m_sandboxDown && m_sandboxDownFor-- <= 0) {
        bringSandboxUp();
    }

    // A kill armed in turn 5 starts at 0, reaches 20 in turn 25 and is dropped in turn 26, where a
    // new one may take its place. A kill drawn while another is armed is ignored.
    if (m_armedKill && ++m_armedKillTurns > kArmedTurns) {
        m_armedKill.reset();
    }
    if (turn.kill && !m_armedKill) {
        m_armedKill = turn.kill;
        m_armedKillTurns = 0;
    }
    if (m_armedSandboxKill && ++m_armedSandboxKillTurns > kArmedTurns) {
        m_armedSandboxKill.reset();
    }
    if (turn.sandboxKill && !m_armedSandboxKill && !m_sandboxDown) {
        m_sandboxDownFor = turn.sandboxDownFor;
        if (*turn.sandboxKill == Storm::SandboxKill::BetweenSales) {
            killSandbox(Storm::SandboxKill::BetweenSales);
        } else {
            m_armedSandboxKill = turn.sandboxKill;
            m_armedSandboxKillTurns = 0;
        }
    }
    // control() returns nothing when the sandbox is down, so a fault that could not be placed is
    // not counted as armed.
    if (turn.fault &&
        control("POST", QStringLiteral("/__control/faults"),
                Storm::faultRequest(*turn.fault, static_cast<int>(m_options.budget.count())))) {
        m_armedFault = turn.fault;
        m_armedFaultLife = m_sandboxLife;
        ++m_result.faultsArmed[*turn.fault];
    }
    if (turn.syncRuns > 0) {
        sync(turn.syncRuns);
    }

    if (turn.diskFull) {
        JsonMap full = order;
        full["disk_full"] = true;
        m_terminal->send(full);
        ++m_result.diskFullArmed;
    } else {
        m_terminal->send(order);
    }
    awaitTerminal(
        "a sale", [this, number] { return m_told >= number; }, 120s);
    settleFault();
}

void Campaign::settleFault() {
    if (!m_armedFault) {
        return;
    }
    // The life number grows only at a restart, so a sandbox that is down but not yet restarted
    // still matches; control() then returns nothing and no strike is counted.
    if (m_armedFaultLife == m_sandboxLife) {
        // A fault that struck has used its one strike and is gone from the list.
        const std::optional<JsonMap> armed = control("GET", QStringLiteral("/__control/faults"));
        if (armed && armed->at("faults").empty()) {
            ++m_result.faultsStruck[*m_armedFault];
        }
        // Also lets go of a connection a silent fault holds.
        control("POST", QStringLiteral("/__control/faults/clear"));
    }
    m_armedFault.reset();
}

std::optional<JsonMap> Campaign::control(const QByteArray& method, const QString& path,
                                         const JsonMap& body) {
    if (m_sandboxDown) {
        return std::nullopt;
    }
    try {
        return m_sandbox->request(method, path, body);
    } catch (const std::runtime_error&) {
        // The relay may kill the sandbox at a step while the campaign waits for its answer.
        if (m_sandboxDown) {
            return std::nullopt;
        }
        // With the sandbox up, a failed request is a real failure and ends the campaign.
        throw;
    }
}

// One command counts as one however many runs it asks for, and drainQueue() expects one synced
// line for each.
void Campaign::sync(int runs) {
    m_terminal->send(JsonMap{{"sync", runs}});
    ++m_syncsSent;
    ++m_result.syncCommands;
    m_result.doubleSyncs += runs > 1 ? 1 : 0;
}

void Campaign::drainQueue() {
    // Disarming comes before any wait, because waiting runs the event loop and with it the hooks
    // that kill.
    m_armedKill.reset();
    m_armedSandboxKill.reset();
    settleFault();
    if (m_sandboxDown) {
        bringSandboxUp();
    }
    m_sandbox->request("POST", QStringLiteral("/__control/faults/clear"));
    if (!m_terminal->isRunning()) {
        m_terminal->awaitEnd();
        ++m_result.terminalRestarts;
        startTerminal();
    }
    for (int run = 0; run < kDrainRuns; ++run) {
        sync(1);
        awaitTerminal(
            "the last syncs", [this] { return m_syncsDone >= m_syncsSent; }, 600s);
        // Without this, the previous round's count would satisfy the wait at once.
        m_count.reset();
        m_terminal->send(JsonMap{{"count", true}});
        awaitTerminal(
            "its count", [this] { return m_count.has_value(); }, 60s);
        // A missing count reads as -1, so it cannot pass for an empty queue.
        if (m_count.value_or(-1) == 0) {
            break;
        }
    }
    if (!m_count) {
        throw std::runtime_error("the terminal did not count its queue");
    }
    m_result.stillQueued = *m_count;
}

// Returns quietly when the condition holds or when the terminal stopped without ending on its own,
// as after a campaign kill, so callers must check which it was. A reported error throws even if
// the condition holds.
void Campaign::awaitTerminal(const char* what, const std::function<bool()>& done,
                             std::chrono::milliseconds limit) {
    const bool settled =
        waitUntil([&] { return done() || !m_terminal->isRunning() || !m_error.isEmpty(); }, limit);
    if (!m_error.isEmpty()) {
        throw std::runtime_error("the terminal reported " + m_error.toStdString());
    }
    if (m_terminal->endedOnItsOwn()) {
        throw std::runtime_error("the terminal " + m_terminal->endDescription().toStdString() +
                                 " during " + what + "; see terminal.log");
    }
    if (!settled) {
        throw std::runtime_error(std::string("the terminal did not finish ") + what + " within " +
                                 std::to_string(limit.count()) + " ms");
    }
}

void Campaign::heard(const QByteArray& announcement) {
    const QList<QByteArray> words = announcement.split(' ');
    const QByteArray& word = words.first();
    if (word == TerminalProtocol::kReady) {
        m_ready = true;
    } else if (word == TerminalProtocol::kPaying) {
        // A missing number gives an empty array, which toLongLong() reads as 0.
        const std::int64_t number = words.value(1).toLongLong();
        // The same number announced twice running means the cart was paid again: 7 then 7 adds
        // one. Orders start at 1, so the 0 set at each start never matches.
        m_result.cartsPaidAgain += number == m_paying ? 1 : 0;
        m_paying = number;
        if (m_armedKill == Storm::Kill::BeforeCheckout) {
            killTerminal();
        }
    } else if (word == TerminalProtocol::kRefused) {
        ++m_result.queueWritesRefused;
    } else if (word == TerminalProtocol::kQueueing) {
        if (m_armedKill == Storm::Kill::Queueing) {
            killTerminal();
        }
    } else if (word == TerminalProtocol::kTold) {
        m_told = words.value(1).toLongLong();
    } else if (word == TerminalProtocol::kSynced) {
        ++m_syncsDone;
    } else if (word == TerminalProtocol::kCount) {
        m_count = words.value(1).toLongLong();
    } else if (word == TerminalProtocol::kError) {
        m_error = QString::fromUtf8(announcement);
    }
}

// The two kills are armed independently, so one post can take down both processes.
void Campaign::forwarded(CheckoutRelay::Post post) {
    const bool checkout = post == CheckoutRelay::Post::Checkout;
    if (m_armedKill == (checkout ? Storm::Kill::CheckoutSent : Storm::Kill::SyncPost)) {
        killTerminal();
    }
    const Storm::SandboxKill where =
        checkout ? Storm::SandboxKill::CheckoutSent : Storm::SandboxKill::SyncPost;
    if (m_armedSandboxKill == where) {
        killSandbox(where);
    }
}

bool Campaign::answerArrived(CheckoutRelay::Post post) {
    // Only a checkout can be killed here; a sync's answer passes on, and its kill waits for
    // answerDelivered().
    if (post == CheckoutRelay::Post::Checkout && m_armedKill == Storm::Kill::CheckoutAnswered) {
        killTerminal();
        return false;
    }
    return true;
}

void Campaign::answerDelivered(CheckoutRelay::Post post) {
    if (post == CheckoutRelay::Post::Sync && m_armedKill == Storm::Kill::SyncMarking) {
        killTerminal();
    }
}

// A hook may fire when the terminal has already stopped; the kill is then disarmed but not
// counted. The reset comes last because the count needs the armed value.
void Campaign::killTerminal() {
    if (m_terminal->isRunning() && m_armedKill) {
        m_terminal->kill();
        ++m_result.kills[*m_armedKill];
    }
    m_armedKill.reset();
}

void Campaign::killSandbox(Storm::SandboxKill where) {
    // Port 0 makes the relay turn new connections away from here on.
    m_relay->setUpstreamPort(0);
    m_sandbox->kill();
    m_sandboxDown = true;
    ++m_result.sandboxKills[where];
    m_armedSandboxKill.reset();
}

void Campaign::say(const QString& line) const {
    // Calling an empty std::function would throw.
    if (m_options.progress) {
        m_options.progress(line);
    }
}
