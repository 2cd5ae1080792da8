#include <QDateTime>
#include <cstdint>
#include <exception>

#include "backoffice/back_office_status.h"
#include "backoffice/checkout_client.h"
#include "models/map_fields.h"
#include "platform/clock.h"
#include "services/offline_receipt_number.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "storage/offline_sale_id_clash.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

QCoro::Task<CheckoutAnswer> PosService::checkout(Sale sale) {
    // The sale is queued at once: the customer is not kept waiting for a back office that
    // does not answer.
    if (m_backOffice.isUnreachable()) {
        throw Failure(m_backOffice.failure());
    }
    // Past the budget the post is given up: the sale goes to the queue under the same key,
    // and the back office records it once however many of its posts arrived.
    const CheckoutAnswer answer =
        co_await m_sales->checkout(PosSale::onlineRecord(sale), sale.saleKey, m_checkoutBudget);
    // The back office holds the sale now: failing here would queue it a second time. The cache
    // catches up in the background, so that the customer is not kept waiting while a
    // catalogue refresh holds the write turn.
    _lowerCachedStock(m_database, sale.businessId, sale.items);
    co_return answer;
}

QCoro::Task<QString> PosService::saveOfflineSale(Sale sale) {
    // A sale queued without an online attempt gets its key here; one that failed online keeps
    // the key it was posted with, so that the back office knows it if it was recorded.
    if (sale.saleKey.isEmpty()) {
        sale.saleKey = PosSale::newSaleKey();
    }
    std::int64_t idMillis = Clock::now().microsSinceEpoch() / 1000;
    JsonMap row = PosSale::queuedSale(sale, QString::number(idMillis),
                                      OfflineReceiptNumber::of(Clock::now().toQDateTime()));
    QString receiptNumber;
    for (;;) {
        try {
            receiptNumber = co_await m_database.saveOfflineSaleUnderFreeNumber(
                row, &OfflineReceiptNumber::following);
            break;
        } catch (const OfflineSaleIdClash& clash) {
            qCWarning(posLog).noquote().nospace()
                << "Offline sale id " << clash.saleId() << " is taken; trying the next millisecond";
        }
        row["id"] = QString::number(++idMillis).toStdString();
    }
    // The sale is queued now: failing here would make the screen queue it again.
    co_await _lowerCachedStock(m_database, sale.businessId, sale.items);
    co_return receiptNumber;
}

QCoro::Task<> PosService::_lowerCachedStock(DatabaseService& database, QString businessId,
                                            CartList items) {
    for (const CartItem& item : items) {
        try {
            co_await database.decrementStock(businessId, item.product.id,
                                             static_cast<double>(item.quantity));
        } catch (const std::exception& failure) {
            qCWarning(posLog).noquote().nospace()
                << "Cached stock of " << item.product.id << " not lowered: " << failure.what();
        }
    }
}

QCoro::Task<std::int64_t> PosService::getUnsyncedCount() {
    co_return co_await m_database.getUnsyncedCount();
}

QCoro::Task<QStringList> PosService::unsentReceiptNumbers(QString businessId, QString tillId) {
    QCoro::Task<std::vector<JsonMap>> read = m_database.getUnsyncedSales();
    const std::vector<JsonMap> rows = co_await std::move(read);
    QStringList numbers;
    for (const JsonMap& row : rows) {
        if (MapFields::optionalText(row, "business_id") == businessId &&
            MapFields::optionalText(row, "till_id") == tillId) {
            numbers.append(MapFields::optionalText(row, "receipt_number").value_or(QString()));
        }
    }
    co_return numbers;
}

QCoro::Task<> PosService::relinkOfflineShiftId(QString oldShiftId, QString newShiftId) {
    co_await m_database.relinkOfflineShiftId(oldShiftId, newShiftId);
}

QCoro::Task<std::int64_t> PosService::cachedProductCount(QString businessId) {
    co_return co_await m_database.getCachedProductCount(businessId);
}
