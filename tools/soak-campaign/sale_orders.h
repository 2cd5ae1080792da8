#pragma once

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

#include "utils/json_map.h"

// The sales a campaign asks the terminal to make, drawn from a seed over the catalogue's
// barcodes: 1 to 30 different products, mostly one unit each, sometimes a voucher, a payment
// method and what the customer hands over.
class SaleOrders {
public:
    SaleOrders(std::uint64_t seed, std::vector<QString> barcodes);

    // The "sale" command for sale number `number`.
    JsonMap next(std::int64_t number);

private:
    std::mt19937_64 m_random;
    std::vector<QString> m_barcodes;
};
