/*
 * Checks that the probe reports online exactly when the host in the base URL resolves.
 */
#include "platform/connectivity_probe.h"

#include <QCoroTask>
#include <QString>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ProbeCase {
    const char* baseUrl;
    bool online;
};

// A test name from the URL: letters and digits kept, everything else "_".
std::string caseName(const ::testing::TestParamInfo<ProbeCase>& test) {
    // The index keeps names unique and never empty: the empty URL, sixth in the list, becomes
    // "5_".
    std::string name = std::to_string(test.index) + "_";
    for (const char c : std::string(test.param.baseUrl)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

class HostLookupProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(HostLookupProbeTest, OnlineExactlyWhenTheBackOfficeHostResolves) {
    HostLookupProbe probe(QString::fromUtf8(GetParam().baseUrl));
    // waitFor runs an event loop until the coroutine has finished, so the test can compare its
    // result directly.
    EXPECT_EQ(QCoro::waitFor(probe.isOnline()), GetParam().online);
}

// Localhost and literal addresses need no outside network, and the reserved .invalid domain never
// resolves.
INSTANTIATE_TEST_SUITE_P(Hosts, HostLookupProbeTest,
                         ::testing::Values(ProbeCase{"https://localhost/api", true},
                                           ProbeCase{"http://127.0.0.1:8080/api", true},
                                           ProbeCase{"https://[::1]:8443/api", true},
                                           ProbeCase{"https://nonexistent.invalid/api", false},
                                           ProbeCase{"not a url", false}, ProbeCase{"", false}),
                         caseName);

}  // namespace
