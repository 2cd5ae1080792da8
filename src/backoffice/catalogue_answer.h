#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "utils/json_map.h"

// The back office's whole-catalogue answer read in one pass: each element of its "products"
// list is handed over as soon as it is complete and then dropped, so that the list is never
// held whole beside its text.
namespace CatalogueAnswer {

struct Outcome {
    // The answer is an object whose "success" is the JSON boolean true.
    bool accepted = false;
    // Its "products" is a list.
    bool hasList = false;
    // The elements of that list.
    std::int64_t products = 0;
};

using ProductSink = std::function<void(const JsonMap& element)>;
// How much of the text has been read, in percent; told once per percent.
using ReadProgress = std::function<void(int percent)>;

// Throws Failure when the text is not JSON or nests deeper than the answers of the back office
// ever do; rethrows what onElement throws, which stops the reading there.
Outcome read(const QByteArray& text, const ProductSink& onElement, const ReadProgress& onProgress);

}  // namespace CatalogueAnswer
