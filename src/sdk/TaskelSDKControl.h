#pragma once

#include "engine/runtime/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class GameControl;
struct LoginInfo;

// The China publisher's SDK: its initialisation, its own login, the role
// reports after the game's login. Every step acts only in the Taskel edition.
//
// Headless there is no publisher SDK: this stand-in initialises at once and
// its login answers at once with the user a test or the command line
// scripted (none: no SDK user, and the game signs in as a guest).
//
// Process-wide; main thread only.
class TaskelSDKControl {
 public:
  // Where the SDK user id is kept across runs.
  static constexpr std::string_view TaskelIDKey = "TaskelID";

  struct SdkUser {
    std::string UserID;
    std::string Channel;
    std::string ChannelID;
    // Handed to the game server with the login; never logged.
    std::string Token;
  };
  // What the stand-in's SDK login answers.
  static inline std::optional<SdkUser> StandInUser;
  // The user of the last SDK login of this run.
  static inline std::optional<SdkUser> LoginUser;

  // Initialises the SDK and calls back with the result; the stand-in answers
  // true at once.
  static void OnInit(std::function<void(bool)> inCallback);
  // The SDK's login, waited for to its answer. Nothing outside the edition
  // or in the editor.
  static engine::Task CoInitLogin(GameControl& inGame);
  // Puts the SDK user's id, channel and token into the login record.
  static void OnSetLoginInfo(LoginInfo& inInfo);
  // The role reports after the game's login: "createrole" for a new
  // account, then "enterServer".
  static void OnAfterGameLogin();
  // Sends the SDK a role record under the event key; nothing outside the
  // edition.
  static void TaskelSendRoleInfo(std::string_view inEventKey);
  // Whether the SDK shows its own exit dialog instead of the game's quit
  // question. The stand-in has none, so the game asks.
  static bool TaskelQuitGame() { return false; }

  static void ResetForTests();
};
