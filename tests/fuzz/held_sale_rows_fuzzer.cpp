// A row of "held_sales" as it comes back from the database file (the input as a JSON object,
// and its bytes as the row's "items_json"): read into a cart, or refused with a
// RecordTypeError; the held list then counts its items.
#include <string>

#include "fuzz_target.h"
#include "models/held_sale.h"
#include "models/record_type_error.h"
#include "storage/held_sale_row.h"
#include "utils/json_map.h"

namespace {

void readRow(const JsonMap& row) {
    try {
        const HeldSale sale = HeldSaleRow::read(row);
        static_cast<void>(sale.itemCount());
    } catch (const RecordTypeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const JsonMap asRow = JsonMap::parse(bytes, nullptr, false);
    if (asRow.is_object()) {
        readRow(asRow);
    }
    JsonMap row = {{"id", "held_1"},      {"business_id", "biz_freshmart"},
                   {"till_id", "till_1"}, {"cashier_name", "Chidi Eze"},
                   {"total", 4138.75},    {"held_at", "2024-05-01T09:30:00.000"}};
    row["items_json"] = bytes;
    readRow(row);
    return 0;
}
