/*
 * Adds a trailing action to a labelled field that switches its input between masked and readable
 * characters. The input's echo mode is the only record of the state: isObscured reads it, and
 * setObscured changes it together with the icon and text of the action.
 */
#include "widgets/password_field.h"

#include <QAction>
#include <QLineEdit>

#include "widgets/theme.h"

PasswordField::PasswordField(const QString& name, const QString& label, char16_t icon,
                             QWidget* parent)
    : LabelledTextField(name, label, icon, parent), m_toggle(new QAction(this)) {
    m_toggle->setObjectName(name + QStringLiteral("VisibilityToggle"));
    input()->addAction(m_toggle, QLineEdit::TrailingPosition);
    connect(m_toggle, &QAction::triggered, this, [this] { setObscured(!isObscured()); });
    // Needs m_toggle to exist, and gives it its first icon and text.
    setObscured(true);
}

bool PasswordField::isObscured() const {
    return input()->echoMode() == QLineEdit::Password;
}

void PasswordField::setObscured(bool obscured) {
    input()->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    m_toggle->setIcon(iconOf(obscured ? MaterialIcon::visibilityOff : MaterialIcon::visibility,
                             AppColors::textMedium));
    m_toggle->setText(obscured ? tr("Show password") : tr("Hide password"));
}
