// The sale screen's two hot paths, measured to the cart row drawn: a scan with the back
// office unreachable (the lookup falls back to a product cache of 100,000 lines), beside the
// bare cache lookup of the same run; and one more line on a cart of 200.
#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/config.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "screens/sale/pos_screen.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/database_service.h"
#include "services/pos_service.h"
#include "services/till_service.h"
#include "stores/cart_store.h"
#include "support/sale_screen.h"
#include "support/till_session.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr long long kFirstBarcode = 5'900'000'000'000;
const QString kBusiness = QStringLiteral("biz_freshmart");

QString barcodeOf(int index) {
    return QString::number(kFirstBarcode + index);
}

std::vector<JsonMap> productMaps() {
    std::vector<JsonMap> products;
    products.reserve(kProducts);
    for (int index = 0; index < kProducts; ++index) {
        const std::string number = std::to_string(index);
        products.push_back({{"id", "p" + number},
                            {"name", "Product " + number + " Rice"},
                            {"barcode", barcodeOf(index).toStdString()},
                            {"sku", "SKU-" + number},
                            {"selling_price", 100.0 + index % 500},
                            {"cost_price", 80.0},
                            {"stock_quantity", 1'000'000.0},
                            {"unit_label", "pc"},
                            {"category", "Groceries"}});
    }
    return products;
}

// A loopback port nobody listens on: every request is refused at once.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QCoro::Task<> noPrinter(BusinessInfo, Sale) {
    co_return;
}

// Counts paint events of cart rows anywhere in the application.
class RowPaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("cartRow")) {
            ++count;
        }
        return false;
    }
};

// The sale screen as the application shows it, signed in with an open shift, over a cache of
// 100,000 products and a back office that refuses every connection.
class SaleScreen {
public:
    SaleScreen()
        : m_preferences(QDir(m_folder.path()).filePath("preferences.json")),
          m_config(refusedConfig()),
          m_api(m_config),
          m_auth(m_preferences, m_config),
          m_database(m_folder.path()),
          m_pos(m_api, m_database),
          m_tills(m_api, m_database),
          m_stack(new QStackedWidget),
          m_notices(new NoticeBar(&m_window)),
          m_navigator(m_stack) {
        QCoro::waitFor(m_database.cacheProducts(kBusiness, productMaps()));
        signInAtTill(m_preferences);
        m_screen = buildSaleScreen({m_auth, m_api, m_pos, m_tills, m_database, m_preferences,
                                    m_cartStore, m_config, m_urlOpener},
                                   m_navigator, *m_notices, &noPrinter);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);
        m_navigator.openStartPage(m_screen);
        m_window.resize(1366, 768);
        m_window.show();
        // Let the opening load (session, failed refreshes) settle before measuring.
        QTest::qWait(500);
        m_field = m_screen->findChild<QLineEdit*>(QStringLiteral("barcodeField"));
        QCoreApplication::instance()->installEventFilter(&m_rowPaints);
        const auto answered = [this] { ++m_answers; };
        QObject::connect(&state(), &PosSaleState::lineInserted, answered);
        QObject::connect(&state(), &PosSaleState::lineChanged, answered);
        QObject::connect(&state(), &PosSaleState::noticeRequested, answered);
    }

    // The bare cache lookup the scan falls back on.
    std::optional<JsonMap> lookUpLocally(const QString& code) {
        return QCoro::waitFor(m_database.lookupBarcodeLocal(kBusiness, code));
    }

    PosSaleState& state() const { return m_screen->state(); }

    // Runs the event loop as the application would (layout, scrolling, the paint of the
    // changed region) until a cart row has been painted; false when none was within 2 s.
    bool drawRow() {
        const int before = m_rowPaints.count;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
        while (m_rowPaints.count == before && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return m_rowPaints.count != before;
    }

    // Lets a cleared or shortened cart settle outside the measurement.
    void settle() { QTest::qWait(20); }

    // Types the code and Enter into the barcode field and returns when the row it added or
    // changed is drawn.
    bool scan(const QString& code) {
        const int before = m_answers;
        QTest::keyClicks(m_field, code);
        QTest::keyClick(m_field, Qt::Key_Return);
        while (m_answers == before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return drawRow();
    }

private:
    // A back office on a loopback port nobody listens on: every request is refused at once.
    static Config refusedConfig() {
        Config config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort());
        return config;
    }

    QTemporaryDir m_folder;
    PreferencesStore m_preferences;
    Config m_config;
    UrlOpener m_urlOpener;
    ApiService m_api;
    AuthService m_auth;
    DatabaseService m_database;
    CartStore m_cartStore;
    PosService m_pos;
    TillService m_tills;
    QWidget m_window;
    QStackedWidget* m_stack;
    NoticeBar* m_notices;
    Navigator m_navigator;
    PosScreen* m_screen = nullptr;
    QLineEdit* m_field = nullptr;
    int m_answers = 0;
    RowPaintCounter m_rowPaints;
};

