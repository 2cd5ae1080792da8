#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

class PosCartColumn;
class PosCartRow;

// Cart rows made and shown ahead, in a quiet moment, out of sight beside the cart's column: a
// new line then only fills one in and moves it into place. Showing a widget while the pointer
// is over the window makes Qt ask the display server where the pointer is, a round trip that a
// scan should not wait for, and making the row is half of a scan's own work.
class PosSpareRows : public QObject {
    Q_OBJECT

public:
    // The spares are children of `column` but none of its cards, named "cartRowSpare" and
    // disabled until taken, so neither a lookup by "cartRow" nor the Tab key finds them.
    PosSpareRows(PosCartColumn* column, QObject* parent = nullptr);

    // A shown spare when one is ready, else a row made now; either way blank, to be filled.
    PosCartRow* take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void topUp();

    static constexpr int kSpares = 2;
    // The spares are made again this long after a taken row was first drawn, so never in the
    // frame that shows a new line: far sooner than a second item can be scanned by hand.
    static constexpr int kQuietMs = 10;
    PosCartColumn* m_column;
    std::deque<QPointer<PosCartRow>> m_ready;
    QTimer m_quiet;
};
