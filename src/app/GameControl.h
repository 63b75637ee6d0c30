#pragma once

#include "app/CustomSetting.h"
#include "app/DataAnalysis.h"
#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "foundation/core/DateTime.h"
#include "startup/AccountManager.h"
#include "tables/Languages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class CharacterData;
class DBInfo;
class GamePatchControl;
class LocalNotificationNew;
class MessageBoxControl;
class MobileAdsControl;
class SocialControl;
class StageControl;
class StoreControl;
class TeachingControl;

// The Android permissions the pre-login step asks for, by their value in the
// permission plug-in.
enum class AndroidPermission { READ_PHONE_STATE = 5, READ_EXTERNAL_STORAGE = 6 };

// The application object: one component on a scene object that the first
// access of Instance creates and that stays across every scene load until the
// process ends. It owns the account root, the user settings and the patch
// controller, keeps the top-level game state, the start-up progress and the
// GameReady flag the login screen waits for, runs the start-up task, and does
// the duties that run once per frame for the whole game: the back key, the
// play clock, the account level-up check, the periodic play-time report and
// the developer overlays.
//
// Main thread only. The neighbours it calls that are not built yet are the
// hooks of AppServices.
class GameControl : public engine::Behaviour {
 public:
  enum class GameState : std::int32_t { NoneState = -1, LoginState = 0, LobbyState = 1, BattleState = 2 };

  // The engine's object layers as the battle and UI code uses them.
  enum class LayerEnum {
    Default = 0, TransparentFX = 1, IgnoreRaycast = 2, Water = 4, UI = 5, StaticScene = 8, Enemy = 9,
    Missile = 10, Player = 11, EnemyMissile = 12, UIModel = 13, Deadbody = 14, EnemyBoss = 15,
    EnemyPlayer = 16, Particle = 17, Floor = 18, Wall = 19, Raycast = 20, BreakObject = 21,
    PickUpItem = 22, BreakObjectByEnemyMissile = 23
  };

  static constexpr std::string_view LanguageKey = "Language";
  static constexpr std::array<AndroidPermission, 2> UsePermissionList = {AndroidPermission::READ_EXTERNAL_STORAGE,
                                                                         AndroidPermission::READ_PHONE_STATE};
  // The application object, created (and initialised) on first access. A
  // GameControl already placed in the scene is destroyed then.
  static GameControl* Instance();
  // True while no application object exists; never creates one.
  static bool IsNotInit_ForBot();
  // The application object if there is one, else null; never creates one,
  // so code that may run before start-up or after shutdown asks this.
  static GameControl* Existing();
  // Forgets the object and the class-wide state, for a test's fresh runtime.
  static void ResetForTests();

  // The play-time record, created by the first Init.
  static inline std::unique_ptr<::DataAnalysis> DataAnalysis;

  // The game server last chosen, and the account last used on it.
  static std::string SavedDBID();
  static void SetSavedDBID(std::string_view value);
  static std::string SavedID();
  static void SetSavedID(std::string_view value);

  // The stored interface language, or the build's default when none is stored.
  static Languages GetNowLanguage();
  // The Android API level of the system (the platform's stand-in headless).
  static int GetSDKLevel();
  // Whether the start-up runs from resource bundles and patches: on devices
  // always, in the editor only when the build settings ask for it.
  static bool IsAssetBundleMode();

  GameControl();
  ~GameControl() override;

  // Setting LoginState or LobbyState also sets IsLobbyEnter. The lobby taking
  // over shows a level-up that happened in battle.
  GameState CurrentGameState() const { return _CurrentGameState; }
  void SetCurrentGameState(GameState value);

  // The signed-in account's copy; null before the first login answer.
  ::AccountData* AccountData() const;

  // The account root's managers, each the member of the same role.
  ::VersionControlManager* VersionControlManager() const { return AccountManager->VersionControlManager.get(); }
  ::ItemManager* ItemManager() const { return AccountManager->ItemManager.get(); }
  ::StageManager* StageManager() const { return AccountManager->StageManager.get(); }
  Game::EquipmentManager* SetManager() const { return AccountManager->SetManager.get(); }
  ::RoleManager* RoleManager() const { return AccountManager->RoleManager.get(); }
  ::SkillManager* SkillManager() const { return AccountManager->SkillManager.get(); }
  ::StarManager* StarManager() const { return AccountManager->StarManager.get(); }
  Guild::GuildManager* GuildManager() const { return AccountManager->GuildManager.get(); }
  ::PetManager* PetManager() const { return AccountManager->PetManager.get(); }
  ::StoreManager* StoreManager() const { return AccountManager->StoreManager.get(); }
  ::CustomStoreManager* CustomStoreManager() const { return AccountManager->CustomStoreManager.get(); }
  ::FriendManager* FriendManager() const { return AccountManager->FriendManager.get(); }
  ::SerialNumberManager* SerialNumberManager() const { return AccountManager->SerialNumberManager.get(); }
  ::SdkManager* SdkManager() const { return AccountManager->SdkManager.get(); }
  ::UnlimitedTowerManager* UnlimitedTowerManager() const { return AccountManager->UnlimitedTowerManager.get(); }

