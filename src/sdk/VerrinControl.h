#pragma once

#include "engine/runtime/Task.h"

#include <optional>
#include <string>

class GameControl;
struct LoginInfo;

// The SouthAsia publisher's SDK: its initialisation and login before the
// game's login, and its log-out. Every step acts only in the SouthAsia
// edition.
//
// Headless there is no publisher SDK: the stand-in's login answers the user
// id a test or the command line scripted (none: no SDK user).
//
// Process-wide; main thread only.
class VerrinControl {
 public:
  static inline std::optional<std::string> StandInUserID;
  // The SDK user of this run; empty when none signed in.
  static inline std::string UserID;

  // Waits 0.8 s, then the SDK's init and login.
  static engine::Task CoInit(GameControl& inGame);
  // With an SDK user, the login goes by that user alone: the Google and
  // account ids are cleared and the user id becomes the publisher id.
  static void OnSetLoginInfo(LoginInfo& inInfo);
  static void Logout();
  // A signed-in SDK user is a guest, so the lobby offers binding the
  // account. The SDK's player kind is not reported headless: never.
  static bool IsGuestPlayerButton() { return false; }
  // The lobby was entered for the first time after this login.
  static void OnFirstEnterLobby();

  static void ResetForTests();
};
