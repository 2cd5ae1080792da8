/*
 * Collects a discount or a new price for one cart line and checks it against a copy of that line.
 * typed() turns the fields into a LineCorrection; redrawPreview() runs it on each change of the
 * value or the kind, and apply() runs it again when the button is pressed. Both ask refusalFor(),
 * so a total is previewed only for a value that apply() would accept. Nothing here changes the
 * cart: an accepted dialog hands its result over through correction().
 */
#include "screens/sale/pos_line_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

#include "utils/failure_translation.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

QLineEdit* field(const QString& objectName, const QString& accessibleName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLabel* caption(const QString& text, const QString& objectName) {
    return plainLabel(text, 13, 500, AppColors::textMedium, objectName);
}

}  // namespace

// The line is copied into m_line, so the preview and the refusals go on judging it as it was when
// the dialog was made, even if the cart changes meanwhile.
PosLineDialog::PosLineDialog(const CartItem& line, const QString& symbol, QWidget* parent)
    : QDialog(parent),
      m_line(line),
      m_symbol(symbol),
      m_kinds(new QButtonGroup(this)),
      m_valueCaption(caption(QString(), QStringLiteral("lineValueCaption"))),
      m_value(field(QStringLiteral("lineValueField"), QString())),
      m_reason(field(QStringLiteral("lineReasonField"), tr("Reason (optional)"))),
      m_preview(
          plainLabel(QString(), 15, 600, AppColors::textStrong, QStringLiteral("linePreview"))),
      m_refusal(wrappedLabel(QString(), 13, 500, AppColors::error, QStringLiteral("lineRefusal"))) {
    setObjectName(QStringLiteral("lineDialog"));
    setModal(true);
    setMinimumWidth(440);
    const QString title = tr("Discount or Price");
    setWindowTitle(title);
    setAccessibleName(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Glyph::label(MaterialIcon::localOffer, 28, AppColors::primary));
    heading->addWidget(
        plainLabel(title, 20, 700, AppColors::textStrong, QStringLiteral("lineDialogTitle")), 1);
    column->addLayout(heading);
    QLabel* name = wrappedLabel(line.product.name, 15, 600, AppColors::textStrong,
                                QStringLiteral("lineDialogProduct"));
    name->setAccessibleName(line.product.name);
    column->addWidget(name);
    const QString now =
        tr("%1 \u00D7 %2, now %3")
            .arg(QString::number(line.quantity), formatMoney(symbol, line.product.sellingPrice),
                 formatMoney(symbol, line.lineTotal()));
    QLabel* current =
        plainLabel(now, 13, 400, AppColors::textMedium, QStringLiteral("lineDialogCurrent"));
    current->setAccessibleName(now);
    column->addWidget(current);

    auto* kinds = new QHBoxLayout;
    const struct {
        LineCorrection::Kind kind;
        QString label;
        const char* objectName;
    } choices[] = {
        {LineCorrection::Kind::amountOff, tr("Amount off"), "lineKind_amount"},
        {LineCorrection::Kind::percentOff, tr("Percent off"), "lineKind_percent"},
        {LineCorrection::Kind::unitPrice, tr("New unit price"), "lineKind_price"},
    };
    for (const auto& choice : choices) {
        auto* button = new QRadioButton(choice.label);
        button->setObjectName(QString::fromLatin1(choice.objectName));
        button->setAccessibleName(choice.label);
        // The enum value serves as the button's id, which lets typed() cast checkedId() straight
        // back to a kind.
        m_kinds->addButton(button, static_cast<int>(choice.kind));
        kinds->addWidget(button);
    }
    // typed() needs a checked button, as checkedId() is -1 without one. The group is exclusive, so
    // once one is checked the cashier can switch kinds but not clear the choice.
    m_kinds->button(static_cast<int>(LineCorrection::Kind::amountOff))->setChecked(true);
    column->addLayout(kinds);
    column->addSpacing(4);
    column->addWidget(m_valueCaption);
    column->addWidget(m_value);
    // The caption is taken from the field's accessible name, so the text on screen and the one
    // read aloud cannot differ.
    column->addWidget(caption(m_reason->accessibleName(), QStringLiteral("lineReasonCaption")));
    column->addWidget(m_reason);
    column->addWidget(m_preview);
    m_refusal->hide();
    column->addWidget(m_refusal);

    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("lineCancelButton"));
    cancel->setAccessibleName(cancel->text());
    cancel->setProperty("flat", true);
    // Qt makes push buttons in a dialog auto-default, and Cancel would then become the default
    // button while it has the focus. This leaves that role to Apply.
    cancel->setAutoDefault(false);
    auto* applyButton = new QPushButton(tr("Apply"));
    applyButton->setObjectName(QStringLiteral("lineApplyButton"));
    applyButton->setAccessibleName(applyButton->text());
    applyButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    column->addSpacing(6);
    column->addLayout(buttons);

    // The kind, then its value and the reason: Shift+Tab from the value reaches the kinds,
    // whose arrow keys pick one.
    QWidget::setTabOrder(m_kinds->checkedButton(), m_value);
    QWidget::setTabOrder(m_value, m_reason);
    QWidget::setTabOrder(m_reason, applyButton);
    QWidget::setTabOrder(applyButton, cancel);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, &PosLineDialog::apply);
    connect(m_value, &QLineEdit::textChanged, this, &PosLineDialog::redrawPreview);
    // A switch of kind is signalled twice, once for the button left and once for the one picked.
    // Only the second redraws the preview.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            redrawPreview();
        }
    });
    redrawPreview();
}

void PosLineDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing starts in the value field, although the kind buttons come before it in the dialog.
    m_value->setFocus(Qt::OtherFocusReason);
}

LineCorrection PosLineDialog::typed() const {
    LineCorrection correction;
    correction.kind = static_cast<LineCorrection::Kind>(m_kinds->checkedId());
    // NaN marks text that does not parse, so an empty or mistyped field is not taken for a typed
    // zero, which would be a different request, such as a unit price of 0.
    correction.value =
        parseDecimal(m_value->text()).value_or(std::numeric_limits<double>::quiet_NaN());
    const QString reason = m_reason->text().trimmed();
    // A reason made only of spaces counts as none and leaves the correction's own default in
    // place.
    if (!reason.isEmpty()) {
        correction.reason = reason;
    }
    return correction;
}

void PosLineDialog::redrawPreview() {
    const LineCorrection correction = typed();
    const QString asked = correction.kind == LineCorrection::Kind::amountOff    ? tr("Amount")
                          : correction.kind == LineCorrection::Kind::percentOff ? tr("Percent")
                                                                                : tr("Unit price");
    m_valueCaption->setText(asked);
    m_value->setAccessibleName(asked);
    // The last refusal spoke of the value or kind before this change, so it no longer holds.
    m_refusal->hide();
    // While the cashier types, a value that would be refused only makes the preview disappear; the
    // reason is given by apply(). A blank field is left out the same way.
    const bool shown =
        !m_value->text().trimmed().isEmpty() && correction.refusalFor(m_line).isEmpty();
    m_preview->setText(
        shown ? tr("New line total: %1")
                    .arg(formatMoney(m_symbol, correction.appliedTo(m_line).lineTotal()))
              : QString());
    m_preview->setAccessibleName(m_preview->text());
    m_preview->setVisible(shown);
}

void PosLineDialog::apply() {
    const LineCorrection correction = typed();
    // Apply stays enabled whatever the field holds, so the check has to be made here and not left
    // to the preview.
    const QString refusal = correction.refusalFor(m_line);
    if (!refusal.isEmpty()) {
        m_refusal->setText(FailureTranslation::translated(refusal));
        m_refusal->setAccessibleName(m_refusal->text());
        m_refusal->show();
        m_value->setFocus(Qt::OtherFocusReason);
        // The refused value is selected, so the next key typed replaces it.
        m_value->selectAll();
        return;
    }
    // Stored before accept(), so correction() is already filled in when the accepted signal goes
    // out. A cancelled dialog leaves it as constructed.
    m_correction = correction;
    accept();
}
