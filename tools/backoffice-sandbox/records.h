#pragma once

#include <optional>
#include <string>

#include "json_http.h"
#include "sandbox_store.h"

namespace sandbox {

struct StaffRow {
    std::string id;
    std::string businessId;
    std::string fullName;
    std::string role;
    std::string passwordHash;
    bool isActive = true;
    bool shiftEnabled = false;
    std::optional<std::string> shiftStartTime;
    std::optional<std::string> shiftEndTime;
};

struct TillRow {
    std::string id;
    std::string name;
    bool isActive = true;
};

// All lookups expect the caller to hold the store lock.
std::optional<Json> findBusiness(SandboxStore& store, const std::string& businessId);
std::optional<Json> findBusinessByEmail(SandboxStore& store, const std::string& email);
// The business map, or a 404 refusal.
Json requireBusiness(SandboxStore& store, const std::string& businessId);

std::optional<StaffRow> findStaffByName(SandboxStore& store, const std::string& businessId,
                                        const std::string& fullName);
std::optional<StaffRow> findStaffById(SandboxStore& store, const std::string& businessId,
                                      const std::string& staffId);
// The staff member as a logged-in terminal keeps it; shift times only when set.
Json staffJson(const StaffRow& staff);

// A fresh record id: prefix and 16 random hexadecimal digits.
std::string newId(const std::string& prefix);

std::optional<TillRow> findTill(SandboxStore& store, const std::string& businessId,
                                const std::string& tillId);

}  // namespace sandbox
