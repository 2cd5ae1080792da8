#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "models/cart_item.h"

// What the customer may see of the sale in progress. The application builds one for the
// process; the sale writes to it and every customer window redraws from it on changed().
class CartStore : public QObject {
    Q_OBJECT

public:
    explicit CartStore(QObject* parent = nullptr);

    // The sale's own cart list, observed in place and never copied; sharing keeps the list
    // alive for the customer window after the sale screen has gone.
    const std::shared_ptr<const CartList>& items() const { return m_items; }
    double subtotal() const { return m_subtotal; }
    double total() const { return m_total; }
    const QString& businessName() const { return m_businessName; }
    const QString& currencySymbol() const { return m_currencySymbol; }
    const std::optional<QString>& staffName() const { return m_staffName; }
    bool showThankYou() const { return m_showThankYou; }
    double thankYouTotal() const { return m_thankYouTotal; }
    double thankYouChange() const { return m_thankYouChange; }
    const std::optional<QString>& voucherCode() const { return m_voucherCode; }
    double discount() const { return m_discount; }

    void update(std::shared_ptr<const CartList> items, std::optional<QString> voucherCode,
                double subtotal, double total, double discount);
    void setBusinessInfo(QString businessName, std::optional<QString> staffName,
                         QString currencySymbol);
    // Shows the thank-you page until its own timer ends; later calls do not extend it.
    void displayThankYou(double change, double total);

    // How long a thank-you page stays up.
    static constexpr std::chrono::milliseconds thankYouDuration{5000};

    // Starts a one-shot wait that calls back when it ends. The shop's is a QTimer on the
    // store; tests put in their own to end each wait when they choose.
    using OneShotTimer = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
    void setThankYouTimer(OneShotTimer timer) { m_thankYouTimer = std::move(timer); }

signals:
    void changed();

private:
    std::shared_ptr<const CartList> m_items = std::make_shared<const CartList>();
    double m_subtotal = 0.0;
    double m_total = 0.0;
    QString m_businessName;
    QString m_currencySymbol;
    std::optional<QString> m_staffName;
    bool m_showThankYou = false;
    double m_thankYouTotal = 0.0;
    double m_thankYouChange = 0.0;
    std::optional<QString> m_voucherCode;
    double m_discount = 0.0;
    OneShotTimer m_thankYouTimer;
};
