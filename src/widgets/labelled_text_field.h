#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A text field with its label above, a leading icon and a message line under it that shows
// the field's error, if any.
class LabelledTextField : public QWidget {
    Q_OBJECT

public:
    // name prefixes the object names of the parts: <name>Input, <name>Error.
    LabelledTextField(const QString& name, const QString& label, char16_t icon,
                      QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    QString text() const;
    void setText(const QString& text);

    // An empty text clears the error.
    void setErrorText(const QString& text);
    QString errorText() const;

protected:
    // The field's icon as a QIcon, for trailing actions of subclasses.
    static QIcon iconOf(char16_t icon, const QColor& colour);

private:
    QLineEdit* m_input;
    QLabel* m_error;
};
