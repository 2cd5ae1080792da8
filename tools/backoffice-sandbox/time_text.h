#pragma once

#include <string>

namespace sandbox {

// Local wall-clock time as "YYYY-MM-DDTHH:MM:SS", without a zone: the sandbox speaks the
// shop's local time, like the terminal. Texts of this form also order correctly as strings.
std::string localNowText();

// Same form, days away from now (negative for the past).
std::string localTextDaysFromNow(int days);

// True when the expiry text (date, or date and time, local) lies before now.
bool hasExpired(const std::string& expiresAt, const std::string& now);

}  // namespace sandbox
