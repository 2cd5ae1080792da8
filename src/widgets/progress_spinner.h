#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// A circular progress spinner: an arc turning continuously while the widget is visible.
class ProgressSpinner : public QWidget {
    Q_OBJECT

public:
    ProgressSpinner(int diameter, int strokeWidth, const QColor& colour, QWidget* parent = nullptr);

    bool isSpinning() const { return m_turn.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_strokeWidth;
    QColor m_colour;
    QVariantAnimation m_turn;
};
