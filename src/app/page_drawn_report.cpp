#include "app/page_drawn_report.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "utils/log_categories.h"
#include "widgets/navigator.h"

namespace {

constexpr const char* kReportedProperty = "dorixDrawnReported";

}  // namespace

void PageDrawnReport::installIfAsked(Navigator& navigator) {
    if (qEnvironmentVariableIsSet(kEnvironmentVariable)) {
        new PageDrawnReport(navigator);
    }
}

PageDrawnReport::PageDrawnReport(Navigator& navigator) : QObject(&navigator) {
    connect(&navigator, &Navigator::pageChanged, this, &PageDrawnReport::watch);
    if (QWidget* page = navigator.currentPage()) {
        watch(page);
    }
}

void PageDrawnReport::watch(QWidget* page) {
    // A page shown again after the one above it closed has been reported already.
    if (page != nullptr && !page->property(kReportedProperty).toBool()) {
        page->installEventFilter(this);
    }
}

bool PageDrawnReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->setProperty(kReportedProperty, true);
        watched->removeEventFilter(this);
        const QString name = QString::fromLatin1(watched->metaObject()->className());
        // The paint is flushed to the window before the event loop turns again.
        QTimer::singleShot(0, this, [name]() {
            qCInfo(startLog).noquote().nospace() << "[START] Drawn: " << name;
        });
    }
    return QObject::eventFilter(watched, event);
}
