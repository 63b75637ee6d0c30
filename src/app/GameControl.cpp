/*
 * Creates the one application object, starts the game with it and drives its work for each frame.
 * Instance builds the object on first use and calls Init, which loads the language and the
 * settings, connects the hooks and hands the rest of start-up to the CoInit coroutine. Until
 * GameReady is set, Update handles just the back key and the quit question; after that it also
 * watches the account level, the play-time report and the debug overlays. Other systems are
 * reached through optional hooks in AppServices, so each one is tested before it is called.
 */
#include "app/GameControl.h"

#include "app/AppServices.h"
#include "app/MiscSetting.h"
#include "sdk/SocialControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/UIConnectionHost.h"
#include "net/NetworkHost.h"
#include "tables/StaticDataControl.h"

#include <charconv>
#include <optional>

namespace {

// A static inside the function is built on first use, so callers do not depend on the order in
// which global objects are initialised.
engine::Ref<GameControl>& StoredInstance() {
  static engine::Ref<GameControl> instance;
  return instance;
}

AppServices& Services() { return AppServices::Current(); }

// An uninstalled hook counts as not being in battle, which lets level-up panels and reports go
// ahead.
bool InBattleScene() {
  auto& battle = Services().BattleStageControl;
  return battle.Exists && battle.Exists();
}

// Each dbid has its own saved id: the key is AIDKey, an underscore and the dbid.
std::string SavedIDKey(std::string_view dbid) {
  return std::string(AccountManager::AIDKey) + "_" + std::string(dbid);
}

// A text file often ends in a line break, and LastVersionNumber accepts digits alone, so "1.0.25"
// with a newline would otherwise not count as a number.
std::string TrimLineEnds(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.pop_back();
  return text;
}

// The decimal integer after the last dot (the whole text when it has none).
std::optional<long long> LastVersionNumber(std::string_view version) {
  // For 1.0.25 this takes 25, and for 7 it takes the whole text.
  const std::size_t dot = version.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? version : version.substr(dot + 1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), value);
  // The end check rejects a partly read number: 1.0.25b stops at the b and gives no value instead
  // of 25. A version that ends in a dot gives none either.
  if (last.empty() || ec != std::errc() || end != last.data() + last.size()) return std::nullopt;
  return value;
}

}  // namespace

GameControl* GameControl::Instance() {
  engine::Ref<GameControl>& instance = StoredInstance();
  if (!instance) {
    // A copy placed in a scene by hand would run its own start-up beside the
    // kept one; only the kept one may live.
    for (GameControl* stray : engine::GameObject::FindObjectsOfType<GameControl>(true))
      engine::Destroy(stray->gameObject());
    engine::GameObject* go = engine::GameObject::Create("GameControl");
    engine::DontDestroyOnLoad(go);
    // The reference is stored before Init runs, because the hooks installed during Init find the
    // object through it. Calling Instance again from inside Init then returns this object instead
    // of building a second one.
    instance = go->AddComponent<GameControl>();
    // The request layer and the resource services live on this object from
    // now on.
    UIConnectionHost::Install();
    // Looks up the object on each call instead of keeping a pointer, so the host gets null once
    // the stored reference is reset.
    ServiceHost::Install([] { return StoredInstance() ? StoredInstance()->gameObject() : nullptr; });
    if (auto& create = Services().GameControl.CreatePermissionControl) create();
    instance->Init();
  }
  return instance.get();
}

bool GameControl::IsNotInit_ForBot() { return !StoredInstance(); }

// For callers that must not start the game by asking: Instance would create the object, this
// returns null.
GameControl* GameControl::Existing() { return IsNotInit_ForBot() ? nullptr : Instance(); }

void GameControl::ResetForTests() {
  StoredInstance().reset();
  // The report data does not belong to the instance, and Init keeps what it finds, so counts would
  // carry over into the next test if it were not reset here.
  DataAnalysis.reset();
  NetworkHost::Install(nullptr);
  ServiceHost::Install(nullptr);
}

// The members have the same names as their types, so the leading :: is needed to name the type.
GameControl::GameControl()
    : CustomSetting(std::make_unique<::CustomSetting>(this)),
      SocialControl(std::make_shared<::SocialControl>()),
      AccountManager(std::make_unique<::AccountManager>()) {}

GameControl::~GameControl() = default;

std::string GameControl::SavedDBID() { return engine::PlayerPrefs::GetString(AccountManager::DBIDKey); }
void GameControl::SetSavedDBID(std::string_view value) {
  engine::PlayerPrefs::SetString(AccountManager::DBIDKey, value);
}
// The key contains the saved dbid of this moment. Store the dbid first; otherwise the id is read
// or written under the previous one.
std::string GameControl::SavedID() { return engine::PlayerPrefs::GetString(SavedIDKey(SavedDBID())); }
void GameControl::SetSavedID(std::string_view value) { engine::PlayerPrefs::SetString(SavedIDKey(SavedDBID()), value); }

