#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "utils/json_map.h"

// A document for the 80 mm roll besides a sale's receipt: a cash slip, a shift report, the copy
// of a sale that only the back office holds. Each printer lays the same content out its own
// way: a PDF page, or ESC/POS text of 48 columns. Amounts stay numbers until then, so that each
// writes them with the currency symbol its paper can show.
struct RollDocument {
    // An amount of the document's currency.
    struct Money {
        double amount = 0.0;
        bool operator==(const Money&) const = default;
    };
    using Value = std::variant<QString, Money>;

    enum class Style {
        // The shop's name: large and bold, centred.
        Title,
        // A heading such as "PAID OUT" or "Z REPORT 12": bold, centred.
        Heading,
        Centred,
        Plain,
        // The footer: small and grey, centred.
        Small,
    };
    struct Line {
        QString text;
        Style style = Style::Plain;
        bool operator==(const Line&) const = default;
    };
    // The label at the left, the value at the right edge.
    struct Row {
        QString label;
        Value value;
        bool bold = false;
        bool operator==(const Row&) const = default;
    };
    // A header of bold cells, then rows: the first column wraps, the others are right-aligned.
    struct Table {
        std::vector<QString> headings;
        std::vector<std::vector<Value>> rows;
        bool operator==(const Table&) const = default;
    };
    struct Divider {
        bool operator==(const Divider&) const = default;
    };
    struct Gap {
        bool operator==(const Gap&) const = default;
    };
    using Item = std::variant<Line, Row, Table, Divider, Gap>;

    // The print job's name.
    QString jobName;
    // The currency code of every amount ("NGN").
    QString currencyCode;
    // The shop's lines at the top; a copy says "COPY" under them.
    std::vector<Item> header;
    std::vector<Item> body;
    bool isCopy = false;

    bool operator==(const RollDocument&) const = default;

    // As the journal keeps it, and back; fromJson throws RecordTypeError for JSON this terminal
    // did not write.
    JsonMap toJson() const;
    static RollDocument fromJson(const JsonMap& json);
};
