#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one facade game code reports analytics through. It forwards to the
// analytics service only when the build carries the service's app key
// (MiscSetting.TapDB_AppKey); without one nothing is sent. Many hooks mark
// where an event belongs and send nothing.
//
// Log lines show user ids masked. Static only; main thread only.
class AnalysisEventManager {
 public:
  // With a key: starts the service with the key as app id, the channel
  // "Android", no game version and no permission request.
  static void StartEvent();
  // With a key: the session pauses while the system has the game in the
  // background, and resumes when it comes back.
  static void OnApplicationPause(bool paused);
  // With a key: identifies the player (registered, sex not given, age 0).
  static void UserEvent(std::string_view inID, std::string_view inName);
  static void LevelEvent(int inLevel);
  static void ServerEvent(std::string_view inServer);
  // LevelEvent for every level from inOldLevel + 1 to inNewLevel, then,
  // with or without a key, the SouthAsia publisher's level tracking.
  static void LevelUpEvent(int inOldLevel, int inNewLevel);

  // Points where an event belongs; they send nothing.
  static void CreateAccountEvent() {}
  static void CreateGuildEvent() {}
  static void SigninGuildEvent() {}
  static void LeaveGuildEvent() {}
  static void EnterGameEvent(std::string_view) {}
  static void GameWinEvent(std::string_view) {}
  static void GameLoseEvent(std::string_view) {}
  static std::optional<std::string> GetAdjustKey(int) { return std::nullopt; }
  static void SendAdjustEvent(int) {}
  // A tap on a custom gift offer; only noted in the log for now.
  static void IAPOnClick(std::string_view inStoreID);
};
