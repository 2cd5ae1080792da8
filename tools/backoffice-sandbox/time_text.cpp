#include "time_text.h"

#include <chrono>
#include <ctime>

namespace sandbox {

namespace {

std::string format(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    return buffer;
}

}  // namespace

std::string localNowText() {
    return format(std::time(nullptr));
}

std::string localTextDaysFromNow(int days) {
    return format(std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 3600);
}

bool hasExpired(const std::string& expiresAt, const std::string& now) {
    // A bare date means the start of that day, which a plain string comparison gives.
    return !expiresAt.empty() && now > expiresAt;
}

}  // namespace sandbox
