#include "services/offline_receipt_number.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include "utils/failure.h"

namespace OfflineReceiptNumber {

namespace {

const QString kPrefix = QStringLiteral("OFFLINE-");
const QString kPattern = QStringLiteral("yyyyMMdd-HHmmss");

}  // namespace

QString of(const QDateTime& localTime) {
    return kPrefix + localTime.toString(kPattern);
}

QString following(const QString& taken) {
    // Read as UTC, where every second exists once: read as local time, the hour a clock skips
    // in spring would not parse.
    const QStringList parts = taken.mid(kPrefix.size()).split(QLatin1Char('-'));
    const QDateTime time =
        parts.size() == 2
            ? QDateTime(QDate::fromString(parts[0], QStringLiteral("yyyyMMdd")),
                        QTime::fromString(parts[1], QStringLiteral("HHmmss")), Qt::UTC)
            : QDateTime();
    if (!taken.startsWith(kPrefix) || !time.isValid()) {
        throw Failure(QStringLiteral("\"%1\" is not an offline receipt number").arg(taken));
    }
    return kPrefix + time.addSecs(1).toString(kPattern);
}

}  // namespace OfflineReceiptNumber
