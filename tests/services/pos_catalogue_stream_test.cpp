// The catalogue refresh reads the back office's answer as it arrives. Whatever the answer, it
// must leave the cache exactly as writing the whole answer at once did: the answer parsed whole,
// and its list written with cacheProducts when "success" is true and the list is not empty.
#include <QByteArray>
#include <QTemporaryDir>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "platform/config.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/raw_http_server.h"

namespace {

using namespace std::chrono_literals;

const QString kBusiness = QStringLiteral("biz_freshmart");

// p1 also appears in kProducts and p9 in none of the short lists, so the comparison covers old
// rows that a new list replaces and old rows that it does not mention.
const std::vector<JsonMap> kOldCache = {
    {{"id", "p1"}, {"name", "Old Milk"}, {"barcode", "6150001"}, {"selling_price", 100}},
    {{"id", "p9"}, {"name", "Kept Soap"}, {"barcode", "6150009"}, {"selling_price", 20}}};

// One answer of the back office and what must come of it. The wire bytes feed the refresh under
// test, the body feeds writeWhole(), and both have to give the same cache.
struct StreamCase {
    const char* name;
    // The whole answer as it goes on the wire.
    QByteArray wire;
    // The body the answer carries whole, as the old refresh read it; empty when the answer broke
    // off (nothing was written then).
    QByteArray body;
    // What syncProductCache returns: the length of the list, not the number of distinct rows.
    // kProducts counts 5 although it lists p2 twice and has an entry without an id.
    std::int64_t written;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages.
// Without it the struct would be printed as raw bytes.
void PrintTo(const StreamCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

QByteArray json(const QByteArray& body) {
    return RawHttpServer::answer(200, "application/json", body);
}

// A list of products long enough to fill the pipe between the download and the reader many
// times over.
QByteArray longList(int products) {
    QByteArray list = R"({"success":true,"products":[)";
    for (int index = 0; index < products; ++index) {
        if (index > 0) {
            list += ',';
        }
        // Ids start again after 9000, so a list of 30,000 also holds repeated products, far apart
        // from each other. Index 9001, for example, gives id p1, the name "Product 9001 Rice",
        // barcode 5900000009001 and the price "101", sent as text.
        list += R"({"id":"p)" + QByteArray::number(index % 9000) + R"(","name":"Product )" +
                QByteArray::number(index) + R"( Rice","barcode":")" +
                QByteArray::number(5'900'000'000'000 + index) +
                R"(","sku":null,"selling_price":")" + QByteArray::number(100 + index % 500) +
                R"(","stock_quantity":12,"category":"Groceries"})";
    }
    return list + "]}";
}

// The rows differ in what storage has to cope with: a null barcode, a price given as text, an
// unknown key, missing fields, a repeated id and no id at all. It must stay above kCases, which
// reads it while the file's globals are initialised in order.
const QByteArray kProducts =
    R"({"success":true,"products":[
        {"id":"p1","name":"New Milk","barcode":"6150001","selling_price":120},
        {"id":"p2","name":"Crème fraîche","barcode":null,"sku":"CF-1","selling_price":"99.5",
         "cost_price":80,"stock_quantity":3,"unit_label":"tub","category":"Dairy","extra":[1]},
        {"id":"p3","name":"Bread"},
        {"id":"p2","name":"Crème fraîche 2","selling_price":101},
        {"name":"No id"}]})";

