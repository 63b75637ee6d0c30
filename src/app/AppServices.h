#pragma once

#include "net/NetworkHost.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CharacterControl;
class CharacterData;
class GameControl;
class GamePatchControl;
struct GamePatchList;
struct LoginBulletinData;

// What the application object, its start-up task and the user settings call in
// subsystems that are built by their own work: each group is named after the
// class that will answer, each hook after the call. The game's install
// sequence (GameServices) fills every hook whose subsystem exists; a new
// subsystem adds its assignments there, and this code does not change.
//
// An empty hook means the service does not exist yet; the callers then behave
// as if the service had answered at once with nothing to do: a stage with no
// service is skipped, a panel with no UI counts as closed, a question with no
// message box is answered Yes, a query reads false. Each hook says what its
// absence stands for where that is not obvious.
//
// Process-wide; main thread only. Tests script the hooks they need and call
// Reset in their fixture.
struct AppServices {
  static AppServices& Current();
  // Every hook empty again, and the stand-in state of the defaults cleared.
  static void Reset();

  // The localized text store.
  struct LocalizationTextHooks {
    // Absent: the language is kept here, so the start-up still has one.
    std::function<Languages()> GetLanguage;
    std::function<void(Languages)> SetLanguage;
    // Absent: no text table is loaded yet, so the registry loads it.
    std::function<bool(Languages)> IsLanguageLoaded;
    // Every active localized text component, then every active localized
    // image component under the panel registry's root re-applies its content;
    // nothing while the registry has no root.
    std::function<void()> ReapplyAll;
    // The device's system language by name, and the store's mapping of it.
    // Absent: "Unknown", and no mapping.
    std::function<std::string()> SystemLanguageName;
    std::function<std::optional<Languages>(std::string_view)> FromSystemLanguage;
  } LocalizationText;

  // The account root's pre-login requests. Each calls back once, with none
  // when the request failed or answered nothing.
  struct AccountManagerHooks {
    // "ServerSettingsHandler.GamePatchList". Absent: no patch service yet; the
    // patch-list pass is skipped.
    std::function<void(std::function<void(std::optional<::GamePatchList>)>)> GamePatchList;
    // "AccountHandler.LoginBulletin". Absent: no bulletin.
    std::function<void(std::function<void(std::optional<::LoginBulletinData>)>)> LoginBulletin;
    // Battle-ready heroes the slot choice hands out (see
    // GameControl::GetCharacterDataBySelectIndex). Absent: none.
    std::function<std::shared_ptr<CharacterData>()> S1_0_CharacterData;
    std::function<std::shared_ptr<CharacterData>()> FirstRoleCharacterData;
    // The editor's direct battle start: the two test heroes, loaded on demand
    // when the first is missing or has no table id.
    std::function<std::shared_ptr<CharacterData>(int which)> TestCharacterData;
    std::function<bool(const CharacterData&)> HasStaticID;
    std::function<bool(const CharacterData&)> HasModelName;
    std::function<void()> LoadTestPlayer;
  } AccountManager;

  // The patch controller.
  struct GamePatchControlHooks {
    // Makes the one controller GameControl::Init keeps.
    std::function<std::shared_ptr<::GamePatchControl>()> Create;
    // Version chain, downloads and unpacking; calls back once when done.
    // Absent: done at once.
    std::function<void(std::function<void()> inCallback)> CheckPatch;
    // Stops a running download and zip extraction.
    std::function<void()> Close;
    // The installed patch version ("" when none) and its setter. Absent: no
    // patch installed, and nothing to store.
    std::function<std::string()> GetPatchVersion;
    std::function<void(const std::string&)> SetPatchVersion;
    // Deletes the downloaded patch folder with everything in it.
    std::function<void()> DeletePatchFolder;
    std::function<void(const std::string&)> SetGamePatchURL;
    // A path inside the shipped bundle folder. Absent: the content's
    // StreamingAssets/assetbundle.
    std::function<std::filesystem::path(std::string_view inPath)> GetPatchStreamingPath;
  } GamePatchControl;

