#pragma once

#include <QString>
#include <optional>

// The newest release of the application the back office names for this platform.
struct AppRelease {
    // Absent when the back office names none.
    std::optional<QString> version;
    bool updateAvailable = false;

    bool operator==(const AppRelease&) const = default;
};
