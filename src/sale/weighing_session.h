#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "devices/device_state.h"
#include "devices/scale_reading.h"
#include "models/product.h"
#include "models/scale_label_rule.h"

// The rules of weighing an item at the checkout, without widgets: the scale's live reading
// comes in, and a weight is taken only when it is stable, above zero and within the scale's
// capacity. After a take the scale must come back to zero (the item lifted) before the next
// take, so one weight never makes two lines; a weight equal to the last one taken is taken
// again like any other. The line is the one a weight label makes.
class WeighingSession : public QObject {
    Q_OBJECT

public:
    // Why a weight can or cannot be taken now, most pressing first.
    enum class Verdict {
        Ready,
        NotResponding,
        Fault,
        LiftFirst,
        OverRange,
        BelowZero,
        Moving,
        Empty,
    };

    explicit WeighingSession(std::int64_t capacityGrams, QObject* parent = nullptr);

    // The scale as its device reports it.
    void setDeviceState(DeviceState state);
    void setReading(std::optional<ScaleReading> reading);
    const std::optional<ScaleReading>& reading() const { return m_reading; }

    // The product being weighed; its selling price is its price per kilogram.
    void begin(Product product);
    void cancel();
    const std::optional<Product>& product() const { return m_product; }

    Verdict verdict() const;
    // What the weighing panel says of the verdict: "Stable", "Moving", "Scale not responding"...
    QString message() const;
    // A take is waiting for the scale to come back to zero.
    bool awaitingLift() const { return m_awaitingLift; }

    // Takes the weight on the scale for the product being weighed: its line, and the weighing
    // ends. None when the verdict is not Ready or no product is being weighed.
    std::optional<Product> take();
    // The line for a weight typed by hand (once the typing was allowed): none without a
    // product or when the weight is not above zero and within the capacity. The scale's state
    // is not touched.
    std::optional<Product> takeTyped(std::int64_t grams);

    // The product's line for the weight, as a weight label of the same weight makes it: the
    // weight in kilograms after the name, the weight times the price per kilogram to the cent.
    static Product weighedLine(const Product& product, std::int64_t grams);
    // "0.532 kg": the weight as the panel and the line name write it.
    static QString kilograms(std::int64_t grams);
    // The reading in words, "0.532 kg, stable", with "net" and the tare when the scale says.
    static QString readingText(const ScaleReading& reading);
    // The product is weighed at the checkout: it is stored under a weight label's item code
    // (the label's barcode with its weight digits zeroed), or its barcode is in the list.
    static bool soldByWeight(const Product& product, const std::vector<ScaleLabelRule>& rules,
                             const std::vector<QString>& barcodes);

signals:
    void changed();

private:
    std::int64_t m_capacityGrams;
    DeviceState m_deviceState = DeviceState::Connecting;
    std::optional<ScaleReading> m_reading;
    std::optional<Product> m_product;
    bool m_awaitingLift = false;
};
