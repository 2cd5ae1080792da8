#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "utils/json_map.h"

// What can go wrong around a sale, and the campaign's draw of it, turn by turn.
namespace Storm {

// The sandbox's faults, each armed for the next checkout post (a sale or a queued one).
enum class Fault { Drop, WithholdThenDrop, SlowPastBudget, Status500, Refusal, Silent };
inline constexpr std::array kFaults = {Fault::Drop,           Fault::WithholdThenDrop,
                                       Fault::SlowPastBudget, Fault::Status500,
                                       Fault::Refusal,        Fault::Silent};
// The faults after which the back office holds a sale whose answer the terminal never had.
inline constexpr std::array kAnswerLost = {Fault::WithholdThenDrop, Fault::SlowPastBudget};

// Where the terminal is killed.
enum class Kill {
    BeforeCheckout,    // the sale is in the ledger and about to be paid
    CheckoutSent,      // the checkout post has gone to the back office
    CheckoutAnswered,  // the back office answered; the terminal never hears it
    Queueing,          // the checkout failed and the sale goes to the queue
    SyncPost,          // a queued sale's post has gone to the back office
    SyncMarking,       // the terminal has the answer to that post and marks the sale
};
inline constexpr std::array kKills = {Kill::BeforeCheckout,   Kill::CheckoutSent,
                                      Kill::CheckoutAnswered, Kill::Queueing,
                                      Kill::SyncPost,         Kill::SyncMarking};

// Where the sandbox is killed.
enum class SandboxKill { BetweenSales, CheckoutSent, SyncPost };
inline constexpr std::array kSandboxKills = {SandboxKill::BetweenSales, SandboxKill::CheckoutSent,
                                             SandboxKill::SyncPost};

const char* name(Fault fault);
const char* name(Kill kill);
const char* name(SandboxKill kill);

// The control request that arms the fault for the checkout path; a slow answer comes after
// the terminal's time limit has passed.
JsonMap faultRequest(Fault fault, int budgetMs);

struct Rates {
    double fault = 0.12;
    double kill = 0.06;
    double sandboxKill = 0.015;
    double sync = 0.2;
    // A full disk during the sale's payment. It comes with a fault that records the sale and
    // loses its answer, so that the sale meets the disk at its queue write, the one case where
    // paying again must not record it twice.
    double diskFull = 0.03;
};

// What the campaign does around one sale.
struct Turn {
    // Sync runs started together just before the sale; 0 for none.
    int syncRuns = 0;
    std::optional<Fault> fault;
    std::optional<Kill> kill;
    std::optional<SandboxKill> sandboxKill;
    // Sales made while the sandbox stays down after its kill.
    int sandboxDownFor = 0;
    // The disk refuses every write of the terminal during the sale's first payment attempt.
    bool diskFull = false;
};

// Draws the turns from a seed: one seed, one plan. Kinds and steps come from shuffled bags, so
// that each of them comes up as often as the others.
class Plan {
public:
    Plan(std::uint64_t seed, Rates rates);
    Turn next();

private:
    template <typename T, std::size_t N>
    T fromBag(std::vector<T>& bag, const std::array<T, N>& all);
    bool chance(double rate);

    Rates m_rates;
    std::mt19937_64 m_random;
    std::vector<Fault> m_faults;
    std::vector<Fault> m_answerLost;
    std::vector<Kill> m_kills;
    std::vector<SandboxKill> m_sandboxKills;
};

}  // namespace Storm
