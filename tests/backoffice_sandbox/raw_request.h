#pragma once

#include <chrono>
#include <string>

namespace sandbox_test {

// One HTTP/1.1 request over a plain socket, for answers the sandbox may never give: the
// request goes out at once, and what comes back is read later, on the test's own terms.
class RawRequest {
public:
    RawRequest(int port, const std::string& method, const std::string& target,
               const std::string& body = {});
    ~RawRequest();
    RawRequest(const RawRequest&) = delete;
    RawRequest& operator=(const RawRequest&) = delete;

    struct Ending {
        bool closedByServer = false;  // false when the limit passed first
        std::string received;
    };

    // True while no byte has come back and the connection is still open.
    bool unanswered() const;
    // Reads until the server closes the connection or the limit passes.
    Ending readToEnd(std::chrono::seconds limit);

private:
    int m_socket = -1;
};

}  // namespace sandbox_test
