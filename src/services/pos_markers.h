#pragma once

#include <QString>

// Marker words that tell a lost connection from a refusal in a failure's text form
// ("Exception: " + message). Both take the text in any letter case.
namespace PosMarkers {

// The nine markers after which a voucher is judged from the offline cache.
bool meansVoucherOffline(const QString& failureText);
// The markers after which a sync run stops: the back office cannot be reached.
bool meansSyncNetworkFailure(const QString& failureText);

}  // namespace PosMarkers
