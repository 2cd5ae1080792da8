/*
 * Draws the troubles around each sale and turns a fault into the JSON that arms it. next() rolls
 * each trouble against its own rate, then takes the kind from a bag. Rolls, shuffles and ranges
 * share one generator, so adding, removing or moving a draw changes the turns that follow for the
 * same seed.
 */
#include "storm_plan.h"

#include <algorithm>
#include <string>

namespace Storm {

namespace {

constexpr char kCheckoutPath[] = "/api/sales/checkout";
// A refusal whose words name no lost connection and no voucher: the sale stays queued and
// is sent again by the next run.
constexpr char kRefusal[] = R"({"success":false,"error":"Sale refused for the campaign"})";

}  // namespace

const char* name(Fault fault) {
    switch (fault) {
        case Fault::Drop:
            return "drop";
        case Fault::WithholdThenDrop:
            return "withhold then drop";
        case Fault::SlowPastBudget:
            return "slow past the budget";
        case Fault::Status500:
            return "status 500";
        case Fault::Refusal:
            return "refusal";
        case Fault::Silent:
            return "silent";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new one is left out.
    return "";
}

const char* name(Kill kill) {
    switch (kill) {
        case Kill::BeforeCheckout:
            return "before the checkout";
        case Kill::CheckoutSent:
            return "checkout sent";
        case Kill::CheckoutAnswered:
            return "checkout answered, unheard";
        case Kill::Queueing:
            return "while queueing";
        case Kill::SyncPost:
            return "during a sync post";
        case Kill::SyncMarking:
            return "between a post and its marking";
    }
    return "";
}

const char* name(SandboxKill kill) {
    switch (kill) {
        case SandboxKill::BetweenSales:
            return "between sales";
        case SandboxKill::CheckoutSent:
            return "handling a checkout";
        case SandboxKill::SyncPost:
            return "handling a sync post";
    }
    return "";
}

JsonMap faultRequest(Fault fault, int budgetMs) {
    JsonMap request{{"count", 1}, {"path_prefix", kCheckoutPath}};
    switch (fault) {
        case Fault::Drop:
            request["mode"] = "drop";
            break;
        case Fault::WithholdThenDrop:
            // The sale is recorded, then the connection closes without its answer.
            request["mode"] = "withhold";
            break;
        case Fault::SlowPastBudget:
            request["mode"] = "slow";
            // Half a second beyond the limit: a budget of 2000 ms gives a delay of 2500 ms.
            request["delay_ms"] = budgetMs + 500;
            break;
        case Fault::Status500:
            request["mode"] = "status";
            request["status"] = 500;
            break;
        case Fault::Refusal:
            request["mode"] = "status";
            request["status"] = 422;
            request["body"] = kRefusal;
            break;
        case Fault::Silent:
            request["mode"] = "silent";
            break;
    }
    return request;
}

Plan::Plan(std::uint64_t seed, Rates rates) : m_rates(rates), m_random(seed) {}

// The draw lies in [0, 1), so a rate of 0 never comes true and a rate of 1 always does.
bool Plan::chance(double rate) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < rate;
}

// A bag is a shuffled copy of all kinds, refilled only once empty. Six draws from a fresh bag of
// faults give each of the six once, and a kind can repeat back to back only across a refill.
template <typename T, std::size_t N>
T Plan::fromBag(std::vector<T>& bag, const std::array<T, N>& all) {
    if (bag.empty()) {
        bag.assign(all.begin(), all.end());
        std::shuffle(bag.begin(), bag.end(), m_random);
    }
    const T drawn = bag.back();
    bag.pop_back();
    return drawn;
}

Turn Plan::next() {
    Turn turn;
    if (chance(m_rates.sync)) {
        // At the default sync rate of 0.2, about 6% of turns get two runs and 14% get one.
        turn.syncRuns = chance(0.3) ? 2 : 1;
    }
    if (chance(m_rates.fault)) {
        turn.fault = fromBag(m_faults, kFaults);
    }
    // Replaces a fault drawn just above, which has then already left its bag. The separate bag
    // keeps these two kinds even without disturbing the order of the main one.
    if (chance(m_rates.diskFull)) {
        turn.diskFull = true;
        turn.fault = fromBag(m_answerLost, kAnswerLost);
    }
    if (chance(m_rates.kill)) {
        turn.kill = fromBag(m_kills, kKills);
    }
    if (chance(m_rates.sandboxKill)) {
        turn.sandboxKill = fromBag(m_sandboxKills, kSandboxKills);
        // Both ends count, so the sandbox may stay down for 0 to 5 sales; the number is drawn only
        // along with a kill.
        turn.sandboxDownFor = std::uniform_int_distribution<int>(0, 5)(m_random);
    }
    return turn;
}

}  // namespace Storm
