#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include "program_run.h"

// A display of the test's own (Xvfb picks a free number), so that a window manager started on
// it touches no other test.
class PrivateDisplay {
public:
    explicit PrivateDisplay(QSize size) {
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QDeadlineTimer deadline(10000);
        while (!m_server.canReadLine() && !deadline.hasExpired() &&
               m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(100);
        }
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (!number.isEmpty()) {
            m_name = QLatin1Char(':') + number;
        }
    }
    ~PrivateDisplay() {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // Empty when the server did not start.
    const QString& name() const { return m_name; }

    QProcessEnvironment environment(const QString& home) const {
        QProcessEnvironment environment = environmentWithoutDisplay(home);
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

private:
    QProcess m_server;
    QString m_name;
};

// A process that runs until the test ends.
class Background {
public:
    Background(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, arguments);
        m_process.waitForStarted();
    }
    ~Background() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// Polls the condition (a program's window, another process's state) until it holds; false
// when it still does not after timeoutMs.
template <typename Condition>
bool pollUntil(Condition condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}
