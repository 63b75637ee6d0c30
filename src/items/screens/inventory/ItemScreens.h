#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
struct AccountData;
struct ItemData;
class ItemManager;
struct ItemSellResult;

// The item screens' registration and the few things they read of the
// running game.
//
// Main thread only.
class ItemScreens {
 public:
  // The component types and button handlers of the item widgets and the
  // reward popup, for templates. Running it again changes nothing.
  static void RegisterTypes();
  // Points the item routing at the item screens' views.
  static void InstallInfoViews();

  // The signed-in account's copy and inventory; null before a login, and
  // without the application object (which these never create).
  static const ::AccountData* Account();
  static const ::ItemManager* Items();
  // The same inventory, for its requests.
  static ::ItemManager* ItemRequests();
  // Asks "sell this piece for its price?" and, on Yes, sells one of it;
  // `inSold` hears the server's answer, and nothing on No or a failed sale.
  static void ConfirmSellOne(const ::ItemData& inItem, std::function<void(const ::ItemSellResult&)> inSold);

  // Plays the effect template at that resource path at the object, as its
  // child with no offset or turn, once the template is there. Nothing for an
  // empty path or a target gone meanwhile; effects the user switched off
  // are skipped.
  static void PlayEffect(const std::string& inPath, engine::GameObject* inTarget);
};
