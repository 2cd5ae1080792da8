#pragma once

#include <QDateTime>
#include <QString>

// The receipt number of a sale queued on the till: "OFFLINE-" and the local time to the second,
// "OFFLINE-20240501-093000". A till that queues two sales within one second gives the second
// the next second that is free, so that a number names one sale of the till.
namespace OfflineReceiptNumber {

QString of(const QDateTime& localTime);

// The number one second after a number of this form. Counted on the number's own figures, not
// on the clock: a summer-time change never makes two numbers the same or out of order.
QString following(const QString& taken);

}  // namespace OfflineReceiptNumber
