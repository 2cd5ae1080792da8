// How long the cashier's screen stands still during an offline login: the longest gap between
// two turns of the event loop while the login runs, seen by a 1 ms timer. The back office is a
// closed loopback port, so the login falls back to the cached credentials at once and the
// gap is the password verification's freeze.
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include <benchmark/benchmark.h>

#include "backoffice/api_service.h"
#include "backoffice/staff_client.h"
#include "bench_main.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "services/auth_password_verifier.h"
#include "services/auth_service.h"
#include "utils/failure.h"

namespace {

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kStaffName = QStringLiteral("Chidi Eze");
const QString kPassword = QStringLiteral("cashier456");

// QCoro 0.8's waitFor never returns when the task throws: a failure becomes false.
QCoro::Task<bool> loginOrFalse(QCoro::Task<bool> task) {
    try {
        co_return co_await std::move(task);
    } catch (const Failure& failure) {
        qWarning("%s", failure.what());
    }
    co_return false;
}

void seedCachedLogin(PreferencesStore& preferences) {
    JsonMap record = JsonMap::object();
    record["business_email"] = kEmail.toStdString();
    record["staff_name"] = kStaffName.toStdString();
    record["password_hash"] = AuthPasswordVerifier::create(kPassword).toStdString();
    record["cached_at"] = Clock::now().toIsoText().toStdString();
    record["shift_enabled"] = false;
    record["shift_start_time"] = nullptr;
    record["shift_end_time"] = nullptr;
    record["business_data"] = {{"id", "biz_freshmart"}, {"business_name", "FreshMart"}};
    record["staff_data"] = {{"id", "staff_chidi"}, {"full_name", "Chidi Eze"}};
    preferences.setString(PreferenceKeys::cachedCredentials, QString::fromStdString(record.dump()));
}

void BM_OfflineLoginLongestEventLoopGap(benchmark::State& state) {
    QTemporaryDir folder;
    PreferencesStore preferences(folder.filePath(QStringLiteral("preferences.json")));
    seedCachedLogin(preferences);
    Config config;
    config.baseUrl = QStringLiteral("http://127.0.0.1:1/api");
    ApiService api(config);
    StaffClient staffClient(api);
    AuthService auth(preferences, staffClient, config);

    qint64 longestNs = 0;
    qint64 sumOfLongestNs = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        sinceTurn.start();
        ticker.start();
        const bool loggedIn =
            QCoro::waitFor(loginOrFalse(auth.staffLogin(kEmail, kPassword, kStaffName)));
        // The stretch after the last tick counts too: a freeze at the end shows only here.
        longest = std::max(longest, sinceTurn.nsecsElapsed());
        ticker.stop();
        if (!loggedIn) {
            state.SkipWithError("the offline login was refused");
            return;
        }
        longestNs = std::max(longestNs, longest);
        sumOfLongestNs += longest;
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["mean_longest_gap_ms"] =
        static_cast<double>(sumOfLongestNs) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OfflineLoginLongestEventLoopGap)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(argc, argv);
}
