/*
 * Turns the program's arguments into start options, or into a text and an exit status when there
 * is nothing to start. The arguments are walked once, left to right, and an option that needs a
 * value takes the next argument along. A wrong option is thrown as UsageError and caught in the
 * same function, so no usage error reaches the caller as an exception. How options fit together,
 * such as the TLS certificate with its key, is not checked here but when the server is made.
 */
#include "sandbox_options.h"

#include <stdexcept>

namespace sandbox {

namespace {

constexpr const char* kProgram = "dorix-backoffice-sandbox";

constexpr const char* kUsage =
    "usage: dorix-backoffice-sandbox [options]\n"
    "The sandbox back office of Ovanta Dorix, for training, demos and tests.\n"
    "  --port N             port to listen on; 0 picks a free one (default 0)\n"
    "  --host ADDRESS       address to bind (default 127.0.0.1)\n"
    "  --data FILE          SQLite data file, created when missing (default dorix-sandbox.db)\n"
    "  --seed demo          replace all data with the demo shop\n"
    "  --products N         seed N generated products instead of the demo catalogue\n"
    "  --uncompressed       send answers uncompressed whatever the client accepts\n"
    "  --tls-cert FILE      serve HTTPS with this certificate (PEM) ...\n"
    "  --tls-key FILE       ... and this private key (PEM)\n"
    "  --allow-faults       enable the /__control endpoints (fault injection, request log)\n"
    "  --no-refunds         take no returns: /api/sales/refund is an unknown route\n"
    "  --app-version TEXT   version announced by /api/app/version (default 1.0.0)\n"
    "  --update-available   announce that an update is available\n"
    "  -h, --help           show this help and exit\n"
    "  --version            show the version and exit\n"
    "It reads no config file: everything is set by these options.\n";

// A wrong command line; its message is the one line the sandbox prints.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// stoi stops at the first character that is not a digit, so the used length is compared with the
// text: 80x reads as 80 with 2 of 3 characters used and is refused.
int parseCount(const std::string& option, const std::string& text, int low, int high) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= low && value <= high) {
            return value;
        }
    } catch (const std::exception&) {
    }
    // Text that is no number, one too large for int and one outside the range all end here with
    // the same message.
    throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& option = arguments[i];
            // Moves i on, so the loop does not see the value as an option. The next argument is
            // taken whatever it looks like: --data --seed names a file --seed.
            const auto value = [&]() -> std::string {
                if (i + 1 >= arguments.size()) {
                    throw UsageError(option + " needs a value");
                }
                return arguments[++i];
            };
            if (option == "--help" || option == "-h") {
                // Answers at once: later arguments are not looked at, but a wrong one before it
                // has already ended the parse.
                return {std::nullopt, 0, kUsage};
            } else if (option == "--version") {
                return {std::nullopt, 0, std::string(kProgram) + " " + DORIX_VERSION + "\n"};
            } else if (option == "--port") {
                options.server.port = parseCount(option, value(), 0, 65535);
            } else if (option == "--host") {
                options.server.host = value();
            } else if (option == "--data") {
                options.dataFile = value();
            } else if (option == "--seed") {
                if (value() != "demo") {
                    throw UsageError("--seed only knows demo");
                }
                options.seedDemo = true;
            } else if (option == "--products") {
                // 0 is a count of its own, distinct from the option being absent, which leaves
                // productCount empty.
                options.productCount = parseCount(option, value(), 0, 10000000);
            } else if (option == "--tls-cert") {
                options.server.tlsCert = value();
            } else if (option == "--tls-key") {
                options.server.tlsKey = value();
            } else if (option == "--allow-faults") {
                options.server.allowFaults = true;
            } else if (option == "--no-refunds") {
                options.server.refunds = false;
            } else if (option == "--uncompressed") {
                options.server.uncompressed = true;
            } else if (option == "--app-version") {
                options.server.release.version = value();
            } else if (option == "--update-available") {
                options.server.release.updateAvailable = true;
            } else {
                throw UsageError("unknown option " + option);
            }
        }
    } catch (const UsageError& error) {
        // Status 2 marks a wrong command line, and start stays empty so that there are no options
        // to run with.
        return {std::nullopt, 2, std::string(kProgram) + ": " + error.what() + " (see --help)\n"};
    }
    return {options, 0, ""};
}

}  // namespace sandbox
