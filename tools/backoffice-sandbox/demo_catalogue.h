#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

struct CatalogueItem {
    std::string name;
    std::string category;
    std::string barcode;
    std::string sku;
    double sellingPrice = 0;
    double costPrice = 0;
    double stockQuantity = 0;
    std::string unitLabel;
    bool isActive = true;
};

// Appends the EAN-13 check digit to twelve digits.
std::string ean13(std::uint64_t firstTwelveDigits);

// The shop's shelves: a few hundred everyday supermarket lines, then goods sold by scale label.
std::vector<CatalogueItem> demoCatalogue();

// count lines for catalogue-size benchmarks, named after the demo lines.
std::vector<CatalogueItem> generatedCatalogue(int count);

}  // namespace sandbox
