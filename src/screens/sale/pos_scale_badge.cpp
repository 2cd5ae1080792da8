/*
 * Shows a fixed warning pill whose visibility follows the weighing object: its changed() signal
 * leads to redraw(), which asks again whether the scale is not responding. The weighing object is
 * held by reference and must outlive the badge.
 */
#include "screens/sale/pos_scale_badge.h"

#include <QHBoxLayout>
#include <QLabel>

#include "sale/sale_weighing.h"
#include "widgets/glyph.h"
#include "widgets/icons.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

PosScaleBadge::PosScaleBadge(const SaleWeighing& weighing, QWidget* parent)
    : QWidget(parent), m_weighing(weighing) {
    setObjectName(QStringLiteral("scaleBadge"));
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#scaleBadge { background: %1; border-radius: 12px; }")
                      .arg(styleColour(AppColors::errorWash)));
    const QString notResponding = tr("Scale not responding");
    setAccessibleName(notResponding);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 4, 12, 4);
    line->setSpacing(6);
    line->addWidget(Glyph::label(MaterialIcon::scale, 16, AppColors::error));
    line->addWidget(plainLabel(notResponding, 13, 700, AppColors::errorStrong,
                               QStringLiteral("scaleBadgeText")));
    connect(&weighing, &SaleWeighing::changed, this, &PosScaleBadge::redraw);
    // The signal reports later changes, so the starting state is read here.
    redraw();
}

void PosScaleBadge::redraw() {
    setVisible(m_weighing.scaleNotResponding());
}
