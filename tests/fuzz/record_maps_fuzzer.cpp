// Back-office maps into records: the bytes as JSON, read by every record's fromMap. A value of
// the wrong type is a RecordTypeError; any other exception, or a crash, is a fault.
#include <type_traits>

#include "fuzz_target.h"
#include "models/business_info.h"
#include "models/cash_shift.h"
#include "models/product.h"
#include "models/record_type_error.h"
#include "models/staff_info.h"
#include "models/till.h"
#include "utils/json_map.h"

namespace {

template <typename Record>
void read(const JsonMap& map) {
    try {
        if constexpr (std::is_same_v<Record, CashShift>) {
            Record::fromMap(map, Timestamp());
        } else {
            Record::fromMap(map);
        }
    } catch (const RecordTypeError&) {
    }
}

void readEveryRecord(const JsonMap& map) {
    read<Product>(map);
    read<Till>(map);
    read<CashShift>(map);
    read<StaffInfo>(map);
    read<BusinessInfo>(map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonMap value = JsonMap::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) {
        return 0;
    }
    readEveryRecord(value);
    // Answers carry their records as members and lists: {"till": {...}}, {"products": [...]}.
    if (value.is_structured()) {
        for (const JsonMap& member : value) {
            readEveryRecord(member);
            if (member.is_array()) {
                for (const JsonMap& element : member) {
                    readEveryRecord(element);
                }
            }
        }
    }
    return 0;
}
