/*
 * Listens to the Qt application object and passes its state on as an AppLifecycleState, emitting
 * stateChanged only when the value differs from the last one. The application object must exist
 * before an AppLifecycle is built.
 */
#include "app/app_lifecycle.h"

#include <QGuiApplication>

AppLifecycle::AppLifecycle(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { change(fromQt(state)); });
    // Qt has no application state for quitting, so detached comes from this signal.
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this,
            [this] { change(AppLifecycleState::detached); });
}

AppLifecycleState AppLifecycle::fromQt(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return AppLifecycleState::resumed;
        case Qt::ApplicationInactive:
            return AppLifecycleState::inactive;
        case Qt::ApplicationSuspended:
            return AppLifecycleState::paused;
        case Qt::ApplicationHidden:
            return AppLifecycleState::hidden;
    }
    return AppLifecycleState::inactive;
}

void AppLifecycle::change(AppLifecycleState state) {
    if (state == m_state) {
        return;
    }
    // Stored before the signal, so a slot that calls state() reads the new value.
    m_state = state;
    emit stateChanged(state);
}
