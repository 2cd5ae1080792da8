#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "utils/json_map.h"

class DatabaseConnection;

// Writes a whole catalogue into the product cache from a pool thread, with a connection of its
// own. The products are kept aside as they are read, taking no lock on the file, so that the
// catalogue may take its time to arrive; once it is whole they are copied into the cache in one
// transaction, so that readers see the old rows until it commits. Only the copy holds the write
// turn: the other writes wait for it, and products cached during the refresh are written again
// right after it, so they are never older than its rows.
class CatalogueWriter {
public:
    using ProductSink = std::function<void(const JsonMap& product)>;
    // Reads a catalogue on the pool thread, handing each product to the sink as soon as it is
    // read; true when the catalogue is one to keep. What it throws fails the refresh. It may wait
    // for what it reads (an answer still arriving), as long as its stop makes it give up.
    using ProductSource = std::function<bool(const ProductSink& sink)>;
    // Makes the source give up at once; called on this thread while the source may be running, by
    // a writer that goes away.
    using SourceStop = std::function<void()>;

    explicit CatalogueWriter(DatabaseConnection& database);
    ~CatalogueWriter();
    CatalogueWriter(const CatalogueWriter&) = delete;
    CatalogueWriter& operator=(const CatalogueWriter&) = delete;

    // The number of products written; 0, and nothing written, when the source does not keep its
    // catalogue or hands over no product. Fails, writing nothing, when the source throws or a
    // product cannot be stored.
    QCoro::Task<std::int64_t> refresh(QString businessId, ProductSource source,
                                      SourceStop stop = {});

    // Whether a refresh is running, and whether one is copying its products into the cache now.
    bool isRefreshing() const { return !m_runs.empty(); }
    bool isCopying() const { return m_copying; }
    // Keeps products cached during the refreshes, to be written in one batch right after each
    // of them has copied its catalogue.
    void writeAfter(std::string businessId, std::string timestamp, std::vector<JsonMap> products);

private:
    struct Run;

    // Takes the write turn for the run's copy, and writes the products cached meanwhile after it.
    QCoro::Task<> _copyInTurn(std::shared_ptr<Run> run);

    DatabaseConnection& m_database;
    bool m_copying = false;
    std::vector<std::shared_ptr<Run>> m_runs;
};
