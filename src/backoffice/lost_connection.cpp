/*
 * Decides from a failure's text whether the connection was lost. Three rules each hold their own
 * marker list and share one substring search; one matching marker is enough. The lists differ on
 * purpose of use, so the same text can get different verdicts: "Request Timeout" stops a sync run
 * but counts as offline for neither a login nor a voucher.
 */
#include "backoffice/lost_connection.h"

#include <algorithm>
#include <array>

#include <QLatin1String>

namespace LostConnection {

namespace {

// The search is case-sensitive, so a rule that ignores case must pass lowered text and keep its
// markers in lower case.
template <std::size_t N>
bool containsAny(const QString& text, const std::array<QLatin1String, N>& markers) {
    return std::any_of(markers.begin(), markers.end(),
                       [&text](QLatin1String marker) { return text.contains(marker); });
}

}  // namespace

bool meansLoginOffline(const QString& failureText) {
    // Matched against the text as it stands: "timed out" is found, "Timed Out" is not.
    static constexpr std::array<QLatin1String, 8> kMarkers = {
        QLatin1String("No internet"),
        QLatin1String("Network error"),
        QLatin1String("SocketException"),
        QLatin1String("Connection refused"),
        QLatin1String("Connection timed out"),
        QLatin1String("Failed host lookup"),
        QLatin1String("timed out"),
        QLatin1String("timeout"),
    };
    return containsAny(failureText, kMarkers);
}

bool meansVoucherOffline(const QString& failureText) {
    static constexpr std::array<QLatin1String, 9> kMarkers = {
        QLatin1String("no internet"),          QLatin1String("network error"),
        QLatin1String("socketexception"),      QLatin1String("failed host lookup"),
        QLatin1String("connection refused"),   QLatin1String("network is unreachable"),
        QLatin1String("connection timed out"), QLatin1String("handshakeexception"),
        QLatin1String("timeoutexception"),
    };
    return containsAny(failureText.toLower(), kMarkers);
}

bool meansSyncNetworkFailure(const QString& failureText) {
    // Single words make this the broadest rule: "Connection reset" matches through "connection",
    // though neither of the other lists has a marker for it.
    static constexpr std::array<QLatin1String, 5> kMarkers = {
        QLatin1String("network"), QLatin1String("no internet"), QLatin1String("socket"),
        QLatin1String("timeout"), QLatin1String("connection"),
    };
    return containsAny(failureText.toLower(), kMarkers);
}

}  // namespace LostConnection
