/*
 * Hands the version question to an AppVersionClient it owns.
 */
#include "services/app_version_service.h"

#include <utility>

#include "backoffice/app_version_client.h"

AppVersionService::AppVersionService(ApiService& api)
    : m_client(std::make_unique<AppVersionClient>(api)) {}

// Defined here because unique_ptr needs the complete AppVersionClient to delete it.
AppVersionService::~AppVersionService() = default;

QCoro::Task<std::optional<AppRelease>> AppVersionService::checkVersion(QString platform) {
    return m_client->latest(std::move(platform));
}
