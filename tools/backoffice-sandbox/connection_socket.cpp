/*
 * Finds the socket of a request by walking the process's descriptors and comparing the ports at
 * both ends with those recorded in the request.
 */
#include "connection_socket.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace sandbox {

namespace {

// Ports are stored in network byte order and are converted for the comparison. A family without
// ports, such as a Unix socket, gives 0.
std::uint16_t portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return 0;
}

}  // namespace

int connectionSocket(const httplib::Request& req) {
    // Only the open descriptors, not every number up to the limit: this runs under the fault
    // lock for each silenced request.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{}) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        // Files and pipes fail the first call and a listening socket the second, so only connected
        // sockets go on.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            continue;
        }
        // Local and peer are not interchangeable: a client's end in this same process has the two
        // ports swapped and must not match.
        if (portOf(local) == req.local_port && portOf(peer) == req.remote_port) {
            return fd;
        }
    }
    return -1;
}

}  // namespace sandbox
