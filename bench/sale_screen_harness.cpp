/*
 * Drives a real sale screen through synthetic keys and clicks and times how long its answers take
 * to be drawn. The constructor fills a product cache in a temporary folder, signs in, shows the
 * screen and then hooks up two counters: one of paint events, one of the sale state's signals. The
 * timing methods run the Qt event loop themselves until a counter moves or, for a payment, a
 * dialog shows. Everything therefore happens on the calling thread, and a measured time includes
 * whatever other events are handled in the same passes.
 */
#include "sale_screen_harness.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

#include "bench_samples.h"
#include "platform/preference_keys.h"
#include "screens/sale/pos_screen.h"
#include "support/sale_screen.h"
#include "support/till_session.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

namespace {

using BenchSamples::Clock;

// Plus an index this gives 13 digits, so index 42 becomes 5900000000042; the sum needs 64 bits.
constexpr long long kFirstBarcode = 5'900'000'000'000;
const QString kBusiness = QStringLiteral("biz_freshmart");

// Id, name, barcode, price and stock follow the same formulas as benchProduct, so a line added
// directly matches the one a scan finds in the cache. Change both together.
std::vector<JsonMap> productMaps(int count) {
    std::vector<JsonMap> products;
    products.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const std::string number = std::to_string(index);
        products.push_back({{"id", "p" + number},
                            {"name", "Product " + number + " Rice"},
                            {"barcode", benchBarcode(index).toStdString()},
                            {"sku", "SKU-" + number},
                            {"selling_price", 100.0 + index % 500},
                            {"cost_price", 80.0},
                            {"stock_quantity", 1'000'000.0},
                            {"unit_label", "pc"},
                            {"category", "Groceries"}});
    }
    return products;
}

Config configFor(const QString& baseUrl, SaleScreenHarness::Devices devices) {
    Config config;
    config.baseUrl = baseUrl;
    config.scale = std::move(devices.scale);
    config.poleDisplay = std::move(devices.poleDisplay);
    return config;
}

}  // namespace

QString benchBarcode(int index) {
    return QString::number(kFirstBarcode + index);
}

Product benchProduct(int index) {
    Product product;
    product.id = QStringLiteral("p") + QString::number(index);
    product.name = QStringLiteral("Product %1 Rice").arg(index);
    product.barcode = benchBarcode(index);
    // Prices repeat every 500 products: index 1234 costs 100 + 234 = 334.
    product.sellingPrice = 100.0 + index % 500;
    product.stockQuantity = 1'000'000.0;
    return product;
}

int benchSpreadIndex(int turn, int products) {
    // With 100,000 products, turn 0 gives 13, turn 1 gives 7932 and turn 13 gives 102960 % 100000
    // = 2960. Indexes stay distinct for a whole catalogue's worth of turns unless its size is a
    // multiple of 7919. The product is taken in 64 bits because an int would overflow after some
    // 271,000 turns.
    return static_cast<int>((static_cast<long long>(turn) * 7919 + 13) % products);
}

// Returns false in every case, so the widget still gets the event and paints itself; the count
// goes up just before it does.
bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) {
        return false;
    }
    if (watched->objectName() == QLatin1String("totalAmount")) {
        ++totals;
    } else if (watched->objectName() == QLatin1String("cartRow")) {
        rows += static_cast<QWidget*>(watched)->accessibleName() == rowName;
    }
    return false;
}

SaleScreenHarness::SaleScreenHarness(const QString& baseUrl, int cachedProducts, Devices devices,
                                     const QString& shiftId)
    : m_cachedProducts(cachedProducts),
      m_preferences(QDir(m_folder.path()).filePath("preferences.json")),
      m_config(configFor(baseUrl, std::move(devices))),
      m_terminal({m_preferences, m_config, m_folder.path()}) {
    // The fonts and theme the terminal draws with.
    AppTheme::loadFonts();
    QApplication::setFont(AppTheme::lightTheme().font);
    QCoro::waitFor(m_terminal.database().cacheProducts(kBusiness, productMaps(cachedProducts)));
    signInAtTill(m_preferences);
    if (!shiftId.isEmpty()) {
        // Written after the sign-in, so that the given shift is the one in the preferences when
        // the screen is built.
        m_preferences.setString(PreferenceKeys::shiftId, shiftId);
    }
    m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener,
                               m_window.navigator(), m_window.notices(), m_printer);
    m_window.navigator().openStartPage(m_screen);
    m_window.resize(1366, 768);
    m_window.show();
    // Let the opening load (session, refreshes) start before measuring.
    QTest::qWait(500);
    m_field = m_screen->findChild<QLineEdit*>(QStringLiteral("barcodeField"));
    // Installed on the application, the filter sees the events of every widget, including cart
    // rows created later.
    QCoreApplication::instance()->installEventFilter(&m_paints);
    // Connected only after the opening wait, so notices raised during it are not taken for the
    // answer to a scan.
    const auto answered = [this] { ++m_answers; };
    QObject::connect(&state(), &PosSaleState::lineInserted, answered);
    QObject::connect(&state(), &PosSaleState::lineChanged, answered);
    QObject::connect(&state(), &PosSaleState::noticeRequested, answered);
}

