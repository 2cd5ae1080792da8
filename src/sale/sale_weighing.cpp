/*
 * Passes the scale's state and readings into a WeighingSession and sends that session's changes on
 * as changed(). A product enters through open(), and take() sends the finished line out through
 * weighed().
 */
#include "sale/sale_weighing.h"

#include <utility>

#include "devices/serial_scale.h"

SaleWeighing::SaleWeighing(SerialScale& scale, std::vector<ScaleLabelRule> scaleLabelRules,
                           QObject* parent)
    : QObject(parent),
      m_scale(scale),
      m_scaleLabelRules(std::move(scaleLabelRules)),
      m_session(scale.setting().capacityGrams),
      m_said(scale.state()) {
    // The signals report only later changes, so the present state and reading are copied in first.
    m_session.setDeviceState(scale.state());
    m_session.setReading(scale.reading());
    connect(&m_scale, &SerialScale::stateChanged, this, &SaleWeighing::onStateChanged);
    connect(&m_scale, &SerialScale::readingChanged, this,
            [this] { m_session.setReading(m_scale.reading()); });
    connect(&m_session, &WeighingSession::changed, this, &SaleWeighing::changed);
}

bool SaleWeighing::scaleNotResponding() const {
    return m_scale.state() == DeviceState::NotResponding;
}

bool SaleWeighing::weighs(const Product& product) const {
    return WeighingSession::soldByWeight(product, m_scaleLabelRules,
                                         m_scale.setting().soldByWeight);
}

void SaleWeighing::open(std::optional<Product> product) {
    m_open = true;
    if (product) {
        m_session.begin(std::move(*product));
    } else {
        m_session.cancel();
    }
}

void SaleWeighing::close() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_session.cancel();
}

bool SaleWeighing::take() {
    const std::optional<Product> line = m_session.take();
    if (!line) {
        return false;
    }
    // Set before the signals, so that a slot sees the panel closed and may open it again without
    // that being undone.
    m_open = false;
    emit changed();
    emit weighed(*line);
    return true;
}

void SaleWeighing::onStateChanged() {
    const DeviceState state = m_scale.state();
    m_session.setDeviceState(state);
    if (state == DeviceState::NotResponding && m_said != DeviceState::NotResponding) {
        emit noticeRequested(tr("Scale not responding"), true);
    } else if (state == DeviceState::Connected && m_said == DeviceState::NotResponding) {
        emit noticeRequested(tr("Scale connected"), false);
    }
    // Other states leave m_said alone. NotResponding, another state, then Connected still gives
    // "Scale connected", and falling back to NotResponding instead gives no second notice. A scale
    // already silent at construction is not announced.
    if (state == DeviceState::NotResponding || state == DeviceState::Connected) {
        m_said = state;
    }
}
