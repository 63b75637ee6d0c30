/*
 * Connects the layers of the game at start-up by registering component types and tables and by
 * handing lambdas to hooks that other modules declare but cannot implement themselves. The lambdas
 * look up GameControl, BattleStageControl, the account root or another singleton when they are
 * called, so one may run while its target is absent and then gives a neutral answer or does
 * nothing. The hook structs are shared between areas: LoginServices and StageEntryServices, for
 * instance, are filled piece by piece from several Install methods, grouped by who supplies the
 * answer. GameServices::Install runs those methods in a fixed order.
 */
#include "app/GameServices.h"
#include "foundation/core/HookFill.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "app/StaticDataServices.h"
#include "battle/ai/AIObjectRegistry.h"
#include "battle/ai/AttackFSMAction.h"
#include "battle/characters/AnimationEventUtility.h"
#include "battle/characters/ChangeModelHelper.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BossWarningUIControl.h"
#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/hud/PetCutInUIControl.h"
#include "battle/hud/UserControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameScreens.h"
#include "battle/model/BattleTables.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/SceneData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/CameraShowSettings.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/screens/stage/SceneCostUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "battle/stage/StageManager.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/WebViewObject.h"
#include "engine/ui/Canvas.h"
#include "events/ActivityManager.h"
#include "events/BusinessActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/EventTables.h"
#include "events/screens/activities/AbyssResultPanel.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "events/screens/daily/DailyDrawScreens.h"
#include "events/screens/daily/SignInScreens.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/CharacterBonusGiftPanel.h"
#include "events/screens/rewards/StepRankCardScreens.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/core/TextSource.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/resources/AssetKind.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/ButtonClickEffectControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/XMotionTrail.h"
#include "gm/model/DebugInfoSetting.h"
#include "gm/model/GmTables.h"
#include "gm/screens/DebugInfoUI.h"
#include "gm/screens/GmCmdUIControl.h"
#include "guild/GuildBossManager.h"
#include "guild/model/GuildTables.h"
#include "guild/screens/GuildBossPanel.h"
#include "guild/screens/GuildBossResultPanel.h"
#include "guild/screens/GuildScreens.h"
#include "hero/model/BonusSkillSource.h"
#include "hero/model/HeroTables.h"
#include "hero/model/SkillTableSource.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/PlayerCardPanel.h"
#include "hero/screens/RoleSettingItem.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/EquipmentManager.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/ItemTables.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/LobbyScreens.h"
#include "lobby/model/LobbyTables.h"
#include "lobby/stages/StageListScreens.h"
#include "net/WebPageFetch.h"
#include "online/model/OnlineTables.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/policies/PVEBattlePolicy.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/rankings/RankingScreens.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetTables.h"
#include "pets/screens/PetScreens.h"
#include "quests/TeachingControl.h"
#include "quests/model/QuestTables.h"
#include "quests/model/TeachingStaticData.h"
#include "quests/screens/QuestScreens.h"
#include "quests/screens/TeachingUIControl.h"
#include "quests/screens/dialogue/ShowPanel.h"
#include "sdk/AdModManager.h"
#include "sdk/AnalysisEventManager.h"
#include "sdk/TaskelSDKControl.h"
#include "sdk/model/SdkTables.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "social/FriendFightHelpManager.h"
#include "social/FriendManager.h"
#include "social/model/SocialTables.h"
#include "social/screens/ChatPanel.h"
#include "social/screens/SocialScreens.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountTables.h"
#include "startup/model/VersionControlManager.h"
#include "startup/patch/GamePatchControl.h"
#include "startup/screens/LevelUpCheckUIControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/StartupScreens.h"
#include "store/CustomStoreManager.h"
#include "store/StoreControl.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/StoreTables.h"
#include "store/screens/StoreScreens.h"
#include "tables/StaticDataControl.h"
#include "tables/catalogue/CatalogueTables.h"
#include "tables/catalogue/SceneStaticData.h"

#include <functional>
#include <memory>
#include <string>

