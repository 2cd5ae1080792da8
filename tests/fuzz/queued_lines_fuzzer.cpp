// The sale lines a queued row keeps, as the row comes back from the database file: the row is
// the input when it is a JSON object, and the input's bytes are also tried as the row's
// "items_json" text. They are read whole, with their types, or refused with a Failure.
#include <string>

#include "fuzz_target.h"
#include "services/pos_queued_lines.h"
#include "utils/failure.h"
#include "utils/json_map.h"

namespace {

void readLines(const JsonMap& row) {
    JsonMap lines;
    try {
        lines = PosQueuedLines::read(row);
    } catch (const Failure&) {
        return;
    }
    if (!lines.is_array()) {
        fuzzFault("the sale lines read are not a list");
    }
    for (const JsonMap& line : lines) {
        if (!line.is_object() || !line["product_id"].is_string() ||
            !line["product_name"].is_string() || !line["quantity"].is_number() ||
            !line["unit_price"].is_number() || !line["discount"].is_number()) {
            fuzzFault("a sale line was read without its texts and numbers");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A TEXT column holds any bytes, UTF-8 or not.
    JsonMap row = JsonMap::object();
    row["items_json"] = bytes;
    readLines(row);
    const JsonMap asRow = JsonMap::parse(bytes, nullptr, false);
    if (asRow.is_object()) {
        readLines(asRow);
    }
    return 0;
}
