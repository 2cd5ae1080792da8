#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "backoffice/api_service.h"
#include "models/product.h"
#include "utils/json_map.h"

class AnswerPipe;

// The catalogue at the back office: the name search, the barcode lookup and the whole
// catalogue. Throws what the client throws when the back office cannot be reached.
class CatalogueClient {
public:
    // The product maps of an answer as they came, for the product cache, and the products that
    // convert from them, in order; maps that do not convert are left out of the products.
    struct Listed {
        std::vector<Product> products;
        std::vector<JsonMap> maps;
    };
    // One product and its map as it came.
    struct Found {
        Product product;
        JsonMap map;
    };

    explicit CatalogueClient(ApiService& api);

    // Nothing when the back office refuses the search; throws the invalid-answer failure when
    // its "products" is not a list.
    QCoro::Task<std::optional<Listed>> search(QString businessId, QString query);
    // Nothing when the back office refuses the barcode; throws the invalid-answer failure when
    // its "product" is not a map, and RecordTypeError when the map does not convert.
    QCoro::Task<std::optional<Found>> barcode(QString businessId, QString barcode);
    // The whole catalogue's answer as UTF-8 JSON text, unparsed, put into `text` while it arrives
    // for a reader of its own on another thread (CatalogueAnswer::read); ends once it is all in
    // the pipe (ApiService::getInPieces). progress is told the bytes received.
    QCoro::Task<> wholeCatalogue(QString businessId, std::shared_ptr<AnswerPipe> text,
                                 ApiService::DownloadProgress progress);

private:
    ApiService& m_api;
};
