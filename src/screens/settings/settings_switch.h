#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a sliding knob, blue when on. Space, Enter and a
// click toggle it.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
