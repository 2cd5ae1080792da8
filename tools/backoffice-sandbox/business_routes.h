#pragma once

#include <string>

#include "router.h"
#include "sandbox_store.h"

namespace sandbox {

// What GET /app/version announces for the Windows terminal.
struct AppRelease {
    std::string version = "1.0.0";
    bool updateAvailable = false;
    std::string downloadUrl = "https://ovanta.example/dorix/download/";
};

void registerBusinessRoutes(Router& router, SandboxStore& store, const AppRelease& release);

}  // namespace sandbox
