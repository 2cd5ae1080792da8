#pragma once

#include <QWidget>

class PosSaleState;
class QLabel;

// The header's pill beside the queued count: how long the oldest unsent sale has waited, amber
// past the first threshold and red past the second; hidden below them.
class PosUnsentAlarmBadge : public QWidget {
    Q_OBJECT

public:
    explicit PosUnsentAlarmBadge(PosSaleState& state, QWidget* parent = nullptr);

    void redraw();

private:
    PosSaleState& m_state;
    QLabel* m_icon;
    QLabel* m_text;
};
