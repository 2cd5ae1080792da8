/*
 * Fetches products in three ways. The search and the barcode lookup check their answer in the same
 * order: the success flag first, where a refusal gives nullopt, then the shape of the payload,
 * where a mismatch throws, and last the conversion to Product. The whole catalogue skips all of
 * this and goes unparsed into a pipe, leaving the checks to the pipe's reader.
 */
#include "backoffice/catalogue_client.h"

#include <utility>

#include "backoffice/answer_fields.h"
#include "models/record_type_error.h"

namespace {

// The maps that Product::fromMap accepts, in order; other elements are skipped.
std::vector<Product> productsOf(const std::vector<JsonMap>& maps) {
    std::vector<Product> products;
    for (const JsonMap& map : maps) {
        if (!map.is_object()) {
            continue;
        }
        // Caught per map, so one bad record does not cost the rest: of three maps whose second
        // fails, the first and third are returned.
        try {
            products.push_back(Product::fromMap(map));
        } catch (const RecordTypeError&) {
            continue;
        } catch (const JsonMap::exception&) {
            continue;
        }
    }
    return products;
}

}  // namespace

CatalogueClient::CatalogueClient(ApiService& api) : m_api(api) {}

QCoro::Task<std::optional<CatalogueClient::Listed>> CatalogueClient::search(QString businessId,
                                                                            QString query) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    params.append({QStringLiteral("search"), query});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/products"), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    const auto list = answer.find("products");
    if (list == answer.end() || !list->is_array()) {
        throw AnswerFields::invalidAnswer();
    }
    Listed listed;
    // Keeps every element, even those that productsOf() skips, so an index into maps need not
    // match the same index into products.
    listed.maps.assign(list->begin(), list->end());
    listed.products = productsOf(listed.maps);
    co_return listed;
}

QCoro::Task<std::optional<CatalogueClient::Found>> CatalogueClient::barcode(QString businessId,
                                                                            QString barcode) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    // pathSegment() keeps the barcode within one segment, "12/7" becoming "12%2F7"; for an empty
    // barcode it throws before anything is sent.
    const JsonMap answer = co_await m_api.get(
        QStringLiteral("/inventory/barcode/") + ApiService::pathSegment(barcode), params);
    if (!AnswerFields::isSuccess(answer)) {
        co_return std::nullopt;
    }
    const auto map = answer.find("product");
    if (map == answer.end() || !map->is_object()) {
        throw AnswerFields::invalidAnswer();
    }
    // Not caught here, unlike in productsOf(): with a single product there is nothing else to
    // return.
    Product product = Product::fromMap(*map);
    co_return Found{std::move(product), *map};
}

QCoro::Task<> CatalogueClient::wholeCatalogue(QString businessId, std::shared_ptr<AnswerPipe> text,
                                              ApiService::DownloadProgress progress) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    // Not a coroutine itself: the caller awaits the task of getInPieces() directly and gets its
    // failures unchanged.
    return m_api.getInPieces(QStringLiteral("/products"), params, std::move(text),
                             std::move(progress));
}