// An empty body stands for an answer after which the old cache has to remain, whether the text was
// cut, the status was an error or the type was not JSON. The broken-off case announces 100,000
// bytes and sends at most 4,000 of them. The Latin-1 case sends è as the single byte E8, while its
// body holds the same name in UTF-8, which is what writeWhole() parses.
const StreamCase kCases[] = {
    {"a catalogue with every kind of product row", json(kProducts), kProducts, 5},
    {"success after the list",
     json(R"({"products":[{"id":"p2","name":"Bread"}],"count":1,"success":true})"),
     R"({"products":[{"id":"p2","name":"Bread"}],"count":1,"success":true})", 1},
    {"refused after the list", json(R"({"products":[{"id":"p2","name":"Bread"}],"success":false})"),
     R"({"products":[{"id":"p2","name":"Bread"}],"success":false})", 0},
    {"success given as text", json(R"({"success":"true","products":[{"id":"p2"}]})"),
     R"({"success":"true","products":[{"id":"p2"}]})", 0},
    {"products that are no list", json(R"({"success":true,"products":{"id":"p2"}})"),
     R"({"success":true,"products":{"id":"p2"}})", 0},
    {"an empty list", json(R"({"success":true,"products":[]})"),
     R"({"success":true,"products":[]})", 0},
    {"text cut off half-way",
     json(R"({"success":true,"products":[{"id":"p2","name":"Bread"},{"id)"),
     {},
     0},
    {"a product that cannot be stored",
     json(R"({"success":true,"products":[{"id":"p2","name":"Bread"},{"id":"p3","barcode":[1]}]})"),
     {},
     0},
    {"an element that is no product",
     json(R"({"success":true,"products":[{"id":"p2","name":"Bread"},"p3"]})"),
     {},
     0},
    {"answer broken off by the connection",
     "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n" +
         longList(50).left(4000),
     {},
     0},
    {"an error status with a catalogue",
     RawHttpServer::answer(503, "application/json",
                           R"({"success":true,"products":[{"id":"p2","name":"Bread"}]})"),
     {},
     0},
    {"HTML", RawHttpServer::answer(200, "text/html", "<html>Catalogue</html>"), {}, 0},
    {"Latin-1 text",
     RawHttpServer::answer(
         200, "application/json; charset=ISO-8859-1",
         "{\"success\":true,\"products\":[{\"id\":\"p2\",\"name\":\"Cr\xe8me\"}]}"),
     R"({"success":true,"products":[{"id":"p2","name":"Crème"}]})", 1},
    {"a long catalogue", json(longList(30'000)), longList(30'000), 30'000},
};

// Holds two databases: db() from DatabaseFixture is filled by the refresh, m_whole by writeWhole()
// as the reference. They share no data, so a difference between them comes from how the answer was
// written.
class PosCatalogueStreamTest : public DatabaseFixture,
                               public ::testing::WithParamInterface<StreamCase> {
protected:
    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        // Has to be long enough for the 30,000-product answer to be downloaded and stored, even on
        // a slow machine.
        config.requestTimeout = 30s;
        return config;
    }

    // What the refresh wrote when it took the answer whole.
    static std::int64_t writeWhole(DatabaseService& database, const QByteArray& body) {
        // With exceptions turned off, unreadable text gives a discarded value, which the
        // is_object() check below turns into "nothing written".
        const JsonMap answer = JsonMap::parse(body.toStdString(), nullptr, false);
        // The order matters: value() throws on anything but an object, and at() throws on a
        // missing key. "success" is compared with the JSON value true, so the text "true" is
        // refused, and a missing key counts as null.
        if (!answer.is_object() || answer.value("success", JsonMap()) != true ||
            !answer.contains("products") || !answer.at("products").is_array() ||
            answer.at("products").empty()) {
            return 0;
        }
        const JsonMap& list = answer.at("products");
        syncWait(database.cacheProducts(kBusiness, std::vector<JsonMap>(list.begin(), list.end())));
        return static_cast<std::int64_t>(list.size());
    }

    // Every cached row in the order the cache holds them, which the name search follows.
    static std::vector<JsonMap> cacheOf(DatabaseService& database) {
        SqliteConnection* connection = syncWait(database.database());
        // Taking all columns in rowid order makes the comparison strict: two caches with the same
        // products stored in another order count as different.
        SqliteStatementUse select =
            connection->prepare("SELECT * FROM products_cache ORDER BY rowid");
        return DatabaseValues::readRows(*select);
    }

    // The members are built from top to bottom and each uses the ones above it: the config needs
    // the server's address, the service needs the API, the status and the config. m_wholeFolder
    // comes before m_whole so that the database is closed before its folder is deleted.
    RawHttpServer m_server;
    Config m_config = configFor(m_server.baseUrl());
    ApiService m_api{m_config};
    BackOfficeStatus m_backOffice{m_api};
    PosService m_service{m_api, db(), m_backOffice, m_config};
    QTemporaryDir m_wholeFolder;
    DatabaseService m_whole{m_wholeFolder.path()};
};

TEST_P(PosCatalogueStreamTest, LeavesTheCacheAsWritingTheWholeAnswerDid) {
    // Both databases start from the same rows, otherwise the comparison at the end would say
    // nothing about the refresh.
    syncWait(db().cacheProducts(kBusiness, kOldCache));
    syncWait(m_whole.cacheProducts(kBusiness, kOldCache));
    m_server.setAnswer(GetParam().wire);

    EXPECT_EQ(syncWait(m_service.syncProductCache(kBusiness)), GetParam().written);
    // Without a body m_whole keeps the old cache, and that is then what the refresh must have left
    // too. With one, the reference's own count is checked as well, so a wrong expectation in the
    // table shows up here.
    if (!GetParam().body.isEmpty()) {
        EXPECT_EQ(writeWhole(m_whole, GetParam().body), GetParam().written);
    }
    EXPECT_EQ(cacheOf(db()), cacheOf(m_whole));
    // No exchange may be left open once the refresh returns, also when it stopped reading early
    // because the answer was unusable.
    EXPECT_EQ(ApiService::pendingExchanges(), 0);
    // The name search finds what the refresh wrote, through the index it made anew.
    EXPECT_EQ(syncWait(db().searchProductsLocal(kBusiness, QStringLiteral("Soap"))),
              syncWait(m_whole.searchProductsLocal(kBusiness, QStringLiteral("Soap"))));
    // "ice" sits inside "Rice", which is in the names of the long catalogue, so this search has to
    // match in the middle of a word. "Soap" above is in the name of the old row p9.
    EXPECT_EQ(syncWait(db().searchProductsLocal(kBusiness, QStringLiteral("ice"))),
              syncWait(m_whole.searchProductsLocal(kBusiness, QStringLiteral("ice"))));
}

// GoogleTest accepts just letters, digits and underscores in these names, so the rest is dropped:
// "Latin-1 text" becomes "Latin1text". Names must still differ after that, or the suite cannot be
// registered.
INSTANTIATE_TEST_SUITE_P(Answers, PosCatalogueStreamTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) {
                             std::string name;
                             for (const char c : std::string(testInfo.param.name)) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char can hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
