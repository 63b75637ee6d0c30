/*
 * Ties the lobby to the rest of the program in two ways: it registers component types and named
 * button handlers for the template reader, and it fills hook slots through which other layers
 * reach lobby, pet and battle objects. Registration runs from a static initialiser and again from
 * Install. A hook that needs a live object looks it up when called and keeps no pointer to it, so
 * hooks can be installed before a lobby or battle exists; while the object is absent they answer
 * with a fallback or do nothing.
 */
#include "foundation/core/HookFill.h"
#include "lobby/LobbyScreens.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/screens/stage/StarConditionControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "events/PetSendEnergyManager.h"
#include "events/model/PetSendEnergyTable.h"
#include "events/screens/activities/ActivityRemindUI.h"
#include "events/screens/activities/ExtraDropCountUI.h"
#include "foundation/ui/UIServices.h"
#include "hero/screens/SimpleHeadPic.h"
#include "items/model/ItemData.h"
#include "lobby/main/LeftBar.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/DescriptionPanel.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/navigation/LobbyToolBarTitleControl.h"
#include "lobby/settings/SettingsUIControl.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyEquip3DModelControl.h"
#include "lobby/showroom/LobbyFloorControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/PetManager.h"
#include "pets/screens/PetLive2DControl.h"
#include "social/screens/MarqueeUIBottom.h"
#include "social/screens/MarqueeUIControl.h"
#include "startup/AccountManager.h"

