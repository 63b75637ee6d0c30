/*
 * Runs the games-service sign-in as a step of the login and works out which achievements a level,
 * a sum of money, a cleared stage or a kill reaches. CoInit starts Authenticate and polls the
 * flags ProcessAuthentication sets; OnSetLoginInfo puts the signed-in id into the login record. A
 * failed sign-in is stored in PlayerPrefs, where CheckCanSocialLogin finds it and turns both off.
 * The achievement rules share isAuthenticated as their gate and take their names from the fixed
 * tables below.
 */
#include "sdk/SocialControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "net/ConnectionUI.h"
#include "sdk/model/AchievementStaticData.h"
#include "sdk/model/MaskedText.h"
#include "sdk/model/SocialSettings.h"
#include "startup/model/LoginInfo.h"

#include <array>
#include <utility>

namespace {

// A name is reached when the counted value is at least value. Rows stand in rising order, because
// Reached returns names in table order.
struct Threshold {
  int value;
  std::string_view name;
};

constexpr std::array<Threshold, 5> kLevels = {
    {{5, "Lv5"}, {10, "Lv10"}, {15, "Lv15"}, {20, "Lv20"}, {30, "Lv30"}}};
constexpr std::array<Threshold, 3> kMoney = {{{10000, "Money10000"}, {100000, "Money100000"}, {1000000, "Money1000000"}}};
constexpr std::array<Threshold, 3> kMonsterKills = {{{100, "Monster100"}, {1000, "Monster1000"}, {10000, "Monster10000"}}};
constexpr std::array<Threshold, 3> kBossKills = {{{10, "Boss10"}, {100, "Boss100"}, {1000, "Boss1000"}}};

// Ties a chapter's name to the one stage whose clearing finishes it. The id is compared as text,
// so "09" would not match "9".
struct SceneChapter {
  std::string_view sceneID;
  std::string_view name;
};
constexpr std::array<SceneChapter, 6> kChapters = {
    {{"9", "Ch1"}, {"18", "Ch2"}, {"27", "Ch3"}, {"39", "Ch1H"}, {"51", "Ch2H"}, {"63", "Ch3H"}}};

void Step(std::string_view inResult) { engine::Log::Info("[SocialControl] games-service sign-in: " + std::string(inResult)); }

}  // namespace

bool SocialControl::IsGoogleAuthCancel() { return engine::PlayerPrefs::GetInt(GoogleAuthCancelKey, 0) == 1; }

void SocialControl::SetIsGoogleAuthCancel(bool value) { engine::PlayerPrefs::SetInt(GoogleAuthCancelKey, value ? 1 : 0); }

std::optional<std::string> SocialControl::SocialID() {
  std::optional<engine::GamesService::LocalUser> user = engine::GamesService::localUser();
  if (!user) return std::nullopt;
  return user->id;
}

std::optional<std::string> SocialControl::Credential() { return engine::GamesService::RequestServerCredential(); }

bool SocialControl::IsAuth() {
  // Checked first, so that Instance is not asked for before the application object is set up.
  if (GameControl::IsNotInit_ForBot()) return false;
  const auto& social = GameControl::Instance()->SocialControl;
  return social && social->isAuthenticated;
}

bool SocialControl::CheckCanSocialLogin() { return MiscSetting::Instance().CanGoogleLogin && !IsGoogleAuthCancel(); }

engine::Task SocialControl::CoInit(GameControl& inGameControl) {
  if (!CheckCanSocialLogin()) {
    Step(MiscSetting::Instance().CanGoogleLogin ? "skipped, refused before on this device"
                                                : "skipped, this build does not use it");
    co_return;
  }
  // A shared copy keeps the object alive across the waits below.
  std::shared_ptr<SocialControl> social = inGameControl.SocialControl;
  if (!social) co_return;
  ConnectionUI::Show();
  social->Authenticate();
  // The first check comes before any wait, so a saved account or an immediate answer ends the step
  // without a delay. Otherwise polls 0 to 14 each wait one second and the check at 15 gives up.
  for (int polls = 0;; ++polls) {
    if (social->isAfterAuthenticate || !GameControl::SavedID().empty() || polls >= MaxPolls) {
      ConnectionUI::Hide();
      // An answer is tested before the poll limit, so one that arrives by the last poll is still
      // logged as an answer.
      if (social->isAfterAuthenticate)
        Step(social->isAuthenticated ? "signed in" : "refused; later starts skip it");
      else if (polls >= MaxPolls)
        Step("no answer; the login goes on without it");
      else
        Step("an account is saved here, so the login goes on while it runs");
      co_return;
    }
    co_yield engine::WaitForSeconds{1.0f};
  }
}

