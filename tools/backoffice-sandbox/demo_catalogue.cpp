/*
 * Builds product lists from fixed tables. demoCatalogue turns every variant of every line into one
 * item, then adds two inactive items and the goods sold by scale label; generatedCatalogue repeats
 * the ordinary lines up to a wanted count. An item's position in the list is its index, from which
 * SKU, cost and stock are computed, and for ordinary goods the barcode too, so each run gives the
 * same data. Inserting or reordering table rows therefore changes those values for the items that
 * follow.
 */
#include "demo_catalogue.h"

#include <cmath>

namespace sandbox {

namespace {

// One size of a product with its selling price. The size is only text: makeItem appends it to the
// line's name, so "400g" gives "Full Cream Milk Powder 400g", and nothing computes with it.
struct Variant {
    const char* size;
    double price;
};

// A product as the table holds it, before it is split into one item per variant. The pointers
// refer to string literals, and makeItem puts their text into the item.
struct Line {
    const char* category;
    const char* name;
    const char* unit;
    // Must not be empty: generatedCatalogue takes a remainder by its size, which would be a
    // division by zero. demoCatalogue would merely skip such a line.
    std::vector<Variant> variants;
};

// 615 is the GS1 prefix of Nigeria, where the demo shop trades.
constexpr std::uint64_t kCompanyPrefix = 615000000000ULL;

const std::vector<Line>& demoLines() {
    static const std::vector<Line> lines = {
        {"Dairy",
         "Full Cream Milk Powder",
         "tin",
         {{"400g", 3850}, {"900g", 7900}, {"1.8kg", 14500}}},
        {"Dairy", "Evaporated Milk", "tin", {{"160g", 650}, {"410g", 1350}}},
        {"Dairy", "Fresh Milk", "carton", {{"500ml", 1200}, {"1L", 2100}}},
        {"Dairy", "Strawberry Yoghurt", "cup", {{"150ml", 550}, {"500ml", 1600}, {"1L", 2900}}},
        {"Dairy", "Plain Greek Yoghurt", "cup", {{"150g", 900}, {"450g", 2400}}},
        {"Dairy", "Salted Butter", "pack", {{"250g", 2700}, {"500g", 5100}}},
        {"Dairy", "Cheddar Cheese", "pack", {{"200g", 3600}, {"400g", 6800}}},
        {"Bakery", "Sliced White Bread", "loaf", {{"400g", 1100}, {"800g", 1900}}},
        {"Bakery", "Whole Wheat Bread", "loaf", {{"400g", 1350}, {"800g", 2300}}},
        {"Bakery", "Family Bread", "loaf", {{"600g", 1500}, {"1kg", 2200}}},
        {"Bakery", "Butter Croissants", "pack", {{"4 pcs", 2500}, {"8 pcs", 4600}}},
        {"Bakery", "Meat Pie", "pc", {{"single", 700}, {"6 pack", 3900}}},
        {"Grains",
         "Long Grain Parboiled Rice",
         "bag",
         {{"1kg", 1900}, {"5kg", 9200}, {"10kg", 17800}, {"25kg", 43500}}},
        {"Grains", "Basmati Rice", "bag", {{"1kg", 3200}, {"5kg", 15200}}},
        {"Grains", "Spaghetti", "pack", {{"500g", 850}, {"1kg", 1650}}},
        {"Grains", "Macaroni", "pack", {{"500g", 800}, {"1kg", 1550}}},
        {"Grains",
         "Chicken Instant Noodles",
         "pack",
         {{"70g", 250}, {"120g", 400}, {"40 pack", 9200}}},
        {"Grains", "Onion Instant Noodles", "pack", {{"70g", 250}, {"120g", 400}}},
        {"Grains", "Yellow Garri", "bag", {{"1kg", 1200}, {"5kg", 5600}}},
        {"Grains", "Semolina", "bag", {{"1kg", 1700}, {"2kg", 3300}}},
        {"Grains", "Wheat Flour", "bag", {{"1kg", 1500}, {"2kg", 2900}, {"10kg", 13900}}},
        {"Grains", "Rolled Oats", "tin", {{"500g", 2400}, {"1kg", 4500}}},
        {"Grains", "Honey Beans", "bag", {{"1kg", 2600}, {"5kg", 12500}}},
        {"Breakfast", "Corn Flakes", "box", {{"350g", 2900}, {"500g", 3900}}},
        {"Breakfast", "Chocolate Cereal", "box", {{"375g", 3400}, {"600g", 5200}}},
        {"Breakfast", "Custard Powder", "tin", {{"300g", 1800}, {"2kg", 9800}}},
        {"Breakfast", "Chocolate Malt Drink", "tin", {{"400g", 3100}, {"900g", 6400}}},
        {"Breakfast", "Instant Coffee", "jar", {{"50g", 1900}, {"100g", 3500}, {"200g", 6600}}},
        {"Breakfast",
         "Black Tea Bags",
         "box",
         {{"25 bags", 900}, {"50 bags", 1700}, {"100 bags", 3200}}},
        {"Breakfast", "Peanut Butter", "jar", {{"340g", 2300}, {"1kg", 5900}}},
        {"Breakfast", "Strawberry Jam", "jar", {{"340g", 2100}}},
        {"Breakfast", "Pure Honey", "jar", {{"250g", 2600}, {"500g", 4800}}},
        {"Pantry", "Vegetable Oil", "bottle", {{"1L", 2700}, {"3L", 7800}, {"5L", 12800}}},
        {"Pantry", "Palm Oil", "bottle", {{"1L", 2300}, {"4L", 8600}}},
        {"Pantry", "Groundnut Oil", "bottle", {{"1L", 3100}, {"5L", 14500}}},
        {"Pantry", "Tomato Paste", "tin", {{"70g", 300}, {"210g", 750}, {"400g", 1300}}},
        {"Pantry",
         "Seasoning Cubes",
         "pack",
         {{"10 cubes", 250}, {"50 cubes", 1100}, {"100 cubes", 2100}}},
        {"Pantry", "Curry Powder", "sachet", {{"25g", 350}, {"100g", 1100}}},
        {"Pantry", "Dried Thyme", "sachet", {{"25g", 350}, {"100g", 1100}}},
        {"Pantry", "Iodised Table Salt", "bag", {{"500g", 400}, {"1kg", 700}}},
        {"Pantry", "Granulated Sugar", "bag", {{"500g", 900}, {"1kg", 1700}, {"5kg", 8200}}},
        {"Pantry", "Sugar Cubes", "box", {{"500g", 1100}}},
        {"Pantry", "Mayonnaise", "jar", {{"250ml", 1800}, {"443ml", 2900}}},
        {"Pantry", "Tomato Ketchup", "bottle", {{"400g", 1500}, {"1kg", 3200}}},
        {"Pantry", "Sardines in Oil", "tin", {{"125g", 1100}}},
        {"Pantry", "Corned Beef", "tin", {{"340g", 3600}}},
        {"Pantry", "Baked Beans", "tin", {{"420g", 1250}}},
        {"Pantry", "Sweet Corn", "tin", {{"340g", 1400}}},
        {"Beverages",
         "Table Water",
         "bottle",
         {{"50cl", 200}, {"75cl", 300}, {"1.5L", 500}, {"12 x 75cl", 3200}}},
        {"Beverages", "Cola Soft Drink", "bottle", {{"35cl", 400}, {"50cl", 500}, {"1.5L", 1100}}},
        {"Beverages",
         "Orange Soft Drink",
         "bottle",
         {{"35cl", 400}, {"50cl", 500}, {"1.5L", 1100}}},
        {"Beverages", "Lemon Lime Soft Drink", "bottle", {{"35cl", 400}, {"50cl", 500}}},
        {"Beverages", "Tropical Fruit Juice", "carton", {{"315ml", 650}, {"1L", 1900}}},
        {"Beverages", "Orange Juice", "carton", {{"315ml", 650}, {"1L", 1900}}},
        {"Beverages", "Apple Juice", "carton", {{"1L", 2100}}},
        {"Beverages", "Malt Drink", "can", {{"33cl", 550}, {"6 pack", 3100}}},
        {"Beverages", "Energy Drink", "can", {{"25cl", 700}, {"50cl", 1200}}},
        {"Snacks", "Plain Potato Crisps", "bag", {{"40g", 450}, {"150g", 1300}}},
        {"Snacks", "Salted Peanuts", "pack", {{"100g", 500}, {"400g", 1700}}},
        {"Snacks", "Chin Chin", "pack", {{"200g", 900}, {"500g", 2000}}},
        {"Snacks", "Plantain Chips", "pack", {{"60g", 400}, {"150g", 900}}},
        {"Snacks", "Digestive Biscuits", "pack", {{"200g", 1100}, {"400g", 2000}}},
        {"Snacks", "Cream Crackers", "pack", {{"160g", 700}, {"300g", 1250}}},
        {"Snacks", "Milk Chocolate Bar", "bar", {{"45g", 800}, {"100g", 1700}}},
        {"Snacks", "Chewing Gum", "pack", {{"10 pcs", 200}}},
        {"Frozen", "Whole Frozen Chicken", "kg", {{"1.2kg", 6800}, {"2kg", 10500}}},
        {"Frozen", "Chicken Drumsticks", "pack", {{"1kg", 5900}}},
        {"Frozen", "Frozen Mackerel", "kg", {{"1kg", 4200}, {"carton 20kg", 78000}}},
        {"Frozen", "Frozen Peas", "bag", {{"500g", 1900}}},
        {"Frozen", "Vanilla Ice Cream", "tub", {{"500ml", 2600}, {"2L", 7900}}},
        {"Fresh Produce", "Bananas", "bunch", {{"bunch", 1200}}},
        {"Fresh Produce", "Red Apples", "pack", {{"4 pack", 2800}, {"1kg", 4200}}},
        {"Fresh Produce", "Oranges", "bag", {{"1kg", 1500}, {"3kg", 4100}}},
        {"Fresh Produce", "Irish Potatoes", "bag", {{"1kg", 1800}, {"2.5kg", 4200}}},
        {"Fresh Produce", "Red Onions", "bag", {{"1kg", 1400}}},
        {"Fresh Produce", "Fresh Tomatoes", "basket", {{"1kg", 1700}}},
        {"Fresh Produce", "Carrots", "bag", {{"500g", 900}}},
        {"Household",
         "Laundry Detergent Powder",
         "bag",
         {{"500g", 1300}, {"1kg", 2400}, {"2kg", 4500}}},
        {"Household", "Dishwashing Liquid", "bottle", {{"500ml", 1100}, {"1L", 1900}}},
        {"Household", "Bleach", "bottle", {{"500ml", 900}, {"1L", 1600}}},
        {"Household",
         "Toilet Tissue",
         "pack",
         {{"4 rolls", 1600}, {"10 rolls", 3800}, {"24 rolls", 8600}}},
        {"Household", "Paper Towels", "pack", {{"2 rolls", 1500}}},
        {"Household", "Insecticide Spray", "can", {{"300ml", 2100}, {"600ml", 3600}}},
        {"Household", "Air Freshener", "can", {{"300ml", 1800}}},
        {"Household", "Refuse Bags", "roll", {{"20 bags", 1300}}},
        {"Household", "Candles", "pack", {{"6 pcs", 900}}},
        {"Household", "AA Batteries", "pack", {{"4 pack", 1500}}},
        {"Personal Care", "Bath Soap", "bar", {{"110g", 550}, {"3 pack", 1500}}},
        {"Personal Care", "Antiseptic Liquid", "bottle", {{"250ml", 1700}, {"500ml", 3100}}},
        {"Personal Care", "Toothpaste", "tube", {{"70g", 700}, {"140g", 1300}}},
        {"Personal Care", "Toothbrush Medium", "pc", {{"single", 500}, {"3 pack", 1300}}},
        {"Personal Care", "Body Lotion", "bottle", {{"200ml", 2200}, {"400ml", 3900}}},
        {"Personal Care", "Petroleum Jelly", "jar", {{"100ml", 800}, {"250ml", 1600}}},
        {"Personal Care", "Roll-On Deodorant", "bottle", {{"50ml", 1900}}},
        {"Personal Care", "Shampoo", "bottle", {{"200ml", 2100}, {"400ml", 3700}}},
        {"Personal Care", "Sanitary Pads", "pack", {{"8 pcs", 900}, {"16 pcs", 1700}}},
        {"Baby", "Baby Diapers Size 3", "pack", {{"20 pcs", 5400}, {"44 pcs", 10900}}},
        {"Baby", "Baby Wipes", "pack", {{"72 pcs", 2100}}},
        {"Baby", "Infant Formula", "tin", {{"400g", 6900}, {"900g", 14800}}},
        {"Baby", "Baby Cereal", "box", {{"250g", 2800}}},
        {"Dairy", "Chocolate Milk Drink", "bottle", {{"330ml", 700}, {"1L", 1800}}},
        {"Dairy", "Soft Cheese Spread", "tub", {{"200g", 2200}}},
        {"Bakery", "Sugar Doughnuts", "pack", {{"2 pcs", 800}, {"6 pcs", 2200}}},
        {"Bakery", "Coconut Bread", "loaf", {{"500g", 1600}}},
        {"Bakery", "Burger Buns", "pack", {{"4 pcs", 1200}, {"6 pcs", 1700}}},
        {"Grains", "Brown Rice", "bag", {{"1kg", 2800}, {"2kg", 5400}}},
        {"Grains", "Yam Flour", "bag", {{"1kg", 2100}, {"2kg", 4000}}},
        {"Grains", "Couscous", "pack", {{"500g", 1900}, {"1kg", 3600}}},
        {"Grains", "Corn Flour", "pack", {{"500g", 1100}, {"1kg", 2000}}},
        {"Breakfast", "Hot Chocolate Powder", "tin", {{"200g", 2300}, {"500g", 5200}}},
        {"Breakfast", "Green Tea Bags", "box", {{"20 bags", 1400}, {"50 bags", 3100}}},
        {"Breakfast", "Granola with Nuts", "bag", {{"375g", 3900}, {"750g", 7200}}},
        {"Pantry", "Chilli Pepper Sauce", "bottle", {{"150ml", 900}, {"300ml", 1600}}},
        {"Pantry", "Soy Sauce", "bottle", {{"150ml", 1000}, {"500ml", 2600}}},
        {"Pantry", "Baking Powder", "tin", {{"100g", 600}, {"400g", 1900}}},
        {"Pantry", "Vanilla Essence", "bottle", {{"28ml", 700}}},
        {"Pantry", "Ground Crayfish", "pack", {{"100g", 1500}, {"250g", 3400}}},
        {"Pantry", "Egusi Seeds", "pack", {{"250g", 2200}, {"500g", 4200}}},
        {"Pantry", "Tuna Chunks in Brine", "tin", {{"185g", 1900}, {"3 pack", 5400}}},
        {"Pantry", "Olive Oil", "bottle", {{"250ml", 3900}, {"500ml", 7400}, {"1L", 13900}}},
        {"Beverages", "Pineapple Juice", "carton", {{"1L", 2000}}},
        {"Beverages", "Ginger Ale", "can", {{"33cl", 600}, {"6 pack", 3400}}},
        {"Beverages", "Sparkling Water", "bottle", {{"50cl", 500}, {"1.5L", 1000}}},
        {"Beverages", "Zobo Drink", "bottle", {{"50cl", 600}}},
        {"Snacks", "Cashew Nuts", "pack", {{"100g", 1800}, {"250g", 4200}}},
        {"Snacks", "Popcorn", "bag", {{"80g", 600}, {"200g", 1300}}},
        {"Snacks", "Shortbread Cookies", "tin", {{"200g", 2400}, {"500g", 5100}}},
        {"Snacks", "Fruit Gums", "bag", {{"100g", 700}}},
        {"Frozen", "Frozen Prawns", "bag", {{"500g", 6500}}},
        {"Frozen", "Beef Sausages", "pack", {{"500g", 3800}}},
        {"Frozen", "Frozen Mixed Vegetables", "bag", {{"1kg", 2900}}},
        {"Fresh Produce", "Pineapple", "pc", {{"each", 1500}}},
        {"Fresh Produce", "Fresh Ginger", "bag", {{"250g", 800}}},
        {"Fresh Produce", "Sweet Potatoes", "bag", {{"1kg", 1300}}},
        {"Fresh Produce", "Watermelon", "pc", {{"each", 3500}}},
        {"Fresh Produce",
         "Fresh Eggs",
         "tray",
         {{"6 pcs", 1300}, {"12 pcs", 2500}, {"30 pcs", 5900}}},
        {"Household", "Fabric Softener", "bottle", {{"1L", 2400}, {"2L", 4500}}},
        {"Household", "Kitchen Foil", "roll", {{"10m", 1500}, {"30m", 3900}}},
        {"Household", "Cling Film", "roll", {{"30m", 1400}}},
        {"Household", "Scouring Sponges", "pack", {{"3 pcs", 600}, {"10 pcs", 1700}}},
        {"Household", "Matches", "pack", {{"10 boxes", 400}}},
        {"Personal Care", "Hand Sanitizer", "bottle", {{"100ml", 900}, {"500ml", 2900}}},
        {"Personal Care", "Disposable Razors", "pack", {{"5 pcs", 1200}}},
        {"Personal Care", "Cotton Buds", "box", {{"100 pcs", 600}, {"200 pcs", 1100}}},
        {"Personal Care", "Hair Conditioner", "bottle", {{"400ml", 3600}}},
        {"Baby", "Baby Diapers Size 4", "pack", {{"18 pcs", 5600}, {"40 pcs", 11500}}},
        {"Baby", "Baby Oil", "bottle", {{"200ml", 2100}}},
        {"Baby", "Baby Powder", "tin", {{"200g", 1500}}},
    };
    return lines;
}

// Goods sold by scale label, stored as scale systems store them: the label prefix, the item
// code and zeroed value digits, with the check digit of that number. Prefix 22 labels carry a
// weight in kilograms (the price is per kilogram); prefix 21 labels carry the price (the price
// here is only a reference).
struct ScaleLine {
    // Takes the two leading digits of the barcode, so it must stay below 100.
    std::uint64_t prefix;
    // At most 99999; a larger code would carry into the prefix digits.
    std::uint64_t itemCode;
    const char* category;
    const char* name;
    const char* unit;
    double price;
};

const std::vector<ScaleLine>& scaleLines() {
    static const std::vector<ScaleLine> lines = {
        {22, 1, "Fresh Produce", "Loose Tomatoes", "kg", 1200},
        {22, 2, "Fresh Produce", "Loose Onions", "kg", 1100},
        {22, 3, "Fresh Produce", "Scotch Bonnet Peppers", "kg", 2800},
        {22, 4, "Butchery", "Boneless Beef", "kg", 7500},
        {21, 101, "Deli", "Sliced Ham", "pack", 2500},
        {21, 102, "Deli", "Cheddar Cheese Wedge", "pack", 3200},
        {21, 103, "Deli", "Smoked Turkey Breast", "pack", 3900},
    };
    return lines;
}

// Numbers from 1 and pads to five digits: index 0 gives FM-00001, index 122 gives FM-00123.
std::string skuFor(std::size_t index) {
    std::string digits = std::to_string(index + 1);
    // From 100000 on the number is longer than five digits. The sizes are unsigned, so without the
    // test the subtraction would wrap to a huge count of zeros.
    return "FM-" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// A 15-30 % margin, varied so that the cost prices look hand-entered.
double costFor(double price, std::size_t index) {
    // The cost share steps through 0.70, 0.75, 0.80 and 0.85 with the index. For the first three
    // demo items, prices of 3850, 7900 and 14500 give 2695, 5925 and 11600.
    return std::round(price * (0.70 + static_cast<double>(index % 4) * 0.05));
}

// Spreads the stock over 12 to 191, so no item starts empty: index 0 gives 12, index 1 gives 49,
// and index 5 gives 12 + 185 % 180 = 17. As 37 and 180 share no factor, a value comes back only
// after 180 items.
double stockFor(std::size_t index) {
    return static_cast<double>(12 + (index * 37) % 180);
}

// Combines a line and one of its variants into an item. The index must be unused within the
// catalogue, as the barcode and SKU are taken from it alone.
CatalogueItem makeItem(const Line& line, const Variant& variant, std::size_t index) {
    CatalogueItem item;
    item.name = std::string(line.name) + " " + variant.size;
    item.category = line.category;
    // Index 0 gives the twelve digits 615000001000; ean13 adds the check digit 5, for
    // 6150000010005.
    item.barcode = ean13(kCompanyPrefix + 1000 + index);
    item.sku = skuFor(index);
    item.sellingPrice = variant.price;
    item.costPrice = costFor(variant.price, index);
    item.stockQuantity = stockFor(index);
    item.unitLabel = line.unit;
    return item;
}

// Like makeItem, but the name stands without a size and the barcode comes from the prefix and item
// code: prefix 22 with code 1 gives 220000100000 and, with its check digit, 2200001000001. The
// index still sets SKU, cost and stock, so it must continue the numbering of the ordinary items.
CatalogueItem makeScaleItem(const ScaleLine& line, std::size_t index) {
    CatalogueItem item;
    item.name = line.name;
    item.category = line.category;
    // Twelve digits: two of prefix, five of item code, five of value.
    item.barcode = ean13(line.prefix * 10'000'000'000ULL + line.itemCode * 100'000ULL);
    item.sku = skuFor(index);
    item.sellingPrice = line.price;
    item.costPrice = costFor(line.price, index);
    item.stockQuantity = stockFor(index);
    item.unitLabel = line.unit;
    return item;
}

}  // namespace

// Takes the twelve leading digits as a number and returns the thirteen-digit barcode as text,
// since a number would lose leading zeros.
std::string ean13(std::uint64_t firstTwelveDigits) {
    // Digits beyond twelve are cut off at the front, which also keeps the padding count below from
    // wrapping.
    std::string digits = std::to_string(firstTwelveDigits % 1000000000000ULL);
    // Restores leading zeros: 1000 becomes 000000001000. The weights below go by position, so all
    // twelve places must be there.
    digits.insert(0, 12 - digits.size(), '0');
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        const int digit = digits[i] - '0';
        // Counted from the left, the first, third, fifth digits and so on weigh 1 and the others
        // 3. For 615000001000 that is 6 + 5 + 1 plus 3 times 1, so 15.
        sum += (i % 2 == 0) ? digit : digit * 3;
    }
    // The check digit lifts the sum to the next multiple of ten: 15 needs 5. The outer remainder
    // is for a sum already there, where 10 - 0 would give 10 instead of the digit 0.
    digits.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
    return digits;
}

std::vector<CatalogueItem> demoCatalogue() {
    std::vector<CatalogueItem> items;
    for (const Line& line : demoLines()) {
        for (const Variant& variant : line.variants) {
            // The size before the insertion is the new item's index, so indexes run without gaps
            // across lines: the three milk powder sizes take 0 to 2 and Evaporated Milk starts at
            // 3.
            items.push_back(makeItem(line, variant, items.size()));
        }
    }
    // Two discontinued lines: kept for past sales, no longer offered.
    CatalogueItem discontinued = makeItem(demoLines()[0], {"2.5kg", 19500}, items.size());
    // makeItem does not set this flag, so it is cleared here, and again below once the variable
    // holds a new item.
    discontinued.isActive = false;
    items.push_back(discontinued);
    discontinued = makeItem(demoLines()[7], {"200g", 650}, items.size());
    discontinued.isActive = false;
    items.push_back(discontinued);
    for (const ScaleLine& line : scaleLines()) {
        items.push_back(makeScaleItem(line, items.size()));
    }
    return items;
}

// Makes a catalogue of exactly count items; zero or less gives an empty one. Inactive and scale
// goods are left out. Its barcodes and SKUs start from index 0 as in demoCatalogue, so the two
// lists would clash if put together.
std::vector<CatalogueItem> generatedCatalogue(int count) {
    std::vector<CatalogueItem> items;
    // A negative count converted to size_t would become enormous, so it is turned into 0 before
    // the conversion, here and in the loop.
    items.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    const auto& lines = demoLines();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count > 0 ? count : 0); ++i) {
        const Line& line = lines[i % lines.size()];
        // The quotient is the number of completed passes over the table. Each pass moves on to the
        // next variant and wraps: a line with three sizes uses 0, 1, 2, then 0 again, while one
        // with a single size uses it in every pass.
        const Variant& variant = line.variants[(i / lines.size()) % line.variants.size()];
        CatalogueItem item = makeItem(line, variant, i);
        // Names repeat once a line's variants are used up, so the position is added: the first
        // item is "Full Cream Milk Powder 400g #1".
        item.name += " #" + std::to_string(i + 1);
        items.push_back(item);
    }
    return items;
}

}  // namespace sandbox
