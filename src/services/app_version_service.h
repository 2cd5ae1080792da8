#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "models/app_release.h"

class ApiService;
class AppVersionClient;

// Whether a newer version of the application exists, as the back office says, for the settings
// screen. Built once for the process.
class AppVersionService {
public:
    explicit AppVersionService(ApiService& api);
    ~AppVersionService();
    AppVersionService(const AppVersionService&) = delete;
    AppVersionService& operator=(const AppVersionService&) = delete;

    // The release the back office names for the platform ("windows", "linux"); nothing when it
    // refuses or its answer is not understood. Fails when it cannot be reached.
    QCoro::Task<std::optional<AppRelease>> checkVersion(QString platform);

private:
    std::unique_ptr<AppVersionClient> m_client;
};