int GameControl::GetSDKLevel() { return engine::Permissions::ApiLevel(); }

Languages GameControl::GetNowLanguage() {
  // A missing key means the player has not chosen yet. The default is returned without being
  // stored, so it can still follow MiscSetting.
  if (!engine::PlayerPrefs::HasKey(LanguageKey)) return MiscSetting::Instance().GetDefaultLanguage();
  return static_cast<Languages>(engine::PlayerPrefs::GetInt(LanguageKey));
}

bool GameControl::IsAssetBundleMode() {
  // Outside the editor this is true whatever the setting says.
  return !engine::Application::isEditor() || MiscSetting::Instance().EditorRunAssetBundle;
}

void GameControl::SetCurrentGameState(GameState value) {
  _CurrentGameState = value;
  // Once set, the flag is not cleared here; GetCharacterDataBySelectIndex uses it to tell a normal
  // start from a battle scene opened directly.
  if (value == GameState::LoginState || value == GameState::LobbyState) IsLobbyEnter = true;
  // A level-up gained in battle waits for the lobby, the first screen after a
  // battle that keeps its panels.
  if (value == GameState::LobbyState) ShowLevelUpUI();
}

::AccountData* GameControl::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void GameControl::OnStartTime(std::string_view key) {
  // Starting the same key again restarts its clock.
  StartTimeMap.insert_or_assign(std::string(key), engine::Time::realtimeSinceStartup());
}

float GameControl::OnEndTime(std::string_view key) {
  auto it = StartTimeMap.find(key);
  // A key that was not started gives 0, and so does a second end, as the entry is removed below.
  if (it == StartTimeMap.end()) return 0;
  const float seconds = engine::Time::realtimeSinceStartup() - it->second;
  engine::Log::Warningf("{} 花費時間 : {}", key, seconds);
  StartTimeMap.erase(it);
  return seconds;
}

void GameControl::Init() {
  if (IsInit) return;
  OnStartTime("StartInit");
  auto& text = Services().LocalizationText;
  const Languages language = GetNowLanguage();
  // Stored even when a text hook exists, and before the language store below is installed, since
  // that store reads this value.
  Services().standInLanguage = language;
  if (text.SetLanguage) {
    text.SetLanguage(language);
  } else {
    // Until the text store is there, the registry's text loads follow the
    // language kept here.
    StaticDataControl::InstallLanguageStore({[] { return AppServices::Current().standInLanguage; }, nullptr});
  }
  InstallRegistryHooks();

  // Set before the remaining steps, so a nested call to Init returns at the top. GameReady stays
  // false to hold back most of Update.
  IsInit = true;
  GameReady = false;
  if (!DataAnalysis) DataAnalysis = std::make_unique<::DataAnalysis>();
  engine::Log::Info("[GameControl] Init");
  SetProgress(0.01f);
  SetProgress(0.05f);

  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  InstallNetworkHooks();

  // Copies the stored switches into plain flags, which Update tests on every frame once the game
  // is ready.
  IsShowFPS = CustomSetting->IsShowFPS();
  IsShowLoadingLog = CustomSetting->IsShowLoadingLog();
  IsShowLL_GameObject = CustomSetting->IsShowLL_GameObject();
  IsShowLL_AudioClip = CustomSetting->IsShowLL_AudioClip();
  IsShowLL_Texture2D = CustomSetting->IsShowLL_Texture2D();
  IsShowLL_Sprite = CustomSetting->IsShowLL_Sprite();
  IsShowLL_AnimationEvent = CustomSetting->IsShowLL_AnimationEvent();
  // Has to follow the assignments above, because it passes on the flags and not the stored
  // settings.
  ApplyLoadingLogSwitches();

  engine::DontDestroyOnLoad(gameObject());
  CustomSetting->ChangeFPS();
  LastLoginTime = TimeHelper::NowTime();
  IsSmartJoystickControl = CustomSetting->IsSmartJoystick();

  if (auto& initJsonKey = Services().GameControl.InitJsonKey) {
    initJsonKey();
  } else {
    // This load is asynchronous, so the keys may not be in place when the next lines run. A
    // missing text leaves the serializer as it was.
    engine::Resources::LoadTextAsync("StaticData/JsonKey", [](std::optional<std::string> keys) {
      if (keys) JsonSerializer::ReadMatchString(*keys);
    });
  }

  if (auto& add = Services().GameControl.AddControllers) add(*this);
  if (auto& create = Services().GamePatchControl.Create) GamePatchControl = create();
  if (!engine::Application::isEditor())
    if (auto& start = Services().AnalysisEventManager.StartEvent) start();
  AccountManager->LoginProcessRecord(AccountManager::LoginStep::OpenApp);

  engine::Log::Info("[GameControl] CoInit");
  SetProgress(0.1f);
  // The remaining start-up runs as a coroutine and can spread over several frames; Init returns
  // without waiting for it.
  StartCoroutine(CoInit());
}

