/*
 * Mirrors the sale state's unsent alarm in a small coloured label with an icon. The constructor
 * draws it once, and each unsentAlarmChanged signal has redraw() read the alarm afresh.
 */
#include "screens/sale/pos_unsent_alarm_badge.h"

#include <QHBoxLayout>
#include <QLabel>

#include "sale/pos_sale_state.h"
#include "widgets/glyph.h"
#include "widgets/icons.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

PosUnsentAlarmBadge::PosUnsentAlarmBadge(PosSaleState& state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_icon(Glyph::label(MaterialIcon::schedule, 16, AppColors::amberStrong)),
      m_text(plainLabel(QString(), 13, 700, AppColors::amberStrong,
                        QStringLiteral("unsentAlarmText"))) {
    setObjectName(QStringLiteral("unsentAlarmBadge"));
    setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 4, 12, 4);
    line->setSpacing(6);
    line->addWidget(m_icon);
    line->addWidget(m_text);
    connect(&state, &PosSaleState::unsentAlarmChanged, this, &PosUnsentAlarmBadge::redraw);
    redraw();
}

void PosUnsentAlarmBadge::redraw() {
    const UnsentAlarm alarm = m_state.unsentAlarm();
    setVisible(alarm.level != UnsentAlarm::Level::None);
    // Levels other than Red take the amber colours, None included, as the badge is hidden then.
    const bool red = alarm.level == UnsentAlarm::Level::Red;
    const QColor& colour = red ? AppColors::errorStrong : AppColors::amberStrong;
    // Selecting by object name keeps this background off the labels inside.
    setStyleSheet(QStringLiteral("#unsentAlarmBadge { background: %1; border-radius: 12px; }")
                      .arg(styleColour(red ? AppColors::errorWash : AppColors::amberWash)));
    Glyph::show(m_icon, MaterialIcon::schedule, colour);
    // Replaces the label's whole style sheet, so size and weight are given again beside the
    // colour.
    m_text->setStyleSheet(
        QStringLiteral("font-size: 13px; font-weight: 700; color: %1;").arg(colour.name()));
    m_text->setText(alarm.text);
    setAccessibleName(alarm.text);
}
