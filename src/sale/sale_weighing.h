#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "devices/device_state.h"
#include "models/product.h"
#include "models/scale_label_rule.h"
#include "sale/weighing_session.h"

class SerialScale;

// Selling by weight on the checkout scale: the weighing panel's state. A product sold by weight
// opens the panel instead of going to the cart, and its weight is taken only when
// WeighingSession allows it. The weigh key opens the panel before the product is known; the
// next product sold by weight that is scanned or picked is the one weighed. A scale that stops
// answering is said once, as it happens; selling goes on, and the scale comes back by itself.
class SaleWeighing : public QObject {
    Q_OBJECT

public:
    SaleWeighing(SerialScale& scale, std::vector<ScaleLabelRule> scaleLabelRules,
                 QObject* parent = nullptr);

    const WeighingSession& session() const { return m_session; }
    bool isOpen() const { return m_open; }
    // The scale has stopped answering (or never answered); the till keeps trying.
    bool scaleNotResponding() const;

    // The product is weighed at this checkout.
    bool weighs(const Product& product) const;
    // Opens the panel for the product, or, without one, until a product is chosen.
    void open(std::optional<Product> product);
    void close();
    // Takes the weight for the product on the panel: its line goes out through weighed() and
    // the panel closes. False when the weight cannot be taken now.
    bool take();

signals:
    // The panel opened or closed, its product or the scale's reading or state changed.
    void changed();
    void weighed(const Product& line);
    void noticeRequested(const QString& text, bool isError);

private:
    void onStateChanged();

    SerialScale& m_scale;
    std::vector<ScaleLabelRule> m_scaleLabelRules;
    WeighingSession m_session;
    bool m_open = false;
    // The state last said, so that each change is said once.
    DeviceState m_said;
};
