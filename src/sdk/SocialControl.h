#pragma once

#include "engine/runtime/Task.h"

#include <optional>
#include <string>
#include <vector>

class GameControl;
struct LoginInfo;

// The games service's sign-in, where the build allows it. One instance lives
// on the application object.
//
// Headless there is no games service: the stand-in's sign-in answers the
// player id a test scripted (none: not signed in).
//
// Main thread only.
class SocialControl {
 public:
  static inline std::optional<std::string> StandInPlayerID;

  // The signed-in player's id; empty when not signed in.
  std::string PlayerID;

  engine::Task CoInit(GameControl& inGame);
  // The player id becomes the record's Google id; ids of two characters or
  // fewer are no sign-in, and the editor never signs in.
  void OnSetLoginInfo(LoginInfo& inInfo) const;

  // A monster the player's side killed counts towards the games service's
  // kill achievements. Headless there is no games service: the stand-in
  // counts the reports.
  void MonsterKillAchievement(bool inIsBoss) { ++(inIsBoss ? BossKillReports : MonsterKillReports); }
  int MonsterKillReports = 0;
  int BossKillReports = 0;
  // A cleared stage counts towards the stage achievements; the stand-in
  // keeps the stage ids reported.
  void SceneFinishAchievement(const std::string& inSceneID) { SceneFinishReports.push_back(inSceneID); }
  std::vector<std::string> SceneFinishReports;


  // Signed in to the games service.
  bool IsAuth() const { return !PlayerID.empty(); }
  // Set once a sign-in started by Authenticate has answered, signed in or
  // not.
  bool isAfterAuthenticate = false;
  // Starts the sign-in. Headless the stand-in answers at once with
  // StandInPlayerID, or never when StandInNeverAnswers is set.
  void Authenticate();
  static inline bool StandInNeverAnswers = false;
  // The games service's achievements screen; the stand-in counts the calls.
  void ShowAchievementsUI() { ++AchievementsUIShown; }
  int AchievementsUIShown = 0;

  static void ResetForTests() {
    StandInPlayerID.reset();
    StandInNeverAnswers = false;
  }
};
