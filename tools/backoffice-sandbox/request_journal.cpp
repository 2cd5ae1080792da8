/*
 * Turns HTTP requests into JSON entries and keeps the newest of them in arrival order for listing.
 * Each entry is built before the mutex is taken, so the lock covers only the numbering and the
 * shared deque.
 */
#include "request_journal.h"

namespace sandbox {

namespace {

// Old entries make way so that a long benchmark run does not grow without bound.
constexpr std::size_t kMaxEntries = 10000;

}  // namespace

void RequestJournal::record(const httplib::Request& req, bool silenced) {
    Json query = Json::object();
    // A parameter sent twice keeps only one value here; query_string still shows both.
    for (const auto& [name, value] : req.params) {
        query[name] = value;
    }
    const auto mark = req.target.find('?');
    const Json parsed = parseBody(req.body);
    Json entry{{"method", req.method},
               {"path", req.path},
               {"query", query},
               {"query_string", mark == std::string::npos ? "" : req.target.substr(mark + 1)},
               {"content_type", req.get_header_value("Content-Type")},
               {"idempotency_key", req.has_header("Idempotency-Key")
                                       ? Json(req.get_header_value("Idempotency-Key"))
                                       : Json(nullptr)},
               {"body", req.body},
               {"json", parsed.is_discarded() ? Json(nullptr) : parsed},
               {"silenced", silenced}};

    std::lock_guard<std::mutex> guard(m_mutex);
    entry["seq"] = ++m_sequence;
    m_entries.push_back(std::move(entry));
    // One push adds one entry, so one pop is enough to hold the limit. Neither this nor clear
    // resets m_sequence, so numbers keep rising.
    if (m_entries.size() > kMaxEntries) {
        m_entries.pop_front();
    }
}

Json RequestJournal::list() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return Json(m_entries);
}

void RequestJournal::clear() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_entries.clear();
}

}  // namespace sandbox
