#include "app/page_drawn_watch.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "utils/log_categories.h"
#include "widgets/navigator.h"

namespace {

constexpr const char* kDrawnProperty = "dorixFirstDrawn";

}  // namespace

PageDrawnWatch::PageDrawnWatch(Navigator& navigator) : QObject(&navigator) {
    if (qEnvironmentVariableIsSet(kReportVariable)) {
        connect(this, &PageDrawnWatch::pageDrawn, this, [](const QString& pageClass) {
            qCInfo(startLog).noquote().nospace() << "Drawn: " << pageClass;
        });
    }
    connect(&navigator, &Navigator::pageChanged, this, &PageDrawnWatch::watch);
    if (QWidget* page = navigator.currentPage()) {
        watch(page);
    }
}

void PageDrawnWatch::watch(QWidget* page) {
    // A page shown again after the one above it closed has been drawn already.
    if (page != nullptr && !page->property(kDrawnProperty).toBool()) {
        page->installEventFilter(this);
    }
}

bool PageDrawnWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->setProperty(kDrawnProperty, true);
        watched->removeEventFilter(this);
        const QString pageClass = QString::fromLatin1(watched->metaObject()->className());
        // The paint is flushed to the window before the event loop turns again.
        QTimer::singleShot(0, this, [this, pageClass]() { emit pageDrawn(pageClass); });
    }
    return QObject::eventFilter(watched, event);
}
