/*
 * Writes a RollDocument to JSON and reads it back. Writing visits the items and gives each kind
 * its own key; reading looks for those keys to tell the kinds apart, so the two sides must change
 * together. Amounts stay numbers next to the currency code and are not turned into printed text
 * here. Reading is strict: an unknown kind or style, or a list of the wrong type, throws a
 * RecordTypeError and no partial document is returned.
 */
#include "printing/roll_document.h"

#include <array>
#include <string>
#include <utility>

#include "models/map_fields.h"
#include "models/record_type_error.h"

namespace {

using MapFields::text;
using MapFields::valueOrNull;

// Serves both directions, so a style that is written can be read back. A new style needs an entry
// here and a larger array size; renaming a key makes documents already written with it unreadable.
constexpr std::array<std::pair<RollDocument::Style, const char*>, 5> kStyles{{
    {RollDocument::Style::Title, "title"},
    {RollDocument::Style::Heading, "heading"},
    {RollDocument::Style::Centred, "centred"},
    {RollDocument::Style::Plain, "plain"},
    {RollDocument::Style::Small, "small"},
}};

// A style without an entry is written as "plain", whereas styleOf() throws on a key it does not
// know.
const char* styleKey(RollDocument::Style style) {
    for (const auto& [known, key] : kStyles) {
        if (known == style) {
            return key;
        }
    }
    return "plain";
}

RollDocument::Style styleOf(const QString& key) {
    for (const auto& [style, known] : kStyles) {
        if (key == QLatin1String(known)) {
            return style;
        }
    }
    throw RecordTypeError("a document line of no known style");
}

// Text becomes a bare JSON string and money an object, so 12.5 is written as {"amount": 12.5}.
// That difference is how valueOf() tells them apart, even for text that looks like a number.
JsonMap valueJson(const RollDocument::Value& value) {
    if (const auto* money = std::get_if<RollDocument::Money>(&value)) {
        return JsonMap{{"amount", money->amount}};
    }
    // Round brackets matter: with braces the JSON library may wrap the string in a one-element
    // array.
    return JsonMap(std::get<QString>(value).toStdString());
}

RollDocument::Value valueOf(const JsonMap& json) {
    if (json.is_string()) {
        return QString::fromStdString(json.get<std::string>());
    }
    const JsonMap& amount = valueOrNull(json, "amount");
    // Whole numbers pass as well as fractions, so an amount of 12 is read as 12.0.
    if (!amount.is_number()) {
        throw RecordTypeError("a document value is neither text nor an amount");
    }
    return RollDocument::Money{amount.get<double>()};
}

// The keys "line", "row", "table", "divider" and "gap" name the kind of item. A title "Shop"
// becomes {"line": "Shop", "style": "title"}. For dividers and gaps only the key counts; itemOf()
// does not read its value.
struct ItemJson {
    JsonMap operator()(const RollDocument::Line& line) const {
        return {{"line", line.text.toStdString()}, {"style", styleKey(line.style)}};
    }
    JsonMap operator()(const RollDocument::Row& row) const {
        return {
            {"row", row.label.toStdString()}, {"value", valueJson(row.value)}, {"bold", row.bold}};
    }
    JsonMap operator()(const RollDocument::Table& table) const {
        JsonMap headings = JsonMap::array();
        for (const QString& heading : table.headings) {
            headings.push_back(heading.toStdString());
        }
        JsonMap rows = JsonMap::array();
        for (const std::vector<RollDocument::Value>& row : table.rows) {
            JsonMap cells = JsonMap::array();
            for (const RollDocument::Value& cell : row) {
                cells.push_back(valueJson(cell));
            }
            rows.push_back(std::move(cells));
        }
        return {{"table", std::move(headings)}, {"rows", std::move(rows)}};
    }
    JsonMap operator()(const RollDocument::Divider&) const { return {{"divider", true}}; }
    JsonMap operator()(const RollDocument::Gap&) const { return {{"gap", true}}; }
};

JsonMap itemsJson(const std::vector<RollDocument::Item>& items) {
    JsonMap list = JsonMap::array();
    for (const RollDocument::Item& item : items) {
        list.push_back(std::visit(ItemJson{}, item));
    }
    return list;
}

// Returns a reference, not a copy, so use the list while the JSON it came from is alive.
const JsonMap& listOf(const JsonMap& json, const char* key) {
    const JsonMap& list = valueOrNull(json, key);
    if (!list.is_array()) {
        throw RecordTypeError(std::string("\"") + key + "\" of a document must be a list");
    }
    return list;
}

// The first key found decides the kind, in the order tested here, so an object with both "line"
// and "row" is read as a line.
RollDocument::Item itemOf(const JsonMap& json) {
    if (json.contains("line")) {
        return RollDocument::Line{text(json, "line"), styleOf(text(json, "style"))};
    }
    if (json.contains("row")) {
        // A row without a "bold" flag is read as not bold.
        return RollDocument::Row{text(json, "row"), valueOf(valueOrNull(json, "value")),
                                 MapFields::optionalFlag(json, "bold").value_or(false)};
    }
    if (json.contains("table")) {
        RollDocument::Table table;
        for (const JsonMap& heading : listOf(json, "table")) {
            if (!heading.is_string()) {
                throw RecordTypeError("a table heading must be text");
            }
            table.headings.push_back(QString::fromStdString(heading.get<std::string>()));
        }
        for (const JsonMap& row : listOf(json, "rows")) {
            if (!row.is_array()) {
                throw RecordTypeError("a table row must be a list");
            }
            std::vector<RollDocument::Value> cells;
            for (const JsonMap& cell : row) {
                cells.push_back(valueOf(cell));
            }
            table.rows.push_back(std::move(cells));
        }
        return table;
    }
    if (json.contains("divider")) {
        return RollDocument::Divider{};
    }
    if (json.contains("gap")) {
        return RollDocument::Gap{};
    }
    throw RecordTypeError("a document item of no known kind");
}

// Keeps the order of the list, which is the print order. An empty list gives no items, and one bad
// item fails the whole list.
std::vector<RollDocument::Item> itemsOf(const JsonMap& list) {
    std::vector<RollDocument::Item> items;
    for (const JsonMap& item : list) {
        items.push_back(itemOf(item));
    }
    return items;
}

}  // namespace

JsonMap RollDocument::toJson() const {
    return {{"job_name", jobName.toStdString()},
            {"currency", currencyCode.toStdString()},
            {"header", itemsJson(header)},
            {"body", itemsJson(body)},
            {"is_copy", isCopy}};
}

// Reverses toJson(). Both lists must be there, though they may be empty; a missing "is_copy" means
// the document is not a copy.
RollDocument RollDocument::fromJson(const JsonMap& json) {
    RollDocument document;
    document.jobName = text(json, "job_name");
    document.currencyCode = text(json, "currency");
    document.header = itemsOf(listOf(json, "header"));
    document.body = itemsOf(listOf(json, "body"));
    document.isCopy = MapFields::optionalFlag(json, "is_copy").value_or(false);
    return document;
}
