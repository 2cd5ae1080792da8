/*
 * Runs the sandbox server from start to stop. The main thread opens and seeds the store, binds the
 * port and starts a serving thread, then sleeps until a stop signal arrives. A serving failure
 * takes the same way out by raising that signal itself, so there is one shutdown path.
 */
#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "sandbox_options.h"
#include "sandbox_server.h"
#include "sandbox_store.h"
#include "seed_data.h"

int main(int argc, char** argv) {
    const sandbox::CommandLine commandLine =
        sandbox::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.start) {
        (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.text << std::flush;
        return commandLine.exitCode;
    }
    const sandbox::Options& options = *commandLine.start;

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
        // An existing data file is left as it is unless seeding is asked for.
        if (store.isNew() || options.seedDemo) {
            sandbox::seedDemo(store, options.productCount);
        }
        sandbox::SandboxServer server(store, options.server);
        const int port = server.bind();

        std::atomic<bool> failed{false};
        std::thread serving([&] {
            if (!server.serve()) {
                // The flag is set before the signal, so the main thread sees it once woken. As
                // SIGTERM is blocked, it stays pending even if sent before sigwait is reached.
                failed = true;
                kill(getpid(), SIGTERM);
            }
        });
        // The port is known only after bind(), and endl flushes it at once to a reader on a pipe.
        std::cout << "listening on " << port << std::endl;
        std::cerr << "[SANDBOX] serving " << (options.server.tlsCert ? "https" : "http") << "://"
                  << options.server.host << ":" << port << "/api, data in " << options.dataFile
                  << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        // The thread uses server and failed by reference, so it must end before they go out of
        // scope.
        serving.join();
        std::cerr << "[SANDBOX] stopped" << std::endl;
        return failed ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "dorix-backoffice-sandbox: " << error.what() << std::endl;
        return 1;
    }
}
