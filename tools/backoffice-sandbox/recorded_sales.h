#pragma once

#include "json_http.h"
#include "sandbox_store.h"

namespace sandbox {

// Every recorded sale of every business, oldest first, with the idempotency key it was
// recorded under (null for a post without one), its amounts, payment method and lines: what
// a test or a fault campaign compares with the sales a terminal says it made.
Json recordedSales(SandboxStore& store);

}  // namespace sandbox
