/*
 * Checks the demo product catalogue and the ways to search it. The full list is fetched to test
 * barcodes for validity and uniqueness, and products sold by scale label are looked up again one
 * by one through the barcode endpoint. Name search and barcode lookup are then tried with input
 * that matches and input that does not.
 */
#include <map>
#include <set>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using CatalogueTest = SandboxTest;

// Weights the first twelve digits 1 and 3 in turn and compares the check digit. For 1234567890128
// the even positions add up to 26 and the odd ones to 22, so the sum is 26 + 66 = 92 and the check
// digit is 10 - 2 = 8.
bool validEan13(const std::string& code) {
    // Must come first: the arithmetic below indexes up to position 12 and treats each character as
    // a digit.
    if (code.size() != 13 || code.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += (code[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == code[12] - '0';
}

TEST_F(CatalogueTest, DemoCatalogueHasHundredsOfProductsWithValidBarcodes) {
    const Reply reply = m_sandbox.get("/api/products", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200);
    const Json& products = reply.json["products"];
    EXPECT_GE(products.size(), 200U);
    std::set<std::string> barcodes;
    for (const Json& p : products) {
        const std::string barcode = p["barcode"].get<std::string>();
        EXPECT_TRUE(validEan13(barcode)) << barcode;
        barcodes.insert(barcode);
        EXPECT_EQ(p["is_active"], true);
        EXPECT_TRUE(p["selling_price"].is_number());
        EXPECT_TRUE(p["stock_quantity"].is_number());
        EXPECT_TRUE(p["id"].is_string());
        EXPECT_TRUE(p["sku"].is_string());
    }
    // The set drops duplicates, so equal sizes mean that no two products share a barcode.
    EXPECT_EQ(barcodes.size(), products.size());
}

// Scale labels start with 2; the product is stored under its label with the five value
// digits zeroed, as a valid EAN-13 of its own.
TEST_F(CatalogueTest, ScaleProductsAreStoredWithZeroedValueDigitsAndFoundByThatBarcode) {
    const Reply reply = m_sandbox.get("/api/products", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200);
    std::map<std::string, int> perPrefix;
    for (const Json& p : reply.json["products"]) {
        const std::string barcode = p["barcode"].get<std::string>();
        if (barcode[0] != '2') {
            continue;
        }
        SCOPED_TRACE(barcode);
        ++perPrefix[barcode.substr(0, 2)];
        EXPECT_TRUE(validEan13(barcode));
        // Positions 7 to 11 are the value digits: two of prefix, five in between, these five, then
        // the check digit at 12.
        EXPECT_EQ(barcode.substr(7, 5), "00000");
        const Reply found =
            m_sandbox.get("/api/inventory/barcode/" + barcode, {{"business_id", kBusinessId}});
        EXPECT_EQ(found.json["product"]["id"], p["id"]) << found.body;
    }
    // 22: weight labels, 21: price labels.
    EXPECT_EQ(perPrefix.size(), 2U);
    // The counts are read after the size check because operator[] inserts a missing prefix, which
    // would change the size.
    EXPECT_GE(perPrefix["22"], 3);
    EXPECT_GE(perPrefix["21"], 3);
}

TEST_F(CatalogueTest, NameSearchIgnoresCaseAndTakesWildcardsLiterally) {
    const Reply milk =
        m_sandbox.get("/api/products", {{"business_id", kBusinessId}, {"search", "mILK"}});
    ASSERT_EQ(milk.status, 200);
    // Without this an empty result would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(milk.json["products"].empty());
    for (const Json& p : milk.json["products"]) {
        EXPECT_NE(p["name"].get<std::string>().find("Milk"), std::string::npos) << p["name"];
    }
    const Reply percent =
        m_sandbox.get("/api/products", {{"business_id", kBusinessId}, {"search", "%"}});
    ASSERT_EQ(percent.status, 200);
    // As an SQL LIKE wildcard "%" would match every name; taken literally it matches none in the
    // demo data.
    EXPECT_TRUE(percent.json["products"].empty());
}

TEST_F(CatalogueTest, BarcodeLookup) {
    const Json wanted = product("prod_0010");
    const Reply found =
        m_sandbox.get("/api/inventory/barcode/" + wanted["barcode"].get<std::string>(),
                      {{"business_id", kBusinessId}});
    ASSERT_EQ(found.status, 200) << found.body;
    // Compares the whole record, so the lookup must return the same fields and values as the
    // helper's product.
    EXPECT_EQ(found.json["product"], wanted);

    const Reply missing =
        m_sandbox.get("/api/inventory/barcode/0000000000000", {{"business_id", kBusinessId}});
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json["success"], false);
}

}  // namespace
}  // namespace sandbox_test
