#pragma once

#include <string_view>

// The analytics reports of the login. Each goes to the analytics service
// only when the build has its key (MiscSetting.TapDB_AppKey); without one
// nothing is reported.
//
// Headless there is no analytics service: the stand-in writes each report to
// the log instead, ids left out.
//
// Main thread only.
class AnalysisEventManager {
 public:
  // Starts the analytics session with the build's key and the channel
  // "Android"; nothing without a key.
  static void StartEvent();
  // The system sent the game to the background (true) or brought it back.
  static void OnApplicationPause(bool paused);
  // Reports every level from inOldLevel + 1 to inNewLevel.
  static void LevelUpEvent(int inOldLevel, int inNewLevel);
  static void UserEvent(std::string_view inID, std::string_view inName);
  static void LevelEvent(int inLevel);
  static void ServerEvent(std::string_view inServer);
  static void CreateAccountEvent();
  // A stage was won.
  static void GameWinEvent(std::string_view inSceneID);
  // A stage was lost.
  static void GameLoseEvent(std::string_view inSceneID);
};
