#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "checkout_relay.h"
#include "ledger_check.h"
#include "storm_plan.h"

class QTemporaryDir;
class SandboxChild;
class TerminalChild;

struct CampaignOptions {
    std::int64_t sales = 10'000;
    std::uint64_t seed = 1;
    QString sandboxExecutable;
    QString terminalExecutable;
    // The campaign's HOME, data file, ledger and logs; kept when given, a temporary folder
    // removed at the end otherwise.
    QString workFolder;
    // The terminal's time limit for one back-office request.
    std::chrono::milliseconds budget{1000};
    int products = 1200;
    Storm::Rates rates;
    // Called with a line of progress now and then; may be empty.
    std::function<void(const QString&)> progress;
};

struct CampaignResult {
    std::int64_t orders = 0;
    std::map<Storm::Fault, int> faultsArmed;
    std::map<Storm::Fault, int> faultsStruck;
    std::map<Storm::Kill, int> kills;
    std::map<Storm::SandboxKill, int> sandboxKills;
    int terminalRestarts = 0;
    int sandboxRestarts = 0;
    int syncCommands = 0;
    int doubleSyncs = 0;
    // Sales paid while the disk was full, the queue writes it refused, and the carts paid again
    // after a refusal.
    int diskFullArmed = 0;
    int queueWritesRefused = 0;
    int cartsPaidAgain = 0;
    // Queued sales the terminal could not send once the faults had stopped.
    std::int64_t stillQueued = 0;
    LedgerVerdict verdict;
    std::chrono::duration<double> wallTime{};

    int killCount() const;
    bool holds() const { return verdict.holds() && stillQueued == 0; }
};

// A storm of faults around a terminal that sells: its sales through the relay to the sandbox,
// the sandbox's faults, the terminal and the sandbox killed at chosen steps and started
// again, sync runs started alone and together. At the end the faults stop, the terminal sends
// its queue, and the ledger is held against the sales the sandbox recorded.
class Campaign {
public:
    explicit Campaign(CampaignOptions options);
    ~Campaign();
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    // Throws std::runtime_error when the campaign itself cannot go on (a process that does not
    // start, a terminal that dies by itself or reports an error).
    CampaignResult run();

private:
    void heard(const QByteArray& announcement);
    void forwarded(CheckoutRelay::Post post);
    bool answerArrived(CheckoutRelay::Post post);
    void answerDelivered(CheckoutRelay::Post post);
    void killTerminal();
    void killSandbox(Storm::SandboxKill where);

    void startTerminal();
    void bringSandboxUp();
    void playTurn(std::int64_t number, const JsonMap& order, const Storm::Turn& turn);
    void settleFault();
    // A control request to the sandbox; none when the sandbox is down or went down meanwhile.
    std::optional<JsonMap> control(const QByteArray& method, const QString& path,
                                   const JsonMap& body = JsonMap::object());
    void sync(int runs);
    void drainQueue();
    void awaitTerminal(const char* what, const std::function<bool()>& done,
                       std::chrono::milliseconds limit);
    void say(const QString& line) const;

    CampaignOptions m_options;
    CampaignResult m_result;
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
    QString m_workFolder;
    std::unique_ptr<CheckoutRelay> m_relay;
    std::unique_ptr<SandboxChild> m_sandbox;
    std::unique_ptr<TerminalChild> m_terminal;

    // What the terminal said in its current life.
    bool m_ready = false;
    std::int64_t m_told = 0;
    std::int64_t m_paying = 0;
    int m_syncsSent = 0;
    int m_syncsDone = 0;
    std::optional<std::int64_t> m_count;
    QString m_error;

    // A kill waits for its step for a few turns at most.
    std::optional<Storm::Kill> m_armedKill;
    int m_armedKillTurns = 0;
    std::optional<Storm::SandboxKill> m_armedSandboxKill;
    int m_armedSandboxKillTurns = 0;
    std::optional<Storm::Fault> m_armedFault;
    // The sandbox's faults live in its memory: one armed in an earlier life did not strike.
    int m_sandboxLife = 0;
    int m_armedFaultLife = 0;
    int m_sandboxDownFor = 0;
    bool m_sandboxDown = false;
};