// Components are registered by type, handlers by class and a string. The string is what ties a
// template's button to the method, so a method can be renamed freely while its string stays, but a
// changed string must change in the templates too.
void LobbyScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<LobbyMainUIControl>();
  // The main screen carries the drop-bonus line.
  ComponentRegistry::Register<ExtraDropCountUI>();
  // The dots of the main screen's two activity-list buttons.
  ComponentRegistry::Register<ActivityRemindUI>();
  // The main screen's two marquees.
  ComponentRegistry::Register<MarqueeUIControl>();
  ComponentRegistry::Register<MarqueeUIBottom>();
  ComponentRegistry::Register<LobbyToolBar>();
  ComponentRegistry::Register<LobbyToolBarTitleControl>();
  ComponentRegistry::Register<DescriptionPanel>();
  ComponentRegistry::Register<Game::LobbyControl>();
  ComponentRegistry::Register<Game::LobbyCharacterControl>();
  ComponentRegistry::Register<Game::LobbyCameraControl>();
  ComponentRegistry::Register<Game::LobbyFloorControl>();
  ComponentRegistry::Register<Game::LobbyEquip3DModelControl>();
  ComponentRegistry::Register<Game::LobbyPet3DModelControl>();
  ComponentRegistry::Register<Game::LobbyPetLive2DControl>();
  ComponentRegistry::Register<PetLive2DControl>();
  // The tool bar's portrait; the hero screens register their own widgets.
  ComponentRegistry::Register<SimpleHeadPic>();
  ComponentRegistry::Register<LeftBar>();
  ComponentRegistry::Register<SettingsUIControl>();
  ComponentRegistry::Register<StarConditionControl>();

  UIHandlers::Register<LobbyMainUIControl>("OnPetEnergyGift", &LobbyMainUIControl::OnPetEnergyGift);
  UIHandlers::Register<LobbyMainUIControl>("OnResetPetTouchHead", &LobbyMainUIControl::OnResetPetTouchHead);
  UIHandlers::Register<LobbyMainUIControl>("OnFeelInfoUI", &LobbyMainUIControl::OnFeelInfoUI);
  UIHandlers::Register<LobbyMainUIControl>("OnNewTeamSet", &LobbyMainUIControl::OnNewTeamSet);
  UIHandlers::Register<LobbyMainUIControl>("OnNewPet", &LobbyMainUIControl::OnNewPet);
  UIHandlers::Register<LobbyMainUIControl>("OnGuild", &LobbyMainUIControl::OnGuild);
  UIHandlers::Register<LobbyMainUIControl>("OnCharacterBonusGift", &LobbyMainUIControl::OnCharacterBonusGift);
  UIHandlers::Register<LobbyMainUIControl>("OnQuest", &LobbyMainUIControl::OnQuest);
  UIHandlers::Register<LobbyMainUIControl>("OnActivityList", &LobbyMainUIControl::OnActivityList);
  UIHandlers::Register<LobbyMainUIControl>("OpenNetScene", &LobbyMainUIControl::OpenNetScene);
  UIHandlers::Register<LobbyMainUIControl>("OnRanking", &LobbyMainUIControl::OnRanking);
  UIHandlers::Register<LobbyMainUIControl>("OnQuestDrama", &LobbyMainUIControl::OnQuestDrama);
  UIHandlers::Register<LobbyMainUIControl>("OnActivity", &LobbyMainUIControl::OnActivity);
  UIHandlers::Register<LobbyMainUIControl>("OnNetRoomPanel", &LobbyMainUIControl::OnNetRoomPanel);
  {
    using M = LobbyMainUIControl;
    // The array's element type admits just parameterless void methods of the main screen. A
    // handler that takes an argument does not fit and needs a Register call of its own.
    const std::pair<const char*, void (M::*)()> buttons[] = {
        {"OnSettings", &M::OnSettings},
        {"OnBackpack", &M::OnBackpack},
        {"OnOpenBindAccount", &M::OnOpenBindAccount},
        {"OnMail", &M::OnMail},
        {"OnChat", &M::OnChat},
        {"OnActivityStore", &M::OnActivityStore},
        {"OnCustomStore", &M::OnCustomStore},
        {"OnCompanyProduct", &M::OnCompanyProduct},
        {"OnCarnival", &M::OnCarnival},
        {"OnActivityCarnival", &M::OnActivityCarnival},
        {"OnSevenDay_SignIn", &M::OnSevenDay_SignIn},
        {"OnActivitySevenDay_SignIn", &M::OnActivitySevenDay_SignIn},
        {"OnReturnSevenDay_SignIn", &M::OnReturnSevenDay_SignIn},
        {"OnClickFirstAddGoldReward", &M::OnClickFirstAddGoldReward},
        {"OnClickLittleMary", &M::OnClickLittleMary},
        {"OnAnnounce", &M::OnAnnounce},
        {"OnAnnounceUIClose", &M::OnAnnounceUIClose},
        {"OnShowAd", &M::OnShowAd},
        {"OnSerialNumber", &M::OnSerialNumber},
    };
    for (const auto& [name, handler] : buttons) UIHandlers::Register<M>(name, handler);
  }
  UIHandlers::Register<LobbyToolBar>("OnBack", &LobbyToolBar::OnBack);
  UIHandlers::Register<LobbyToolBar>("OnHome", &LobbyToolBar::OnHome);
  UIHandlers::Register<LobbyToolBar>("OnDescription", &LobbyToolBar::OnDescription);
  UIHandlers::Register<LobbyToolBarTitleControl>("OnShowDescription", &LobbyToolBarTitleControl::OnShowDescription);
  UIHandlers::Register<DescriptionPanel>("OnClickOK", &DescriptionPanel::OnClickOK);
  UIHandlers::Register<DescriptionPanel>("OnCancel", &DescriptionPanel::OnCancel);
  // The class is part of each registration, so the tool bar can use names such as OnSettings,
  // OnMail and OnChat that the main screen registers as well.
  UIHandlers::Register<LobbyToolBar>("OnSettings", &LobbyToolBar::OnSettings);
  UIHandlers::Register<LobbyToolBar>("OnMail", &LobbyToolBar::OnMail);
  UIHandlers::Register<LobbyToolBar>("OnChat", &LobbyToolBar::OnChat);
  UIHandlers::Register<LobbyToolBar>("OnShop", &LobbyToolBar::OnShop);
  UIHandlers::Register<LobbyToolBar>("OnBuyMoney", &LobbyToolBar::OnBuyMoney);
  UIHandlers::Register<LobbyToolBar>("OnBuyEnergy", &LobbyToolBar::OnBuyEnergy);
  RegisterSettingsHandlers();
}

