#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/types.h>

namespace sandbox_test {

using Json = nlohmann::ordered_json;

// A temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct Reply {
    int status = 0;  // 0 when no answer arrived
    std::string body;
    Json json;  // null unless the body is JSON
};

// The built sandbox, run as a child process on a loopback port of its own choosing.
class SandboxProcess {
public:
    // Starts the sandbox with --port 0, --data dataFile and the extra arguments.
    SandboxProcess(const std::string& dataFile, const std::vector<std::string>& extraArgs = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    int port() const { return m_port; }

    // Sends SIGTERM and waits; returns the exit status, or -1 when it did not exit normally.
    int stop();

    Reply get(const std::string& path, const httplib::Params& params = {});
    Reply post(const std::string& path, const Json& body, const httplib::Headers& headers = {});
    Reply postRaw(const std::string& path, const std::string& body, const std::string& contentType);

private:
    httplib::Client& client();

    pid_t m_pid = -1;
    int m_port = 0;
    std::unique_ptr<httplib::Client> m_client;
};

// Runs the sandbox to completion (for option errors); returns its exit status.
int runSandboxToExit(const std::vector<std::string>& args);

// Demo data worth knowing in the tests.
inline constexpr const char* kBusinessId = "biz_freshmart";
inline constexpr const char* kBusinessEmail = "demo@freshmart.example";
inline constexpr const char* kCashierId = "staff_chidi";
inline constexpr const char* kCashierName = "Chidi Eze";
inline constexpr const char* kCashierPassword = "cashier456";

// A sandbox on a fresh data file, seeded with the demo shop; one per test.
class SandboxTest : public ::testing::Test {
protected:
    SandboxTest();

    // A product of the demo catalogue with its price.
    Json product(const std::string& id);
    // Opens a shift on the till and returns its id.
    std::string openShift(const std::string& tillId, double openingFloat);
    // A sale record as a terminal posts it: one line per (product id, quantity).
    Json saleRecord(const std::vector<std::pair<std::string, int>>& lines,
                    const std::string& paymentMethod, double amountPaid,
                    const std::string& tillId = "till_1");

    TempDir m_dir;
    SandboxProcess m_sandbox;
};

}  // namespace sandbox_test
