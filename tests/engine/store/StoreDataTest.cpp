/*
 * Checks the data helpers of the store without an engine or a store: hashing and signing,
 * fixed-point prices, price texts, the product catalogue and receipts. The later tests walk tables
 * of cases, naming the case in the trace, and expect bad input to end in an empty result, a log
 * line or an error text. Receipts are created and checked with the same key, so a change to the
 * signed text or to the key has to be noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Decimal.h"
#include "engine/store/HmacSha256.h"
#include "engine/store/PriceFormatter.h"
#include "engine/store/ProductCatalog.h"
#include "engine/store/Receipt.h"
#include "engine/store/ReceiptValidator.h"
#include "engine/store/Sha256.h"

using namespace engine;

namespace {

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million 'a's fed in uneven pieces crosses every block boundary case.
    Sha256 hasher;
    // As long as the largest entry of sizes, so no Update reads past its end.
    const std::string piece(200, 'a');
    const std::size_t sizes[] = {1, 63, 64, 65, 127, 200};
    for (std::size_t fed = 0, i = 0; fed < 1000000; ++i) {
        // The sizes add up to 520, so after 1923 rounds 999960 bytes are in; the next pieces are 1
        // and then the remaining 39, not 63. Without the cap the total would pass one million.
        const std::size_t size = std::min(sizes[i % std::size(sizes)], 1000000 - fed);
        hasher.Update(piece.data(), size);
        fed += size;
    }
    EXPECT_EQ(Sha256::ToHex(hasher.Final()),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(HmacSha256Test, KnownSignatures) {
    EXPECT_EQ(HmacSha256::ComputeHex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(HmacSha256::ComputeHex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than a block is hashed first.
    EXPECT_EQ(HmacSha256::ComputeHex(std::string(131, '\xaa'),
                                     "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_TRUE(HmacSha256::EqualConstantTime("abc", "abc"));
    EXPECT_FALSE(HmacSha256::EqualConstantTime("abc", "abd"));
    // A text that is a mere beginning of the other must not count as equal.
    EXPECT_FALSE(HmacSha256::EqualConstantTime("abc", "abcd"));
}

TEST(DecimalTest, ParseAndPrint) {
    struct Case {
        const char* text;
        bool ok;
        // A unit is a ten-thousandth: 0.99 becomes 9900 units and 25000 becomes 250000000.
        std::int64_t units;
        const char* printed;
    };
    // Four decimal places are the limit: 0.00001 would need a fifth and is refused, not rounded to
    // zero. Twenty nines do not fit in 64 bits even before scaling. Printing drops trailing zeros,
    // so 9900 units give 0.99 again.
    const Case cases[] = {
        {"0.99", true, 9900, "0.99"}, {"25000", true, 250000000, "25000"},
        {"1.5", true, 15000, "1.5"},  {"-2.25", true, -22500, "-2.25"},
        {".5", true, 5000, "0.5"},    {"0.00001", false, 0, ""},
        {"", false, 0, ""},           {"1,99", false, 0, ""},
        {"abc", false, 0, ""},        {"99999999999999999999", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Decimal> d = Decimal::Parse(c.text);
        // Ends the test on a mismatch, since the lines below dereference the result.
        ASSERT_EQ(d.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(d->units(), c.units);
        EXPECT_EQ(d->ToString(), c.printed);
    }
    // 0.99 has no exact binary form, yet has to come to exactly 9900 units.
    EXPECT_EQ(Decimal::FromDouble(0.99)->units(), 9900);
    EXPECT_DOUBLE_EQ(Decimal::Parse("19.99")->ToDouble(), 19.99);
    EXPECT_FALSE(Decimal::FromDouble(std::numeric_limits<double>::quiet_NaN()));
}

TEST(PriceFormatterTest, PriceTextsAndRegions) {
    const CultureInfo us;
    const CultureInfo& german = *Locale::Find("de-DE");
    const CultureInfo& vietnamese = *Locale::Find("vi-VN");
    struct Case {
        const char* price;
        const char* currency;
        const CultureInfo* culture;
        const char* text;
    };
    // The currency decides the number of decimals, two for USD and EUR, none for VND and JPY; the
    // culture decides the separators and the side of the sign. CHF shows its code in place of a
    // sign. Rounding to the currency's decimals turns 0.995 into 1.00.
    const Case cases[] = {
        {"0.99", "USD", &us, "$0.99"},
        {"1234.5", "USD", &us, "$1,234.50"},
        {"25000", "VND", &us,
         "\xE2\x82\xAB"
         "25,000"},
        {"160", "JPY", &us,
         "\xC2\xA5"
         "160"},
        {"10.99", "EUR", &german, "10,99 \xE2\x82\xAC"},
        {"2399000", "VND", &vietnamese, "2.399.000 \xE2\x82\xAB"},
        {"1", "CHF", &german, "1,00 CHF"},
        {"1", "CHF", &us, "CHF 1.00"},
        {"0.995", "USD", &us, "$1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PriceFormatter::Format(*Decimal::Parse(c.price), c.currency, *c.culture), c.text);
    }
    EXPECT_EQ(PriceFormatter::CurrencyOfRegion(PriceFormatter::RegionOfCulture("en-US")), "USD");
    EXPECT_EQ(PriceFormatter::CurrencyOfRegion("DE"), "EUR");
    EXPECT_EQ(PriceFormatter::CurrencyOfRegion("VN"), "VND");
    // A region that is not known falls back to USD.
    EXPECT_EQ(PriceFormatter::CurrencyOfRegion("ZZ"), "USD");
    EXPECT_EQ(PriceFormatter::RegionOfCulture("invariant"), "");
}

TEST(ProductCatalogTest, BadCatalogsAreLoggedAndLeftOut) {
    struct Case {
        const char* name;
        const char* json;
        std::size_t products;
        const char* log;
    };
    // Text that is unusable as a whole gives an empty catalogue, while a bad entry costs only
    // itself: in the bad price case, a is left out and b stays. Positions in the messages count
    // from 0, so "product 1" is the second entry.
    const Case cases[] = {
        {"not JSON", "{\"products\": [", 0, "IAP catalog: the text is not valid JSON; the catalog is empty"},
        {"empty text", "", 0, "IAP catalog: the text is not valid JSON; the catalog is empty"},
        {"no product list", "{\"items\": []}", 0, "IAP catalog: no \"products\" list; the catalog is empty"},
        {"a list, not an object", "[1, 2]", 0, "IAP catalog: no \"products\" list; the catalog is empty"},
        {"entry without id", R"({"products": [{"type": "Consumable"}, {"id": "b"}]})", 1,
         "IAP catalog: product 0 has no id; left out"},
        {"repeated id", R"({"products": [{"id": "a"}, {"id": "a"}]})", 1,
         "IAP catalog: product 1 repeats the id a; left out"},
        {"unknown type", R"({"products": [{"id": "a", "type": "Gift"}]})", 0,
         "IAP catalog: product 0 (a) has the unknown type \"Gift\"; left out"},
        {"bad price",
         R"({"products": [{"id": "a", "prices": {"USD": "cheap"}}, {"id": "b", "prices": {"USD": 1.5}}]})", 1,
         "IAP catalog: product 0 (a) has a bad price list; left out"},
        {"entry not an object", R"({"products": [7]})", 0,
         "IAP catalog: product 0 is not an object; left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count of 1 from including lines of earlier
        // cases.
        LogCapture log;
        const ProductCatalog catalog = ProductCatalog::FromJson(c.json);
        EXPECT_EQ(catalog.size(), c.products);
        EXPECT_EQ(log.Count(c.log), 1);
    }
}

TEST(ReceiptTest, SignedReceiptsValidateAndTamperedOnesAreRefused) {
    const std::string key = "test-key";
    const ReceiptFields fields{"GooglePlay", "GPA.SIM.000001", "com.parkidle.game", "parkidle.gems.pouch",
                               1700000000000};
    const std::string receipt = Receipt::Create(fields, key);
    const ReceiptValidator validator(key);

    const ReceiptValidation ok = validator.Validate(receipt);
    ASSERT_TRUE(ok.valid) << ok.error;
    EXPECT_EQ(ok.fields.productId, "parkidle.gems.pouch");
    EXPECT_EQ(ok.fields.transactionId, "GPA.SIM.000001");
    EXPECT_EQ(ok.fields.purchaseTimeMillis, 1700000000000);
    EXPECT_EQ(receipt.find(key), std::string::npos) << "the key never appears in a receipt";

    // Changes the first occurrence; replace throws when the text is absent, so a changed receipt
    // format cannot pass for a tampered one.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string r = receipt;
        r.replace(r.find(from), from.size(), to);
        return r;
    };
    struct Case {
        const char* name;
        std::string receipt;
        const char* error;
    };
    // A valid receipt for a second order, signed with the same key, so that only the pairing of
    // payload and signature is wrong when its front is joined to the first receipt's signature.
    const std::string otherOrder =
        Receipt::Create(ReceiptFields{fields.store, "GPA.SIM.000002", fields.packageName, fields.productId,
                                      fields.purchaseTimeMillis},
                        key);
    // The signature covers the payload, not the outer TransactionID: with the outer id changed to
    // 000009 the signature still matches, and it is the comparison with the payload's 000001 that
    // refuses it.
    const Case cases[] = {
        {"another product in the payload", replaced("parkidle.gems.pouch", "parkidle.gems.vault"),
         "the signature does not match the payload"},
        {"signed with another key", Receipt::Create(fields, "other-key"),
         "the signature does not match the payload"},
        {"outer id swapped",
         replaced("\"TransactionID\":\"GPA.SIM.000001\"", "\"TransactionID\":\"GPA.SIM.000009\""),
         "the payload's order id differs from the receipt's"},
        {"signature of another order",
         otherOrder.substr(0, otherOrder.find("\"Signature\"")) +
             receipt.substr(receipt.find("\"Signature\"")),
         "the signature does not match the payload"},
        {"not JSON", "receipt", "the receipt is not a JSON object"},
        {"fields missing", "{\"Store\":\"GooglePlay\"}",
         "the receipt lacks Store, TransactionID, Payload or Signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptValidation check = validator.Validate(c.receipt);
        EXPECT_FALSE(check.valid);
        EXPECT_EQ(check.error, c.error);
    }
}

}  // namespace
