/*
 * Serves raw HTTP requests to the sandbox server without a socket: a request string is read
 * through an in-memory stream and the bytes written back are collected into a string. The
 * constructor builds the parts in order: a temporary folder, a store inside it, the demo data, and
 * last the server on top of the store. The server is owned by the sandbox object, while a raw
 * pointer to it stays behind as the entry for each exchange. Teardown runs in the opposite order
 * and ends by deleting the folder.
 */
#include "sandbox_exchange.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include <httplib.h>

#include "seed_data.h"

namespace {

// One connection's bytes: the request to read, the answer written.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(const std::string& request) : m_request(request) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // m_position never passes the end, so the subtraction cannot wrap; once everything is read
        // the count is 0, which tells httplib that no bytes are left.
        const size_t count = std::min(size, m_request.size() - m_position);
        std::memcpy(ptr, m_request.data() + m_position, count);
        m_position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        m_answer.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 50000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    const std::string& answer() const { return m_answer; }

private:
    // Only a reference is kept, so the request string must outlive the stream; exchange() uses
    // both within a single call.
    const std::string& m_request;
    size_t m_position = 0;
    std::string m_answer;
};

std::string makeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dorix-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
    // null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    return name.data();
}

}  // namespace

// process_request is how httplib reads one request from a connection and answers it.
class SandboxExchange::MemoryServer : public httplib::Server {
public:
    std::string exchange(const std::string& request) {
        MemoryStream stream(request);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        return stream.answer();
    }
};

// m_folder is declared before m_store, so the folder exists by the time the database path is built
// from it.
SandboxExchange::SandboxExchange()
    : m_folder(makeTemporaryFolder()),
      m_store(std::make_unique<sandbox::SandboxStore>(m_folder + "/backoffice.db")) {
    // A fuzz run commits thousands of sales; the folder is thrown away afterwards.
    m_store->execScript("PRAGMA synchronous = OFF;");
    sandbox::seedDemo(*m_store, std::nullopt);
    auto server = std::make_unique<MemoryServer>();
    // The pointer must be taken before the move below empties the unique_ptr; it stays valid only
    // as long as m_sandbox owns the server.
    m_server = server.get();
    sandbox::ServerOptions options;
    options.allowFaults = true;
    m_sandbox = std::make_unique<sandbox::SandboxServer>(*m_store, options, std::move(server));
}

SandboxExchange::~SandboxExchange() {
    // The server was built on the store, so it goes first, and the store is closed before its
    // folder is deleted.
    m_sandbox.reset();
    m_store.reset();
    std::error_code ignored;
    // The error_code overload reports a failed delete there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(m_folder, ignored);
}

std::string SandboxExchange::answer(const std::string& request) {
    return m_server->exchange(request);
}

void SandboxExchange::forgetFaultsAndJournal() {
    answer("POST /__control/faults/clear HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    answer("POST /__control/requests/clear HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

void SandboxExchange::reseed() {
    sandbox::seedDemo(*m_store, std::nullopt);
}
