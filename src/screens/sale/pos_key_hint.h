#pragma once

#include <QLabel>

// The small tag that names a control's key: in a button's top right corner, at a field's
// right end (where typed text never runs under it). The control keeps its text and its
// accessible name; the keys go into its tool tip and its accessible description.
class PosKeyHint : public QLabel {
    Q_OBJECT

public:
    // shownKey is what the tag says ("F12"); allKeys every key of the command ("F12, Ctrl+Return").
    static PosKeyHint* attach(QWidget* control, const QString& shownKey, const QString& allKeys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PosKeyHint(const QString& shownKey, QWidget* control);
    void place();

    QWidget* m_control;
};
