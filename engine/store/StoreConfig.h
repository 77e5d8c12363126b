#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/store/PurchaseDialog.h"
#include "engine/store/PurchaseFailureReason.h"

namespace engine {

// Settings of the simulated phone store. The defaults suit play: the player answers every
// purchase dialog; nothing fails unless scripted.
struct StoreConfig {
    // Folder of the store's transaction file (the persistent data folder). Empty: pending
    // purchases are not kept across runs.
    std::string dataFolder;
    std::string packageName = "com.parkidle.game";
    // Two-letter store region ("US", "VN"); empty: the region of the current culture.
    std::string region;
    // Key that signs and checks receipts (HMAC-SHA256). A setting, never logged or written to a file.
    std::string receiptKey = "parkidle-simulated-store-receipt-key";
    // What the store sells, in the catalogue's JSON form (the app's listing in the store); empty:
    // nothing is sold.
    std::string listingJson;
    // Milliseconds since 1970-01-01 for receipt times; empty: the device clock (LocalClock).
    std::function<std::int64_t()> clockMillis;
    // Makes the install id that every order id carries ("GPA.<install id>.<number>"), once per
    // transaction file; empty: 16 hexadecimal digits mixed from the engine's seed and the local
    // clock (a lost file gets new ones, a seeded replay the same).
    std::function<std::string()> newInstallId;
    // True for an order id the game has already granted (its ledger); a new order skips past it,
    // so a store whose transaction file was lost never hands out an id that was used before.
    std::function<bool(const std::string&)> orderIdTaken;

    // --- timing, s of real time ---
    double servicesInitializeSeconds = 0.2;
    double initializeSeconds = 0.3;
    double purchaseSeconds = 0.5;  // from the confirmed payment to the delivery

    // --- the device and the account ---
    bool servicesReachable = true;    // false: online services fail to start
    bool purchasingAvailable = true;  // false: purchasing is turned off on the device
    bool appKnown = true;             // false: the store does not know the app

    // --- scripted player and store ---
    PurchaseDialogAnswer scriptedAnswer = PurchaseDialogAnswer::None;  // None: the player answers
    double scriptedAnswerSeconds = 0.5;                                // s the scripted player takes
    // The store fails every confirmed payment with this reason. SignatureInvalid makes the store
    // sign the receipt wrongly, which its own check then refuses.
    std::optional<PurchaseFailureReason> scriptedFailure;
};

}  // namespace engine
