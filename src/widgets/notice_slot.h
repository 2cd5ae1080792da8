#pragma once

#include <QWidget>

// Where a page shows the cashier's notices: an empty strip in the page's layout that opens as
// tall as the notice while one shows, so that the notice covers none of the page's controls;
// the rest of the page makes room. The notice bar takes the last slot on display (a dialog drawn
// over the page has its own). A page without one gets the notice at the bottom of the window.
class NoticeSlot : public QWidget {
    Q_OBJECT

public:
    explicit NoticeSlot(QWidget* parent = nullptr);

    // As tall as the notice it holds, or no height at all.
    void open(int height);
    void close();

protected:
    // A slot coming into view or going out of it moves the notice on display.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tellTheNoticeBar();
};
