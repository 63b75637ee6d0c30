#pragma once

#include <string>

struct AccountData;
class RoleData;
class AccountManager;

// The hero screens' registration and the few things they read of the
// running game.
//
// Main thread only.
class HeroScreens {
 public:
  // The component types and handlers of the hero hub, the training panel and
  // their views, for templates. Running it again changes nothing.
  static void RegisterTypes();

  // The signed-in account's copy and its root; null before a login, and
  // without the application object (which these never create).
  static ::AccountData* Account();
  static ::AccountManager* Root();
  // The signed-in account's hero of that id; null when it owns none (or no
  // id is given) and before a login.
  static ::RoleData* Role(const std::string& inRoleID);
};
