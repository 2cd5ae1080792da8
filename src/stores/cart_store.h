#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <utility>

#include "stores/customer_view.h"

// Publishes what the customer may see. The application builds one for the process; the sale
// hands it a whole view at every change and every customer window redraws from view() on
// changed().
class CartStore : public QObject {
    Q_OBJECT

public:
    explicit CartStore(QObject* parent = nullptr);

    const CustomerView& view() const { return m_view; }

    // Takes the sale's view of the sale in progress, then notifies. The phase and the
    // thank-you amounts stay the store's: a thank-you page that is up stays until its timer
    // ends, with the new view behind it.
    void update(CustomerView view);
    // Shows the thank-you page of a sale paid with that change and total, then notifies; the
    // page ends on its own timer, and later calls do not extend it.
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
    CustomerView m_view;
    OneShotTimer m_thankYouTimer;
};
