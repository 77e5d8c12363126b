/*
 * Parses the built-in product catalogue and checks that its six gem packs are consumables with a
 * title and strictly rising dollar prices.
 */
#include <gtest/gtest.h>

#include "engine/store/Decimal.h"
#include "engine/store/ProductCatalog.h"
#include "game/services/DefaultProductCatalog.h"

using namespace engine;
using game::DefaultProductCatalog;

namespace {

TEST(DefaultProductCatalog, SixGemPacksCheapestFirst) {
    const ProductCatalog catalog = ProductCatalog::FromJson(DefaultProductCatalog::Json());
    ASSERT_EQ(catalog.size(), 6u);
    Decimal previous;
    for (const ProductCatalogItem& item : catalog.allProducts()) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.type, ProductType::Consumable);
        EXPECT_FALSE(item.title.empty());
        // Stops the test here if the price is missing, because `at` would throw below.
        ASSERT_TRUE(item.prices.count("USD"));
        EXPECT_GT(item.prices.at("USD"), previous) << "cheapest first, every price its own";
        previous = item.prices.at("USD");
    }
    // Compared as text, so the price must be exactly 0.99.
    EXPECT_EQ(catalog.Find("parkidle.gems.pouch")->prices.at("USD").ToString(), "0.99");
}

}  // namespace
