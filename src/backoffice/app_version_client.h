#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "models/app_release.h"

class ApiService;

// The version check at the back office: the back office alone decides whether an update
// exists, so the application's own version is not sent.
class AppVersionClient {
public:
    explicit AppVersionClient(ApiService& api);

    // Nothing when the back office refuses, or answers with a "version" that is not text or an
    // "update_available" that is not a flag.
    QCoro::Task<std::optional<AppRelease>> latest(QString platform);

private:
    ApiService& m_api;
};