// RegisterTypes calls this last, so the settings handlers are known whenever the lobby's types
// are. As above, handlers that share the parameterless signature go through one table.
void LobbyScreens::RegisterSettingsHandlers() {
  using engine::UIHandlers;
  using S = SettingsUIControl;
  const std::pair<const char*, void (S::*)()> plain[] = {
      {"OnSettingsPanel", &S::OnSettingsPanel},
      {"OnMemberPanel", &S::OnMemberPanel},
      {"OnAudio", &S::OnAudio},
      {"OnMusicMute", &S::OnMusicMute},
      {"OnAudioSlider", &S::OnAudioSlider},
      {"OnMusicSlider", &S::OnMusicSlider},
      {"OnHDR", &S::OnHDR},
      {"OnHDRSlider", &S::OnHDRSlider},
      {"OnCameraValueSlider", &S::OnCameraValueSlider},
      {"OnFPS30", &S::OnFPS30},
      {"OnRealShadows", &S::OnRealShadows},
      {"OnEffect", &S::OnEffect},
      {"OnCampEffect", &S::OnCampEffect},
      {"OnSceneEffect", &S::OnSceneEffect},
      {"OnAutoTarget", &S::OnAutoTarget},
      {"OnSmartJoystick", &S::OnSmartJoystick},
      {"OnAnimationZoom", &S::OnAnimationZoom},
      {"OnToonLine", &S::OnToonLine},
      {"OnMarquee", &S::OnMarquee},
      {"OnLocalNotification", &S::OnLocalNotification},
      {"OnFPS", &S::OnFPS},
      {"OnMemory", &S::OnMemory},
      {"OnLoadingLog", &S::OnLoadingLog},
      {"OnLoadingLog_GameObject", &S::OnLoadingLog_GameObject},
      {"OnLoadingLog_AudioClip", &S::OnLoadingLog_AudioClip},
      {"OnLoadingLog_Texture2D", &S::OnLoadingLog_Texture2D},
      {"OnLoadingLog_Sprite", &S::OnLoadingLog_Sprite},
      {"OnLoadingLog_AnimationEvent", &S::OnLoadingLog_AnimationEvent},
      {"OnContinue", &S::OnContinue},
      {"OnReStart", &S::OnReStart},
      {"OnBackToMain", &S::OnBackToMain},
      {"OnHeadPicSetting", &S::OnHeadPicSetting},
      {"OnChangeName", &S::OnChangeName},
      {"OnChangeLanguage", &S::OnChangeLanguage},
      {"OnSerialNumber", &S::OnSerialNumber},
      {"OnLogout", &S::OnLogout},
      {"OnBindAccount", &S::OnBindAccount},
      {"OnRemoveAccount", &S::OnRemoveAccount},
      {"OnHaldenCustomService", &S::OnHaldenCustomService},
      {"OnFB", &S::OnFB},
      {"OnSocial", &S::OnSocial},
      {"OnAchievement", &S::OnAchievement},
      {"OnContractUI", &S::OnContractUI},
      {"OnCustomerService", &S::OnCustomerService},
      {"OnFBFanGroup", &S::OnFBFanGroup},
      {"OnOldPlayer", &S::OnOldPlayer},
      {"OnGamerWebView", &S::OnGamerWebView},
  };
  for (const auto& [name, handler] : plain) UIHandlers::Register<S>(name, handler);
  UIHandlers::Register<S>("OnRenderSettingLevel", &S::OnRenderSettingLevel);
  UIHandlers::Register<S>("OnGmCmdUI", &S::OnGmCmdUI);
  // Here the string and the method differ: a template that says OnResolution reaches
  // OnResolutionToggle, and OnAntialiasing below reaches OnAntialiasingToggle. Searching the
  // templates for the method names finds neither.
  UIHandlers::Register<S>("OnResolution", &S::OnResolutionToggle);
  UIHandlers::Register<S>("OnAntialiasing", &S::OnAntialiasingToggle);
}

namespace {
// The lobby scene names these types, so they are known from the start.
[[maybe_unused]] const bool kTypesRegistered = (LobbyScreens::RegisterTypes(), true);

using hooks::Fill;
}  // namespace

