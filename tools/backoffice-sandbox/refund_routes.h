#pragma once

#include "router.h"
#include "sandbox_store.h"

namespace sandbox {

// POST /api/sales/refund: goods brought back from a recorded sale.
void registerRefundRoutes(Router& router, SandboxStore& store);

}  // namespace sandbox
