#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "models/product.h"
#include "models/scale_label_rule.h"

class PosService;

// Finding products for the cart: the barcode lookup of a scanned code and the name search,
// 300 ms after the last change of its text. "If shown" means this object still exists when
// an awaited call returns.
class ProductLookup : public QObject {
    Q_OBJECT

public:
    explicit ProductLookup(PosService& pos, QObject* parent = nullptr);

    // A barcode lookup or a name search is running.
    bool isLookingUp() const { return m_lookups > 0; }
    const std::vector<Product>& searchResults() const { return m_searchResults; }
    const std::optional<QString>& searchMessage() const { return m_searchMessage; }
    bool hasSearched() const { return m_hasSearched; }

    // The business the catalogue belongs to; none without a business loaded.
    void setBusinessId(std::optional<QString> businessId);

    // The scale labels the terminal reads; none: every code goes to the barcode lookup.
    void setScaleLabelRules(std::vector<ScaleLabelRule> rules);
    const std::vector<ScaleLabelRule>& scaleLabelRules() const { return m_scaleLabelRules; }

    // What a scan found for the cart.
    struct Found {
        Product product;
        qint64 quantity = 1;
        bool fromScaleLabel = false;
    };

    // Looks the code up: the product found, or none (the notice says why). A scale label is
    // looked up by its product's stored barcode and priced by the label; it is one item, so a
    // typed quantity is not used for it. The code a weighed product is stored under (a weight
    // label with no weight) is no label: its product is found as it is stored.
    QCoro::Task<std::optional<Found>> lookUp(QString code, qint64 quantity = 1);
    // Starts the delayed search for a text that is not blank; a blank one clears the results.
    void searchFor(const QString& text);
    // The delayed name search, as the search timer runs it.
    QCoro::Task<> runSearch(QString query);
    // Empties the results after a pick.
    void clearSearch();

    QTimer& searchDebounce() { return m_searchDebounce; }

signals:
    void lookupChanged();
    void searchChanged();
    // A barcode lookup ended, whatever its outcome.
    void lookupEnded();
    void noticeRequested(const QString& text, bool isError);
    // A scanned code found no product, or a scale label was misread: the cashier scans again.
    void scanRefused();

private:
    QString businessIdOrThrow() const;

    PosService& m_pos;
    std::optional<QString> m_businessId;
    std::vector<ScaleLabelRule> m_scaleLabelRules;
    std::vector<Product> m_searchResults;
    int m_lookups = 0;
    std::optional<QString> m_searchMessage;
    bool m_hasSearched = false;
    QString m_pendingQuery;
    QTimer m_searchDebounce;
};