// Built once for all benchmarks and destroyed before the application object.
std::unique_ptr<SaleScreen> g_screen;

SaleScreen& screen() {
    if (!g_screen) {
        g_screen = std::make_unique<SaleScreen>();
    }
    return *g_screen;
}

// Turn n's product: a prime stride over the catalogue, so codes do not repeat within 100,000
// turns and land all over the cache.
int spreadIndex(int turn) {
    return static_cast<int>((static_cast<long long>(turn) * 7919 + 13) % kProducts);
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds) {
    state.counters["p50_ms"] = percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["max_ms"] = percentile(milliseconds, 1.0);
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A different product each time, the cart emptied every 50 scans.
void BM_ScanToRowDrawnBackOfficeUnreachable(benchmark::State& state) {
    SaleScreen& sale = screen();
    sale.state()._clearCart();
    sale.settle();
    int turn = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const QString code = barcodeOf(spreadIndex(turn++));
        const std::size_t lines = sale.state().cart().size();
        const Clock::time_point start = Clock::now();
        const bool drawn = sale.scan(code);
        const double elapsed = millisecondsSince(start);
        if (!drawn || sale.state().cart().size() != lines + 1) {
            state.SkipWithError("the scan drew no new line");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        if (sale.state().cart().size() >= 50) {
            sale.state()._clearCart();
            sale.settle();
        }
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_ScanToRowDrawnBackOfficeUnreachable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

// The cache lookup alone, on the same file, the same codes.
void BM_BareCacheLookup(benchmark::State& state) {
    screen();
    int turn = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const QString code = barcodeOf(spreadIndex(turn++));
        const Clock::time_point start = Clock::now();
        const auto row = screen().lookUpLocally(code);
        const double elapsed = millisecondsSince(start);
        if (!row) {
            state.SkipWithError("a cached barcode was not found");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_BareCacheLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

Product productAt(int index) {
    Product product;
    product.id = QStringLiteral("p") + QString::number(index);
    product.name = QStringLiteral("Product %1 Rice").arg(index);
    product.barcode = barcodeOf(index);
    product.sellingPrice = 100.0 + index % 500;
    product.stockQuantity = 1'000'000.0;
    return product;
}

// The 201st line added and drawn, then taken off again outside the measurement.
void BM_AddLineTo200LineCart(benchmark::State& state) {
    SaleScreen& sale = screen();
    PosSaleState& pos = sale.state();
    pos._clearCart();
    for (int index = 0; index < 200; ++index) {
        pos._addToCart(productAt(index));
    }
    sale.settle();
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        pos._addToCart(productAt(200));
        const bool drawn = sale.drawRow();
        const double elapsed = millisecondsSince(start);
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        if (!drawn || pos.cart().size() != 201) {
            state.SkipWithError("the line was not added");
            return;
        }
        pos._removeItem(200);
        sale.settle();
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_AddLineTo200LineCart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    g_screen.reset();
    benchmark::Shutdown();
    return 0;
}