  // Remembers the real time since start under the key.
  void OnStartTime(std::string_view key);
  // Seconds since the key's start, logged as a warning; the key is forgotten.
  // A key never started gives 0 and logs nothing.
  float OnEndTime(std::string_view key);

  // Chooses the client version: the installed patch's when it is at least
  // the built-in one, else the built-in one (and, when asked and the patch
  // list marks the built-in version for a reset, the old patch goes).
  void ResetVersion(bool DeleteOldFile);

  // The hero of team slot inIndex (0 leader, 1 second) for the stage being
  // entered, or null for an empty slot.
  std::shared_ptr<CharacterData> GetCharacterDataBySelectIndex(int inIndex);

  // Opens a pending level-up panel; nothing when none is pending.
  void ShowLevelUpUI();
  // Once per frame: opens the level-up panel when the account level rose.
  void CheckAccountLevel();
  bool IsLevelUpPending() const { return _ShowLevelUpUI; }

  // Stores a language and applies it; also run by the settings' language picker.
  engine::Task ChangeLanguage(Languages inLanguage);
  // The back key's reaction by game state.
  void ProcessBackspace();
  // The last link of the back chain at login and in the lobby: opens the
  // quit question, or answers No to the open one.
  void ProcessBackQuitGame();
  // Asks whether to quit, with the game paused behind the question. Yes
  // quits; any other answer lets the game run at the time scale it had
  // before. Nothing while the question is open or when the publisher SDK
  // asks in its own way.
  void QuitGame();
  // Quits without asking.
  static void DirectQuitGame();
  // The game clock stops at time scale 0 and runs again at 1.
  static void PauseGame();
  static void ResumeGame();
  static bool IsPauseGame();
  // Vibrates the device `frequency` times, 0.5 s of game time apart; the
  // series waits while the game is paused.
  void Vibrate(int frequency);
  // Hands the loading-log switches to the resource loader, which reads its own copy.
  void ApplyLoadingLogSwitches() const;

  // The login stage: the social and publisher sign-ins, the server choice,
  // the sign-in, the name entry of a new account, the after-login set-up
  // and, one frame later, GameReady. It waits frame by frame until an
  // account with a name is signed in; every failure on the way offers a
  // retry. Started by the start-up task, and again by the login screen's
  // restart on a new account root.
  engine::Task CoInitLogin();
  // Opens the server list and signs in on the chosen server; also the retry
  // after a failed sign-in.
  void LoginGameServer();
  // The sign-in's answer: an error, a list of accounts to choose from, or
  // (both null) the installed account copy.
  void LoginGameServerCallback(const WWWError* inError, const AccountInfoList* inList);
  // Asks the new account for its name until the server takes one.
  void ProcessInputName();
  // Fills the social and publisher ids of a login record.
  static void SetSocialID(LoginInfo& inInfo);
  // Whether the server has an account for the saved server and this
  // device's ids; false also when the request failed.
  void CheckAccountExist(std::function<void(bool)> inCallback);