  // The standard dialog. Absent: the question is logged and answered Yes.
  struct MessageBoxControlHooks {
    std::function<void(const std::string& inTitle, const std::string& inContent,
                       std::function<void(MessageBoxResult)> inCallback, bool isAlwaysOnTop, bool ShowCancel)>
        ShowMessage;
  } MessageBoxControl;

  // The login bulletin panel; onClose runs when the player closes it. Absent:
  // closed at once.
  struct LoginBulletinUIControlHooks {
    std::function<void(const std::string& title, const std::string& content, std::function<void()> onClose)> ShowPanel;
    std::function<bool()> IsShow;
    // Closes it and runs its onClose.
    std::function<void()> HidePanel;
  } LoginBulletinUIControl;

  // The rewarded-video service.
  struct AdModManagerHooks {
    // Calls back with the daily ad limit and the diamonds per ad.
    std::function<void(std::function<void(int adMaxCount, int adReward)>)> QueryAdMobServerData;
    std::function<void(bool)> SetIsTestServer;
  } AdModManager;

  struct AnalysisEventManagerHooks {
    std::function<void()> StartEvent;
    std::function<void(int oldLevel, int newLevel)> LevelUpEvent;
    // Stops the analytics session when the system sends the game to the
    // background, and resumes it when the game comes back.
    std::function<void(bool paused)> OnApplicationPause;
  } AnalysisEventManager;

  struct TaskelSDKControlHooks {
    std::function<void(const std::string& eventKey)> TaskelSendRoleInfo;
    // True when the publisher SDK shows its own exit dialog instead of the
    // game's quit question. Absent: the game asks.
    std::function<bool()> TaskelQuitGame;
  } TaskelSDKControl;

  // The account level-up panel, from the row of one level to another's.
  struct LevelUpCheckUIControlHooks {
    std::function<void(int fromLevel, int toLevel)> ShowPanel;
  } LevelUpCheckUIControl;

  // The battle scene root. Absent: no battle scene.
  struct BattleStageControlHooks {
    std::function<bool()> Exists;
    // The controlled hero, none without one.
    std::function<const CharacterControl*()> MainPlayer;
    std::function<int(const CharacterControl&)> Camp;
    // Re-applies the battle camera distance from the player's camera value.
    std::function<void()> SetInitCameraSetting;
    // The battle camera's bloom; false when there is no game camera.
    std::function<bool(bool enabled, float threshold, float intensity)> SetBloom;
    // The battle HUD's pause button is active (pausing is allowed now);
    // false without a HUD.
    std::function<bool()> PauseButtonActive;
    // The level's design has the back key ask to leave instead of pausing.
    std::function<bool()> BattlePauseToExit;
  } BattleStageControl;

  // The stage being entered, for the slot choice.
  struct StageControlHooks {
    std::function<bool()> HasCurrentLevelInfo;
    std::function<bool()> IsTeachingStage;
    std::function<bool()> IsNoChangeHelper;
    std::function<int()> ChosenRoleCount;
    std::function<void(int index)> RemoveChosenRole;
    // The chosen hero at the index, built against the account copy, with the
    // chosen pet as its EquipingPet.
    std::function<std::shared_ptr<CharacterData>(int index)> CreateChosenCharacterData;
    // Asks "UI_MsgBox_Confirm" / "UI_MsgBox_BackToLobby" with Yes and No;
    // back to the lobby on Yes. Absent: no question.
    std::function<void(const std::string& inText)> ProcessAskBackLobby;
  } StageControl;

  // Screens whose presence switches render features off. Absent: not shown.
  struct ScreensHooks {
    std::function<bool()> LobbyToolBarExists;
    std::function<bool()> ShowPanelIsShow;
    std::function<bool()> NewLoadingPanelIsShow;
    std::function<bool()> EndGameRewardUIControlIsShow;
    std::function<bool()> SettingsUIControlIsShow;
    // ButtonClickEffectControl.EffectEnable.
    std::function<void(bool)> SetButtonClickEffectEnable;
  } Screens;

