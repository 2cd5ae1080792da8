/*
 * Runs the sandbox executable as a child process and lets tests talk to it over HTTP. The
 * constructor starts the child, waits for the line on its stdout that names the port, and only
 * then can the client be built; stop() ends the child and collects its exit status. Every answer
 * passes through toReply(), which turns failures into plain values. The fixture puts the data file
 * in a temporary folder and builds its products, shifts and sales through the same HTTP calls.
 */
#include "sandbox_process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; it is passed on so that the child gets
// the test's environment.
extern char** environ;

namespace sandbox_test {

namespace {

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged
// while it is in use. The spawn call needs the closing null pointer to find the end.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The sandbox built with the tests, or $DORIX_SANDBOX_EXECUTABLE (to run the tests against
// another build of it).
std::string sandboxExecutable() {
    const char* configured = std::getenv("DORIX_SANDBOX_EXECUTABLE");
    // A variable that is unset or empty falls back to the path fixed at compile time.
    return configured && *configured ? configured : DORIX_SANDBOX_EXECUTABLE;
}

int waitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so this asks again every 10 ms
    // until the deadline.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // A killed child still has to be waited for, or it would stay behind as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Exit codes run from 0 to 255, so -1 cannot be mistaken for one. It stands for a child that
    // was ended by a signal or killed above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the child's first stdout line within the time limit.
std::string readFirstLine(int fd, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string line;
    // The line may arrive in pieces, so reading goes on until a newline is seen.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("sandbox did not report its port in time");
        }
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read of 0 means that the write end of the pipe is closed. What did arrive goes into
        // the message.
        if (n <= 0) {
            throw std::runtime_error("sandbox exited before reporting its port: " + line);
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

Reply toReply(const httplib::Result& result) {
    Reply reply;
    if (!result) {
        // No answer at all, such as a refused connection or a timeout, gives a default Reply and
        // no exception.
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    const Json parsed = Json::parse(result->body, nullptr, false);
    // A body that is not JSON becomes a null value, while its raw text stays in reply.body for
    // failure messages.
    reply.json = parsed.is_discarded() ? Json(nullptr) : parsed;
    return reply;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dorix-sandbox-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
    // then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed deletion, which matters inside a
    // destructor.
    std::filesystem::remove_all(m_path, ignored);
}

SandboxProcess::SandboxProcess(const std::string& dataFile,
                               const std::vector<std::string>& extraArgs) {
    // Port 0 leaves the choice of a free port to the system, so sandboxes can run side by side;
    // the real number is read from the child's output.
    std::vector<std::string> args = {sandboxExecutable(), "--port", "0", "--data", dataFile};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child. The copy that dup2 puts on its stdout
    // does not inherit the flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    auto argv = argvOf(args);
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or a child that dies early would never produce an end
    // of file and the read below would wait out its full 30 seconds.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    try {
        const std::string line = readFirstLine(pipeFds[0], std::chrono::seconds(30));
        const std::string prefix = "listening on ";
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        if (line.rfind(prefix, 0) != 0) {
            throw std::runtime_error("unexpected first line: " + line);
        }
        // The rest of the line is the port: "listening on 40123" gives 40123.
        m_port = std::stoi(line.substr(prefix.size()));
    } catch (...) {
        close(pipeFds[0]);
        // The destructor does not run when the constructor throws, so the child has to be stopped
        // here or it would keep running.
        stop();
        throw;
    }
    close(pipeFds[0]);
}

SandboxProcess::~SandboxProcess() {
    stop();
}

int SandboxProcess::stop() {
    // Makes a second call do nothing, so the destructor may follow an explicit stop(). It also
    // keeps -1 away from kill(), where it would mean every process the user may signal.
    if (m_pid <= 0) {
        return -1;
    }
    // Dropping the client closes its connection before the sandbox is asked to end.
    m_client.reset();
    kill(m_pid, SIGTERM);
    const int status = waitForExit(m_pid, std::chrono::seconds(15));
    m_pid = -1;
    return status;
}

httplib::Client& SandboxProcess::client() {
    // Built on first use, because the port is not known until the constructor has read it, and
    // then shared by later requests.
    if (!m_client) {
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
        m_client->set_read_timeout(std::chrono::seconds(15));
    }
    return *m_client;
}

Reply SandboxProcess::get(const std::string& path, const httplib::Params& params) {
    return toReply(client().Get(path, params, httplib::Headers{}));
}

Reply SandboxProcess::post(const std::string& path, const Json& body,
                           const httplib::Headers& headers) {
    return toReply(client().Post(path, headers, body.dump(), "application/json"));
}

Reply SandboxProcess::postRaw(const std::string& path, const std::string& body,
                              const std::string& contentType) {
    // Sends the text exactly as given, so tests can post bodies that Json could not produce.
    return toReply(client().Post(path, body, contentType));
}

int runSandboxToExit(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {sandboxExecutable()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    auto argv = argvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Hides the child's stderr, while its stdout is still that of the test program.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // A failed start gives the same -1 as a child that was killed or did not end in time.
        return -1;
    }
    return waitForExit(pid, std::chrono::seconds(15));
}

// Members are built in the order of their declaration and destroyed in reverse. m_dir must
// therefore be declared before m_sandbox, so that the folder exists when the sandbox starts and
// goes only after it has stopped.
SandboxTest::SandboxTest() : m_sandbox(m_dir.file("sandbox.db"), {"--allow-faults"}) {}

Json SandboxTest::product(const std::string& id) {
    // Fetches the list on every call, so stock and prices are current and can be compared before
    // and after a sale.
    const Reply reply = m_sandbox.get("/api/products", {{"business_id", kBusinessId}});
    for (const Json& p : reply.json["products"]) {
        if (p["id"] == id) {
            return p;
        }
    }
    throw std::runtime_error("no product " + id);
}

std::string SandboxTest::openShift(const std::string& tillId, double openingFloat) {
    const Reply reply = m_sandbox.post("/api/cash-shifts/open", {{"business_id", kBusinessId},
                                                                 {"till_id", tillId},
                                                                 {"staff_id", kCashierId},
                                                                 {"opening_float", openingFloat}});
    if (reply.status != 200) {
        // Throws because the fatal assertions of the test library work only in functions that
        // return void.
        throw std::runtime_error("cannot open a shift: " + reply.body);
    }
    return reply.json["shift_id"].get<std::string>();
}

Json SandboxTest::saleRecord(const std::vector<std::pair<std::string, int>>& lines,
                             const std::string& paymentMethod, double amountPaid,
                             const std::string& tillId) {
    Json items = Json::array();
    double subtotal = 0;
    for (const auto& [productId, quantity] : lines) {
        const Json p = product(productId);
        const double price = p["selling_price"].get<double>();
        items.push_back({{"product_id", productId},
                         {"product_name", p["name"]},
                         {"quantity", quantity},
                         {"unit_price", price},
                         {"discount", 0.0}});
        // The sum is left unrounded: two at 150.5 and one at 99.25 give 400.25.
        subtotal += price * quantity;
    }
    // The total equals the subtotal, with no discount or VAT in it; tests that need other values
    // overwrite the fields afterwards.
    return Json{
        {"business_id", kBusinessId}, {"cashier_id", kCashierId}, {"cashier_name", kCashierName},
        {"till_id", tillId},          {"till_name", "Till 1"},    {"items", items},
        {"subtotal", subtotal},       {"discount", 0.0},          {"total", subtotal},
        {"amount_paid", amountPaid},  {"change_due", 0.0},        {"payment_method", paymentMethod},
        {"customer_name", nullptr},   {"customer_phone", nullptr}};
}

}  // namespace sandbox_test