void GameControl::InstallRegistryHooks() {
  StaticDataControl::IsAssetBundleMode = &GameControl::IsAssetBundleMode;
  // Both timing hooks fetch the object when called, so a step that ends after a reset is reported
  // as 0 seconds.
  StaticDataControl::OnStartTime = [](std::string_view step) {
    if (GameControl* game = StoredInstance().get()) game->OnStartTime(step);
  };
  StaticDataControl::OnEndTime = [](std::string_view step) {
    GameControl* game = StoredInstance().get();
    return game ? game->OnEndTime(step) : 0.0f;
  };
}

void GameControl::ApplyLoadingLogSwitches() const {
  // The values are matched by position, so their order must follow the fields of LoadingLog.
  FileSystem::LoadingLog = {IsShowLoadingLog, IsShowLL_GameObject, IsShowLL_AudioClip, IsShowLL_Texture2D,
                            IsShowLL_Sprite, IsShowLL_AnimationEvent};
}

void GameControl::Update() {
  // A quit question taken away unanswered (a scene change) counts as No at
  // once, so the next scene does not run frozen until the next back key.
  if (IsQuitGame) IsQuitQuestionOpen();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ProcessBackspace();
  // The back key above already works during start-up; everything below needs the finished account
  // and settings.
  if (!GameReady) return;
  AccountManager->GameTime = engine::Time::unscaledTime();
  CheckAccountLevel();
  SendDataAnalysisCountdown();
  UpdateDebugOverlays();
}

void GameControl::OnDisable() {
  if (auto& close = Services().GamePatchControl.Close) close();
}

void GameControl::CheckAccountLevel() {
  ::AccountData* data = AccountData();
  // A panel pending from a battle holds every later rise back until it shows.
  if (!data || !data->Info || _ShowLevelUpUI) return;
  const int level = data->Info->Level;
  // Zero means no level has been seen yet, so the first reading becomes the baseline. An account
  // that signs in at level 12 gets no panel, and the rise to 13 gives one from 12 to 13.
  if (LastAccountLevel == 0) LastAccountLevel = level;
  if (level <= LastAccountLevel) return;

  _LastLevel = LastAccountLevel;
  _NowLevel = level;
  _ShowLevelUpUI = true;
  // In battle the flag stays set until the lobby state shows the panel. If the account goes from
  // 12 to 13 and then 14 in one battle, the lobby shows 12 to 13 first, and a later Update finds
  // 14 above 13 and shows the second step.
  if (!InBattleScene()) ShowLevelUpUI();
  if (auto& send = Services().TaskelSDKControl.TaskelSendRoleInfo) send("levelup");
  if (auto& report = Services().AnalysisEventManager.LevelUpEvent) report(LastAccountLevel, level);
  // Comes last because the report above still needs the old level.
  LastAccountLevel = level;
}

void GameControl::ShowLevelUpUI() {
  if (!_ShowLevelUpUI) return;
  // Cleared before the hook is called, so the same rise is shown once even if the panel leads back
  // here.
  _ShowLevelUpUI = false;
  engine::Log::Infof("[GameControl] level up {} -> {}", _LastLevel, _NowLevel);
  if (auto& show = Services().LevelUpCheckUIControl.ShowPanel) show(_LastLevel, _NowLevel);
}

void GameControl::SendDataAnalysisCountdown() {
  // Counted by the fixed step, not the frame time: the report's period is
  // 60 / step frames whatever the frame rate.
  _DataSyncTime -= engine::Time::fixedDeltaTime();
  // The count goes on falling during a battle, so an overdue report leaves on the first ready
  // frame after it. With a step of 0.02 the period is about 3000 frames.
  if (_DataSyncTime < 0 && !InBattleScene()) {
    _DataSyncTime = 60;
    AccountManager->SendDataAnalysis();
  }
}