  // The lobby's own back chain (its message boxes, waiting boxes, web view,
  // chat, then its screens), ending in GameControl::ProcessBackQuitGame when
  // it closed nothing. Asked only while a tool bar exists
  // (Screens.LobbyToolBarExists). Absent: nothing to close, so the quit
  // question.
  struct LobbyToolBarHooks {
    std::function<void()> ProcessOnBackEvent;
  } LobbyToolBar;

  struct TeachingControlHooks {
    // A tutorial step runs.
    std::function<bool()> IsInTeaching;
  } TeachingControl;

  // The battle's extra-reward pop-up on the top canvas.
  struct ExtraRewardUIControlHooks {
    std::function<bool()> IsShow;
    std::function<void()> HidePanel;
  } ExtraRewardUIControl;

  // The end-of-stage screens' buttons, each run on the shown screen. Whether
  // the reward screen shows is Screens.EndGameRewardUIControlIsShow.
  struct EndGameRewardUIControlHooks {
    // Its back-to-lobby button.
    std::function<void()> OnClickLobby;
  } EndGameRewardUIControl;
  struct EndGameStarUIControlHooks {
    std::function<bool()> IsShow;
    // On to the reward screen.
    std::function<void()> OnContinue;
  } EndGameStarUIControl;
  struct StoryEndGameUIControlHooks {
    std::function<bool()> IsShow;
    std::function<void()> OnLobby;
  } StoryEndGameUIControl;

  // The settings panel; whether it shows is Screens.SettingsUIControlIsShow.
  struct SettingsUIControlHooks {
    // Closes it through its continue action, which resumes a paused battle.
    std::function<void()> HidePanel;
    // Opens it; the battle mode pauses the game.
    std::function<void(bool battleMode)> ShowSettingPanel;
  } SettingsUIControl;

  // Developer overlays.
  struct DebugHooks {
    std::function<void()> PrintLogShow;
    std::function<void()> PrintLogHide;
    std::function<void()> PrintLogClear;
    std::function<void()> DebugInfoShow;
    std::function<void()> DebugInfoHide;
    // GmCmdUIControl's table-load time.
    std::function<void(float seconds)> SetTableLoadSeconds;
  } Debug;

  // The rest of the application object's start.
  struct GameControlHooks {
    // The Android permission object made beside the application object.
    std::function<void()> CreatePermissionControl;
    // Adds StageControl, StoreControl and TeachingControl to the application
    // object's own scene object.
    std::function<void(::GameControl&)> AddControllers;
    // GNET.LobbyControl.InitJsonKey. Absent: "StaticData/JsonKey" is read
    // from the resources and handed to the JSON mapper's short-key maps.
    std::function<void()> InitJsonKey;
    // DetectPerformanceControl.ProcessTest.
    std::function<void()> ProcessPerformanceTest;
  } GameControl;

  // Device and platform services the engine does not offer yet.
  struct DeviceHooks {
    // Absent: a fixed stand-in id.
    std::function<std::string()> DeviceUniqueIdentifier;
    // Opens a web address in the browser. Absent: logged.
    std::function<void(const std::string& url)> OpenURL;
  } Device;

  // The language last applied; what the start-up uses while the text store
  // has no GetLanguage.
  Languages standInLanguage = Languages::ENG;
};

