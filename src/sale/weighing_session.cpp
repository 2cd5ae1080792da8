/*
 * Decides when a live scale reading may become a sale line. Device state and readings come in
 * through the setters; verdict() works out the answer from them at each call, and both message()
 * and take() ask it, so the panel's words and what can be taken agree. begin() sets the product;
 * take(), takeTyped() and cancel() clear it. A take() that succeeds also raises a flag that stays
 * up until setReading() sees the scale emptied.
 */
#include "sale/weighing_session.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "sale/scale_label.h"
#include "utils/failure_translation.h"

namespace {

// The weight label that prints kilograms with three decimals, whose line the scale's must be.
constexpr int kGramDecimals = 3;

// The status need not be stable: a moving reading that passes through 0 g is enough. A reading
// without a weight counts as lifted only when it is under range.
bool isLifted(const ScaleReading& reading) {
    return reading.status == ScaleReading::Status::UnderRange ||
           (reading.grams && *reading.grams <= 0);
}

}  // namespace

WeighingSession::WeighingSession(std::int64_t capacityGrams, QObject* parent)
    : QObject(parent), m_capacityGrams(capacityGrams) {}

void WeighingSession::setDeviceState(DeviceState state) {
    m_deviceState = state;
    emit changed();
}

void WeighingSession::setReading(std::optional<ScaleReading> reading) {
    m_reading = std::move(reading);
    // An absent reading leaves the flag alone: losing the scale's readings does not show that the
    // item was taken off.
    if (m_reading && isLifted(*m_reading)) {
        m_awaitingLift = false;
    }
    emit changed();
}

void WeighingSession::begin(Product product) {
    m_product = std::move(product);
    emit changed();
}

void WeighingSession::cancel() {
    m_product.reset();
    emit changed();
}

WeighingSession::Verdict WeighingSession::verdict() const {
    if (m_deviceState != DeviceState::Connected || !m_reading) {
        return Verdict::NotResponding;
    }
    const ScaleReading& reading = *m_reading;
    if (reading.status == ScaleReading::Status::Fault) {
        return Verdict::Fault;
    }
    if (m_awaitingLift) {
        return Verdict::LiftFirst;
    }
    // Tested before Moving, so a load that is too heavy is named while it still settles. The
    // capacity itself is allowed: with 15000 g, 15000 passes and 15001 does not.
    if (reading.status == ScaleReading::Status::OverRange ||
        (reading.grams && *reading.grams > m_capacityGrams)) {
        return Verdict::OverRange;
    }
    if (reading.status == ScaleReading::Status::UnderRange ||
        (reading.grams && *reading.grams < 0)) {
        return Verdict::BelowZero;
    }
    // A reading without a weight ends here whatever its status, so the lines below, and take() on
    // Ready, can dereference the grams.
    if (reading.status == ScaleReading::Status::Moving || !reading.grams) {
        return Verdict::Moving;
    }
    if (*reading.grams == 0) {
        return Verdict::Empty;
    }
    return Verdict::Ready;
}

QString WeighingSession::message() const {
    switch (verdict()) {
        case Verdict::Ready:
            return tr("Stable");
        case Verdict::NotResponding:
            return tr("Scale not responding");
        case Verdict::Fault:
            // Fault is returned only when a reading is present, so the dereference holds.
            return FailureTranslation::translated(m_reading->fault);
        case Verdict::LiftFirst:
            return tr("Lift the item off the scale, then place the next one");
        case Verdict::OverRange:
            return tr("Too heavy for the scale");
        case Verdict::BelowZero:
            return tr("Scale below zero: empty it and zero it");
        case Verdict::Moving:
            return tr("Moving");
        case Verdict::Empty:
            return tr("Place the item on the scale");
    }
    return {};
}

std::optional<Product> WeighingSession::take() {
    if (!m_product || verdict() != Verdict::Ready) {
        return std::nullopt;
    }
    // The line is built before the product is reset, because it is made from that product.
    Product line = weighedLine(*m_product, *m_reading->grams);
    m_awaitingLift = true;
    m_product.reset();
    emit changed();
    return line;
}

// Works with the scale disconnected, since verdict() is not asked. A pending lift stays pending.
std::optional<Product> WeighingSession::takeTyped(std::int64_t grams) {
    if (!m_product || grams <= 0 || grams > m_capacityGrams) {
        return std::nullopt;
    }
    Product line = weighedLine(*m_product, grams);
    m_product.reset();
    emit changed();
    return line;
}

// Fills in a label by hand as if it had been read from a barcode, so both ways of selling by
// weight share lineProduct(). 532 g becomes the digits 532 with three decimals and the value
// 0.532.
Product WeighingSession::weighedLine(const Product& product, std::int64_t grams) {
    ScaleLabel label;
    label.reading = ScaleLabel::Reading::Label;
    label.rule.value = ScaleLabelRule::Value::Weight;
    label.rule.decimals = kGramDecimals;
    label.valueDigits = grams;
    label.value = static_cast<double>(grams) / 1000.0;
    return label.lineProduct(product);
}

QString WeighingSession::kilograms(std::int64_t grams) {
    return QString::number(static_cast<double>(grams) / 1000.0, 'f', kGramDecimals) +
           QStringLiteral(" kg");
}

// A net weight of 532 g with a tare of 20 g reads "0.532 kg net, stable, tare 0.020 kg".
QString WeighingSession::readingText(const ScaleReading& reading) {
    QStringList parts;
    if (reading.grams) {
        parts.append(reading.net ? tr("%1 net").arg(kilograms(*reading.grams))
                                 : kilograms(*reading.grams));
    }
    switch (reading.status) {
        case ScaleReading::Status::Stable:
            parts.append(tr("stable"));
            break;
        case ScaleReading::Status::Moving:
            parts.append(tr("moving"));
            break;
        case ScaleReading::Status::OverRange:
            parts.append(tr("over range"));
            break;
        case ScaleReading::Status::UnderRange:
            parts.append(tr("below zero"));
            break;
        case ScaleReading::Status::Fault:
            parts.append(reading.fault);
            break;
    }
    if (reading.tareGrams) {
        parts.append(tr("tare %1").arg(kilograms(*reading.tareGrams)));
    }
    return parts.join(QStringLiteral(", "));
}

bool WeighingSession::soldByWeight(const Product& product, const std::vector<ScaleLabelRule>& rules,
                                   const std::vector<QString>& barcodes) {
    if (!product.barcode) {
        return false;
    }
    const QString& barcode = *product.barcode;
    const ScaleLabel label = ScaleLabel::read(barcode, rules);
    // The product's own barcode must equal the label's stored form; a weight label's barcode that
    // differs from it falls through to the list.
    if (label.reading == ScaleLabel::Reading::Label &&
        label.rule.value == ScaleLabelRule::Value::Weight && label.storedBarcode == barcode) {
        return true;
    }
    return std::find(barcodes.begin(), barcodes.end(), barcode) != barcodes.end();
}
