/*
 * Pins how a cart line computes its total and how it is written as checkout JSON.
 */
#include "models/cart_item.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

CartItem line(double price, std::int64_t quantity) {
    CartItem item;
    item.product.id = "p-1";
    item.product.name = "Peak Milk \"Tin\"";
    item.product.sellingPrice = price;
    item.quantity = quantity;
    return item;
}

TEST(CartItem, LineTotalIsUnroundedDoubleArithmetic) {
    // EXPECT_EQ compares doubles exactly, so rounding the total to two decimals is not allowed
    // for.
    EXPECT_EQ(line(99.99, 3).lineTotal(), 99.99 * 3.0);
    EXPECT_EQ(line(1500, 1).lineTotal(), 1500.0);
}

TEST(CartItem, CheckoutJsonTextIsByteExact) {
    // Comparing the text also fixes the key order and number forms: price 1500 is written as
    // 1500.0, while quantity stays the integer 2.
    EXPECT_EQ(line(1500, 2).toCheckoutJson().dump(),
              R"({"product_id":"p-1","product_name":"Peak Milk \"Tin\"","quantity":2,)"
              R"("unit_price":1500.0,"discount":0.0})");
    EXPECT_EQ(line(7.5, 1).toCheckoutJson().dump(),
              R"({"product_id":"p-1","product_name":"Peak Milk \"Tin\"","quantity":1,)"
              R"("unit_price":7.5,"discount":0.0})");
}

}  // namespace