namespace {

::AccountManager* Root() {
  // Null when there is no application object or it has no account manager, so callers check the
  // result before they check the manager they want. The pointer is borrowed from the application
  // object; the hooks fetch it anew on each call and do not store it.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

}  // namespace

// These hooks answer through their callback, not by return value. When the manager is missing the
// callback runs at once, before the hook returns, so a caller must be ready for the answer inside
// its own call. The three gift hooks use nullopt for "no answer"; TouchHead uses false with an
// empty list.
void LobbyScreens::InstallPetCorner() {
  LobbyMainUIControl::PetCornerHooks& corner = LobbyMainUIControl::PetCorner;
  Fill(corner.TouchHead, [](std::function<void(bool, const std::vector<ItemData>&)> inCallback) {
    ::AccountManager* root = Root();
    // The callback is moved away in the first branch only, so the fallback branch still holds it.
    // An empty callback is tolerated in that fallback.
    if (root && root->PetManager)
      root->PetManager->TouchHead(std::move(inCallback));
    else if (inCallback)
      inCallback(false, {});
  });
  Fill(corner.QueryGiftSetting, [](std::function<void(std::optional<LobbyMainUIControl::PetGiftSetting>)> inCallback) {
    ::AccountManager* root = Root();
    // The callback is invoked without a check here and in the two gift hooks below, so it must not
    // be empty: calling an empty std::function throws.
    if (!root || !root->PetSendEnergyManager) return inCallback(std::nullopt);
    // Captured by copy because the table may arrive after this hook has returned, when its
    // parameter is gone.
    root->PetSendEnergyManager->QueryTable([inCallback](std::shared_ptr<const PetSendEnergyTable> inTable) {
      // A missing table and a table without rewards both end as null and so as nullopt. The row is
      // chosen by the device's local hour at the time the table arrives, not when the query was
      // made.
      const PetSendEnergySetting* now = inTable && !inTable->RewardDatas.empty()
                                            ? inTable->NowSettingData(PetSendEnergyManager::DeviceLocalHour())
                                            : nullptr;
      // The hour may also match no row, which is reported the same way as a missing table.
      if (!now) return inCallback(std::nullopt);
      const Languages language = GameControl::GetNowLanguage();
      // The texts are resolved in the current language before they are handed on. The id becomes
      // decimal text, 12 giving "12", the same form QueryGiftRecord uses, so the two can be
      // compared as strings.
      inCallback(LobbyMainUIControl::PetGiftSetting{std::to_string(now->ID),
                                                    now->PetDialog_1_Lang.GetValue(language),
                                                    now->PetDialog_2_Lang.GetValue(language)});
    });
  });
  Fill(corner.QueryGiftRecord, [](std::function<void(std::optional<std::vector<std::string>>)> inCallback) {
    ::AccountManager* root = Root();
    if (!root || !root->PetSendEnergyManager) return inCallback(std::nullopt);
    root->PetSendEnergyManager->QueryRecord([inCallback](std::shared_ptr<const PetSendEnergyRecord> inRecord) {
      // Nullopt means the record could not be had. A record without ids gives an empty list
      // instead, which means that nothing has been claimed; callers should keep the two apart.
      if (!inRecord) return inCallback(std::nullopt);
      std::vector<std::string> claimed;
      // Ids 3 and 7 become "3" and "7", in the record's order.
      for (int32_t id : inRecord->RewardIds) claimed.push_back(std::to_string(id));
      inCallback(std::move(claimed));
    });
  });
  Fill(corner.ReceiveGift, [](std::function<void(std::optional<std::vector<ItemData>>)> inCallback) {
    ::AccountManager* root = Root();
    if (!root || !root->PetSendEnergyManager) return inCallback(std::nullopt);
    // The time is taken from the device at the moment of the call, so the gift claimed can belong
    // to a later hour than the one QueryGiftSetting last described. The manager receives the
    // callback itself and gives the result directly.
    root->PetSendEnergyManager->Receive(PetSendEnergyManager::DeviceLocalNow(), std::move(inCallback));
  });
}

// Registers again although the static initialiser has already done so, which means that
// registration must tolerate repeats. The hooks go into the service objects that are current now,
// so a set put in place later would need its own Install.
void LobbyScreens::Install() {
  RegisterTypes();
  AppServices& services = AppServices::Current();
  Fill(services.Screens.LobbyToolBarExists, [] { return LobbyToolBar::Instance() != nullptr; });
  Fill(services.LobbyToolBar.ProcessOnBackEvent, [] { LobbyToolBar::ProcessOnBackEvent(); });
  // Null without a tool bar, so the caller has to cope with having no parent object.
  Fill(UIServices::Current().LobbyToolBarObject, []() -> engine::GameObject* {
    LobbyToolBar* bar = LobbyToolBar::Instance();
    return bar ? bar->gameObject() : nullptr;
  });
  Fill(StageControl::Neighbours.HideLobbyCharacter, [] {
    Game::LobbyControl* showroom = Game::LobbyControl::Instance();
    // The conditional passes a null on when there is no showroom, so one test covers both a
    // missing showroom and a missing character control.
    if (Game::LobbyCharacterControl* heroes = showroom ? showroom->LobbyCharacterControl() : nullptr)
      heroes->HideCharacter();
  });
  InstallPetCorner();
  Fill(services.Screens.SettingsUIControlIsShow, [] { return SettingsUIControl::IsShow(); });
  // The flag is inverted on the way: a call with battleMode true becomes ShowSettingPanel(false),
  // and false becomes ShowSettingPanel(true).
  Fill(services.SettingsUIControl.ShowSettingPanel,
       [](bool battleMode) { SettingsUIControl::ShowSettingPanel(!battleMode); });
  Fill(services.SettingsUIControl.HidePanel, [] { SettingsUIControl::HidePanel(); });
  // The answer is never empty: no battle, no mission control and an empty star string all give
  // "000", so the settings panel always has a string to read.
  Fill(SettingsUIControl::Battle().GetStarCount, [](std::string_view inStageID) {
    const BattleStageControl* root = BattleStageControl::Instance();
    if (!root || !root->StageMissionControl) return std::string("000");
    // The end-of-game flag is read from the stage on each call, so the same stage id can give
    // another string once the battle is over.
    std::string star = root->StageMissionControl->GetStarString(inStageID, root->IsEndGame);
    return star.empty() ? std::string("000") : star;
  });
  Fill(SettingsUIControl::Battle().ProcessRealShadows, [] {
    BattleStageControl* root = BattleStageControl::Instance();
    // Both the stage and its level design control may be absent, for instance when the setting is
    // changed from the lobby; the call then does nothing.
    if (root && root->LevelDesignControl) root->LevelDesignControl->ProcessRealShadows();
  });
  Fill(SettingsUIControl::Battle().ProcessSceneEffectChange, [] {
    if (BattleStageControl* root = BattleStageControl::Instance()) root->ProcessSceneEffectChange();
  });
  // The condition's text comes from static data, so it needs no running battle, unlike the
  // progress text below.
  Fill(SettingsUIControl::Battle().GetConditionString, [](std::string_view inStageID, int inStar) {
    return StarConditionStaticData::GetConditionString(inStageID, inStar);
  });
  Fill(SettingsUIControl::Battle().GetConditionProgressString, [](std::string_view inStageID, int inStar) {
    const BattleStageControl* root = BattleStageControl::Instance();
    // Progress exists only while a battle stage with mission control is live; otherwise the text
    // is empty.
    if (!root || !root->StageMissionControl) return std::string();
    return root->StageMissionControl->GetConditionProgressString(inStageID, inStar);
  });
  // The two layers say different things: nullopt means that there is no main screen to ask, while
  // an optional holding a null sprite means that the screen exists but has no default portrait.
  Fill(LoginServices::Current().LobbyMainUIControl.DefaultHeadPic,
       []() -> std::optional<std::shared_ptr<engine::Sprite>> {
         LobbyMainUIControl* main = LobbyMainUIControl::Instance();
         if (!main) return std::nullopt;
         return main->DefaultHeadPic;
       });
}
