#pragma once

#include <optional>

#include "sandbox_store.h"

namespace sandbox {

// Replaces every row with the demo shop: one business, its staff, tills, vouchers and
// either the demo catalogue or productCount generated products.
void seedDemo(SandboxStore& store, std::optional<int> productCount);

}  // namespace sandbox
