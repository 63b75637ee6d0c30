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
  static void UserEvent(std::string_view inID, std::string_view inName);
  static void LevelEvent(int inLevel);
  static void ServerEvent(std::string_view inServer);
  static void CreateAccountEvent();
};
