#pragma once

#include <QObject>
#include <QString>

class Navigator;
class QWidget;

// Says when each page the navigator shows has first been painted and flushed to the window.
// With DORIX_REPORT_DRAWN set the console says it too, "[START] Drawn: <page class>": the
// start-up and memory benchmarks drive the real binary from outside and read that line.
class PageDrawnWatch : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kReportVariable = "DORIX_REPORT_DRAWN";

    explicit PageDrawnWatch(Navigator& navigator);

signals:
    // The class name of the page drawn, once for each page.
    void pageDrawn(const QString& pageClass);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* page);
};
