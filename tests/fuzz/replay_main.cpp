// Runs a fuzz target without libFuzzer, for the test suite: every seed file of a folder, then a
// fixed number of mutations made by a fixed-seed generator, so every run replays the same
// inputs. On a crash the input is left in replay-crash-input, for the libFuzzer build to run.
// Usage: replay SEED_FOLDER MUTATIONS
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "fuzz_target.h"

namespace {

using Input = std::vector<std::uint8_t>;

// The input running now, for the crash handler.
const Input* g_running = nullptr;

void keepCrashingInput(int number) {
    if (g_running != nullptr) {
        const int fd = open("replay-crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written =
                write(fd, g_running->data(), g_running->size());
            close(fd);
        }
    }
    raise(number);
}

std::vector<Input> readSeeds(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Input> seeds;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Bytes that mean something to the readers: JSON and HTTP punctuation, digits, signs, dots,
// percent signs, UTF-8 lead and continuation bytes, and NUL.
constexpr std::uint8_t kTelling[] = {'{', '}', '[',  ']',  '"',  ':',  ',',  '\\', '\n', '\r', ' ',
                                     '0', '9', '-',  '+',  '.',  'e',  '%',  '/',  '?',  '&',  '=',
                                     ';', 'u', 0x00, 0x7F, 0x80, 0xBF, 0xC3, 0xE2, 0xF0, 0xFF};

class Mutator {
public:
    Mutator(const std::vector<Input>& seeds, std::size_t maxSize)
        : m_seeds(seeds), m_maxSize(maxSize) {}

    Input next() {
        Input input = m_seeds[pick(m_seeds.size())];
        for (std::size_t edits = 1 + pick(4); edits > 0; --edits) {
            edit(input);
        }
        if (input.size() > m_maxSize) {
            input.resize(m_maxSize);
        }
        return input;
    }

private:
    std::size_t pick(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    std::uint8_t byte() {
        return pick(2) == 0 ? kTelling[pick(std::size(kTelling))]
                            : static_cast<std::uint8_t>(pick(256));
    }

    void edit(Input& input) {
        const std::size_t at = pick(input.size() + 1);
        switch (pick(6)) {
            case 0:
                if (at < input.size()) {
                    input[at] ^= static_cast<std::uint8_t>(1U << pick(8));
                }
                break;
            case 1:
                if (at < input.size()) {
                    input[at] = byte();
                }
                break;
            case 2:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), byte());
                break;
            case 3: {
                const std::size_t count = std::min(input.size() - at, 1 + pick(8));
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + count));
                break;
            }
            case 4: {
                // A stretch of the input repeated: deeper nesting, longer numbers.
                const std::size_t count = std::min(input.size() - at, 1 + pick(16));
                const Input stretch(input.begin() + static_cast<std::ptrdiff_t>(at),
                                    input.begin() + static_cast<std::ptrdiff_t>(at + count));
                for (std::size_t times = 1 + pick(8); times > 0; --times) {
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), stretch.begin(),
                                 stretch.end());
                }
                break;
            }
            default: {
                // A piece of another seed spliced in.
                const Input& other = m_seeds[pick(m_seeds.size())];
                const std::size_t from = pick(other.size() + 1);
                const std::size_t count = std::min(other.size() - from, 1 + pick(32));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             other.begin() + static_cast<std::ptrdiff_t>(from),
                             other.begin() + static_cast<std::ptrdiff_t>(from + count));
            }
        }
    }

    const std::vector<Input>& m_seeds;
    std::size_t m_maxSize;
    std::mt19937 m_random{20240501};
};

void run(const Input& input) {
    g_running = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_running = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SEED_FOLDER MUTATIONS\n";
        return 2;
    }
    const std::vector<Input> seeds = readSeeds(argv[1]);
    const long mutations = std::atol(argv[2]);
    if (seeds.empty() || mutations < 0) {
        std::cerr << "no seed files in " << argv[1] << "\n";
        return 2;
    }
    // The handler runs on a stack of its own, so that a stack overflow is kept too.
    static std::vector<char> handlerStack(1 << 16);
    stack_t alternate{};
    alternate.ss_sp = handlerStack.data();
    alternate.ss_size = handlerStack.size();
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = keepCrashingInput;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int number : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(number, &action, nullptr);
    }
    std::size_t largest = 0;
    for (const Input& seed : seeds) {
        run(seed);
        largest = std::max(largest, seed.size());
    }
    Mutator mutator(seeds, 2 * largest + 64);
    for (long i = 0; i < mutations; ++i) {
        run(mutator.next());
    }
    std::cout << seeds.size() << " seeds and " << mutations << " mutations ran\n";
    return 0;
}
