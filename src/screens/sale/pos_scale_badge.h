#pragma once

#include <QWidget>

class SaleWeighing;

// The header's red pill while the checkout scale does not answer; hidden while it does. Only a
// till with a scale has one.
class PosScaleBadge : public QWidget {
    Q_OBJECT

public:
    explicit PosScaleBadge(const SaleWeighing& weighing, QWidget* parent = nullptr);

    void redraw();

private:
    const SaleWeighing& m_weighing;
};
