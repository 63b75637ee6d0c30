#pragma once

#include <string_view>
#include <vector>

class AccountInfo;
class AccountManager;
class LobbyMainUIControl;
struct ItemData;
struct EventTimeLeft;
namespace engine {
class Text;
}

// What the top-up, spend and growth-plan windows share: their component
// types and button handlers, the login's account root, the feature
// switches, the claim popup and the countdown texts. Main thread only.
struct AddGoldRewardScreens {
  // Registers the windows' and rows' component types and handlers; running
  // it again changes nothing.
  static void RegisterTypes();

  // The signed-in account root, or null before a login.
  static ::AccountManager* Root();
  // The signed-in account's profile, or null; and its diamonds, 0 without one.
  static AccountInfo* Info();
  static int Gold();
  static bool IsOn(std::string_view inVersionID);
  // The event list window stands on the top canvas.
  static constexpr std::string_view EventListName = "UI/Event/EventList";
  static bool IsEventListShown();
  // The lobby, or null while it is not loaded.
  static LobbyMainUIControl* Lobby();
  // The reward popup of a claim, stacks of one item merged.
  static void ShowRewards(const std::vector<ItemData>& inItems);
  // Each part of the span as a plain integer.
  static void ShowTimeLeft(const EventTimeLeft& inLeft, engine::Text* inDay, engine::Text* inHour, engine::Text* inMin,
                           engine::Text* inSec);
};
