#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "sandbox_server.h"
#include "sandbox_store.h"
#include "seed_data.h"

namespace {

constexpr const char* kUsage =
    "usage: dorix-backoffice-sandbox [options]\n"
    "  --port N             port to listen on; 0 picks a free one (default 0)\n"
    "  --host ADDRESS       address to bind (default 127.0.0.1)\n"
    "  --data FILE          SQLite data file, created when missing (default dorix-sandbox.db)\n"
    "  --seed demo          replace all data with the demo shop\n"
    "  --products N         seed N generated products instead of the demo catalogue\n"
    "  --tls-cert FILE      serve HTTPS with this certificate (PEM) ...\n"
    "  --tls-key FILE       ... and this private key (PEM)\n"
    "  --allow-faults       enable the /__control endpoints (fault injection, request log)\n"
    "  --app-version TEXT   version announced by /api/app/version (default 1.0.0)\n"
    "  --update-available   announce that an update is available\n";

struct Options {
    sandbox::ServerOptions server;
    std::string dataFile = "dorix-sandbox.db";
    bool seedDemo = false;
    std::optional<int> productCount;
};

[[noreturn]] void usageError(const std::string& message) {
    std::cerr << "dorix-backoffice-sandbox: " << message << "\n" << kUsage;
    std::exit(2);
}

int parseCount(const std::string& option, const std::string& text, int low, int high) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= low && value <= high) {
            return value;
        }
    } catch (const std::exception&) {
    }
    usageError(option + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high));
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usageError(option + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (option == "--port") {
            options.server.port = parseCount(option, value(), 0, 65535);
        } else if (option == "--host") {
            options.server.host = value();
        } else if (option == "--data") {
            options.dataFile = value();
        } else if (option == "--seed") {
            if (value() != "demo") {
                usageError("--seed only knows demo");
            }
            options.seedDemo = true;
        } else if (option == "--products") {
            options.productCount = parseCount(option, value(), 0, 10000000);
        } else if (option == "--tls-cert") {
            options.server.tlsCert = value();
        } else if (option == "--tls-key") {
            options.server.tlsKey = value();
        } else if (option == "--allow-faults") {
            options.server.allowFaults = true;
        } else if (option == "--app-version") {
            options.server.release.version = value();
        } else if (option == "--update-available") {
            options.server.release.updateAvailable = true;
        } else {
            usageError("unknown option " + option);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    // Stop signals are taken by sigwait below; every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up must not kill the server while it writes.
    signal(SIGPIPE, SIG_IGN);

    try {
        sandbox::SandboxStore store(options.dataFile);
        if (store.isNew() || options.seedDemo) {
            sandbox::seedDemo(store, options.productCount);
        }
        sandbox::SandboxServer server(store, options.server);
        const int port = server.bind();

        std::atomic<bool> failed{false};
        std::thread serving([&] {
            if (!server.serve()) {
                failed = true;
                kill(getpid(), SIGTERM);
            }
        });
        std::cout << "listening on " << port << std::endl;
        std::cerr << "[SANDBOX] serving " << (options.server.tlsCert ? "https" : "http") << "://"
                  << options.server.host << ":" << port << "/api, data in " << options.dataFile
                  << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        serving.join();
        std::cerr << "[SANDBOX] stopped" << std::endl;
        return failed ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "dorix-backoffice-sandbox: " << error.what() << std::endl;
        return 1;
    }
}
