#pragma once

#include <memory>
#include <string>

#include "sandbox_server.h"
#include "sandbox_store.h"

// The sandbox back office with the demo shop in a temporary folder, answering raw HTTP
// requests through its own routes, gate and error handling in-process, without a socket.
class SandboxExchange {
public:
    SandboxExchange();
    ~SandboxExchange();
    SandboxExchange(const SandboxExchange&) = delete;
    SandboxExchange& operator=(const SandboxExchange&) = delete;

    // The raw answer, head and body, to one raw request.
    std::string answer(const std::string& request);
    // Disarms every fault and empties the request journal, so that one request cannot change
    // how the next is answered beyond the data it stored.
    void forgetFaultsAndJournal();
    // Puts the demo shop back, dropping the sales and shifts stored since.
    void reseed();

private:
    class MemoryServer;

    std::string m_folder;
    std::unique_ptr<sandbox::SandboxStore> m_store;
    MemoryServer* m_server = nullptr;
    std::unique_ptr<sandbox::SandboxServer> m_sandbox;
};
