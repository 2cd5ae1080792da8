/*
 * Parses JSON text that is pulled in piece by piece. Pieces holds the current piece, PieceIterator
 * shows it to the parser as single characters, and the callback in read() follows the nesting
 * depth to pick out the list's elements. The success flag is judged only after the whole text is
 * parsed, so the sink may have received elements of an answer that then turns out refused or
 * broken.
 */
#include "backoffice/catalogue_answer.h"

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

// The text as it arrives, one piece held at a time.
class Pieces {
public:
    // The first piece is fetched here so that atEnd() and current() hold before any advance().
    explicit Pieces(const NextPiece& nextPiece) : m_nextPiece(nextPiece) { fetch(); }

    bool atEnd() const { return m_ended; }
    char current() const { return m_piece[m_at]; }
    void advance() {
        if (++m_at == m_piece.size()) {
            fetch();
        }
    }

private:
    // Replaces the piece only once it is used up; an empty piece ends the text for good, so a
    // source must not return one while more is to come.
    void fetch() {
        m_at = 0;
        m_piece = m_nextPiece();
        m_ended = m_piece.isEmpty();
    }

    const NextPiece& m_nextPiece;
    QByteArray m_piece;
    qsizetype m_at = 0;
    bool m_ended = false;
};

// The parser's walk over the pieces; the end is any iterator without pieces.
class PieceIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    // Copies share one Pieces, so advancing one moves them all: the text can be walked only once.
    explicit PieceIterator(Pieces* pieces) : m_pieces(pieces) {}

    reference operator*() const { return m_pieces->current(); }
    PieceIterator& operator++() {
        m_pieces->advance();
        return *this;
    }
    PieceIterator operator++(int) {
        PieceIterator before = *this;
        ++*this;
        return before;
    }
    // Tells only whether both are at the end, which is all the parser's comparison with the end
    // iterator needs.
    bool operator==(const PieceIterator& other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const PieceIterator& other) const { return !(*this == other); }

private:
    bool atEnd() const { return m_pieces == nullptr || m_pieces->atEnd(); }

    Pieces* m_pieces;
};

}  // namespace

Outcome read(const NextPiece& nextPiece, const ProductSink& onElement) {
    Outcome outcome;
    bool keyIsProducts = false;
    bool inList = false;
    const JsonMap::parser_callback_t callback = [&](int depth, JsonMap::parse_event_t event,
                                                    JsonMap& parsed) {
        using Event = JsonMap::parse_event_t;
        // The root starts at depth 0, so 64 nested containers pass and the 65th, starting at depth
        // 64, is refused.
        if (depth >= kMaxDepth && (event == Event::object_start || event == Event::array_start)) {
            throw AnswerFields::invalidAnswer();
        }
        // In {"success":true,"products":[{"id":7},5]} the keys and the list's start and end come
        // at depth 1, the closing of {"id":7} and the value 5 at depth 2, and the 7 at depth 3.
        // The sink thus gets two elements, and the 7 only as part of the first.
        if (depth == 1) {
            if (event == Event::key) {
                keyIsProducts = parsed == "products";
            } else if (event == Event::array_start && keyIsProducts) {
                inList = true;
            } else if (event == Event::array_end && inList) {
                inList = false;
                outcome.hasList = true;
            }
            // Keeps the root's own fields, since isSuccess() needs them after the parse.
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
    Pieces pieces(nextPiece);
    // The last argument turns syntax errors into a discarded result instead of a parser exception;
    // what the callback or nextPiece throws still passes through.
    const JsonMap answer =
        JsonMap::parse(PieceIterator(&pieces), PieceIterator(nullptr), callback, false);
    if (answer.is_discarded()) {
        throw AnswerFields::invalidAnswer();
    }
    outcome.accepted = AnswerFields::isSuccess(answer);
    return outcome;
}

}  // namespace CatalogueAnswer