void SocialControl::OnSetLoginInfo(LoginInfo& theLoginInfo) {
  if (!CheckCanSocialLogin() || engine::Application::isEditor()) return;
  std::optional<std::string> id = SocialID();
  // An id of "ab" is left out and "abc" goes in. The credential is requested only after this
  // check, so none is drawn for a login that will not use it.
  if (!id || id->size() <= 2) return;
  theLoginInfo.GoogleID = std::move(*id);
  theLoginInfo.GoogleToken = Credential();
}

void SocialControl::Authenticate() {
  engine::GamesService::Activate();
  engine::GamesService::SetDebugLog(false);
  const std::optional<engine::GamesService::LocalUser> user = engine::GamesService::localUser();
  // A user the service already holds as signed in is taken over directly, without a second
  // request.
  if (user && user->authenticated) {
    ProcessAuthentication(true);
  } else {
    // The answer may come after the application object is gone, so the callback holds a weak
    // reference and then does nothing. This works only for an object owned by a shared_ptr.
    std::weak_ptr<SocialControl> self = weak_from_this();
    engine::GamesService::Authenticate([self](bool success) {
      if (std::shared_ptr<SocialControl> alive = self.lock()) alive->ProcessAuthentication(success);
    });
  }
  // The editor does not wait for an answer: CoInit finds the flag set at its first check.
  if (engine::Application::isEditor()) isAfterAuthenticate = true;
}

void SocialControl::ProcessAuthentication(bool success) {
  isAuthenticated = success;
  if (success) {
    const std::optional<engine::GamesService::LocalUser> user = engine::GamesService::localUser();
    engine::Log::Info("Social Authenticate Success!! ID: " + MaskedText(user ? user->id : std::string()) +
                      ", Name: " + MaskedText(user ? user->userName : std::string()));
  } else {
    engine::Log::Error("Social Authenticate Failed.");
    // Stored on the device, and a later success does not clear it here. Any failure counts as a
    // refusal, whatever its cause.
    SetIsGoogleAuthCancel(true);
  }
  isAfterAuthenticate = true;
}

namespace {

template <std::size_t N>
std::vector<std::string> Reached(const SocialControl& inSocial, const std::array<Threshold, N>& inThresholds,
                                 int inValue) {
  std::vector<std::string> names;
  for (const Threshold& threshold : inThresholds) {
    // Every threshold at or below the value is reported on each call, not just newly reached ones:
    // level 20 gives Lv5, Lv10, Lv15 and Lv20, and so does level 21.
    if (inValue < threshold.value) continue;
    inSocial.ReportProgress(inSocial.GetAchievementID(threshold.name), 100.0f);
    names.emplace_back(threshold.name);
  }
  return names;
}

}  // namespace

std::vector<std::string> SocialControl::LevelAchievement(int inLevel) {
  if (!isAuthenticated) return {};
  return Reached(*this, kLevels, inLevel);
}

std::vector<std::string> SocialControl::MoneyAchievement(int inMoney) {
  if (!isAuthenticated) return {};
  return Reached(*this, kMoney, inMoney);
}

std::vector<std::string> SocialControl::SceneFinishAchievement(const std::string& inSceneID) {
  if (!isAuthenticated) return {};
  for (const SceneChapter& chapter : kChapters) {
    // Stage ids are unique in the table, so at most one chapter is reported.
    if (chapter.sceneID != inSceneID) continue;
    ReportProgress(GetAchievementID(chapter.name), 100.0f);
    return {std::string(chapter.name)};
  }
  return {};
}

std::vector<std::string> SocialControl::MonsterKillAchievement(bool IsBoss) {
  if (!isAuthenticated) return {};
  const std::string_view key = IsBoss ? BossKillKey : MonsterKillKey;
  // The new kill is included before the thresholds are checked: a stored 99 becomes 100 and
  // reaches Monster100 on this very call. The total is saved even when no threshold is reached.
  const int count = engine::PlayerPrefs::GetInt(key, 0) + 1;
  engine::PlayerPrefs::SetInt(key, count);
  return IsBoss ? Reached(*this, kBossKills, count) : Reached(*this, kMonsterKills, count);
}

std::string SocialControl::GetAchievementID(std::string_view inName) const {
  const Game::AchievementStaticData* row =
      Game::AchievementStaticData::GetStaticData(SocialSettings::Instance().BundleID, inName);
  return row ? row->AchievementID : std::string();
}

void SocialControl::ReportProgress(std::string_view, float) const {}

void SocialControl::ShowAchievementsUI() const {
  if (isAuthenticated) engine::GamesService::ShowAchievementsUI();
}
