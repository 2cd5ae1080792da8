/*
 * Decodes the JSON text of a queued sale's lines and checks it from the outside in: the text, the
 * list, then each line. The first fault ends the reading with a Failure, so a caller gets a fully
 * checked list or none. An empty list passes, as it has no line to check.
 */
#include "services/pos_queued_lines.h"

#include <QString>
#include <cstddef>
#include <string>

#include "models/map_fields.h"
#include "utils/failure.h"

namespace PosQueuedLines {

namespace {

void checkLine(const JsonMap& line, std::size_t number) {
    const QString where = QStringLiteral("line %1").arg(number);
    if (!line.is_object()) {
        throw Failure(where + QStringLiteral(" of its sale lines is not an object"));
    }
    // Only the type is checked: an empty text passes, a number does not.
    for (const char* key : {"product_id", "product_name"}) {
        if (!MapFields::valueOrNull(line, key).is_string()) {
            throw Failure(where + QStringLiteral(" of its sale lines has no text \"") +
                          QString::fromLatin1(key) + QStringLiteral("\""));
        }
    }
    // Whole and fractional numbers both pass; a quantity held as the text "2" does not.
    for (const char* key : {"quantity", "unit_price", "discount"}) {
        if (!MapFields::valueOrNull(line, key).is_number()) {
            throw Failure(where + QStringLiteral(" of its sale lines has no number \"") +
                          QString::fromLatin1(key) + QStringLiteral("\""));
        }
    }
}

}  // namespace

JsonMap read(const JsonMap& row) {
    const JsonMap& text = MapFields::valueOrNull(row, "items_json");
    if (!text.is_string()) {
        throw Failure(QStringLiteral("it has no sale lines"));
    }
    JsonMap lines;
    // The parse error must be caught first: it derives from the general exception below, which
    // would otherwise take it and lose the position.
    try {
        lines = JsonMap::parse(text.get_ref<const std::string&>());
    } catch (const JsonMap::parse_error& error) {
        // The parser's own text quotes the input; the position is enough to find the fault.
        throw Failure(QStringLiteral("its sale lines are not valid JSON (fault at byte %1)")
                          .arg(static_cast<qulonglong>(error.byte)));
    } catch (const JsonMap::exception&) {
        // A number too large for a double (1e400) is refused by the parser otherwise.
        throw Failure(QStringLiteral("its sale lines hold a number out of range"));
    }
    if (!lines.is_array()) {
        throw Failure(QStringLiteral("its sale lines are not a list"));
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        checkLine(lines[index], index + 1);
    }
    return lines;
}

}  // namespace PosQueuedLines