// Every hook by name, so the game's install can be checked for gaps; the
// set is listed with the hook registry in AppServices.cpp, where the records
// its hooks carry are whole.
BOOST_DESCRIBE_STRUCT(AppServices::LocalizationTextHooks, (), (GetLanguage, SetLanguage, IsLanguageLoaded, ReapplyAll, SystemLanguageName, FromSystemLanguage))
BOOST_DESCRIBE_STRUCT(AppServices::AccountManagerHooks, (), (GamePatchList, LoginBulletin, S1_0_CharacterData, FirstRoleCharacterData, TestCharacterData, HasStaticID, HasModelName, LoadTestPlayer))
BOOST_DESCRIBE_STRUCT(AppServices::GamePatchControlHooks, (), (Create, CheckPatch, Close, GetPatchVersion, SetPatchVersion, DeletePatchFolder, SetGamePatchURL, GetPatchStreamingPath))
BOOST_DESCRIBE_STRUCT(AppServices::MessageBoxControlHooks, (), (ShowMessage))
BOOST_DESCRIBE_STRUCT(AppServices::LoginBulletinUIControlHooks, (), (ShowPanel, IsShow, HidePanel))
BOOST_DESCRIBE_STRUCT(AppServices::AdModManagerHooks, (), (QueryAdMobServerData, SetIsTestServer))
BOOST_DESCRIBE_STRUCT(AppServices::AnalysisEventManagerHooks, (), (StartEvent, LevelUpEvent, OnApplicationPause))
BOOST_DESCRIBE_STRUCT(AppServices::TaskelSDKControlHooks, (), (TaskelSendRoleInfo, TaskelQuitGame))
BOOST_DESCRIBE_STRUCT(AppServices::LevelUpCheckUIControlHooks, (), (ShowPanel))
BOOST_DESCRIBE_STRUCT(AppServices::BattleStageControlHooks, (), (Exists, MainPlayer, Camp, SetInitCameraSetting, SetBloom, PauseButtonActive, BattlePauseToExit))
BOOST_DESCRIBE_STRUCT(AppServices::StageControlHooks, (), (HasCurrentLevelInfo, IsTeachingStage, IsNoChangeHelper, ChosenRoleCount, RemoveChosenRole, CreateChosenCharacterData, ProcessAskBackLobby))
BOOST_DESCRIBE_STRUCT(AppServices::ScreensHooks, (), (LobbyToolBarExists, ShowPanelIsShow, NewLoadingPanelIsShow, EndGameRewardUIControlIsShow, SettingsUIControlIsShow, SetButtonClickEffectEnable))
BOOST_DESCRIBE_STRUCT(AppServices::LobbyToolBarHooks, (), (ProcessOnBackEvent))
BOOST_DESCRIBE_STRUCT(AppServices::TeachingControlHooks, (), (IsInTeaching))
BOOST_DESCRIBE_STRUCT(AppServices::ExtraRewardUIControlHooks, (), (IsShow, HidePanel))
BOOST_DESCRIBE_STRUCT(AppServices::EndGameRewardUIControlHooks, (), (OnClickLobby))
BOOST_DESCRIBE_STRUCT(AppServices::EndGameStarUIControlHooks, (), (IsShow, OnContinue))
BOOST_DESCRIBE_STRUCT(AppServices::StoryEndGameUIControlHooks, (), (IsShow, OnLobby))
BOOST_DESCRIBE_STRUCT(AppServices::SettingsUIControlHooks, (), (HidePanel, ShowSettingPanel))
BOOST_DESCRIBE_STRUCT(AppServices::DebugHooks, (), (PrintLogShow, PrintLogHide, PrintLogClear, DebugInfoShow, DebugInfoHide, SetTableLoadSeconds))
BOOST_DESCRIBE_STRUCT(AppServices::GameControlHooks, (), (CreatePermissionControl, AddControllers, InitJsonKey, ProcessPerformanceTest))
BOOST_DESCRIBE_STRUCT(AppServices::DeviceHooks, (), (DeviceUniqueIdentifier, OpenURL))
BOOST_DESCRIBE_STRUCT(AppServices, (),
                      (LocalizationText, AccountManager, GamePatchControl, MessageBoxControl, LoginBulletinUIControl,
                       AdModManager, AnalysisEventManager, TaskelSDKControl, LevelUpCheckUIControl, BattleStageControl,
                       StageControl, Screens, LobbyToolBar, TeachingControl, ExtraRewardUIControl,
                       EndGameRewardUIControl, EndGameStarUIControl, StoryEndGameUIControl, SettingsUIControl, Debug,
                       GameControl, Device, standInLanguage))
