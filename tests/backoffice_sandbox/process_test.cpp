/*
 * Starts the sandbox program with various options and checks its life cycle: stopping, keeping
 * data between runs, seeding, and refusing bad arguments. Most tests create a temporary directory,
 * start a SandboxProcess on a database file in it, and talk to it over HTTP. The directory is
 * declared before the process, so it outlives it and the file stays available until the process
 * object is gone. Unlike the fixture-based tests, each one chooses its own command line.
 */
#include <cstdlib>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

const httplib::Params kBusiness = {{"business_id", kBusinessId}};

std::size_t productCount(SandboxProcess& sandbox) {
    return sandbox.get("/api/products", kBusiness).json["products"].size();
}

TEST(SandboxProcessTest, StopsCleanlyOnSigterm) {
    TempDir dir;
    SandboxProcess sandbox(dir.file("data.db"));
    EXPECT_EQ(sandbox.get("/api/business/vat", kBusiness).status, 200);
    // Zero is the result of an orderly shutdown; the request before it makes sure that the server
    // was really serving.
    EXPECT_EQ(sandbox.stop(), 0);
}

TEST(SandboxProcessTest, DataOutlivesARestartAndSeedDemoResetsIt) {
    TempDir dir;
    const std::string data = dir.file("data.db");
    std::string shiftId;
    {
        // The block ends this process before the next one opens the same file; the shift id is
        // kept outside to be compared afterwards.
        SandboxProcess sandbox(data);
        const Reply opened = sandbox.post("/api/cash-shifts/open", {{"business_id", kBusinessId},
                                                                    {"till_id", "till_1"},
                                                                    {"staff_id", kCashierId},
                                                                    {"opening_float", 100}});
        ASSERT_EQ(opened.status, 200) << opened.body;
        shiftId = opened.json["shift_id"];
    }
    {
        SandboxProcess sandbox(data);
        // Started on the same file without a seed option, so the shift opened by the first run
        // must still be there.
        const Json shifts = sandbox.get(std::string("/api/cash-shifts/active/") + kBusinessId).json;
        ASSERT_EQ(shifts["shifts"].size(), 1U);
        EXPECT_EQ(shifts["shifts"][0]["id"], shiftId);
    }
    // Asking for the demo seed on a file that already has data resets it, so the shift found a
    // moment ago is gone.
    SandboxProcess reseeded(data, {"--seed", "demo"});
    EXPECT_TRUE(
        reseeded.get(std::string("/api/cash-shifts/active/") + kBusinessId).json["shifts"].empty());
}

TEST(SandboxProcessTest, ProductsOptionSeedsAGeneratedCatalogue) {
    TempDir dir;
    SandboxProcess sandbox(dir.file("data.db"), {"--products", "1500"});
    EXPECT_EQ(productCount(sandbox), 1500U);
}

TEST(SandboxProcessTest, ControlEndpointsExistOnlyWithAllowFaults) {
    TempDir dir;
    // Without the option that allows faults, the control paths answer 404 like an unknown route,
    // while the API itself works as usual.
    SandboxProcess plain(dir.file("data.db"));
    EXPECT_EQ(plain.post("/__control/faults", {{"mode", "drop"}}).status, 404);
    EXPECT_EQ(plain.get("/__control/requests").status, 404);
    EXPECT_EQ(plain.get("/api/business/vat", kBusiness).status, 200);
}

TEST(SandboxProcessTest, AnnouncedVersionComesFromOptions) {
    TempDir dir;
    SandboxProcess sandbox(dir.file("data.db"), {"--app-version", "1.2.0", "--update-available"});
    const Reply reply = sandbox.get("/api/app/version", {{"platform", "windows"}});
    EXPECT_EQ(reply.json["version"], "1.2.0");
    EXPECT_EQ(reply.json["update_available"], true);
}

TEST(SandboxProcessTest, BadOptionsExitWithUsageError) {
    // 70000 is above 65535, the highest TCP port. The other two are an unknown seed name and an
    // unknown option, and all three must end with exit code 2.
    EXPECT_EQ(runSandboxToExit({"--port", "70000"}), 2);
    EXPECT_EQ(runSandboxToExit({"--seed", "everything"}), 2);
    EXPECT_EQ(runSandboxToExit({"--frobnicate"}), 2);
}

TEST(SandboxProcessTest, ServesHttpsWithAGivenCertificate) {
    TempDir dir;
    const std::string cert = dir.file("cert.pem");
    const std::string key = dir.file("key.pem");
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        // A machine without a usable openssl command skips the test instead of failing it.
        GTEST_SKIP() << "the openssl command is not available to make a test certificate";
    }
    SandboxProcess sandbox(dir.file("data.db"), {"--tls-cert", cert, "--tls-key", key});
    httplib::SSLClient client("127.0.0.1", sandbox.port());
    // The certificate is self-signed, so it is its own issuer and has to be given as the trusted
    // authority for verification to succeed.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const auto result = client.Get("/api/business/vat?business_id=biz_freshmart");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);

    // Plain HTTP to the same port must get no response, so the sandbox does not serve both
    // protocols side by side.
    httplib::Client plain("127.0.0.1", sandbox.port());
    EXPECT_FALSE(plain.Get("/api/business/vat?business_id=biz_freshmart"));
}

}  // namespace
}  // namespace sandbox_test
