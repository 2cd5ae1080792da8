/*
 * Parks client connections by moving each socket to a private descriptor, kept in m_sockets until
 * release() or destruction.
 */
#include "silenced_connections.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connection_socket.h"

namespace sandbox {

SilencedConnections::~SilencedConnections() {
    release();
}

void SilencedConnections::hold(const httplib::Request& req) {
    const int worker = connectionSocket(req);
    if (worker < 0) {
        throw std::runtime_error("the connection to silence was not found");
    }
    const int kept = fcntl(worker, F_DUPFD_CLOEXEC, 3);
    if (kept < 0) {
        throw std::runtime_error("cannot keep the silenced connection");
    }
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    // dup2() swaps the target in one step, so the worker's descriptor number is never free for
    // another thread to be given.
    if (nowhere < 0 || dup2(nowhere, worker) < 0) {
        if (nowhere >= 0) {
            close(nowhere);
        }
        close(kept);
        throw std::runtime_error("cannot take the silenced connection from its worker");
    }
    close(nowhere);
    m_sockets.push_back(kept);
}

void SilencedConnections::release() {
    for (const int socket : m_sockets) {
        // Ends the connection even if another descriptor still refers to the socket.
        shutdown(socket, SHUT_RDWR);
        close(socket);
    }
    m_sockets.clear();
}

}  // namespace sandbox
