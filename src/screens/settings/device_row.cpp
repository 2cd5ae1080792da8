#include "screens/settings/device_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

const QColor& stateColour(DeviceState state) {
    switch (state) {
        case DeviceState::Connected:
            return AppColors::success;
        case DeviceState::NotResponding:
            return AppColors::error;
        case DeviceState::NotConfigured:
        case DeviceState::Connecting:
            break;
    }
    return AppColors::textMedium;
}

}  // namespace

DeviceRow::DeviceRow(const QString& title, const QString& name, QWidget* parent)
    : QWidget(parent),
      m_port(elidedLabel(QString(), 13, 400, AppColors::textMedium, name + "Port")),
      m_problem(elidedLabel(QString(), 13, 400, AppColors::error, name + "Problem")),
      m_state(lightLabel(QString(), 14, 600, AppColors::textMedium, name + "State")),
      m_test(new QPushButton(tr("Test"))) {
    setObjectName(name + "Row");
    m_test->setObjectName(name + "TestButton");
    m_test->setAccessibleName(tr("Test %1").arg(title));
    m_test->setCursor(Qt::PointingHandCursor);
    m_test->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                       "padding: 6px 14px; font-size: 14px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { color: %3; border-color: %3; }")
            .arg(styleColour(AppColors::primary), styleColour(AppColors::primaryWash),
                 styleColour(AppColors::outlineStrong)));

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedLabel(title, 15, 500, AppColors::textStrong, name + "Title"));
    texts->addWidget(m_port);
    texts->addWidget(m_problem);
    line->addLayout(texts, 1);
    line->addWidget(m_state);
    line->addWidget(m_test);
    connect(m_test, &QPushButton::clicked, this, &DeviceRow::testRequested);
}

QString DeviceRow::stateText(DeviceState state) {
    switch (state) {
        case DeviceState::NotConfigured:
            return tr("Not configured");
        case DeviceState::Connecting:
            return tr("Connecting");
        case DeviceState::Connected:
            return tr("Connected");
        case DeviceState::NotResponding:
            return tr("Not responding");
    }
    return {};
}

void DeviceRow::redraw(const DeviceService::Status& status) {
    m_configured = status.state != DeviceState::NotConfigured;
    m_port->setText(m_configured ? status.port : tr("None in the config file"));
    m_problem->setText(status.problem);
    m_problem->setVisible(!status.problem.isEmpty());
    m_state->setText(stateText(status.state));
    setTextLook(m_state, 14, 600, stateColour(status.state));
    redrawButton();
}

void DeviceRow::setTesting(bool testing) {
    m_testing = testing;
    redrawButton();
}

void DeviceRow::redrawButton() {
    m_test->setEnabled(m_configured && !m_testing);
}