SaleScreenHarness::~SaleScreenHarness() {
    // Done before the members are destroyed, so the window's teardown no longer passes through the
    // paint counter.
    QCoreApplication::instance()->removeEventFilter(&m_paints);
}

PosSaleState& SaleScreenHarness::state() const {
    return m_screen->state();
}

std::optional<JsonMap> SaleScreenHarness::lookUpLocally(const QString& code) {
    return QCoro::waitFor(m_terminal.database().lookupBarcodeLocal(kBusiness, code));
}

namespace {

// Runs the event loop until `count` changes or 2 s have gone; true when it changed.
bool runUntilChanged(const int& count) {
    // `count` is a reference that the event filter changes during processEvents; only a change
    // from this starting value matters, so the counters are never reset. The passes do not block
    // when no event is pending, which keeps the deadline checked on an idle screen.
    const int before = count;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (count == before && Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return count != before;
}

}  // namespace

bool SaleScreenHarness::drawFrame() {
    return runUntilChanged(m_paints.totals);
}

bool SaleScreenHarness::drawRowOf(const QString& name) {
    // Set before events run, since the filter compares each painted row with this name.
    m_paints.rowName = name;
    return runUntilChanged(m_paints.rows);
}

void SaleScreenHarness::settle() {
    const auto* cart = m_screen->findChild<QWidget*>(QStringLiteral("cartView"));
    const auto gliding = [cart] {
        // A glide counts as running for as long as its animation object exists as a direct child
        // of the cart view.
        return !cart->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly).isEmpty();
    };
    // Gives a glide that the last change set off time to start; checked at once, the cart could
    // look settled too early.
    QTest::qWait(20);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (gliding() && Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool SaleScreenHarness::scan(const QString& code) {
    // Read before typing, so an answer that arrives while Enter is still being handled also ends
    // the wait. A notice counts as an answer too; if it leaves the total unpainted, drawFrame then
    // runs its 2 s and gives false.
    const int before = m_answers;
    QTest::keyClicks(m_field, code);
    QTest::keyClick(m_field, Qt::Key_Return);
    while (m_answers == before) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return drawFrame();
}

std::optional<double> SaleScreenHarness::scanNewLine(int turn) {
    const int index = benchSpreadIndex(turn, m_cachedProducts);
    const std::size_t lines = state().saleCart().lines().size();
    const Clock::time_point start = Clock::now();
    const bool drawn = scan(benchBarcode(index));
    const double elapsed = BenchSamples::millisecondsSince(start);
    // A scan that only raised the quantity of a line already in the cart leaves the size unchanged
    // and is no valid sample.
    if (!drawn || state().saleCart().lines().size() != lines + 1) {
        return std::nullopt;
    }
    // `elapsed` is already fixed here, so emptying the cart costs the sample nothing. The 50th
    // line is still measured, and the next scan starts from an empty cart.
    if (state().saleCart().lines().size() >= 50) {
        state()._clearCart();
        settle();
    }
    return elapsed;
}

std::optional<double> SaleScreenHarness::payByCard() {
    QTest::mouseClick(m_screen->findChild<QAbstractButton*>("checkoutButton"), Qt::LeftButton);
    QTest::mouseClick(m_screen->findChild<QAbstractButton*>("methodChip_card"), Qt::LeftButton);
    auto* complete = m_screen->findChild<QAbstractButton*>("completeSaleButton");
    // Opening the payment panel and choosing the card are left out of the time.
    const Clock::time_point start = Clock::now();
    QTest::mouseClick(complete, Qt::LeftButton);
    QDialog* dialog = nullptr;
    const Clock::time_point deadline = start + std::chrono::seconds(60);
    while ((dialog == nullptr || !dialog->isVisible()) && Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Looked up again after every pass, because the dialog may not exist yet, or may exist
        // before it is visible.
        dialog = m_screen->findChild<QDialog*>("receiptDialog");
    }
    const double elapsed = BenchSamples::millisecondsSince(start);
    if (dialog == nullptr || !dialog->isVisible()) {
        return std::nullopt;
    }
    dialog->findChild<QAbstractButton*>("newSaleButton")->click();
    settle();
    return elapsed;
}
