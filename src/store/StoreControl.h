#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

struct CustomStoreProduct;

// The store controller on the application object, alive for the whole run:
// it turns the store's silent checks into the standard store dialogs, and
// runs the box purchase that ends in the reveal. Every store button of the
// game buys through it.
//
// Main thread only. The busy overlay covers the screen while a purchase is
// out, so a second one cannot be started by touch.
class StoreControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StoreControl";
  // The busy overlay's flag of a purchase.
  static constexpr std::string_view BuyItemFlag = "BuyItem";

  // True when the signed-in account can pay the row's current price;
  // otherwise the shortage's dialog is up and the answer is false.
  static bool CheckBuyCost(std::string_view inStoreID);
  // The same for a custom-store offer's price in coins or diamonds.
  static bool CheckBuyCost(const CustomStoreProduct& inProduct);
  // True when the account may buy everything the offer's gift pack holds;
  // otherwise the refusal's dialog (if it has one) is up and the answer is
  // false.
  static bool CheckBuyCondition(const CustomStoreProduct& inProduct);
  // The same for a store row's items; false without a dialog for an
  // unknown row.
  static bool CheckBuyCondition(std::string_view inStoreID);
  // The dialog of a store error id, after the item name for a missing item;
  // ids without a dialog show nothing.
  static void ShowMsgBox(std::string_view inErrorID, std::string_view inItemName);
  // The yes-or-no dialog of a text key, running inOnYes on Yes; inOnTop puts
  // it above the other dialogs.
  static void Confirm(std::string_view inTextKey, std::function<void()> inOnYes, bool inOnTop = false);

  // Buys a summon or box row: a free use, a ticket or the price, its checks,
  // the request behind the busy overlay, the rating prompt after a
  // multi-star hero, and the reveal. A refusal of the server ends silently;
  // inIsCallByStore says the summon window asked.
  void BuyBoxItem(std::string_view inStoreID, bool inIsCallByStore);
};
BOOST_DESCRIBE_STRUCT(StoreControl, (engine::Behaviour), ())
