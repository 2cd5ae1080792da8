/*
 * Stacks a caption, a line edit and an error line, and names each part after the field so that
 * style sheets and lookups can find it. The error state lives in two places that setErrorText
 * changes together: the message label, and a dynamic property on the input that style rules can
 * select on.
 */
#include "widgets/labelled_text_field.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/glyph.h"
#include "widgets/theme.h"

LabelledTextField::LabelledTextField(const QString& name, const QString& label, char16_t icon,
                                     QWidget* parent)
    : QWidget(parent), m_input(new QLineEdit(this)), m_error(new QLabel(this)) {
    setObjectName(name);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(name + QStringLiteral("Label"));
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 500;")
                               .arg(AppColors::textMedium.name()));
    m_input->setObjectName(name + QStringLiteral("Input"));
    // The caption is a separate label, so the input needs the name itself for screen readers.
    m_input->setAccessibleName(label);
    m_input->addAction(iconOf(icon, AppColors::textMedium), QLineEdit::LeadingPosition);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::error.name()));
    // A hidden widget takes no room in the layout, so a field without an error has no gap under
    // its input.
    m_error->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(caption);
    layout->addWidget(m_input);
    layout->addWidget(m_error);
}

QString LabelledTextField::text() const {
    return m_input->text();
}

void LabelledTextField::setText(const QString& text) {
    m_input->setText(text);
}

// Also the way back to normal: an empty text hides the line and sets the property to false.
void LabelledTextField::setErrorText(const QString& text) {
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    m_input->setProperty("error", !text.isEmpty());
    // The style sheet reads the property only when the style is applied again.
    m_input->style()->unpolish(m_input);
    // Unpolish and polish work as a pair: the first drops the look of the old property value, the
    // second matches the rules against the new one.
    m_input->style()->polish(m_input);
}

QString LabelledTextField::errorText() const {
    return m_error->text();
}

QIcon LabelledTextField::iconOf(char16_t icon, const QColor& colour) {
    constexpr int kSize = 40;
    return QIcon(Glyph::picture(icon, kSize, colour, kSize));
}
