#pragma once

#include <QObject>

enum class AppLifecycleState { resumed, inactive, paused, hidden, detached };

// Turns Qt's application states into the lifecycle changes the session upkeep reacts to.
// The application starts resumed, so the first activation is not a change.
class AppLifecycle : public QObject {
    Q_OBJECT

public:
    explicit AppLifecycle(QObject* parent = nullptr);

    AppLifecycleState state() const { return m_state; }
    static AppLifecycleState fromQt(Qt::ApplicationState state);

signals:
    void stateChanged(AppLifecycleState state);

private:
    void change(AppLifecycleState state);

    AppLifecycleState m_state = AppLifecycleState::resumed;
};
