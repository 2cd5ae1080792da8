#pragma once

#include <QWidget>

class PosCartColumn;
class PosCartRow;
class PosSaleState;
class PosSpareRows;
class QScrollArea;

// The cart: one card per line in a scrolling list, under the empty-cart message while it has
// no lines. Follows the state line by line, so a change touches one card, not the whole list.
class PosCartView : public QWidget {
    Q_OBJECT

public:
    explicit PosCartView(PosSaleState& state, QWidget* parent = nullptr);

    QScrollArea* list() const { return m_scroll; }
    // Redraws every card, for a new currency symbol.
    void redrawAll();

signals:
    // "Discount or price" of the line.
    void correctRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertLine(int index);
    void changeLine(int index);
    void removeLine(int index);
    void clearLines();
    void showEmptyWhenNoLines();
    void scrollToBottom();

    PosSaleState& m_state;
    QScrollArea* m_scroll;
    PosCartColumn* m_column;
    PosSpareRows* m_spares;
    QWidget* m_empty;
};
