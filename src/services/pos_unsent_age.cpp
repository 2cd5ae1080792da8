/*
 * Hands on the database's answer unchanged, its failures included.
 */
#include "services/pos_service.h"
#include "storage/database_service.h"

QCoro::Task<std::optional<Timestamp>> PosService::oldestUnsyncedSaleTime() {
    co_return co_await m_database.oldestUnsyncedSaleTime();
}
