/*
 * Converts between ISO-8601 text, QDateTime and a count of microseconds since the epoch. QDateTime
 * stops at milliseconds, so the finer digits travel separately: parseIso adds the fraction to a
 * whole-second instant, and toIsoText appends what QDateTime cannot show. The UTC flag decides how
 * an instant is written, not which instant it is.
 */
#include "utils/timestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// Rounds down where C++ division rounds towards zero: -1 / 1000 is 0, but floorDiv(-1, 1000) is
// -1. Instants before 1970 thus keep a remainder from 0 to 999.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

// Fraction digits beyond microseconds are dropped.
std::int64_t fractionToMicros(const QString& digits) {
    // Padding goes on the right because these are decimal places: "5" becomes "500000", half a
    // second. No digits at all give 0.
    QString padded = digits.left(6);
    padded = padded.leftJustified(6, QLatin1Char('0'));
    return padded.toLongLong();
}

// Seconds to subtract from the written time to reach UTC: "+05:30" and "+0530" both give 19800,
// "-02" gives -7200.
std::optional<std::int64_t> offsetSeconds(const QString& zone) {
    if (zone.isEmpty() || zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        return 0;
    }
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (minutes > 59) {
        return std::nullopt;
    }
    return sign * (hours * 3600 + minutes * 60);
}

// count * microsPerUnit + fraction, or nullopt for an instant that microseconds since the
// epoch cannot hold (about 292,000 years either side of 1970).
std::optional<std::int64_t> microsOf(std::int64_t count, std::int64_t microsPerUnit,
                                     std::int64_t fraction) {
    std::int64_t micros = 0;
    if (__builtin_mul_overflow(count, microsPerUnit, &micros) ||
        __builtin_add_overflow(micros, fraction, &micros)) {
        return std::nullopt;
    }
    return micros;
}

}  // namespace

Timestamp Timestamp::local(std::int64_t microsSinceEpoch) {
    return {microsSinceEpoch, false};
}

Timestamp Timestamp::utc(std::int64_t microsSinceEpoch) {
    return {microsSinceEpoch, true};
}

Timestamp Timestamp::fromQDateTime(const QDateTime& value) {
    const std::int64_t micros = value.toMSecsSinceEpoch() * 1000;
    // A time with any spec other than local, such as a fixed offset, is marked UTC; the instant
    // stays the same.
    return value.timeSpec() == Qt::LocalTime ? local(micros) : utc(micros);
}

std::optional<Timestamp> Timestamp::parseIso(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(\s?([zZ]|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Parts missing from the text are empty captures, which toInt() reads as 0, so a date alone
    // means midnight.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const std::int64_t fraction = fractionToMicros(match.captured(7));
    const QString zone = match.captured(8);
    if (zone.isEmpty()) {
        // QDateTime applies the system zone's offset for that date, so summer time is taken into
        // account.
        const QDateTime localTime(date, time, Qt::LocalTime);
        const std::optional<std::int64_t> micros =
            microsOf(localTime.toMSecsSinceEpoch(), 1000, fraction);
        return micros ? std::optional(local(*micros)) : std::nullopt;
    }
    const std::optional<std::int64_t> offset = offsetSeconds(zone);
    if (!offset) {
        return std::nullopt;
    }
    const QDateTime asUtc(date, time, QTimeZone::utc());
    // Subtracting the offset gives UTC: 10:00+02:00 becomes 08:00Z. The parsed time has whole
    // seconds only, so the division by 1000 is exact.
    const std::optional<std::int64_t> micros =
        microsOf(asUtc.toMSecsSinceEpoch() / 1000 - *offset, 1'000'000, fraction);
    return micros ? std::optional(utc(*micros)) : std::nullopt;
}

Timestamp Timestamp::addMicros(std::int64_t micros) const {
    return {m_micros + micros, m_utc};
}

QDateTime Timestamp::toQDateTime() const {
    const std::int64_t millis = floorDiv(m_micros, 1000);
    return m_utc ? QDateTime::fromMSecsSinceEpoch(millis, QTimeZone::utc())
                 : QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

QString Timestamp::toIsoText() const {
    QString text = toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // For 1234567 microseconds the remainder is 567, so ".234" grows to ".234567"; a remainder of
    // 7 is padded to "007" to keep its place.
    const std::int64_t subMillis = m_micros - floorDiv(m_micros, 1000) * 1000;
    if (subMillis != 0) {
        text += QStringLiteral("%1").arg(subMillis, 3, 10, QLatin1Char('0'));
    }
    if (m_utc) {
        text += QLatin1Char('Z');
    }
    return text;
}
