#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "utils/json_map.h"

class DatabaseConnection;

// Writes a whole catalogue into the product cache on a pool thread, with a connection of its own
// and in one transaction, so that readers see the old rows until it commits. It holds the write
// turn meanwhile: the other writes wait for it, a second refresh waits its turn, and products
// cached during it are written right after it, so they are never older than its rows.
class CatalogueWriter {
public:
    using ProductSink = std::function<void(const JsonMap& product)>;
    // How much of the catalogue has been read, in percent.
    using ReadProgress = std::function<void(int percent)>;
    // Reads a catalogue on the pool thread, handing each product to the sink as soon as it is
    // read and its progress to progress (always callable); true when the catalogue is one to keep.
    // What it throws fails the refresh. It must work on data of its own: it runs beside the
    // interface thread, and what it holds is let go there once it has run.
    using ProductSource =
        std::function<bool(const ProductSink& sink, const ReadProgress& progress)>;

    explicit CatalogueWriter(DatabaseConnection& database);
    ~CatalogueWriter();
    CatalogueWriter(const CatalogueWriter&) = delete;
    CatalogueWriter& operator=(const CatalogueWriter&) = delete;

    // The number of products written; 0, and nothing written, when the source does not keep its
    // catalogue or hands over no product. Fails, writing nothing, when the source throws or a
    // product cannot be stored. progress is told the source's reports on this thread.
    QCoro::Task<std::int64_t> refresh(QString businessId, ProductSource source,
                                      std::function<void(int percent)> progress = {});

    // Whether a refresh is writing now.
    bool isWriting() const { return m_writing; }
    // Keeps products cached during the refresh, to be written in one batch right after it.
    void writeAfter(std::string businessId, std::string timestamp, std::vector<JsonMap> products);

private:
    struct DeferredProducts {
        std::string businessId;
        std::string timestamp;
        std::vector<JsonMap> products;
    };

    DatabaseConnection& m_database;
    bool m_writing = false;
    std::vector<DeferredProducts> m_deferredProducts;
    // The running refresh's worker: it still hears back while the flag is set, and the future is
    // ready once it has let go of the file.
    std::shared_ptr<bool> m_refreshListening;
    std::shared_future<void> m_refreshWorker;
};
