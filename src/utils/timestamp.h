#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

// An instant with microsecond precision that remembers whether it is local time or UTC,
// the way the back office and the preferences store write times.
class Timestamp {
public:
    Timestamp() = default;

    static Timestamp local(std::int64_t microsSinceEpoch);
    static Timestamp utc(std::int64_t microsSinceEpoch);
    static Timestamp fromQDateTime(const QDateTime& value);
    // ISO-8601: a "Z" or a numeric offset gives a UTC instant, none gives local time. Nullopt
    // for malformed text and for years too far out for microseconds since the epoch.
    static std::optional<Timestamp> parseIso(QStringView text);

    std::int64_t microsSinceEpoch() const { return m_micros; }
    bool isUtc() const { return m_utc; }
    Timestamp toUtc() const { return utc(m_micros); }
    Timestamp toLocal() const { return local(m_micros); }
    Timestamp addMicros(std::int64_t micros) const;
    Timestamp addSecs(std::int64_t secs) const { return addMicros(secs * 1'000'000); }
    QDateTime toQDateTime() const;

    // 2024-05-01T09:30:00.000, six fraction digits when the sub-millisecond part is not zero,
    // and a trailing "Z" for a UTC instant.
    QString toIsoText() const;

    bool operator==(const Timestamp& other) const { return m_micros == other.m_micros; }
    std::strong_ordering operator<=>(const Timestamp& other) const {
        return m_micros <=> other.m_micros;
    }

private:
    Timestamp(std::int64_t micros, bool isUtc) : m_micros(micros), m_utc(isUtc) {}

    std::int64_t m_micros = 0;
    bool m_utc = false;
};
