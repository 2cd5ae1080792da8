/*
 * Sorts failure texts by searching them for fixed phrases. Each public function hands its own list
 * to one shared helper, and a single match is enough.
 */
#include "services/pos_markers.h"

#include <algorithm>
#include <array>

#include <QLatin1String>

namespace PosMarkers {

namespace {

template <std::size_t N>
bool containsAny(const QString& text, const std::array<QLatin1String, N>& markers) {
    // Only the text is lowered, so a marker added with a capital letter would never match.
    const QString lower = text.toLower();
    return std::any_of(markers.begin(), markers.end(),
                       [&lower](QLatin1String marker) { return lower.contains(marker); });
}

}  // namespace

bool meansVoucherOffline(const QString& failureText) {
    static constexpr std::array<QLatin1String, 9> kMarkers = {
        QLatin1String("no internet"),          QLatin1String("network error"),
        QLatin1String("socketexception"),      QLatin1String("failed host lookup"),
        QLatin1String("connection refused"),   QLatin1String("network is unreachable"),
        QLatin1String("connection timed out"), QLatin1String("handshakeexception"),
        QLatin1String("timeoutexception"),
    };
    return containsAny(failureText, kMarkers);
}

bool meansSyncNetworkFailure(const QString& failureText) {
    // Neither list contains the other: "connection reset" matches only here, through "connection",
    // while "failed host lookup" matches only in the voucher list.
    static constexpr std::array<QLatin1String, 5> kMarkers = {
        QLatin1String("network"), QLatin1String("no internet"), QLatin1String("socket"),
        QLatin1String("timeout"), QLatin1String("connection"),
    };
    return containsAny(failureText, kMarkers);
}

}  // namespace PosMarkers
