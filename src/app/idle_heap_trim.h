#pragma once

#include <QObject>
#include <QTimer>

class PageDrawnWatch;

// Gives the heap that a page's opening freed back to the system, a moment after the page has
// first been drawn: by then the page's first requests have been answered too (the first one
// loads the network stack). A till stands on one page for hours.
class IdleHeapTrim : public QObject {
    Q_OBJECT

public:
    static constexpr int kSettleMs = 1000;

    explicit IdleHeapTrim(PageDrawnWatch& drawn);

private:
    QTimer m_settled;
};
