#pragma once

#include <QCoroTask>
#include <QString>

// Tells whether the workstation is online. Screens receive a probe so that tests can give
// them one of their own.
class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;

    virtual QCoro::Task<bool> isOnline() = 0;
};

// Online when the operating system's resolver finds an address for the back office's host.
// Sends nothing to the back office and sets no time limit of its own.
class HostLookupProbe : public ConnectivityProbe {
public:
    explicit HostLookupProbe(const QString& baseUrl);

    QCoro::Task<bool> isOnline() override;

private:
    QString m_host;
};
