#pragma once

#include <QString>

// Marker words that tell a lost connection from a refusal in a failure's text form
// ("Exception: " + message). The client's own failure messages always carry one of them when
// the back office could not be reached. Every list is here, each for the rule that reads it.
namespace LostConnection {

// The markers after which a login falls back to the cached credentials (case as written).
bool meansLoginOffline(const QString& failureText);
// The nine markers after which a voucher is judged from the offline cache (any letter case).
bool meansVoucherOffline(const QString& failureText);
// The markers after which a sync run stops: the back office cannot be reached (any letter
// case).
bool meansSyncNetworkFailure(const QString& failureText);

}  // namespace LostConnection
