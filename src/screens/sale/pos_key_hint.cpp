#include "screens/sale/pos_key_hint.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>

#include "widgets/theme.h"

namespace {

// Between the control's text and the tag, and between the tag and the control's edge.
constexpr int kGap = 5;

}  // namespace

PosKeyHint* PosKeyHint::attach(QWidget* control, const QString& shownKey, const QString& allKeys) {
    auto* hint = new PosKeyHint(shownKey, control);
    const QString label =
        control->toolTip().isEmpty() ? control->accessibleName() : control->toolTip();
    control->setToolTip(label + QStringLiteral(" (") + allKeys + QStringLiteral(")"));
    control->setAccessibleDescription(tr("Shortcut: %1").arg(allKeys));
    const int room = hint->sizeHint().width() + 2 * kGap;
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        QMargins margins = field->textMargins();
        margins.setRight(margins.right() + room);
        field->setTextMargins(margins);
    } else if (qobject_cast<QAbstractButton*>(control)) {
        const QString self = QStringLiteral("#") + control->objectName();
        QString sheet = control->styleSheet();
        // Bare declarations are the control's own: kept, as a rule for it beside ours.
        if (!sheet.isEmpty() && !sheet.contains(QLatin1Char('{'))) {
            sheet = self + QStringLiteral(" { ") + sheet + QStringLiteral(" }");
        }
        // The label is centred in what the padding leaves: a narrow chip still draws it whole.
        control->setStyleSheet(
            sheet +
            QStringLiteral(" %1 { padding-left: 6px; padding-right: %2px; }").arg(self).arg(room));
    }
    control->installEventFilter(hint);
    hint->place();
    return hint;
}

PosKeyHint::PosKeyHint(const QString& shownKey, QWidget* control)
    : QLabel(shownKey, control), m_control(control) {
    setObjectName(QStringLiteral("keyHint"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Drawn over the control: clicks and taps go to the control beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel#keyHint { font-size: 10px; font-weight: 600; color: %1; "
                                 "background: %2; border: 1px solid %3; border-radius: 3px; "
                                 "padding: 0px 2px; }")
                      .arg(styleColour(AppColors::keyHintText),
                           styleColour(AppColors::surfaceMuted),
                           styleColour(AppColors::outlineStrong)));
    adjustSize();
}

bool PosKeyHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control && event->type() == QEvent::Resize) {
        place();
    }
    return false;
}

void PosKeyHint::place() {
    const QSize size = sizeHint();
    const QRect box = m_control->rect();
    setGeometry(box.right() - kGap - size.width(), box.center().y() - size.height() / 2,
                size.width(), size.height());
    raise();
}
