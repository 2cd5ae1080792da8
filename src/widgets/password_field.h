#pragma once

#include "widgets/labelled_text_field.h"

class QAction;

// A labelled field whose characters are hidden until the trailing eye button shows them.
// The eye is crossed out while the characters are hidden.
class PasswordField : public LabelledTextField {
    Q_OBJECT

public:
    // The eye button's object name is <name>VisibilityToggle.
    PasswordField(const QString& name, const QString& label, char16_t icon,
                  QWidget* parent = nullptr);

    bool isObscured() const;
    void setObscured(bool obscured);
    QAction* visibilityToggle() const { return m_toggle; }

private:
    QAction* m_toggle;
};
