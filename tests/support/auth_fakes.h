#pragma once

#include <QCoroSignal>
#include <QList>
#include <QObject>
#include <QUrl>

#include "platform/connectivity_probe.h"
#include "platform/url_opener.h"

// A connectivity probe whose answer the test sets. While held, answers wait for release().
class FakeConnectivityProbe : public QObject, public ConnectivityProbe {
    Q_OBJECT

public:
    explicit FakeConnectivityProbe(bool online) : m_online(online) {}

    void setOnline(bool online) { m_online = online; }
    void hold() { m_held = true; }
    void release() {
        m_held = false;
        emit released();
    }
    int calls() const { return m_calls; }

    QCoro::Task<bool> isOnline() override {
        ++m_calls;
        if (m_held) {
            co_await qCoro(this, &FakeConnectivityProbe::released);
        }
        co_return m_online;
    }

signals:
    void released();

private:
    bool m_online;
    bool m_held = false;
    int m_calls = 0;
};

// Records the pages it is asked to open and reports the result the test chose.
class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(bool succeeds = true) : m_succeeds(succeeds) {}

    bool open(const QUrl& url) override {
        m_opened.append(url);
        return m_succeeds;
    }
    const QList<QUrl>& opened() const { return m_opened; }

private:
    bool m_succeeds;
    QList<QUrl> m_opened;
};
