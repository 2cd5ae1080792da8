// The sales history with 5,000 sales (DORIX_BENCH_SALES sets another count; the benchmarks keep
// their names): the time from opening the screen to its first card drawn, beside the bare fetch
// of the same answer through the API client; and scrolling down the list half a page at a time,
// each step to its cards drawn.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoroTask>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "bench_main.h"
#include "bench_samples.h"
#include "bench_size.h"
#include "platform/config.h"
#include "screens/history/sales_history_screen.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "support/raw_http_server.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

namespace {

using BenchSamples::Clock;
using BenchSamples::millisecondsSince;
using BenchSamples::reportPercentiles;

const int kSales = BenchSize::fromEnvironment("DORIX_BENCH_SALES", 5'000);
const QString kBusiness = QStringLiteral("biz_freshmart");

QByteArray sessionsAnswer() {
    static const QStringList methods{"cash", "card", "transfer", "voucher"};
    QJsonArray sessions;
    for (int index = 0; index < kSales; ++index) {
        sessions.append(QJsonObject{
            {"id", QStringLiteral("s%1").arg(index)},
            {"receipt_number", QStringLiteral("RCP-%1").arg(index, 6, 10, QLatin1Char('0'))},
            {"sale_date",
             QStringLiteral("2024-12-%1T18:07:00").arg(1 + index % 28, 2, 10, QLatin1Char('0'))},
            {"item_count", 1 + index % 17},
            {"cashier_name", "Chidi Eze"},
            {"till_name", "Express Till"},
            {"payment_method", methods[index % methods.size()]},
            {"total", 100.0 + index * 3.5}});
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"success", true}, {"sessions", sessions}})
                                .toJson(QJsonDocument::Compact);
    return RawHttpServer::answer(200, "application/json", body);
}

// Counts paint events of the sales list's viewport, where the cards are drawn.
class CardPaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->parent() != nullptr &&
            watched->parent()->objectName() == QLatin1String("salesList") &&
            watched == qobject_cast<QAbstractScrollArea*>(watched->parent())->viewport()) {
            ++count;
        }
        return false;
    }
};

// A window on the display with the history screen's navigator, over a loopback server that
// answers every request with the sales.
class HistoryHarness {
public:
    HistoryHarness()
        : m_config(configFor(m_server.baseUrl())),
          m_api(m_config),
          m_backOffice(m_api),
          m_database(m_folder.path()),
          m_pos(m_api, m_database, m_backOffice, m_config),
          m_stack(new QStackedWidget),
          m_navigator(m_stack) {
        m_server.setAnswer(sessionsAnswer());
        // Drawn in the cashier window's theme, style sheet included, as the application does.
        AppTheme::loadFonts();
        const AppTheme theme = AppTheme::lightTheme();
        m_window.setPalette(theme.palette);
        m_window.setFont(theme.font);
        m_window.setStyleSheet(theme.styleSheet);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);
        m_window.resize(1366, 768);
        m_window.show();
        QCoreApplication::instance()->installEventFilter(&m_paints);
    }

    ~HistoryHarness() { QCoreApplication::instance()->removeEventFilter(&m_paints); }

    ApiService& api() { return m_api; }

    // Opens a new history screen (closing the last) and returns it; null when no card was drawn
    // within 10 s.
    SalesHistoryScreen* open() {
        auto* screen = new SalesHistoryScreen(kBusiness, QStringLiteral("₦"), m_pos, m_navigator);
        m_navigator.openStartPage(screen);
        return waitForCardPaint(std::chrono::seconds(10)) ? screen : nullptr;
    }

    // Runs the event loop until a card is painted; false when none was within the time.
    bool waitForCardPaint(std::chrono::milliseconds limit) {
        const int before = m_paints.count;
        const Clock::time_point deadline = Clock::now() + limit;
        while (m_paints.count == before && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return m_paints.count != before;
    }

private:
    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        return config;
    }

    RawHttpServer m_server;
    Config m_config;
    ApiService m_api;
    BackOfficeStatus m_backOffice;
    QTemporaryDir m_folder;
    DatabaseService m_database;
    PosService m_pos;
    QWidget m_window;
    QStackedWidget* m_stack;
    Navigator m_navigator;
    CardPaintCounter m_paints;
};

// Built once for all benchmarks and destroyed before the application object.
std::unique_ptr<HistoryHarness> g_history;

HistoryHarness& history() {
    if (!g_history) {
        g_history = std::make_unique<HistoryHarness>();
    }
    return *g_history;
}

void BM_HistoryFirstPaint5000Sales(benchmark::State& state) {
    HistoryHarness& harness = history();
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const SalesHistoryScreen* screen = harness.open();
        const double elapsed = millisecondsSince(start);
        if (screen == nullptr) {
            state.SkipWithError("no sale card was drawn");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_HistoryFirstPaint5000Sales)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The same request and answer through the API client alone: the floor under the first paint.
void BM_BareFetch5000Sales(benchmark::State& state) {
    ApiService& api = history().api();
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const JsonMap answer = QCoro::waitFor(api.get(
            QStringLiteral("/sales/sessions"), {{QStringLiteral("business_id"), kBusiness}}));
        const double elapsed = millisecondsSince(start);
        if (answer.value("sessions", JsonMap::array()).size() != static_cast<std::size_t>(kSales)) {
            state.SkipWithError("the answer did not carry every sale");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_BareFetch5000Sales)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Half a page down per step, from the top of a freshly opened list, to the cards drawn.
void BM_HistoryScrollHalfPage(benchmark::State& state) {
    HistoryHarness& harness = history();
    SalesHistoryScreen* screen = harness.open();
    auto* list =
        screen ? screen->findChild<QAbstractScrollArea*>(QStringLiteral("salesList")) : nullptr;
    if (list == nullptr) {
        state.SkipWithError("the list was not drawn");
        return;
    }
    QScrollBar* bar = list->verticalScrollBar();
    const int step = list->viewport()->height() / 2;
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bar->setValue(bar->value() + step);
        const bool drawn = harness.waitForCardPaint(std::chrono::seconds(2));
        const double elapsed = millisecondsSince(start);
        if (!drawn) {
            state.SkipWithError("a step drew no card");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_HistoryScrollHalfPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QApplication>(argc, argv, {{}, [] { g_history.reset(); }});
}
