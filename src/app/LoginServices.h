#pragma once

#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// What the login stage and the login screen call in features that arrive
// with their own work: the queries sent once an account is signed in, the
// random-name material of the name entry, the music, the scene changes and
// the pictures of the profile rows.
// Each group is named after the class that will answer, each hook after the
// call; the feature assigns its hook in the game's install sequence
// (GameServices) when it arrives.
//
// An empty hook means the feature is not there yet: a query is not sent, a
// flag reads false, a list is empty; the two scene hooks say what stands in.
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct LoginServices {
  static LoginServices& Current();
  static void Reset();

  // The answers of these queries are not used by the login.
  struct ActivityManagerHooks {
    std::function<void()> QueryAcivitySettings;
  } ActivityManager;
  struct WorldBossHooks {
    // WorldBossPanel.SetNextQueryTime: no world-boss query for 30 s.
    std::function<void()> SetNextQueryTime;
    // WorldBossManager.QueryWorldBossDatas.
    std::function<void()> QueryWorldBossDatas;
  } WorldBoss;
  struct GuildBossPanelHooks {
    // No guild-boss query for 30 s.
    std::function<void()> SetNextQueryTime;
  } GuildBossPanel;
  struct AdModManagerHooks {
    std::function<void()> QueryAdMobData;
    // The rewarded-video object exists (the service has started).
    std::function<bool()> RewardedVideoExists;
    std::function<void()> Start;
  } AdModManager;
  struct BusinessActivityManagerHooks {
    // "FirstFailGameHandler.QueryFirstFailGameRecord" with the account and
    // server ids.
    std::function<void()> QueryFirstFailGameRecord;
    // The record's rewarded flag as it stands.
    std::function<bool()> FirstFailGameRecord;
    std::function<void()> QueryFirstFailGameRewardTable;
  } BusinessActivityManager;

  // The story data's random-name material for the name entry.
  struct ShowPanelHooks {
    std::function<std::vector<std::string>()> GetAllRandomNames;
    std::function<std::vector<std::string>()> PreRoleRandomNames;
  } ShowPanel;

  struct SoundControlHooks {
    std::function<void(const std::string& inName)> PlayBGM;
  } SoundControl;

  // The stage controller's scene changes. Absent: the lobby scene is loaded
  // directly, and a stage, which cannot be entered without the controller,
  // leads to the lobby instead (logged).
  struct StageControlHooks {
    std::function<void()> BackLobbyScene;
    // The stage of that id, with the tutorial loading picture, no patch
    // check, not a restart.
    std::function<void(const std::string& inStageID)> LoadLevelAsync;
    // The login scene through the scene change. Absent: the login scene is
    // loaded directly.
    std::function<void()> BackToLogin;
  } StageControl;

  // The lobby's main screen. Absent: there is no lobby screen.
  struct LobbyMainUIControlHooks {
    // Its DefaultHeadPic; none while no lobby screen exists.
    std::function<std::optional<std::shared_ptr<engine::Sprite>>()> DefaultHeadPic;
  } LobbyMainUIControl;

  // The item icons' loader. Absent: the picture is loaded straight into the
  // image, and one that arrives after a newer request for the image is
  // dropped.
  struct ItemIconControlHooks {
    std::function<void(const std::string& inIconPath, engine::Image* inImage)> GetIconSrpite;
  } ItemIconControl;
};

// Every hook by name, so the game's install can be checked for gaps.
BOOST_DESCRIBE_STRUCT(LoginServices::ActivityManagerHooks, (), (QueryAcivitySettings))
BOOST_DESCRIBE_STRUCT(LoginServices::WorldBossHooks, (), (SetNextQueryTime, QueryWorldBossDatas))
BOOST_DESCRIBE_STRUCT(LoginServices::GuildBossPanelHooks, (), (SetNextQueryTime))
BOOST_DESCRIBE_STRUCT(LoginServices::AdModManagerHooks, (), (QueryAdMobData, RewardedVideoExists, Start))
BOOST_DESCRIBE_STRUCT(LoginServices::BusinessActivityManagerHooks, (), (QueryFirstFailGameRecord, FirstFailGameRecord, QueryFirstFailGameRewardTable))
BOOST_DESCRIBE_STRUCT(LoginServices::ShowPanelHooks, (), (GetAllRandomNames, PreRoleRandomNames))
BOOST_DESCRIBE_STRUCT(LoginServices::SoundControlHooks, (), (PlayBGM))
BOOST_DESCRIBE_STRUCT(LoginServices::StageControlHooks, (), (BackLobbyScene, LoadLevelAsync, BackToLogin))
BOOST_DESCRIBE_STRUCT(LoginServices::LobbyMainUIControlHooks, (), (DefaultHeadPic))
BOOST_DESCRIBE_STRUCT(LoginServices::ItemIconControlHooks, (), (GetIconSrpite))
BOOST_DESCRIBE_STRUCT(LoginServices, (), (ActivityManager, WorldBoss, GuildBossPanel, AdModManager, BusinessActivityManager, ShowPanel, SoundControl, StageControl, LobbyMainUIControl, ItemIconControl))
GAME_HOOK_SERVICES(LoginServices);
