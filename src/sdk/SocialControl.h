#pragma once

#include "engine/runtime/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameControl;
struct LoginInfo;

// The games-service sign-in, where the build uses it (MiscSetting's
// CanGoogleLogin), and the achievement rules. A refused sign-in is
// remembered on the device ("GoogleAuthCancel"), and later starts skip the
// login stage's step.
//
// The achievement rules count kills, stage clears, money and levels against
// fixed thresholds and look up the service's id of every threshold reached;
// ReportProgress sends nothing, so no progress reaches the service.
//
// One instance, made by the application object (held shared, so a sign-in
// answering late finds it gone rather than dangling). Main thread only.
class SocialControl : public std::enable_shared_from_this<SocialControl> {
 public:
  static constexpr std::string_view GoogleAuthCancelKey = "GoogleAuthCancel";
  static constexpr std::string_view MonsterKillKey = "MonsterKill";
  static constexpr std::string_view BossKillKey = "BossKill";
  // The login stage's step gives up after this many one-second polls.
  static constexpr int MaxPolls = 15;

  // The last sign-in succeeded.
  bool isAuthenticated = false;
  // The last sign-in has answered, either way.
  bool isAfterAuthenticate = false;

  static bool IsGoogleAuthCancel();
  static void SetIsGoogleAuthCancel(bool value);
  // The games service's local user id; none without a local user.
  static std::optional<std::string> SocialID();
  // A fresh credential of the service for that user, for the server to
  // check the id by, good for one login; none without a signed-in local
  // user. Never kept or shown.
  static std::optional<std::string> Credential();
  // The application object's games service is signed in.
  static bool IsAuth();
  // The build uses the games service and no sign-in was refused here.
  static bool CheckCanSocialLogin();

  // The login stage's step: starts a sign-in behind the busy overlay and
  // waits for its answer, at most MaxPolls seconds, and not at all when an
  // account is saved for the server (the sign-in then goes on behind).
  static engine::Task CoInit(GameControl& inGameControl);
  // A signed-in player's id (longer than two characters) goes into the
  // login record as its Google id, with the service's credential; the
  // editor never signs in.
  static void OnSetLoginInfo(LoginInfo& theLoginInfo);

  void Authenticate();
  void ProcessAuthentication(bool success);

  // The rules; each does nothing while not signed in, and answers the short
  // names of the thresholds reached, in rising order.
  std::vector<std::string> LevelAchievement(int inLevel);
  std::vector<std::string> MoneyAchievement(int inMoney);
  std::vector<std::string> SceneFinishAchievement(const std::string& inSceneID);
  // Counts a kill of the player's side in the device's "MonsterKill" or,
  // for a boss, "BossKill".
  std::vector<std::string> MonsterKillAchievement(bool IsBoss);

  // The service id of a short name for the build's package; empty when the
  // table has no row.
  std::string GetAchievementID(std::string_view inName) const;
  void ReportProgress(std::string_view inAchievementID, float inProgress) const;
  void ShowAchievementsUI() const;
};
