#include "backoffice/catalogue_answer.h"

#include <QString>
#include <cstddef>
#include <iterator>

#include "backoffice/answer_fields.h"
#include "utils/failure.h"

namespace CatalogueAnswer {

namespace {

// As for every answer: copying or writing a value recurses once per level.
constexpr int kMaxDepth = 64;

// Where the list's elements sit: in the root object (depth 0), under its key (depth 1).
constexpr int kElementDepth = 2;

// Tells the reader's progress each time it passes the next whole percent of the text.
class ProgressMarks {
public:
    ProgressMarks(const QByteArray& text, const ReadProgress& onProgress)
        : m_begin(text.constData()), m_size(text.size()), m_onProgress(onProgress) {
        m_next = markAt(1);
    }

    const char* next() const { return m_next; }

    void pass(const char* at) {
        const auto percent = static_cast<int>((at - m_begin) * 100 / m_size);
        if (m_onProgress) {
            m_onProgress(percent);
        }
        m_next = percent < 100 ? markAt(percent + 1) : nullptr;
    }

private:
    const char* markAt(int percent) const {
        return m_size == 0 ? nullptr : m_begin + (m_size * percent + 99) / 100;
    }

    const char* m_begin;
    qsizetype m_size;
    const ReadProgress& m_onProgress;
    const char* m_next = nullptr;
};

// The parser's walk over the text, reporting each percent mark it passes.
class MarkingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    MarkingIterator(const char* at, ProgressMarks* marks) : m_at(at), m_marks(marks) {}

    reference operator*() const { return *m_at; }
    MarkingIterator& operator++() {
        ++m_at;
        if (m_at == m_marks->next()) {
            m_marks->pass(m_at);
        }
        return *this;
    }
    MarkingIterator operator++(int) {
        MarkingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const MarkingIterator& other) const { return m_at == other.m_at; }
    bool operator!=(const MarkingIterator& other) const { return m_at != other.m_at; }

private:
    const char* m_at;
    ProgressMarks* m_marks;
};

}  // namespace

Outcome read(const QByteArray& text, const ProductSink& onElement, const ReadProgress& onProgress) {
    Outcome outcome;
    bool keyIsProducts = false;
    bool inList = false;
    const JsonMap::parser_callback_t callback = [&](int depth, JsonMap::parse_event_t event,
                                                    JsonMap& parsed) {
        using Event = JsonMap::parse_event_t;
        if (depth >= kMaxDepth && (event == Event::object_start || event == Event::array_start)) {
            throw AnswerFields::invalidAnswer();
        }
        if (depth == 1) {
            if (event == Event::key) {
                keyIsProducts = parsed == "products";
            } else if (event == Event::array_start && keyIsProducts) {
                inList = true;
            } else if (event == Event::array_end && inList) {
                inList = false;
                outcome.hasList = true;
            }
            return true;
        }
        const bool elementEnds =
            event == Event::value || event == Event::object_end || event == Event::array_end;
        if (inList && depth == kElementDepth && elementEnds) {
            onElement(parsed);
            ++outcome.products;
            // Dropped from the answer: only its row is kept.
            return false;
        }
        return true;
    };
    ProgressMarks marks(text, onProgress);
    const char* begin = text.constData();
    const JsonMap answer =
        JsonMap::parse(MarkingIterator(begin, &marks), MarkingIterator(begin + text.size(), &marks),
                       callback, false);
    if (answer.is_discarded()) {
        throw AnswerFields::invalidAnswer();
    }
    outcome.accepted = AnswerFields::isSuccess(answer);
    return outcome;
}

}  // namespace CatalogueAnswer
