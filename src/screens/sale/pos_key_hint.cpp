#include "screens/sale/pos_key_hint.h"

#include <QEvent>
#include <QLineEdit>

namespace {

constexpr int kInset = 3;
// Between a field's text and the tag.
constexpr int kFieldGap = 6;

}  // namespace

PosKeyHint* PosKeyHint::attach(QWidget* control, const QString& shownKey, const QString& allKeys) {
    auto* hint = new PosKeyHint(shownKey, control);
    const QString label =
        control->toolTip().isEmpty() ? control->accessibleName() : control->toolTip();
    control->setToolTip(label + QStringLiteral(" (") + allKeys + QStringLiteral(")"));
    control->setAccessibleDescription(QStringLiteral("Shortcut: ") + allKeys);
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        QMargins margins = field->textMargins();
        margins.setRight(margins.right() + hint->sizeHint().width() + kFieldGap);
        field->setTextMargins(margins);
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
    setStyleSheet(
        QStringLiteral("QLabel#keyHint { font-size: 10px; font-weight: 600; color: #475569; "
                       "background: #F1F5F9; border: 1px solid #CBD5E1; border-radius: 3px; "
                       "padding: 0px 3px; }"));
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
    // A field, or a control too low for a corner (a round-ended chip): at the right end.
    if (qobject_cast<QLineEdit*>(m_control) || box.height() < 3 * size.height()) {
        setGeometry(box.right() - kFieldGap - size.width(), box.center().y() - size.height() / 2,
                    size.width(), size.height());
    } else {
        setGeometry(box.right() - kInset - size.width(), box.top() + kInset, size.width(),
                    size.height());
    }
    raise();
}