void GameControl::UpdateDebugOverlays() {
  auto& debug = Services().Debug;
  if (engine::Input::GetKeyDown(engine::KeyCode::F1)) CustomSetting->SetIsShowLoadingLog(!CustomSetting->IsShowLoadingLog());
  // Either the show or the hide hook runs on each ready frame, so both must bear being called
  // again and again. The reference avoids copying the function object.
  if (auto& overlay = IsShowLoadingLog ? debug.PrintLogShow : debug.PrintLogHide) overlay();
  if (engine::Input::GetKeyDown(engine::KeyCode::F2))
    if (debug.PrintLogClear) debug.PrintLogClear();
  if (auto& overlay = IsShowFPS ? debug.DebugInfoShow : debug.DebugInfoHide) overlay();
}

// Chooses between the built-in version and the downloaded patch by the number after the last dot.
// With 1.0.30 built in, patch 1.0.28 loses and patch 1.0.31 wins; equal numbers keep the patch.
// With no patch version, or one that cannot be compared, the built-in version stands.
void GameControl::ResetVersion(bool DeleteOldFile) {
  auto& patch = Services().GamePatchControl;
  const std::string builtIn = TrimLineEnds(engine::Resources::LoadText("Version").value_or(""));
  const std::string patchVersion = TrimLineEnds(patch.GetPatchVersion ? patch.GetPatchVersion() : std::string());

  std::string chosen = builtIn;
  if (!patchVersion.empty()) {
    const std::optional<long long> builtInNumber = LastVersionNumber(builtIn);
    const std::optional<long long> patchNumber = LastVersionNumber(patchVersion);
    if (!builtInNumber || !patchNumber) {
      engine::Log::Errorf("[GameControl] ResetVersion: '{}' or '{}' does not end in a number; using the built-in version",
                          builtIn, patchVersion);
    } else if (*patchNumber < *builtInNumber) {
      const GamePatchInfo* entry = GamePatchList ? GamePatchList->GetVersionData(builtIn) : nullptr;
      // An older patch is ignored in any case, but its files go only when the caller asks for it
      // and the list entry of the built-in version demands a reset.
      if (DeleteOldFile && entry && entry->PatchReset) {
        if (patch.DeletePatchFolder) patch.DeletePatchFolder();
        // Clears the recorded version along with the folder, so a later call does not compare
        // against a patch that is gone.
        if (patch.SetPatchVersion) patch.SetPatchVersion("");
      }
    } else {
      chosen = patchVersion;
    }
  }
  Version = chosen;
  // The account manager holds its own copy, which has to change together with the one above.
  AccountManager->Version = chosen;
  engine::Log::Info("Source Version: " + builtIn + ", Patch Version: " + patchVersion);
}

// Finds the hero for a team position, and null means that the position stays empty. The checks go
// from special to general: direct battle start, teaching stage, stage without a helper, chosen
// team, and last the account's first role for position 0.
std::shared_ptr<CharacterData> GameControl::GetCharacterDataBySelectIndex(int inIndex) {
  auto& account = Services().AccountManager;
  if (!IsLobbyEnter) {
    // A battle scene started directly in the editor: the two test heroes.
    if (!account.TestCharacterData || inIndex < 0 || inIndex > 1) return nullptr;
    std::shared_ptr<CharacterData> first = account.TestCharacterData(1);
    if ((!first || (account.HasStaticID && !account.HasStaticID(*first))) && account.LoadTestPlayer)
      account.LoadTestPlayer();
    // Fetched again because loading the test player may have replaced the data. Position 0 takes
    // test hero 1 and position 1 takes test hero 2.
    std::shared_ptr<CharacterData> hero = account.TestCharacterData(inIndex == 0 ? 1 : 2);
    if (!hero || (account.HasModelName && !account.HasModelName(*hero))) return nullptr;
    return hero;
  }

  auto& stage = Services().StageControl;
  const bool hasStage = stage.HasCurrentLevelInfo && stage.HasCurrentLevelInfo();
  if (hasStage && stage.IsTeachingStage && stage.IsTeachingStage())
    return account.S1_0_CharacterData ? account.S1_0_CharacterData() : nullptr;
  // Without a current stage the count is 0, so no position matches the chosen team and position 0
  // falls through to the first role.
  const int chosen = hasStage && stage.ChosenRoleCount ? stage.ChosenRoleCount() : 0;
  if (inIndex == 1 && hasStage && stage.IsNoChangeHelper && stage.IsNoChangeHelper()) {
    // This query also changes the stage: a helper chosen earlier is taken out of the team. The
    // count is checked first because position 1 exists only with at least two roles.
    if (chosen > 1 && stage.RemoveChosenRole) stage.RemoveChosenRole(1);
    return nullptr;
  }
  if (inIndex >= 0 && inIndex < chosen && stage.CreateChosenCharacterData) return stage.CreateChosenCharacterData(inIndex);
  if (inIndex == 0 && account.FirstRoleCharacterData) return account.FirstRoleCharacterData();
  return nullptr;
}
