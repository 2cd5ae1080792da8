#pragma once

#include "json_http.h"
#include "sandbox_store.h"

namespace sandbox {

// Every recorded refund of every business, oldest first, with the idempotency key it was
// recorded under (null for a post without one), the sale it returns goods of and its lines.
Json recordedRefunds(SandboxStore& store);

}  // namespace sandbox
