/*
 * Sends one HTTP/1.1 request over a loopback TCP socket while the object is being constructed, and
 * leaves the reply unread in the socket until a test asks for it. The object owns that socket
 * until its destructor closes it. unanswered() looks at the socket without consuming anything,
 * while readToEnd() drains it and reports how the wait ended.
 */
#include "raw_request.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox_test {

RawRequest::RawRequest(int port, const std::string& method, const std::string& target,
                       const std::string& body) {
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        throw std::runtime_error("cannot open a socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A destructor does not run for an object whose constructor throws, so the socket has to
        // be closed by hand before each throw from here on.
        close(m_socket);
        throw std::runtime_error("cannot connect to the sandbox");
    }
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!body.empty()) {
        request += "Content-Type: application/json\r\n";
    }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    std::size_t sent = 0;
    while (sent < request.size()) {
        // send may take only part of the data, so each round goes on from the first unsent byte.
        const ssize_t n = send(m_socket, request.data() + sent, request.size() - sent, 0);
        if (n <= 0) {
            close(m_socket);
            throw std::runtime_error("cannot send the request");
        }
        sent += static_cast<std::size_t>(n);
    }
}

RawRequest::~RawRequest() {
    close(m_socket);
}

bool RawRequest::unanswered() const {
    // With a timeout of 0 poll returns at once. Waiting data and a closed connection both make it
    // report the socket, so either one ends the unanswered state.
    pollfd pfd{m_socket, POLLIN, 0};
    return poll(&pfd, 1, 0) == 0;
}

RawRequest::Ending RawRequest::readToEnd(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Ending ending;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{m_socket, POLLIN, 0};
        // The time left is worked out anew each round, so a server that sends a few bytes at a
        // time cannot stretch the limit.
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
            return ending;
        }
        char buffer[4096];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            ending.received.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // recv gives 0 after an orderly close and fails with ECONNRESET after an abrupt one. Both
        // count as closed by the server; other errors leave the flag false.
        ending.closedByServer = n == 0 || errno == ECONNRESET;
        return ending;
    }
}

}  // namespace sandbox_test
