#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "utils/json_map.h"

// The back office's whole-catalogue answer read in one pass as its text arrives: each element of
// its "products" list is handed over as soon as it is complete and then dropped, so that neither
// the text nor the list is ever held whole.
namespace CatalogueAnswer {

struct Outcome {
    // The answer is an object whose "success" is the JSON boolean true.
    bool accepted = false;
    // Its "products" is a list.
    bool hasList = false;
    // The elements of that list.
    std::int64_t products = 0;
};

// The next piece of the answer's text; an empty one once the text has ended. What it throws stops
// the reading.
using NextPiece = std::function<QByteArray()>;
using ProductSink = std::function<void(const JsonMap& element)>;

// Throws Failure when the text is not JSON or nests deeper than the answers of the back office
// ever do; rethrows what nextPiece or onElement throws, which stops the reading there.
Outcome read(const NextPiece& nextPiece, const ProductSink& onElement);

}  // namespace CatalogueAnswer
