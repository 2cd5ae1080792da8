#pragma once

#include <QLabel>

// The small tag that names a control's key, at the control's right end, where room is kept
// for it: a field's typed text and a button's label never run under it. The control keeps
// its text and its accessible name; its keys go into its tool tip and accessible description.
class PosKeyHint : public QLabel {
    Q_OBJECT

public:
    // shownKey is what the tag says ("F12"); allKeys every key of its command
    // ("F12, Ctrl+Return").
    static PosKeyHint* attach(QWidget* control, const QString& shownKey, const QString& allKeys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PosKeyHint(const QString& shownKey, QWidget* control);
    void place();

    QWidget* m_control;
};
