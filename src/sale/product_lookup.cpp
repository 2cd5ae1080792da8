/*
 * Turns a scanned code or a typed name into products by asking the service, and reports the
 * outcome through signals. A scan is first read against the scale label rules, which decide the
 * barcode to ask for and the quantity handed back; a name search waits for a single-shot timer and
 * then fills the result list. Both share one counter of running requests, raised before the await
 * and lowered after it, and both end in an error text while no business id is set.
 */
#include "sale/product_lookup.h"

#include <QPointer>
#include <chrono>
#include <exception>
#include <utility>

#include "sale/failure_text.h"
#include "sale/scale_label.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"

using namespace std::chrono_literals;

ProductLookup::ProductLookup(PosService& pos, QObject* parent) : QObject(parent), m_pos(pos) {
    m_searchDebounce.setInterval(300ms);
    m_searchDebounce.setSingleShot(true);
    // The query is read when the timer fires, not when it starts, so the search runs for the
    // latest text.
    connect(&m_searchDebounce, &QTimer::timeout, this, [this] { runSearch(m_pendingQuery); });
}

void ProductLookup::setBusinessId(std::optional<QString> businessId) {
    m_businessId = std::move(businessId);
}

void ProductLookup::setScaleLabelRules(std::vector<ScaleLabelRule> rules) {
    m_scaleLabelRules = std::move(rules);
}

// Throws rather than returning an empty id: called inside the try blocks of lookUp and runSearch,
// a missing business is then reported like a failed service call.
QString ProductLookup::businessIdOrThrow() const {
    if (!m_businessId) {
        throw Failure(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "No business loaded")));
    }
    return *m_businessId;
}

QCoro::Task<std::optional<ProductLookup::Found>> ProductLookup::lookUp(QString code,
                                                                       qint64 quantity) {
    QPointer<ProductLookup> self(this);
    PosService& pos = m_pos;
    const ScaleLabel label = ScaleLabel::read(code, m_scaleLabelRules);
    // A misread label returns before the counter is raised, so there is nothing to lower here.
    if (label.reading == ScaleLabel::Reading::BadCheckDigit) {
        emit noticeRequested(tr("Scale label misread, please scan it again: %1").arg(code), true);
        emit scanRefused();
        emit lookupEnded();
        co_return std::nullopt;
    }
    // A weight label with no weight is the code a weighed product is stored under, not a label
    // of 0.000 kg: the sale weighs that product.
    const bool weighedItemCode = label.reading == ScaleLabel::Reading::Label &&
                                 label.rule.value == ScaleLabelRule::Value::Weight &&
                                 label.storedBarcode == code;
    // With a quantity of 3, a label that carries a weight gives one line of quantity 1, while the
    // bare code of a weighed product gives its stored product with quantity 3.
    const bool fromScaleLabel = label.reading == ScaleLabel::Reading::Label && !weighedItemCode;
    ++m_lookups;
    emit lookupChanged();

    std::optional<Product> product;
    QString error;
    try {
        const QString businessId = businessIdOrThrow();
        product =
            co_await pos.lookupBarcode(businessId, fromScaleLabel ? label.storedBarcode : code);
    } catch (...) {
        error = failureText(std::current_exception());
    }
    // If this object was destroyed during the await, neither the counter nor a signal may be
    // touched.
    if (!self) {
        co_return std::nullopt;
    }
    std::optional<Found> found;
    if (!error.isEmpty()) {
        emit noticeRequested(
            tr("Error looking up barcode: %1").arg(FailureTranslation::translated(error)), true);
    } else if (!product) {
        emit noticeRequested(tr("No product found for barcode: %1").arg(code), true);
        emit scanRefused();
    } else if (fromScaleLabel) {
        found = Found{label.lineProduct(*product), 1, true};
        if (quantity != 1) {
            emit noticeRequested(
                tr("A scale label is one item: the quantity %1 was not used").arg(quantity), true);
        }
    } else {
        found = Found{*product, quantity, false};
    }
    // The busy look stays while another lookup or search still runs: a code the cache does
    // not hold may wait long for the back office while the cashier scans on.
    --m_lookups;
    // The counter is lowered before the signal, so a listener that asks isLookingUp() gets the new
    // state.
    emit lookupChanged();
    emit lookupEnded();
    co_return found;
}

void ProductLookup::searchFor(const QString& text) {
    // Each change of text restarts the wait: "ri" followed by "rice" within 300 ms runs one
    // search, for "rice". A blank text must also stop it, or the earlier query would still run.
    m_searchDebounce.stop();
    if (!text.trimmed().isEmpty()) {
        m_pendingQuery = text;
        m_searchDebounce.start();
        return;
    }
    clearSearch();
}

void ProductLookup::clearSearch() {
    m_searchDebounce.stop();
    m_searchResults.clear();
    m_searchMessage.reset();
    m_hasSearched = false;
    emit searchChanged();
}

// The query is taken by value because m_pendingQuery can change while the service is awaited. The
// previous results stay in place until the answer arrives; only the message and the searched flag
// are reset at the start.
QCoro::Task<> ProductLookup::runSearch(QString query) {
    QPointer<ProductLookup> self(this);
    PosService& pos = m_pos;
    ++m_lookups;
    m_searchMessage.reset();
    m_hasSearched = false;
    emit lookupChanged();
    emit searchChanged();

    std::optional<SearchResult> result;
    QString error;
    try {
        const QString businessId = businessIdOrThrow();
        result = co_await pos.searchProducts(businessId, query);
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    m_searchResults.clear();
    m_hasSearched = true;
    if (result) {
        for (const Product& product : result->products) {
            if (product.isActive) {
                m_searchResults.push_back(product);
            }
        }
        // Judged after inactive products are dropped: an answer of two inactive products counts as
        // nothing found.
        if (m_searchResults.empty()) {
            m_searchMessage = result->error ? FailureTranslation::translated(*result->error)
                                            : tr("No products found for \"%1\"").arg(query);
        }
    } else {
        m_searchMessage = tr("Search failed: %1").arg(FailureTranslation::translated(error));
    }
    emit searchChanged();
    --m_lookups;
    emit lookupChanged();
}