namespace {

::AccountManager* CurrentRoot() {
  // The root is fetched afresh on each call and not captured by the hooks, since it belongs to
  // GameControl and may not exist yet when they are installed. A null result covers both no game
  // and a game without an account manager. Callers test the root first and then the particular
  // manager they need, because either can be missing.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

using hooks::Fill;

// A boss room's end without the boss record its result screen shows: the
// player still goes back to the lobby instead of waiting on a battle that
// is over.
void NoBossResult(std::string_view inWhat, std::function<void()> inBackLobby) {
  // The warning names the kind of boss, so the log tells a missing guild record from a missing
  // world boss record. An empty inBackLobby is accepted and leaves only the log line.
  engine::Log::Warningf("[GameServices] no {} record for the result screen; back to the lobby", inWhat);
  if (inBackLobby) inBackLobby();
}

}  // namespace

// The component types are registered before the hooks are filled. Both hooks concern the player's
// device settings and sound, which the effects code reaches only through EffectServices.
void GameServices::InstallEffects() {
  EffectControl::RegisterComponents();
  EffectServices& effects = EffectServices::Current();
  Fill(effects.IsShowEffect, [] {
    // Before the game object or its settings exist, the answer comes from a temporary
    // CustomSetting built for this one question. The global qualifier on that fallback names the
    // class, while game->CustomSetting is the member of the same name.
    GameControl* game = GameControl::Existing();
    if (game && game->CustomSetting) return game->CustomSetting->IsShowEffect();
    return ::CustomSetting().IsShowEffect();
  });
  Fill(effects.PlaySound, [](const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* source) {
    // With no SoundControl the request is dropped: nothing is queued to be played once one
    // appears.
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(clip, source, false);
  });
}

// Type registration comes first, then the battle's hooks. These reach the running battle through
// BattleStageControl::Instance() at call time, so one installation serves one battle after
// another, and between battles they answer null, false or nullopt, or do nothing.
void GameServices::InstallBattle() {
  BattleComponents::RegisterTypes();
  AIObjectRegistry::RegisterTypes();
  MissileControl::InstallDamageInfoReaders();
  CharacterDamageControl::InstallStatusDamage();
  ChangeModelHelper::Install();
  // The AI battle replays a script: only its own hits may change HP there.
  Fill(MissileControl::IsAIPVPStage, [] { return LevelDesignControl::IsAIPVP(); });
  Fill(CombatantServices::Current().PetSkillCD, [](std::string_view inSkillStatusID) -> std::optional<float> {
    // A missing row becomes nullopt and not 0, so the caller can tell "this skill is not a pet
    // skill in the table" from a pet skill whose cooldown really is 0 seconds.
    const PetLevelRefrenceStaticData* row = PetLevelRefrenceStaticData::GetPetStaticDataBySkillID(inSkillStatusID);
    return row ? std::optional<float>(row->SkillCD) : std::nullopt;
  });
  // The roll's message lines are for the bonus-skill debug display, which
  // comes with the developer tools.
  Fill(CombatantServices::Current().RandomBonusSkill,
       [](BonusSkillInfo& ioInfo, const std::function<bool(const std::string&)>& inCanUse,
          const std::function<void(const std::string&)>& inSetCooldown) {
         // Adapts the hook's plain ID callback to the calculator's row callback: when a row is
         // passed in, only its ID goes on. inSetCooldown is captured by reference, so this inner
         // lambda is valid only for the duration of the call and must not be stored.
         FightCalculator::RandomBonusSkill(ioInfo, inCanUse, [&inSetCooldown](const BonusSkillStaticData& inRow) {
           if (inSetCooldown) inSetCooldown(inRow.ID);
         });
       });
  // The return type is spelled out because the hook deals in the IBattleStageControl interface,
  // while Instance() gives the concrete class. Between battles the result is null.
  Fill(EffectServices::Current().BattleStage, []() -> IBattleStageControl* { return BattleStageControl::Instance(); });
  AppServices::BattleStageControlHooks& battle = AppServices::Current().BattleStageControl;
  Fill(battle.Exists, [] { return BattleStageControl::Instance() != nullptr; });
  // Gives out a borrowed pointer: the stage holds the player's character, and the caller gets no
  // share in it. It should be asked for again when needed and not kept across a scene change.
  Fill(battle.MainPlayer, []() -> const CharacterControl* {
    const BattleStageControl* root = BattleStageControl::Instance();
    return root ? root->MainPlayerControl.get() : nullptr;
  });
  Fill(battle.Camp, [](const CharacterControl& inCharacter) { return static_cast<int>(inCharacter.Camp); });
  Fill(battle.SetInitCameraSetting, [] {
    if (BattleStageControl* root = BattleStageControl::Instance()) root->SetInitCameraSetting();
  });
  Fill(battle.SetBloom, [](bool inEnable, float inThreshold, float inValue) {
    BattleStageControl* root = BattleStageControl::Instance();
    // The result says whether the setting reached a camera. False means that there is no stage or
    // no game camera yet and nothing was changed, so a caller that needs the bloom has to ask
    // again later.
    if (!root || !root->GameCameraControl) return false;
    root->GameCameraControl->PostProcessingControl().SetBloom(inEnable, inThreshold, inValue);
    return true;
  });
  Fill(battle.BattlePauseToExit, [] {
    // Three things must hold: a stage, its level control, and the flag itself. Outside a battle
    // the answer is therefore false, the same as in a battle that was not left through the pause.
    const BattleStageControl* root = BattleStageControl::Instance();
    return root && root->LevelDesignControl && root->LevelDesignControl->BattlePauseToExit;
  });
  Fill(AutoFightControl::Services.RayTest,
       [](engine::Vector3 inOrigin, engine::Vector3 inDirection, float inLength, int inLayerMask) {
         return engine::Physics::Raycast(inOrigin, inDirection, inLength, inLayerMask);
       });
  Fill(CombatantServices::Current().PetShowModelNames, [](std::string_view inPetID) -> std::optional<PetModelNames> {
    const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
    // A pet without a show row gives nullopt. A row that exists gives both name sets, normal and
    // awake, copied into one PetModelNames, so the reader needs no access to the pet table.
    if (!row) return std::nullopt;
    return PetModelNames{row->ModelNames, row->ModelNames_Awake};
  });
  Fill(BattleSceneServices::Current().PreloadBossWarning, [] {
    CanvasControl* canvas = CanvasControl::Instance();
    if (!canvas) return;
    // Made now and hidden before its first frame: its running text starts
    // when a boss wave shows it.
    canvas->GetPanelAsync<BossWarningUIControl>(std::string(BossWarningUIControl::Name), false,
                                                [](BossWarningUIControl* inPanel) {
                                                  if (inPanel) inPanel->gameObject()->SetActive(false);
                                                });
  });
  Fill(CameraAnimatorControl::Services.ShowBossName,
       [](const std::string& inName) { CameraControlSkipPanel::ShowBossName(inName); });
  Fill(BattleSceneServices::Current().PreloadPetCutIn,
       [](const std::string& inPetID) { PetCutInUIControl::PreloadPrefab(inPetID); });
  Fill(StageControl::Neighbours.BattleOnChangeScene, [] { BattleStageControl::OnChangeScene(); });
  LevelDesignControl::Hooks& level = LevelDesignControl::Services;
  // Shared by the HUD hooks below, which capture it by value. It is a local of this method, so a
  // reference to it would dangle as soon as the installation returns. It captures nothing itself
  // and finds the HUD of the current stage at each call, so a hook never holds on to the HUD of a
  // finished battle.
  const auto hud = []() -> BattleHUDControl* {
    const BattleStageControl* root = BattleStageControl::Instance();
    return root ? root->BattleHUDControl.get() : nullptr;
  };
  Fill(level.SetHUDVisible, [hud](bool visible) {
    if (BattleHUDControl* display = hud()) display->set_Visiable(visible);
  });
  Fill(battle.PauseButtonActive, [hud] {
    const BattleHUDControl* display = hud();
    // activeInHierarchy also takes the parents into account: a pause button that is switched on
    // itself but sits under a hidden HUD counts as not active. Checking only the button's own flag
    // would report it as usable there.
    return display && display->PauseButton && display->PauseButton->activeInHierarchy();
  });
  Fill(level.SetCameraSkipButtonVisible, [hud](bool visible) {
    // The skip button is optional: a HUD without one is left alone. It is switched separately from
    // the HUD's own visibility, which has its own hook.
    if (BattleHUDControl* display = hud(); display && display->CameraTrackSkipButton)
      display->CameraTrackSkipButton->SetActive(visible);
  });
  // Works like the HUD lookup above: copied into each hook, and asked again at each call. A stage
  // without helpers yields null, and the helper steps are then skipped.
  const auto helpers = []() -> HelpersControl* {
    const BattleStageControl* root = BattleStageControl::Instance();
    return root ? root->HelpersControl.get() : nullptr;
  };
  Fill(level.GetBattleWinPrefab,
       [](const CharacterControl& inHero, std::function<void(const engine::GameObject*)> inCallback) {
         // The role ID is taken out as a string now because the prefab is delivered through a
         // callback, and inHero is only a reference that need not outlive this call. A hero
         // without character data or without a table row gives an empty ID, and the lookup still
         // runs with it, so the caller is answered by GetBattleWinPrefab in that case too.
         const CharacterStaticData* row = inHero.CharacterData ? inHero.CharacterData->CharacterStaticData() : nullptr;
         const std::string roleID = row ? row->ID : std::string();
         CameraShowSettings::LoadSettings([roleID, inCallback](const CameraShowSettings& inSettings) {
           inCallback(inSettings.GetBattleWinPrefab(roleID));
         });
       });
  Fill(level.HelpersInitAtLevelStart, [] { HelpersControl::InitAtLevelStart(); });
  Fill(level.HelpersOnLevelOver, [helpers] {
    if (HelpersControl* companions = helpers()) companions->OnLevelOver();
  });
  Fill(WaveControl::Services.HelpersInitAtFinalWave, [helpers] {
    if (HelpersControl* companions = helpers()) companions->InitAtFinalWave();
  });
  Fill(WaveControl::Services.CameraCanByCancel, [](const engine::GameObject* inPrefab) {
    // The flag is read from the prefab itself, before any instance is made. A null prefab, or one
    // without a CameraAnimatorControl, counts as a sequence that cannot be cancelled.
    const CameraAnimatorControl* sequence = inPrefab ? inPrefab->GetComponent<CameraAnimatorControl>() : nullptr;
    return sequence && sequence->CanByCancel;
  });
  Fill(TransferPointControl::Services.HelpersOnTransferPoint, [helpers] {
    if (HelpersControl* companions = helpers()) companions->OnTransferPoint();
  });
  Fill(StageMissionControl::Battle, []() -> std::optional<StageMissionControl::BattleView> {
    const BattleStageControl* root = BattleStageControl::Instance();
    // nullopt means that there is no battle to judge. Once there is a view, either of its two
    // pointers can still be null on its own, for example the helper's when the player fights
    // without one, so readers must check each separately. The pointers are borrowed from the
    // characters and are meant for immediate use.
    if (!root || !root->StageMissionControl) return std::nullopt;
    const auto data = [](const CharacterControl* inHero) { return inHero ? inHero->CharacterData.get() : nullptr; };
    return StageMissionControl::BattleView{data(root->MainPlayerControl.get()), data(root->HelperControl.get())};
  });
  // The debug switches here and in the next hook are read each time the hook is asked, not copied
  // at installation, so a change to the setting takes effect at the next question.
  Fill(StageMissionControl::ShowStageMissionLog, [] { return DebugInfoSetting::Instance().ShowStageMissionLog; });
  Fill(AttackFSMAction::ShowAIAttack, [] { return DebugInfoSetting::Instance().ShowAIAttack; });
  Fill(LevelDesignPolicy::Services.StarConditionString, [](const std::string& inSceneID, int inStar) {
    return StarConditionStaticData::GetConditionString(inSceneID, inStar);
  });
  Fill(UserControl::Services.MotionBlur, [](float inSeconds) { AnimationEventUtility::StartMotionBlur(inSeconds); });
  Fill(StatusData::SourceNetObjectID, [](const engine::Component& inSource) {
    // The source may be any component, so the cast is made on a pointer, which yields null for
    // other types instead of throwing. The empty string then stands for "no network object", both
    // for a source that is no character and for a character without a network part.
    const auto* character = dynamic_cast<const CharacterControl*>(&inSource);
    return character && character->GNetCharacter ? character->GNetCharacter->NetObjectID() : std::string();
  });
}

// Supplies what comes from the device and the platform: system language, device identifier,
// opening a URL, and fetching pages for the in-game web view. None of it depends on a game object
// or an account.
void GameServices::InstallDevice() {
  AppServices& services = AppServices::Current();
  Fill(services.LocalizationText.SystemLanguageName, [] { return engine::SystemInfo::systemLanguage(); });
  Fill(services.Device.DeviceUniqueIdentifier, [] { return engine::SystemInfo::deviceUniqueIdentifier(); });
  Fill(services.Device.OpenURL, [](const std::string& url) { engine::Application::OpenURL(url); });
  // An in-game page is asked of its web server as the phone's web view
  // would, so the page's server sees the visit.
  engine::WebViewObject::SetPageFetch([](const std::string& url, const std::atomic<bool>& stop) {
    // The stop flag is handed through to the fetch so that a page being closed can end a request
    // still under way; it is atomic because it may be raised from another thread. Only the status
    // and the error go back to the web view, as PageAnswer is built from those two alone.
    const web_page::Answer answer = web_page::Fetch(url, stop);
    return engine::WebViewObject::PageAnswer{answer.status, answer.error};
  });
}

// Registers the tables area by area after StaticDataServices is installed, then fills the hooks
// through which code in one area reads rows that belong to another. A new table group has to be
// added to this list as well.
void GameServices::InstallTables() {
  StaticDataServices::Install();
  CatalogueTables::Register();
  HeroTables::Register();
  ItemTables::Register();
  BattleTables::Register();
  PetTables::Register();
  LobbyTables::Register();
  AccountTables::Register();
  SdkTables::Register();
  EventTables::Register();
  StoreTables::Register();
  GmTables::Register();
  SocialTables::Register();
  QuestTables::Register();
  GuildTables::Register();
  OnlineTables::Register();
  // The skill rows belong to the battle tables, while this source sits with the hero model.
  // Handing over a lookup function lets hero code find a skill by ID without depending on the
  // battle's row class. The pointer given back refers to the table's own row, and is null for an
  // unknown ID.
  SkillTableSource::Install(
      [](std::string_view id) -> const SkillStaticData* { return SkillStaticData::GetStaticData(id); });
  SkillTableSource::InstallVersionList([](const SkillStaticData& row) { return row.VersionList(); });
  // Two lookups over the same row, in the order the source's aggregate expects: first the skill
  // value as a number, then its tip text. Each one searches the table itself and reports an
  // unknown ID as nullopt, so a value of 0 or an empty tip remains a real answer.
  BonusSkillSource::Install({
      [](std::string_view id) -> std::optional<float> {
        const BonusSkillStaticData* row = BonusSkillStaticData::GetStaticData(id);
        if (!row) return std::nullopt;
        return row->SkillValue;
      },
      [](std::string_view id) -> std::optional<std::string> {
        const BonusSkillStaticData* row = BonusSkillStaticData::GetStaticData(id);
        if (!row) return std::nullopt;
        return row->Tip();
      },
  });
  // Each call makes a new random roll, so asking twice for the same drop can give two different
  // sums. The roll is merged to one amount per item and only the gold entry is read: a merged
  // result with 300 gold and 2 of another item returns 300. A roll without gold returns 0, and its
  // other items are ignored here.
  Fill(SceneStaticData::RollDropGold, [](std::string_view inDropID, std::string_view inVersionInfo) {
    const InsertionOrderedMap<int32_t> merged =
        DropMainStaticData::GetMergeData(DropMainStaticData::RandDropData(inDropID, inVersionInfo, nullptr));
    const int32_t* gold = merged.Find(ItemStaticData::GoldItemID);
    return gold ? *gold : 0;
  });
  Fill(VersionControlManager::ItemColor, [](std::string_view id) -> std::optional<int32_t> {
    // An unknown item gives nullopt and leaves the choice of a fallback colour to the reader.
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (!row) return std::nullopt;
    return row->Color;
  });
}

// Registers the widget types of the screens first, then fills the hooks that let the UI framework
// ask about the game, the account and the settings. Install calls this before
// UIFramework::Install, so these registrations are already in place when the framework is set up.
void GameServices::InstallUIServices() {
  // The item icon, its lists and the reward popup sit in nearly every
  // screen's template, like the framework's own widgets.
  ItemScreens::RegisterTypes();
  HeroScreens::RegisterTypes();
  StoreScreens::RegisterTypes();
  QuestScreens::RegisterTypes();
  GuildScreens::RegisterTypes();
  PetScreens::RegisterTypes();
  RankingScreens::RegisterTypes();
  StepRankCardScreens::RegisterTypes();
  CharacterBonusGiftPanel::RegisterTypes();
  AddGoldRewardScreens::RegisterTypes();
  DailyDrawScreens::RegisterTypes();
  SignInScreens::RegisterTypes();
  SocialScreens::RegisterTypes();
  DebugScreens::RegisterTypes();
  GmScreens::RegisterTypes();
  AIPVP::AIPVPPanel::RegisterTypes();
  PVPScreens::RegisterTypes();
  // The defeat screen's gear advice opens the hero list; it is done once
  // the list is there or could not be had.
  Fill(EndGameFailUIControl::Services.RoleSelectShowPanel, [](std::function<void()> inDone) {
    // inDone is moved into the callback, which may run after this hook has returned. The panel
    // pointer is deliberately unnamed: a null list must still lead to inDone, otherwise the defeat
    // screen would keep waiting.
    RoleSelectUIControl::ShowPanel([inDone = std::move(inDone)](RoleSelectUIControl*) {
      if (inDone) inDone();
    });
  });
  // The defeat screen's refresh may fire offers of a failed stage.
  Fill(EndGameFailUIControl::Services.RefreshTriggerList,
       [](const std::string& inStoreID, const std::string& inFailStage, const std::string& inLuckyCatStep) {
         ::AccountManager* root = CurrentRoot();
         // Without an account root or a custom store manager no offer is looked for, and the
         // defeat screen carries on as usual.
         if (root && root->CustomStoreManager)
           root->CustomStoreManager->RefreshTriggerList(inStoreID, inFailStage, inLuckyCatStep);
       });
  Fill(LoginServices::Current().ItemIconControl.GetIconSrpite, [](const std::string& inPath, engine::Image* inImage) {
    // One record for every image loaded this way: a picture that arrives
    // after a newer request for its image is dropped.
    static IconAsyncControl requests;
    ItemIconControl::GetIconSrpite(inPath, inImage, &requests);
  });
  UIServices& ui = UIServices::Current();
  Fill(ui.GameReady, [] {
    const GameControl* game = GameControl::Existing();
    return game && game->GameReady;
  });
  Fill(ui.AccountLevel, [] {
    // Level 0 stands for "not known yet": no game, no account data, or data without its info
    // block. The pointers are tested from the outside in, since each one is reached through the
    // one before it.
    const GameControl* game = GameControl::Existing();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    return data && data->Info ? data->Info->Level : 0;
  });
  Fill(ui.CheckScenePass, [](std::string_view stageId) {
    const GameControl* game = GameControl::Existing();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    // Without account data no stage counts as passed, so whatever depends on a passed stage stays
    // closed until the account has loaded.
    return data && data->CheckScenePass(stageId);
  });
  Fill(ui.SetRenderSetting, [] {
    if (GameControl* game = GameControl::Existing(); game && game->CustomSetting) game->CustomSetting->SetRenderSetting();
  });
  // Hands out the address of the game's own LoadingPrefab field, not the prefab in it, so the UI
  // can fill the field as well as read it. Null means that there is no game, whereas a valid
  // address may still point to an empty reference. The address is good only while that GameControl
  // lives.
  Fill(ui.LoadingPrefabHolder, []() -> engine::Ref<engine::GameObject>* {
    GameControl* game = GameControl::Existing();
    return game ? &game->LoadingPrefab : nullptr;
  });
  Fill(ui.ApplicationObject, []() -> engine::GameObject* {
    GameControl* game = GameControl::Existing();
    return game ? game->gameObject() : nullptr;
  });
  Fill(ui.HasNamedAccount, [] {
    const GameControl* game = GameControl::Existing();
    const ::AccountData* data = game ? game->AccountData() : nullptr;
    // An account counts as named only when its info has arrived and the name is not empty. A
    // freshly created account without a name gives the same false as no account at all.
    return data && data->Info && !data->Info->Name.empty();
  });
  Fill(ui.NowLanguage, [] { return GameControl::GetNowLanguage(); });
  Fill(ui.TestIphoneX, [] { return MiscSetting::Instance().TestIphoneX; });
  Fill(ui.IphoneXOffset, [] { return MiscSetting::Instance().IphoneXOffset; });
  Fill(ui.StarIcon, [](bool isOpen) -> std::shared_ptr<engine::Sprite> {
    // The star pictures ship in the resource folder; once read they stay in
    // the loader's sprite cache until the next scene change.
    const std::string path = FileSystem::NormalizePath(MiscSetting::Instance().GetStarIcon(isOpen));
    // The normalised path is both the cache key and the resource path, so open and closed stars
    // have separate entries when their paths differ. An empty path ends here, before it could
    // become a key.
    if (path.empty()) return nullptr;
    auto& cache = FileSystem::Instance().SpriteCacheMap;
    // An entry that holds null is treated as a miss and loaded again. For one path, the first call
    // reads the picture from the resources and stores it; the second finds the entry and returns
    // the same shared sprite without reading anything.
    if (auto it = cache.find(path); it != cache.end() && it->second) return it->second;
    std::shared_ptr<engine::Sprite> sprite = AssetKind<engine::Sprite>::FromResources(path);
    // Only a successful load is stored. After a failure the caller gets null for now, and the next
    // request tries the resources again.
    if (sprite) cache[path] = sprite;
    return sprite;
  });
}

// Connects the app layer's hooks to the concrete dialogs, loading panel, reward popup and debug
// screens, and lets the dialogue and tutorial screens install their own. The widget types these
// screens use are registered elsewhere, in InstallUIServices.
void GameServices::InstallScreens() {
  AppServices& services = AppServices::Current();
  Fill(services.MessageBoxControl.ShowMessage,
       [](const std::string& title, const std::string& content, std::function<void(MessageBoxResult)> callback,
          bool isAlwaysOnTop, bool showCancel) {
         // The answer is needed in two places: the message box takes a copy of it, and the
         // fallback below may call it as well. Holding the callback in a shared pointer lets both
         // copies use the same function, including any state it keeps. The callback may be empty,
         // which is tested when the answer comes.
         auto shared = std::make_shared<std::function<void(MessageBoxResult)>>(std::move(callback));
         auto answer = [shared](MessageBoxResult result) {
           if (*shared) (*shared)(result);
         };
         // True means that the box has taken over the answer. On false the caller receives Yes at
         // once, before this hook returns, even if showCancel was set. Code that asks before a
         // step that cannot be undone must reckon with this, and must be ready for its callback to
         // run inside its own call.
         if (MessageBoxControl::ShowMessage(title, content, answer, isAlwaysOnTop, showCancel)) return;
         // No dialog can be shown: answered as when there is no message box.
         answer(MessageBoxResult::Yes);
       });
  Fill(services.Screens.NewLoadingPanelIsShow, [] { return NewLoadingPanel::IsShow(); });
  Fill(services.Screens.SetButtonClickEffectEnable, [](bool enable) { ButtonClickEffectControl::EffectEnable = enable; });
  Fill(services.ExtraRewardUIControl.IsShow, [] { return ExtraRewardUIControl::IsShow(); });
  Fill(services.ExtraRewardUIControl.HidePanel, [] { ExtraRewardUIControl::HidePanel(); });
  Fill(services.Debug.DebugInfoShow, [] { DebugInfoUI::Show(); });
  Fill(services.Debug.DebugInfoHide, [] { DebugInfoUI::Hide(); });
  Fill(services.Debug.PrintLogShow, [] { PrintLogUIControl::Show(); });
  Fill(services.Debug.PrintLogHide, [] { PrintLogUIControl::Hide(); });
  Fill(services.Debug.PrintLogClear, [] {
    // Clearing does not create the log screen: with no instance there is nothing to empty.
    if (PrintLogUIControl* log = PrintLogUIControl::Instance()) log->Clear();
  });
  Fill(services.Debug.SetTableLoadSeconds, [](float seconds) { GmCmdUIControl::LoadStaticTime = seconds; });
  // The file system gets a function and not a pointer, because the log screen comes and goes. It
  // can ask for the current view each time, and null means that no log is there to write to.
  FileSystem::SetLoadingLogView([]() -> FileSystem::LoadingLogView* { return PrintLogUIControl::Instance(); });
  ShowPanel::Install();
  TeachingUIControl::Install();
}

// Registers the sound and trail components, then supplies the volume settings. The build's fixed
// settings and the player's own volume come through separate hooks, because one is read from
// MiscSetting and the other from CustomSetting.
void GameServices::InstallSound() {
  SoundControl::RegisterTypes();
  XMotionTrail::RegisterTypes();
  SoundServices& sound = SoundServices::Current();
  Fill(sound.BuildSettings, [] {
    const MiscSetting& misc = MiscSetting::Instance();
    // The values are matched to the fields of SoundSettings by position alone. Several neighbours
    // are plain numbers, so a swap here or a reordered field there could still compile and quietly
    // exchange, say, two volumes. Change both together.
    return SoundSettings{misc.BGMVolume,  misc.DialogBGMVolume, misc.AudioVolume, misc.AudioLimitCount,
                         misc.AudioIs3D,  misc.Audio3DMin,      misc.Audio3DMax};
  });
  Fill(sound.UserBGMVolume, [] {
    // Mirrors the effect switch: the player's saved volume when the settings are loaded, otherwise
    // the volume of a default CustomSetting. Sound started before the settings exist thus still
    // gets a usable value.
    const GameControl* game = GameControl::Existing();
    if (game && game->CustomSetting) return game->CustomSetting->BGMVolume();
    return CustomSetting().BGMVolume();
  });
  Fill(LoginServices::Current().SoundControl.PlayBGM, [](const std::string& inName) {
    if (SoundControl* control = SoundControl::Instance()) control->PlayBGM(inName);
  });
}

// Supplies the controllers that live on the game object and the hooks around the current stage:
// its level info, the chosen team, moves between scenes, and the team panel's access to pets,
// roles and pickers. Like the battle hooks, these read the current stage when called.
void GameServices::InstallStage() {
  AppServices& services = AppServices::Current();
  Fill(services.GameControl.AddControllers, [](::GameControl& game) {
    // Each controller is added only if its field is still empty, so running this twice does not
    // put a second copy on the game object. A game that already has its StageControl but no
    // StoreControl keeps the first and gains the second.
    if (!game.StageControl) game.StageControl = game.gameObject()->AddComponent<::StageControl>();
    if (!game.StoreControl) game.StoreControl = game.gameObject()->AddComponent<::StoreControl>();
    if (!game.TeachingControl) game.TeachingControl = game.gameObject()->AddComponent<::TeachingControl>();
  });
  Fill(services.TeachingControl.IsInTeaching, [] {
    const ::TeachingControl* control = ::TeachingControl::Instance();
    return control && control->IsInTeaching();
  });
  // The victory draws its panels close to the camera; the tutorial's focus
  // effect reads the distance to stay off them.
  Fill(LevelDesignPolicy::Services.SetPanelPlaneDistance, [](float inDistance) {
    if (CanvasControl* main = CanvasControl::Instance())
      if (engine::Canvas* canvas = main->gameObject()->GetComponent<engine::Canvas>()) canvas->planeDistance = inDistance;
  });
  AppServices::StageControlHooks& stage = services.StageControl;
  // Returns the level info of the stage that is current now, or null without a control or a chosen
  // level. The hooks below copy this lambda, as it is a local of this method. The pointer is
  // borrowed from the control and can become invalid when another level is loaded, so it is used
  // only within a call.
  const auto current = []() -> LoadLevelInfo* {
    ::StageControl* control = ::StageControl::Current();
    return control ? control->CurrentLevelInfo.get() : nullptr;
  };
  Fill(stage.HasCurrentLevelInfo, [current] { return current() != nullptr; });
  Fill(stage.IsTeachingStage, [current] {
    const LoadLevelInfo* info = current();
    return info && info->IsTeachingStage();
  });
  Fill(stage.IsNoChangeHelper, [] {
    const ::StageControl* control = ::StageControl::Current();
    // Here a missing StageControl answers true, unlike the neighbouring hooks, which fall back to
    // false, 0 or null. With no stage to ask, the helper is treated as fixed and cannot be
    // changed.
    return !control || control->IsNoChangeHelper();
  });
  Fill(stage.ChosenRoleCount, [current] {
    const LoadLevelInfo* info = current();
    return info ? static_cast<int>(info->Roles.size()) : 0;
  });
  Fill(stage.RemoveChosenRole, [current](int index) {
    LoadLevelInfo* info = current();
    // With three roles, indices 0 to 2 are accepted, while -1 and 3 are ignored without any sign
    // to the caller. Erasing moves the later roles down: after removing 0, the role that was at 1
    // is at 0. To remove several, go from the highest index to the lowest, or the wrong ones are
    // hit.
    if (!info || index < 0 || index >= static_cast<int>(info->Roles.size())) return;
    info->Roles.erase(info->Roles.begin() + index);
  });
  Fill(stage.CreateChosenCharacterData, [current](int index) -> std::shared_ptr<CharacterData> {
    LoadLevelInfo* info = current();
    const GameControl* game = GameControl::Existing();
    const ::AccountData* account = game ? game->AccountData() : nullptr;
    // Level info and account must both be there, because the character is built from the chosen
    // role with the account's data. The index is checked against the current team with the same
    // limits as in RemoveChosenRole, so a stale index past the end yields null and not a wrong
    // character.
    if (!info || !account || index < 0 || index >= static_cast<int>(info->Roles.size())) return nullptr;
    RoleDataAndPetData& chosen = info->Roles[static_cast<size_t>(index)];
    std::shared_ptr<CharacterData> data = chosen.RoleData.CreateCharacterData(*account);
    if (!data) return nullptr;
    if (chosen.PetData) data->EquipingPet = *chosen.PetData;
    // The pet and the buff are written into the new character data before ResetAttribute runs. In
    // the reverse order the reset would work on data that does not carry the buff yet. Without a
    // buff there is no reset here, and the data stays as CreateCharacterData made it apart from
    // the pet.
    if (info->BattleBuff) {
      data->BattleBuff = *info->BattleBuff;
      data->ResetAttribute();
    }
    return data;
  });
  Fill(stage.ProcessAskBackLobby, [](const std::string& inUIFunction) {
    if (::StageControl* control = ::StageControl::Current()) control->ProcessAskBackLobby(inUIFunction);
  });

  // The login flow's moves between scenes. With no StageControl each of them does nothing and
  // gives no sign, so the caller stays in the scene it is in.
  LoginServices::StageControlHooks& login = LoginServices::Current().StageControl;
  Fill(login.BackLobbyScene, [] {
    if (::StageControl* control = ::StageControl::Current()) control->BackLobbyScene();
  });
  // Each request gets a LoadLevelInfo of its own, made from the stage ID alone, so no roles or
  // buffs are set on it here. The loading panel is fixed to the TeachingMode type, which makes
  // this hook unfit for ordinary stages that need another one.
  Fill(login.LoadLevelAsync, [](const std::string& inStageID) {
    if (::StageControl* control = ::StageControl::Current())
      control->LoadLevelAsync(std::make_shared<LoadLevelInfo>(inStageID), NewLoadingPanel::LoadingType::TeachingMode);
  });
  Fill(login.BackToLogin, [] {
    if (::StageControl* control = ::StageControl::Current()) control->BackToLogin();
  });
  Fill(UIServices::Current().StageLoadProgress, [] {
    const ::StageControl* control = ::StageControl::Current();
    // 0 means both "no stage control" and "loading has only begun". A progress bar can show it as
    // it is, but it does not prove that a load is running.
    return control ? control->LoadProgress : 0.0f;
  });
  // The team panel pairs the chosen pets with their heroes before the stage
  // loads; it does not wait for the answers.
  Fill(StageEntryServices::Current().EquipmentManager.EquipPet,
       [](const N_EquipPetData& inData, std::function<void()> inCallback) {
         ::AccountManager* root = CurrentRoot();
         // Without a set manager nothing is sent and inCallback is not run. When the request is
         // sent, the callback runs whatever the outcome, since the success flag is dropped. It
         // therefore says only that an answer came, not that the pet is equipped.
         if (!root || !root->SetManager) return;
         root->SetManager->EquipPet(inData, [inCallback](bool) {
           if (inCallback) inCallback();
         });
       });
  // The team panel's hero button: the hub on the hero's training page.
  Fill(StageEntryServices::Current().Screens.ShowRoleUI, [](const std::string& inRoleID) {
    RoleUIControl::ShowPanel([inRoleID](RoleUIControl* hub) {
      ::AccountManager* root = CurrentRoot();
      // The role is looked up inside the panel's callback, from an ID captured by value, so it
      // reflects the account data at the moment the hub is ready. A role pointer fetched before
      // opening could be out of date by then. If the hub did not open or the role is unknown, the
      // hub is left as it is.
      const ::RoleData* role = root && root->AccountData ? root->AccountData->GetRoleDataByID(inRoleID) : nullptr;
      if (hub && role) hub->SetRole(*role);
    });
  });
  // The team panel's hero picker, on the panel's picker object.
  Fill(StageEntryServices::Current().Pickers.SetSelectByRole, [](engine::GameObject* inPicker, const ::RoleData* inRole) {
    // The hook takes a plain GameObject so that the team panel need not know the picker's class.
    // An object without a RoleSettingUIControl is ignored, just like null. inRole goes on
    // unchecked, so a null role reaches the picker.
    if (RoleSettingUIControl* picker = inPicker ? inPicker->GetComponent<RoleSettingUIControl>() : nullptr)
      picker->SetSelectByRole(inRole);
  });
  // The mode crosses the hook as an int and is cast back without a range check, so inMode has to
  // be the number of an existing SettingMode value. Renumbering that enum changes what callers of
  // this hook ask for.
  Fill(StageEntryServices::Current().Pickers.SetMode, [](engine::GameObject* inPicker, int inMode) {
    if (RoleSettingUIControl* picker = inPicker ? inPicker->GetComponent<RoleSettingUIControl>() : nullptr)
      picker->SetMode(static_cast<RoleSettingUIControl::SettingMode>(inMode));
  });
}

// Lets the stage entry screens and the stage manager buy things without depending on the store
// classes. The energy product, a general purchase and the cost of the pre-battle buff are covered
// here.
void GameServices::InstallStore() {
  StageEntryServices::StoreHooks& entry = StageEntryServices::Current().StoreManager;
  Fill(entry.BuyEnergyStoreStaticData, []() -> std::optional<StageEntryEnergyProduct> {
    const NewStoreStaticData* row = NewStoreStaticData::BuyEnergyStoreStaticData;
    if (!row) return std::nullopt;
    const GameControl* game = GameControl::Existing();
    const ::AccountData* account = game ? game->AccountData() : nullptr;
    // With account data the price is the one that account has to pay now; without it, the row's
    // GetPrice(1) is used. The product is a copy made at this moment, so a price shown for long
    // should be asked for again after a purchase.
    return StageEntryEnergyProduct{row->ID, row->Count, account ? account->GetStorePrice(*row) : row->GetPrice(1)};
  });
  Fill(entry.BuyItem, [](const std::string& inStoreID, std::function<void(bool)> inCallback) {
    ::AccountManager* root = CurrentRoot();
    // A purchase that cannot even be sent is reported as failed straight away, inside this call.
    // The caller waiting for an answer thus always gets one from this branch, and need not handle
    // a missing store manager itself.
    if (!root || !root->StoreManager) {
      if (inCallback) inCallback(false);
      return;
    }
    // Only the success flag is passed on. The two further pointers are taken as const auto*, which
    // accepts them without naming their types, because stage entry has no use for them.
    root->StoreManager->BuyItem(inStoreID, [inCallback](bool inSuccess, const auto*, const auto*) {
      if (inCallback) inCallback(inSuccess);
    });
  });
  // The pre-battle buff is paid at the price of its own store row.
  Fill(StageManager::Neighbours.RandomBuffStoreCost, [](const BattleBuff& inBuff) {
    ::AccountManager* root = CurrentRoot();
    const NewStoreStaticData* row =
        NewStoreStaticData::GetStaticData(NewStoreStaticData::EStoreType::PreBattle, ItemStaticData::BattleBuffItemID);
    // The row supplies only the ID under which the cost is booked; the amounts are the buff's own
    // current gold and money prices. If the root, the store manager or the row is missing, nothing
    // is charged and the caller is not told.
    if (root && root->StoreManager && row) root->StoreManager->StoreCost(row->ID, inBuff.NowGold, inBuff.NowMoney);
  });
}

// Connects login, stage entry, the battle's end and the defeat screen to the managers for
// activities, world boss and guild boss. Answers are copied into small structs declared by the
// asking side, so those modules need neither the managers nor their record classes.
void GameServices::InstallActivities() {
  // The login's one settings query and world boss query; their answers are
  // kept by the managers.
  Fill(LoginServices::Current().ActivityManager.QueryAcivitySettings, [] {
    if (::AccountManager* root = CurrentRoot(); root && root->ActivityManager)
      root->ActivityManager->QueryAcivitySettings({});
  });
  // A sign-in with a guild has just asked for the match.
  Fill(LoginServices::Current().GuildBossPanel.SetNextQueryTime, [] { GuildBossPanel::SetNextQueryTime(); });
  Fill(LoginServices::Current().WorldBoss.SetNextQueryTime, [] { WorldBossPanel::SetNextQueryTime(); });
  Fill(LoginServices::Current().WorldBoss.QueryWorldBossDatas, [] {
    if (::AccountManager* root = CurrentRoot(); root && root->WorldBossManager)
      root->WorldBossManager->QueryWorldBossDatas({});
  });
  Fill(StageEntryServices::Current().ActivityManager.GetActivityData,
       [](const std::string& inActivityID) -> std::optional<StageEntryActivityRecord> {
         ::AccountManager* root = CurrentRoot();
         const ActivityData* record =
             root && root->ActivityManager ? root->ActivityManager->GetActivityData(inActivityID) : nullptr;
         // nullopt means that the player has no record of this activity, or that the manager is
         // not there. Otherwise the three values are a snapshot: after a reset or another entry
         // they must be fetched again.
         if (!record) return std::nullopt;
         return StageEntryActivityRecord{record->CheckCount(), record->CheckCanReset(), record->GetResetCost()};
       });
  Fill(StageEntryServices::Current().ActivityManager.AddAcivityCount,
       [](const std::string& inActivityID, std::function<void(bool)> inCallback) {
         ::AccountManager* root = CurrentRoot();
         if (!root || !root->ActivityManager) {
           if (inCallback) inCallback(false);
           return;
         }
         root->ActivityManager->AddAcivityCount(inActivityID, [inCallback](const WWWError* inError) {
           // The manager reports a null error for success, which the hook turns into true. The
           // missing manager above gives false, so the caller sees a single kind of failure.
           if (inCallback) inCallback(!inError);
         });
       });
  Fill(StageManager::Neighbours.ActivityOnEndScene,
       [](const SceneData& inScene, const std::map<std::string, int, std::less<>>& inKillEnemys, bool inIsGetReward) {
         if (::AccountManager* root = CurrentRoot(); root && root->ActivityManager)
           root->ActivityManager->OnEndScene(inScene, inKillEnemys, inIsGetReward);
       });
  Fill(SceneCostUIControl::Services.GetActivityCount,
       [](const SceneStaticData& inScene) -> std::optional<SceneCostUIControl::ActivityCount> {
         const ActivityStaticData* row = inScene.ActivityStaticData();
         ::AccountManager* root = CurrentRoot();
         // Two kinds of absence are kept apart. nullopt says that the scene belongs to no activity
         // or that the manager is missing. A player without a record still gets a full answer:
         // with a row count of 3, Count is 3, HasRecord and CanReset are false and ResetCost is 0,
         // while NowCanJoinCount comes from the manager as usual.
         if (!row || !root || !root->ActivityManager) return std::nullopt;
         const ActivityData* record = root->ActivityManager->GetActivityData(row->ID);
         SceneCostUIControl::ActivityCount count;
         count.Count = row->Count;
         count.NowCanJoinCount = root->ActivityManager->GetNowCanJoinCount(row);
         count.HasRecord = record != nullptr;
         count.CanReset = record && record->CheckCanReset();
         count.ResetCost = record ? record->GetResetCost() : 0;
         return count;
       });
  // The world boss starts from what is left of the shared pool.
  Fill(WaveControl::Services.GetWorldBossHP, [](const std::string& inSceneID) -> std::optional<WorldBossHP> {
    ::AccountManager* root = CurrentRoot();
    if (!root || !root->WorldBossManager) return std::nullopt;
    const WorldBossManager& bosses = *root->WorldBossManager;
    if (!bosses.IsBossScene(SceneStaticData::GetStaticData(inSceneID))) return std::nullopt;
    const WorldBossInfo& info = bosses.WorldBossData()->Info;
    // Maximum and damage are passed on separately, not subtracted here. For a pool of 1000 with
    // 400 damage done, the wave receives both numbers, from which it can tell that 600 are left
    // and still knows the full length of the bar.
    return WorldBossHP{info.BossMaxHP(), info.Damage};
  });
  // The boss rooms end in the boss result; the policy has checked that a
  // stage is current.
  Fill(PVEBattlePolicy::Neighbours.GuildBossLevelOver, [](const PVEResult& inResult, std::function<void()> inBackLobby) {
    ::AccountManager* root = CurrentRoot();
    const Guild::GuildBoss::GuildBossData* match = nullptr;
    // The pointer is set only after each link has been tested, and it points into the container's
    // own data, without a copy. inBackLobby is moved on exactly one of the two ways out: into
    // NoBossResult without a match, or into the result panel with one.
    if (root && root->GuildBossManager && root->GuildBossManager->GuildBossContainer().Data)
      match = &*root->GuildBossManager->GuildBossContainer().Data;
    if (!match) return NoBossResult("guild boss", std::move(inBackLobby));
    GuildBossResultPanel::ShowPanel(*match, inResult, GuildBossResultPanel::BossType::GuildBoss,
                                    std::move(inBackLobby));
  });
  Fill(PVEBattlePolicy::Neighbours.WorldBossLevelOver, [](const PVEResult& inResult, std::function<void()> inBackLobby) {
    ::AccountManager* root = CurrentRoot();
    StageControl* stage = StageControl::Current();
    if (!root || !root->WorldBossManager || !root->WorldBossManager->WorldBossData() || !stage ||
        !stage->CurrentLevelInfo)
      return NoBossResult("world boss", std::move(inBackLobby));
    const ::WorldBossData& boss = *root->WorldBossManager->WorldBossData();
    // The record must belong to the scene just played. If the fight was in scene A and the
    // manager's data now names scene B, the result would be shown against the wrong boss, so the
    // player goes back to the lobby instead.
    if (boss.Info.Scene != stage->CurrentLevelInfo->SceneStaticID)
      return NoBossResult("world boss", std::move(inBackLobby));
    GuildBossResultPanel::ShowPanel(inResult, boss, inResult.BossDamage, GuildBossResultPanel::BossType::WorldBoss,
                                    std::move(inBackLobby));
  });
  // The abyss room ends in the abyss result, which keeps the battle's record.
  Fill(PVEBattlePolicy::Neighbours.AbyssLevelOver, &AbyssResultPanel::OnLevelOver);
  Fill(StageEntryServices::Current().ActivityManager.GetStaticData,
       [](const std::string& inActivityID) -> std::optional<StageEntryActivity> {
         const ActivityStaticData* row = ActivityStaticData::GetStaticData(inActivityID);
         if (!row) return std::nullopt;
         // IsInTime is worked out at the moment of the call, so the copy holds what was true then.
         // A screen that stays open past the activity's end has to ask again to notice it.
         return StageEntryActivity{row->ID, row->PreScene, row->IsInTime(), row->NeedCheckCountWhenEnterScene(),
                                   row->CanPVE};
       });
  Fill(EndGameFailUIControl::Services.MutiPVEActivitys, [] {
    std::vector<std::string> ids;
    ::AccountManager* root = CurrentRoot();
    // No rotations yet: the server has not said which modes run.
    if (!root || !root->AccountData || !root->ActivityManager || !root->ActivityManager->ActivityGroupSettingContainer)
      return ids;
    // The group settings choose the activities for this account, and only their IDs are copied
    // out, in the order given. An empty list can therefore mean that no mode is running as well as
    // that the settings have not arrived.
    for (const ActivityStaticData* row :
         root->ActivityManager->ActivityGroupSettingContainer->GetAllMutiPVEActivitys(*root->AccountData))
      ids.push_back(row->ID);
    return ids;
  });
}

void GameServices::InstallBusinessActivities() {
  LoginServices::BusinessActivityManagerHooks& login = LoginServices::Current().BusinessActivityManager;
  // The business activity manager or null, looked up for each call and copied into the three hooks
  // below for the same reason as the other local lookups: a reference would not survive this
  // method.
  const auto manager = []() -> ::BusinessActivityManager* {
    ::AccountManager* root = CurrentRoot();
    return root ? root->BusinessActivityManager.get() : nullptr;
  };
  Fill(login.QueryFirstFailGameRecord, [manager] {
    if (::BusinessActivityManager* events = manager()) events->QueryFirstFailGameRecord();
  });
  Fill(login.FirstFailGameRecord, [manager] {
    const ::BusinessActivityManager* events = manager();
    // False can mean that there is no manager or that the manager has nothing recorded. Login
    // should send the query above before it relies on this answer.
    return events && events->FirstFailGameRecord;
  });
  Fill(login.QueryFirstFailGameRewardTable, [manager] {
    if (::BusinessActivityManager* events = manager()) events->QueryFirstFailGameRewardTable(nullptr);
  });
}

// The account side fills its own hooks; this method only fixes the order: account services first,
// then the level-up check and the patch control.
void GameServices::InstallAccount() {
  AccountManager::InstallAppServices();
  LevelUpCheckUIControl::Install();
  GamePatchControl::Install();
}

// Connects the analysis events, the platform SDK and the rewarded ads. Parts of AdModManager are
// static and work without an account, while its queries need the instance held by the account
// root; the hooks below differ accordingly.
void GameServices::InstallSdk() {
  SdkScreens::RegisterTypes();
  AdMobPanel::Install();
  AppServices& services = AppServices::Current();
  Fill(services.TaskelSDKControl.TaskelSendRoleInfo,
       [](const std::string& eventKey) { TaskelSDKControl::TaskelSendRoleInfo(eventKey); });
  Fill(services.TaskelSDKControl.TaskelQuitGame, [] { return TaskelSDKControl::TaskelQuitGame(); });
  Fill(services.AnalysisEventManager.StartEvent, [] { AnalysisEventManager::StartEvent(); });
  Fill(services.AnalysisEventManager.LevelUpEvent,
       [](int oldLevel, int newLevel) { AnalysisEventManager::LevelUpEvent(oldLevel, newLevel); });
  Fill(services.AnalysisEventManager.OnApplicationPause,
       [](bool paused) { AnalysisEventManager::OnApplicationPause(paused); });
  Fill(services.AdModManager.QueryAdMobServerData, [](std::function<void(int, int)> inCallback) {
    ::AccountManager* root = CurrentRoot();
    // Without the manager no query is sent and inCallback does not run, so the caller must not
    // depend on being answered.
    if (!root || !root->AdModManager) return;
    root->AdModManager->QueryAdMobServerData([inCallback](const WWWError*) {
      // The error is ignored and the two static counts are read when the answer comes, not when
      // the query is sent. After a failed query the callback therefore still runs, with whatever
      // values the counts hold at that time.
      if (inCallback) inCallback(AdModManager::MaxCount, AdModManager::RewardCount);
    });
  });
  Fill(services.AdModManager.SetIsTestServer, [](bool value) { AdModManager::IsTestServer = value; });
  LoginServices& login = LoginServices::Current();
  Fill(login.AdModManager.QueryAdMobData, [] {
    if (::AccountManager* root = CurrentRoot(); root && root->AdModManager) root->AdModManager->QueryAdMobData(nullptr);
  });
  // Tells whether the static video object has been created, not whether an advert is loaded. It
  // needs no account root.
  Fill(login.AdModManager.RewardedVideoExists, [] { return AdModManager::rewardBasedVideo != nullptr; });
  Fill(login.AdModManager.Start, [] {
    if (::AccountManager* root = CurrentRoot(); root && root->AdModManager) root->AdModManager->Start();
  });
  Fill(StageEntryServices::Current().Screens.EnterGameEvent,
       [](const std::string& inSceneID) { AnalysisEventManager::EnterGameEvent(inSceneID); });
}

// Supplies the chat, the friends and the borrowed helpers to stage entry and battle, along with
// two answers for the end of a level: the player card and the tutorials on offer.
void GameServices::InstallSocial() {
  ChatPanel::Install();
  Fill(StageEntryServices::Current().FriendManager.IsGameFriend, [](const std::string& inAID) {
    const ::AccountManager* root = CurrentRoot();
    // Without a friend manager nobody counts as a friend, so a player may be treated as a stranger
    // until the friends have loaded.
    return root && root->FriendManager && root->FriendManager->IsGameFriend(inAID);
  });
  Fill(StageManager::Neighbours.SetFriendFightHelpData, [](const FriendFightHelpData& inData) {
    if (::AccountManager* root = CurrentRoot(); root && root->FriendFightHelpManager)
      root->FriendFightHelpManager->SetFriendFightHelpData(inData);
  });
  Fill(HelpersControl::Services.FindLenderAccount, [](const RoleData& inRole) -> const ::AccountData* {
    const ::AccountManager* root = CurrentRoot();
    // Null means that the role was not lent by a friend as far as the manager knows, or that there
    // is no manager. The account found is borrowed from the manager and must not be kept or
    // changed by the battle.
    return root && root->FriendFightHelpManager ? root->FriendFightHelpManager->FindLenderAccount(inRole) : nullptr;
  });
  Fill(LevelDesignPolicy::Services.FriendNames, [] {
    const ::AccountManager* root = CurrentRoot();
    return root && root->FriendManager ? root->FriendManager->FriendNames() : std::vector<std::string>();
  });
  // A helper who is no friend yet: their card, with its friend request.
  Fill(LevelDesignPolicy::Services.PlayerCardShowPanel, [](const std::string& inCardID) {
    // The callback does nothing, as the card needs no further set-up once it is open.
    PlayerCardPanel::ShowPanel(inCardID, [](PlayerCardPanel*) {});
  });
  // The tutorials the table offers at a battle's end, in table order.
  Fill(LevelDesignPolicy::Services.BattleEndTeachingIDs, [] {
    std::vector<std::string> ids;
    // The table lists numeric IDs, while the hook speaks in strings, so 12 becomes "12". The order
    // of the table is kept by appending.
    for (int32_t id : TeachingStaticData::GetStaticDataList_IsBattle()) ids.push_back(std::to_string(id));
    return ids;
  });
}

// The one entry point, which fixes the order. Device and tables come first, then the widget types
// and the UI framework, then the areas of play, and the screens' own Install methods at the end.
// PetScreens appears in two steps: its types are registered in InstallUIServices and its hooks
// installed here. A new area needs its call added to this list, or its hooks stay unfilled.
void GameServices::Install() {
  InstallDevice();
  InstallTables();
  InstallUIServices();
  UIFramework::Install();
  InstallEffects();
  InstallBattle();
  InstallScreens();
  InstallSound();
  InstallStage();
  InstallAccount();
  InstallStore();
  InstallActivities();
  InstallBusinessActivities();
  InstallSdk();
  InstallSocial();
  StartupScreens::Install();
  LoginScreens::Install();
  LobbyScreens::Install();
  PetScreens::Install();
  StageListScreens::Install();
  EndGameScreens::Install();
  OnlineRooms::Install();
  ActivityScreens::Install();
}