  std::string Version;
  // The server's patch list of this start; none until it arrives.
  std::optional<::GamePatchList> GamePatchList;
  bool IsEnterLobbyByLogin = false;
  // Becomes true the first time the state is LoginState or LobbyState.
  bool IsLobbyEnter = false;
  float InitLoadProgress = 0;
  bool IsSmartJoystickControl = true;
  bool IsShowMarquee = true;
  bool GameReady = false;
  bool IsNewAccount = false;
  bool IsShowLoginHello = true;
  DateTime LastLoginTime;
  std::unique_ptr<::CustomSetting> CustomSetting;
  std::shared_ptr<DBInfo> SelectDBInfo;
  std::shared_ptr<::SocialControl> SocialControl;
  std::unique_ptr<::AccountManager> AccountManager;
  std::shared_ptr<::GamePatchControl> GamePatchControl;
  engine::Ref<::StageControl> StageControl;
  engine::Ref<::StoreControl> StoreControl;
  engine::Ref<::TeachingControl> TeachingControl;
  // Added after the login.
  engine::Ref<::LocalNotificationNew> LocalNotificationControl;
  engine::Ref<::MobileAdsControl> MobileAdsControl;
  // The loading picture the loading screen keeps here across a scene change.
  engine::Ref<engine::GameObject> LoadingPrefab;
  bool IsInit = false;
  std::map<std::string, float, std::less<>> StartTimeMap;
  bool IsSDKChangeAccount = false;
  // The quit question is open, and the box that asks it.
  bool IsQuitGame = false;
  engine::Ref<MessageBoxControl> QuitGameMsgBox;
  bool IsShowFPS = false;
  bool IsShowLoadingLog = false;
  bool IsShowLL_GameObject = true;
  bool IsShowLL_AudioClip = true;
  bool IsShowLL_Texture2D = true;
  bool IsShowLL_Sprite = true;
  bool IsShowLL_AnimationEvent = true;
  // The account level last seen by the level-up check.
  int LastAccountLevel = 0;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Init();
  void InstallNetworkHooks();
  void InstallRegistryHooks();
  void SetProgress(float value);
  void SendDataAnalysisCountdown();
  void UpdateDebugOverlays();

  // The quit question is on screen. One that went without an answer (its
  // canvas left with a scene change) counts as answered No.
  bool IsQuitQuestionOpen();
  void OnQuitGameAnswer(bool quit);
  engine::Task CoVibrate(int frequency);

  engine::Task CoInit();
  engine::Task CoChangeIP();
  engine::Task CoInitPatch();
  engine::Task CoPatchListPass();
  engine::Task CoPatchListOnce();
  engine::Task CoLoginBulletin();
  // Shows the message box and leaves the task waiting behind it for ever;
  // its button quits.
  engine::Task CoStopStartup(const char* inContentKey, bool openStore);
  void ShowStopMessage(const char* inContentKey, bool openStore);

  GameState _CurrentGameState = GameState::NoneState;
  bool _ShowLevelUpUI = false;
  // The pending level-up runs from the level of _LastLevel to that of _NowLevel.
  int _LastLevel = 0;
  int _NowLevel = 0;
  float _DataSyncTime = 0;
  // What the time scale was when the quit question paused the game.
  float timeScaleBeforeQuit_ = 1;

  // Start-up task state. The running version's patch-list entry:
  std::optional<GamePatchInfo> patchInfo_;
  // The bulletin and the patch check are awaited.
  bool waitFlag_ = false;
  bool patchListLoop_ = false;
  bool patchListArrived_ = false;
  int patchListPasses_ = 0;
  std::set<std::string> askedServers_;

  // Login stage.
  void OnServerChosen(const std::string& inDBID);
  void SignIn(LoginInfo inInfo);
  // The network box; its OK starts over at the server list, after asking the
  // sign-ins again when `inSignInAgain`.
  void ShowLoginError(bool inSignInAgain = false);
  // The server refused the login ("LoginError") or does not know its
  // account ("NoAccount"): a box of each, then the sign-ins again. A refused
  // saved account is forgotten, so the next login goes by the edition's
  // account choice, as on a first start.
  void ShowLoginRefused(std::string_view inErrorID);
  // A new game in place of a saved account the server refused: the warning
  // that the old account cannot be reached from this device again; Yes signs
  // in, No goes back to the account choice.
  void ConfirmNewGame(LoginInfo inInfo);
  // Asks the sign-ins that gave the last login its credential for a fresh
  // one, or the player for the login choice again (Korea).
  engine::Task CoSignInAgain();
  void ShowNameError(const WWWError* inError);
  void AfterLogin();
  // Retries the dialogs asked for; the stage's loop runs them, at most one
  // of each a frame, so a dialog that answers at once cannot spin.
  bool loginRetry_ = false;
  bool nameRetry_ = false;
  bool signInAgain_ = false;
  // The sign-in in flight carries a provider's or publisher's credential,
  // which the server takes once; from the social network's own log-in when
  // `facebookSignIn_`.
  bool credentialSignIn_ = false;
  bool facebookSignIn_ = false;
  // The sign-in in flight went out with the account id saved for its server.
  bool signInWithSavedID_ = false;
  // The server refused the saved account for good ("LoginError"): a new game
  // in its place asks first.
  bool savedAccountRefused_ = false;
  // The server of the account picked in the account chooser, until its
  // sign-in succeeds.
  std::string chosenAccountDBID_;
  // The last sign-in answered an empty account list and went on without an
  // account.
  bool emptyAccountList_ = false;
};
