/*
 * Tells whether the workstation is online by resolving the back office's host name, turning the
 * resolver's callback into a future that a coroutine awaits.
 */
#include "platform/connectivity_probe.h"

#include <QCoroFuture>
#include <QFuture>
#include <QHostInfo>
#include <QPromise>
#include <QUrl>
#include <memory>

namespace {

QCoro::Task<bool> resolves(QString host) {
    // A base URL without a scheme yields no host and reads as offline without a lookup.
    if (host.isEmpty()) {
        co_return false;
    }
    // The promise is kept by the callback, so a probe destroyed mid-lookup leaves nothing
    // dangling.
    auto promise = std::make_shared<QPromise<QHostInfo>>();
    QFuture<QHostInfo> future = promise->future();
    promise->start();
    QHostInfo::lookupHost(host, [promise](const QHostInfo& info) {
        promise->addResult(info);
        promise->finish();
    });
    const QHostInfo info = co_await future;
    // An answer without a usable address counts as offline too.
    co_return info.error() == QHostInfo::NoError && !info.addresses().isEmpty() &&
        !info.addresses().constFirst().isNull();
}

}  // namespace

HostLookupProbe::HostLookupProbe(const QString& baseUrl) : m_host(QUrl(baseUrl).host()) {}

QCoro::Task<bool> HostLookupProbe::isOnline() {
    return resolves(m_host);
}
