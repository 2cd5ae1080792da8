#pragma once

#include <QObject>

class Navigator;
class QWidget;

// Start-up and memory benchmarks drive the real binary from outside: with DORIX_REPORT_DRAWN
// set, the console says "[START] Drawn: <page class>" once each page has first been painted
// and flushed to the window. Nothing is watched when the variable is unset.
class PageDrawnReport : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kEnvironmentVariable = "DORIX_REPORT_DRAWN";

    // Watches the navigator's pages when the variable is set; otherwise does nothing.
    static void installIfAsked(Navigator& navigator);

    explicit PageDrawnReport(Navigator& navigator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* page);
};
