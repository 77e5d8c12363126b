#pragma once

#include <string>

namespace engine {

// The player's answer to a purchase dialog.
enum class PurchaseDialogAnswer {
    None,     // no answer: the player decides (scripted settings only)
    Confirm,  // pay
    Cancel,   // back out
    Fail,     // the payment fails (declined, or a reason picked in the developer dialog)
};

// The purchase dialog on screen, as the frontend draws it: the product, its price and the
// buttons; the player's tap is PhoneStore::AnswerPurchaseDialog().
struct PurchaseDialog {
    std::string productId;
    std::string title;
    std::string description;
    std::string priceText;  // "$0.99"
    std::string currencyCode;
    bool offersFailureChoices = false;  // developer dialog: the failure reasons can be picked
};

}  // namespace engine
