#include "platform/connectivity_probe.h"

#include <QCoroTask>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct ProbeCase {
    const char* baseUrl;
    bool online;
};

class HostLookupProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(HostLookupProbeTest, OnlineExactlyWhenTheBackOfficeHostResolves) {
    HostLookupProbe probe(QString::fromUtf8(GetParam().baseUrl));
    EXPECT_EQ(QCoro::waitFor(probe.isOnline()), GetParam().online);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostLookupProbeTest,
                         ::testing::Values(ProbeCase{"https://localhost/api", true},
                                           ProbeCase{"http://127.0.0.1:8080/api", true},
                                           ProbeCase{"https://[::1]:8443/api", true},
                                           ProbeCase{"https://nonexistent.invalid/api", false},
                                           ProbeCase{"not a url", false}, ProbeCase{"", false}));

}  // namespace
