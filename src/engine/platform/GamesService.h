#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The platform's games service behind the engine's social interface: a
// plug-in that becomes the active social platform, its local user (signed
// in or not, id, display name, sign-in) and its achievements screen.
//
// The desktop stand-in answers a sign-in as scripted, on the main thread in
// the next frame, as a service's answer arrives after the call:
//   ScriptSignIn(id, name)  - signs in as that player;
//   ScriptRefuse()          - the player refuses (the default: a desktop has
//                             no games-service account);
//   ScriptNoAnswer()        - the sign-in never answers.
// Once signed in the local user stays signed in, and each ask for a server
// credential gets a fresh one for them (SignInCredential), as the service
// hands out a one-time code for the game's server. It records the plug-in's
// activations, the sign-ins asked for and the achievements screens shown.
//
// Process-wide; main thread only. Reset() restores the defaults.
class GamesService {
 public:
  struct LocalUser {
    bool authenticated = false;
    std::string id;
    std::string userName;
  };

  // The plug-in becomes the active social platform.
  static void Activate();
  static bool IsActive();
  static void SetDebugLog(bool on);
  static bool debugLog();

  // The active platform's local user; none before the plug-in is active.
  static std::optional<LocalUser> localUser();
  // Starts the local user's sign-in; the callback gets whether it succeeded.
  // Nothing happens while the plug-in is not active.
  static void Authenticate(std::function<void(bool)> callback);
  static void ShowAchievementsUI();
  // A fresh credential of the signed-in local user for the game server to
  // check the player's id by: good for one login, never kept or shown. None
  // while nobody is signed in.
  static std::optional<std::string> RequestServerCredential();

  static void ScriptSignIn(std::string id, std::string name);
  static void ScriptRefuse();
  static void ScriptNoAnswer();

  static int activationCount();
  static int authenticateCount();
  static int achievementsUIShown();

  static void Reset();
};

}  // namespace engine
