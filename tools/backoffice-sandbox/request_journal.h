#pragma once

#include <deque>
#include <mutex>

#include <httplib.h>

#include "json_http.h"

namespace sandbox {

// What reached the back office, for tests that check what a terminal sent.
class RequestJournal {
public:
    // silenced: a silent fault holds the request, unanswered and not processed.
    void record(const httplib::Request& req, bool silenced);
    Json list() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Json> m_entries;
    std::int64_t m_sequence = 0;
};

}  // namespace sandbox
