/*
 * Adds the till and cash-shift endpoints to a router, backed by the given store.
 */
#pragma once

#include "router.h"
#include "sandbox_store.h"

namespace sandbox {

void registerTillRoutes(Router& router, SandboxStore& store);

}  // namespace sandbox
