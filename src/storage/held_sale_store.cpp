/*
 * Keeps held carts as rows of one table, with the cart's lines folded into a single JSON text
 * column. A cart is inserted when held, listed by business and till, and removed as it is taken
 * back. The two writing methods wait for a write turn before they ask for the connection; listing
 * just reads.
 */
#include "storage/held_sale_store.h"

#include "storage/database_connection.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/held_sale_row.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_transaction.h"

namespace {

void bindOptionalText(SqliteStatement& statement, int index, const std::optional<QString>& text) {
    if (text) {
        statement.bindText(index, text->toStdString());
    } else {
        statement.bindNull(index);
    }
}

}  // namespace

HeldSaleStore::HeldSaleStore(DatabaseConnection& database) : m_database(database) {}

QCoro::Task<> HeldSaleStore::saveHeldSale(HeldSale sale) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse insert = connection->prepare(
        "INSERT INTO held_sales (id, business_id, till_id, cashier_name, items_json, "
        "voucher_code, customer_name, customer_phone, total, held_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bindText(1, sale.id.toStdString());
    insert->bindText(2, sale.businessId.toStdString());
    insert->bindText(3, sale.tillId.toStdString());
    insert->bindText(4, sale.cashierName.toStdString());
    // Column order in the SQL and these indexes must agree; SQLite counts parameters from 1.
    insert->bindText(5, HeldSale::linesToJson(sale.lines).dump());
    bindOptionalText(*insert, 6, sale.voucherCode);
    bindOptionalText(*insert, 7, sale.customerName);
    bindOptionalText(*insert, 8, sale.customerPhone);
    insert->bindDouble(9, sale.total);
    // The heldAt of the cart passed in is not read.
    insert->bindText(10, DatabaseRows::timestampNow());
    insert->step();
}

QCoro::Task<std::vector<HeldSale>> HeldSaleStore::heldSales(QString businessId, QString tillId) {
    SqliteConnection* connection = co_await m_database.connection();
    // New rows get a higher rowid than those present, so this keeps the order of holding even if
    // the clock was set back in between.
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM held_sales WHERE business_id = ? AND till_id = ? ORDER BY rowid");
    select->bindText(1, businessId.toStdString());
    select->bindText(2, tillId.toStdString());
    std::vector<HeldSale> sales;
    while (select->step()) {
        sales.push_back(HeldSaleRow::read(DatabaseValues::readRow(*select)));
    }
    co_return sales;
}

QCoro::Task<std::optional<HeldSale>> HeldSaleStore::takeHeldSale(QString id, QString businessId,
                                                                 QString tillId) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteTransaction transaction(*connection);
    std::optional<HeldSale> sale;
    {
        // The block ends the use of this select before the delete runs, since it is stepped once
        // and not to its end.
        SqliteStatementUse select = connection->prepare(
            "SELECT * FROM held_sales WHERE business_id = ? AND till_id = ? AND id = ?");
        select->bindText(1, businessId.toStdString());
        select->bindText(2, tillId.toStdString());
        select->bindText(3, id.toStdString());
        if (select->step()) {
            // A row that cannot be read throws here, ahead of the delete, so the cart stays in the
            // table.
            sale = HeldSaleRow::read(DatabaseValues::readRow(*select));
        }
    }
    if (!sale) {
        // Nothing has been written yet, so leaving without a commit loses nothing.
        co_return std::nullopt;
    }
    SqliteStatementUse remove = connection->prepare("DELETE FROM held_sales WHERE id = ?");
    remove->bindText(1, id.toStdString());
    remove->step();
    transaction.commit();
    // The cart is handed out after the commit, when its row is already gone.
    co_return sale;
}
