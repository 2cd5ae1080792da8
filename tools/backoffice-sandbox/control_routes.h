#pragma once

#include "fault_injector.h"
#include "request_journal.h"
#include "router.h"
#include "sandbox_store.h"

namespace sandbox {

// The /__control endpoints; registered only when faults are allowed.
void registerControlRoutes(Router& router, FaultInjector& faults, RequestJournal& journal,
                           SandboxStore& store);

}  // namespace sandbox
