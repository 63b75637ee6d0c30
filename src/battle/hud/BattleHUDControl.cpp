/*
 * Runs the battle HUD: it sets up the buttons, bars and timers for the main player, refreshes them
 * each frame and turns button presses into calls on the battle, the player or the camera. InitHUD
 * starts CoStart, which loads the bar canvas and waits for the game to be ready; InitHUDSetting
 * then binds the HUD to the main player, and Update does nothing until battle, game and player are
 * there. The player is looked up through BattleStageControl at each use because a character change
 * replaces it. Bars and hit numbers are passed on to the canvas, which is null until its load
 * finishes.
 */
#include "battle/hud/BattleHUDControl.h"

#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/hud/PetCutInUIControl.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <cmath>

namespace {

// Does nothing for an unset or destroyed reference, so callers can switch optional parts of the
// layout without testing each one. This overload takes game objects directly; the template below
// goes through a component's gameObject().
void SetActive(const engine::Ref<engine::GameObject>& inObject, bool value) {
  if (engine::GameObject* go = inObject.get()) go->SetActive(value);
}

template <class C>
void SetActive(const engine::Ref<C>& inComponent, bool value) {
  if (C* component = inComponent.get()) component->gameObject()->SetActive(value);
}

// Puts a new sprite on the image that carries nothing but the name. A null image is skipped, so
// callers can pass an unset reference's pointer.
void ShowSprite(engine::Image* inImage, const std::string& inName) {
  if (!inImage) return;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = inName;
  inImage->sprite = std::move(sprite);
}

// The battle statistics keep the clock only while the countdown lets them;
// older statistics without that switch take the value as it comes.
template <class Mission>
void FeedMissionClock(Mission& inMission, int inSeconds) {
  // The unused branch is dropped at compile time because the type is a template parameter; in an
  // ordinary function both branches would have to compile.
  if constexpr (requires { inMission.Update(inSeconds); }) {
    inMission.Update(inSeconds);
  } else {
    inMission.FinishTime = static_cast<float>(inSeconds);
  }
}

StageControl* CurrentStage() { return StageControl::Current(); }

// Null without a stage as well as with a stage that has no level info. The info still belongs to
// the stage, so the pointer is for use on the spot and not for keeping.
LoadLevelInfo* CurrentLevelInfo() {
  StageControl* stage = CurrentStage();
  return stage ? stage->CurrentLevelInfo.get() : nullptr;
}

GameControl* ExistingGame() { return GameControl::Instance(); }

// A row coming back also proves that EquipingPet and its PetData are set; OnPetSkill relies on
// that when it reads the PetID without testing again.
const PetLevelRefrenceStaticData* PetLevelRow(const CharacterData& inData) {
  if (!inData.EquipingPet || !inData.EquipingPet->PetData) return nullptr;
  return inData.EquipingPet->PetData->PetLevelRefrenceStaticData();
}

}  // namespace

// The list starts with opaque red, so it has a colour before anything else is added.
BattleHUDControl::BattleHUDControl() { BossHPBarColors.push_back(engine::Color{1, 0, 0, 1}); }

// The strings are the keys handlers are found by, kept apart from the member pointers: a method
// can be renamed freely while its key stays. OnHelpButtonClick is the one handler here that takes
// a parameter.
void BattleHUDControl::RegisterHandlers() {
  using engine::UIHandlers;
  UIHandlers::Register("OnPetSkillMaskClick", &BattleHUDControl::OnPetSkillMaskClick);
  UIHandlers::Register("OnPetSkill", &BattleHUDControl::OnPetSkill);
  UIHandlers::Register("OnBoostSkill", &BattleHUDControl::OnBoostSkill);
  UIHandlers::Register("ChangePlayer", &BattleHUDControl::ChangePlayer);
  UIHandlers::Register("OnClickHPItem", &BattleHUDControl::OnClickHPItem);
  UIHandlers::Register("OnAutoFight", &BattleHUDControl::OnAutoFight);
  UIHandlers::Register("OnContinuousFightToggle", &BattleHUDControl::OnContinuousFightToggle);
  UIHandlers::Register("OnPauseButtonClick", &BattleHUDControl::OnPauseButtonClick);
  UIHandlers::Register("OnExitButtonClick", &BattleHUDControl::OnExitButtonClick);
  UIHandlers::Register("OnHelpButtonClick", &BattleHUDControl::OnHelpButtonClick);
  UIHandlers::Register("OnResetHPButtonClick", &BattleHUDControl::OnResetHPButtonClick);
  UIHandlers::Register("OnResetMPButtonClick", &BattleHUDControl::OnResetMPButtonClick);
  UIHandlers::Register("OnForwardClick", &BattleHUDControl::OnForwardClick);
  UIHandlers::Register("OnChargeButtonClick", &BattleHUDControl::OnChargeButtonClick);
  UIHandlers::Register("OnLeftViewDown", &BattleHUDControl::OnLeftViewDown);
  UIHandlers::Register("OnRightViewDown", &BattleHUDControl::OnRightViewDown);
  UIHandlers::Register("OnLeftViewUp", &BattleHUDControl::OnLeftViewUp);
  UIHandlers::Register("OnRightViewUp", &BattleHUDControl::OnRightViewUp);
  UIHandlers::Register("OnCloseCameraTrack", &BattleHUDControl::OnCloseCameraTrack);
}

// Reached by its registered name and also by the skip button's listener added in InitHUDSetting.
void BattleHUDControl::OnCloseCameraTrack() {
  if (CameraAnimatorControl) CameraAnimatorControl->Cancel();
}

void BattleHUDControl::OnCharacterDestory(CharacterControl* inCharacter) {
  if (!inCharacter) return;
  // A bar matches by its target or by being the character's own BloodUI, which still finds a bar
  // whose target has been cleared. References to bars already destroyed are swept out in the same
  // pass.
  std::erase_if(BloodList, [inCharacter](const engine::Ref<BloodControl>& bar) {
    return !bar || bar->TargetCharacter.get() == inCharacter || bar.get() == inCharacter->BloodUI.get();
  });
  if (BattleHPBarCanvas) BattleHPBarCanvas->OnCharacterDestory(inCharacter);
}

void BattleHUDControl::OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter) {
  // The record keeps the size without the sign, so -35 is stored as 35. The canvas is given the
  // untouched info and does its own formatting. Recording comes before the canvas test, so a hit
  // is noted even while the canvas is still loading.
  const int64_t shown = inInfo.DisplayDamage();
  ShownHitValues.push_back({shown < 0 ? -shown : shown, inInfo.IsBUFF, inInfo.IsCriticalHit, {}, inCharacter});
  if (BattleHPBarCanvas) BattleHPBarCanvas->OnShowHitValue(inInfo, inCharacter);
}

void BattleHUDControl::OnShowHitText(const std::string& inText, CharacterControl* inCharacter) {
  // Texts use the same record type as values, with the amount 0 and both flags off.
  ShownHitTexts.push_back({0, false, false, inText, inCharacter});
  if (BattleHPBarCanvas) BattleHPBarCanvas->OnShowHitText(inText, inCharacter);
}

// Gives none until the canvas has loaded, so callers have to accept a null bar early in a battle.
BloodControl* BattleHUDControl::CreateBloodUI(CharacterControl* inCharacter, float inShowHeight) {
  return BattleHPBarCanvas ? BattleHPBarCanvas->CreateBloodUI(inCharacter, inShowHeight) : nullptr;
}

ObjectBloodControl* BattleHUDControl::CreateBreakBloodUI(BreakObjectControl* inBreakObject, float inShowHeight) {
  return BattleHPBarCanvas ? BattleHPBarCanvas->CreateBreakBloodUI(inBreakObject, inShowHeight) : nullptr;
}

BattleHPBarCanvas::HitValuePool BattleHUDControl::GetHitValueList(const CharacterControl* inCharacter, bool isCritical) {
  // The pool is returned by value: later hits reorder the canvas's own list and not the caller's
  // copy, though both refer to the same numbers. Inside this class the plain name means the
  // member, so the type needs the leading colons.
  return BattleHPBarCanvas ? BattleHPBarCanvas->GetHitValueList(inCharacter, isCritical) : ::BattleHPBarCanvas::HitValuePool{};
}

void BattleHUDControl::InitHUD() {
  PetCutInUIControl::OnBattleStart();
  if (KingWarriorsButtonStyle) KingWarriorsButtonStyle->IsKingMode = true;
  // The object is switched on before the coroutine starts, because a coroutine started on it
  // depends on the object being active.
  gameObject()->SetActive(true);
  StartCoroutine(CoStart());
}

// Begins in normal mode; passing false swaps the two button sets and returns before any king
// button is looked at.
void BattleHUDControl::Start() {
  set_IsMonsterKingMode(false);
  SetActive(AddTime, false);
  HideDefaultUI_1_0_();
}

engine::Task BattleHUDControl::CoStart() {
  // A joystick set in the layout is kept. Otherwise one named "JoystickControl" is preferred, and
  // the first one found serves when none has that name.
  if (!MoveJoystick) {
    JoystickControl* any = nullptr;
    for (JoystickControl* joystick : engine::GameObject::FindObjectsOfType<JoystickControl>(true)) {
      if (!any) any = joystick;
      if (joystick->gameObject()->name() == "JoystickControl") MoveJoystick = joystick;
    }
    if (!MoveJoystick) MoveJoystick = any;
  }
  // The canvas may arrive after the HUD has been destroyed. The Ref turns false in that case,
  // where a captured this would be left dangling.
  engine::Ref<BattleHUDControl> self = this;
  ::BattleHPBarCanvas::GetCanvas([self](::BattleHPBarCanvas* inCanvas) {
    if (!self) return;
    self->BattleHPBarCanvas = inCanvas;
    // On the application object, so that filling it goes on while the HUD is hidden.
    GameControl* game = ExistingGame();
    if (inCanvas && game) game->StartCoroutine(inCanvas->Init());
  });

  // Checks once a frame, looking the game up afresh since it may not exist yet. The stage, its
  // info and the table row are read after this wait, not before.
  while (true) {
    const GameControl* game = ExistingGame();
    if (game && game->GameReady) break;
    co_yield engine::WaitForEndOfFrame{};
  }

  SetActive(TimeBg, false);
  SetActive(TimeText, false);

  BattleStageControl* battle = BattleStageControl::Instance();
  const LoadLevelInfo* info = CurrentLevelInfo();
  // A description whose stage has no row offers neither auto nor continuous fight.
  if (const SceneStaticData* row = info ? info->StaticData() : nullptr) {
    // The button follows the stage's row even without a battle; the auto fight component needs the
    // battle object to be added to.
    SetActive(AIButton, row->CanAutoFight);
    if (row->CanAutoFight && battle) {
      // Made in the stored state: switching it on and back off would trace a
      // choice nobody made.
      battle->AutoFightControl =
          battle->gameObject()->AddComponent<::AutoFightControl>(::AutoFightControl::InitAutoFight());
      if (AIButton) AIButton->SetIsOn(battle->AutoFightControl->enabled());
    }
    if (ContinuousFightToggle) {
      // The toggle takes the level's current choice first and is then hidden if the stage cannot
      // be continued.
      ContinuousFightToggle->SetIsOn(info->IsContinuousFight);
      if (!row->CanContinue) ContinuousFightToggle->gameObject()->SetActive(false);
    }
    // A continued run starts fighting by itself whatever auto fight choice is stored, and the
    // button is switched on to match.
    if (info->IsContinuousFight && row->CanAutoFight && battle) {
      battle->DirectStartAutoFight();
      if (AIButton) AIButton->SetIsOn(true);
    }
  } else if (info) {
    SetActive(AIButton, false);
    SetActive(ContinuousFightToggle, false);
  }

  if (KingChangeCDTimeControl) {
    // A battle buff shortens the wait for changing characters: a table value of 20 with a buff of
    // 3 gives 17 seconds. Without level info or a buff the table value stands.
    const int buffSeconds = info && info->BattleBuff ? info->BattleBuff->ChangeRoleCD : 0;
    KingChangeCDTimeControl->CDTime =
        PublicVariableStaticData::ReadFloat("ChangeCoolDown") - static_cast<float>(buffSeconds);
  }
}

engine::Task BattleHUDControl::InitHUDSetting() {
  BattleStageControl* battle = BattleStageControl::Instance();
  // Without a battle or its level design control there is nothing to ask, and the HUD is shown.
  const bool hide = battle && battle->LevelDesignControl && ::LevelDesignControl::IsHideHUD();
  set_Visiable(!hide);
  InitABButton();
  if (PlayerHPBar && battle) PlayerHPBar->set_CharacterControl(battle->MainPlayerControl.get());
  LoadPetCDUI();
  // Guards the panel callback and the listener inside it, both of which may run after the HUD is
  // gone.
  engine::Ref<BattleHUDControl> self = this;
  CameraControlSkipPanel::ShowUI([self](CameraControlSkipPanel* inPanel) {
    if (!self || !inPanel) return;
    self->CameraTrackPanel = inPanel->gameObject();
    if (inPanel->SkipButton) {
      self->CameraTrackSkipButton = inPanel->SkipButton->gameObject();
      inPanel->SkipButton->onClick.AddListener([self] {
        if (self) self->OnCloseCameraTrack();
      });
    }
    // The panel is loaded ahead of time and kept hidden; its object and skip button are remembered
    // above for later use.
    inPanel->gameObject()->SetActive(false);
  });
  engine::Log::Info("[BattleHUDControl] set up for the main player");
  // The setup above runs in one step up to this point. The yield is also what makes the function a
  // coroutine, as C++ requires one such keyword in the body.
  co_yield engine::WaitForEndOfFrame{};
}

void BattleHUDControl::InitABButton() {
  // The flag is set before either Init call, so the king buttons are initialised with their mode
  // already known.
  if (KingWarriorsButtonStyle) KingWarriorsButtonStyle->IsKingMode = true;
  if (WarriorsButtonStyle) WarriorsButtonStyle->Init();
  if (KingWarriorsButtonStyle) KingWarriorsButtonStyle->Init();
  for (const auto& button : CharacterSkillButtons)
    if (button) button->Init();
}

void BattleHUDControl::Update() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const GameControl* game = ExistingGame();
  // Returning here skips the whole frame's work, including the mission clock and the stars in
  // UpdateConditionUI.
  if (!battle || !game || !game->GameReady) return;
  CharacterControl* player = battle->MainPlayerControl.get();
  if (!player) return;

  if (Targeting) Targeting->gameObject()->SetActive(battle->IsAutoPlaying());
  if (EyeTargeting) {
    ::GameCameraControl* camera = GameCameraControl();
    EyeTargeting->gameObject()->SetActive(camera && camera->FocusTarget());
  }

  // The pause button, the low HP warning, the boss display and the bar sorting are refreshed just
  // while the battle has a user control.
  if (battle->UserControl) {
    if (const StageControl* stage = CurrentStage()) SetActive(PauseButton, stage->CanBattlePause());
    // The last condition protects the division below from a maximum of zero.
    if (game->CustomSetting && game->CustomSetting->IsShowSceneEffect() && !::LevelDesignControl::IsAIPVP() &&
        player->CharacterData && WarningHP && player->CharacterData->NowDynamicMaxHP() > 0) {
      // Both sides are converted first, because whole-number division would give 0 for anything
      // below full HP.
      const float rate = static_cast<float>(player->CharacterData->NowHP()) /
                         static_cast<float>(player->CharacterData->NowDynamicMaxHP());
      WarningHP->SetActive(rate < kWarningHPRate);
    }
    CharacterControl* boss = Boss();
    // A boss that exists but is inactive in the scene, itself or through a parent, keeps its bar
    // hidden.
    if (BossHPBar) BossHPBar->gameObject()->SetActive(boss && boss->gameObject()->activeInHierarchy());
    if (boss) {
      if (BossHPBar) BossHPBar->set_CharacterControl(boss);
      // The comparison is shifted by one to serve as a list index: -1 picks entry 0, 0 picks entry
      // 1 and 1 picks entry 2. A result outside the list leaves the current icon in place.
      const int32_t odds =
          CharacterStaticData::CompareElement(static_cast<CharacterElement>(player->GetElement()),
                                              static_cast<CharacterElement>(boss->GetElement())) + 1;
      if (odds >= 0 && odds < static_cast<int32_t>(OddsSpriteList.size()))
        ShowSprite(OddsImage.get(), OddsSpriteList[static_cast<size_t>(odds)]);
    }
    // Asked for on each such frame; the canvas itself limits how often a sort really happens.
    if (BattleHPBarCanvas) BattleHPBarCanvas->BloodUISort();
  }

  UpdateConditionUI();
  // The mask covers the button below the same limit at which OnBoostSkill starts to accept the
  // press, so the two comparisons have to change together.
  if (BoostSkillMaskObject && player->CharacterData)
    BoostSkillMaskObject->SetActive(player->CharacterData->NowPowerSkillValue() <
                                    PublicVariableStaticData::ReadFloat("MaxPowerValue"));
}

void BattleHUDControl::UpdateConditionUI() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  const float now = engine::Time::time();
  // Fed on each call, ahead of the interval check below, in whole seconds rounded down: 65.7
  // seconds of play gives 65. Feeding stops once the final wave is over.
  if (battle->LevelDesignControl && !battle->LevelDesignControl->IsFinalWaveOver && battle->StageMissionControl)
    FeedMissionClock(*battle->StageMissionControl, static_cast<int>(std::floor(now - battle->GameStartTime)));

  // From here on the work runs once per kConditionInterval, since evaluating the stars is not
  // needed each frame.
  if (now < UpdateConditionTime) return;
  UpdateConditionTime = now + kConditionInterval;

  const LoadLevelInfo* info = CurrentLevelInfo();
  if (!info || !battle->StageMissionControl || !SceneStaticData::GetStaticData(info->SceneStaticID)) return;
  std::string stars;
  // A negative count means there are no stars to show, and the whole row is hidden.
  if (battle->StageMissionControl->GetStarCount(info->SceneStaticID, stars, battle->IsEndGame) < 0) {
    SetActive(ConditionStarRoot, false);
    return;
  }
  // Each character stands for one star, so "101" lights the first and third. The loop ends with
  // the shorter of the text and the list.
  for (size_t i = 0; i < stars.size() && i < ConditionStarList.size(); ++i)
    SetActive(ConditionStarList[i], stars[i] == '1');
}

// The mode is not stored anywhere: it is whether the king button set is switched on. Using
// activeSelf means that hiding the whole HUD does not change the answer.
bool BattleHUDControl::IsMonsterKingMode() const {
  return KingWarriorsButtonStyle && KingWarriorsButtonStyle->gameObject()->activeSelf();
}

void BattleHUDControl::set_IsMonsterKingMode(bool value) {
  SetActive(WarriorsButtonStyle, !value);
  SetActive(KingWarriorsButtonStyle, value);
  // Leaving king mode needs no more than the swap above. Entering it goes on to fit the king
  // buttons to the skills the player has.
  if (!value) return;
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  const CharacterData* data = player ? player->CharacterData.get() : nullptr;
  if (!data) return;
  const SkillStaticData* change = SkillStaticData::GetStaticData(data->ChangeSkillID);
  SetActive(KingChangeButton, change != nullptr);
  // Replaces the general cooldown set in CoStart with that of the player's own change skill.
  if (change && KingChangeCDTimeControl) KingChangeCDTimeControl->CDTime = change->CD_TIME;
  // Charge, A and B are each shown just when the player has a skill behind them.
  SetActive(KingChargeButton, !data->ChargeSkillID.empty());
  SetActive(KingAButton, !data->NormalSkillList().empty());
  SetActive(KingBButton, !data->SkillHotKeyList().empty());
}

CharacterControl* BattleHUDControl::Boss() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle && battle->LevelDesignControl ? battle->LevelDesignControl->Boss.get() : nullptr;
}

// The boss is kept in the level design control, where Boss() reads it, so without one nothing is
// remembered. The icon is updated either way.
void BattleHUDControl::set_Boss(CharacterControl* value) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->LevelDesignControl) battle->LevelDesignControl->Boss = value;
  if (!value || ElementSpriteList.empty()) return;
  // Element 9 maps to entry 0, 10 to entry 1 and so on; anything outside the list takes the last
  // entry. With six sprites, element 3 gives -6 and therefore slot 5. The empty list is ruled out
  // above, or size() - 1 would wrap around.
  const int32_t index = value->GetElement() - 9;
  const size_t slot = index >= 0 && index < static_cast<int32_t>(ElementSpriteList.size())
                          ? static_cast<size_t>(index)
                          : ElementSpriteList.size() - 1;
  ShowSprite(BossAttributeIcon.get(), ElementSpriteList[slot]);
}

::GameCameraControl* BattleHUDControl::GameCameraControl() {
  // Looked up on first use and then kept. While there is no battle or camera, or after the camera
  // has been destroyed, the reference is empty and the next call tries again.
  if (!_GameCameraControl) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    if (battle) _GameCameraControl = battle->GameCameraControl;
  }
  return _GameCameraControl.get();
}

void BattleHUDControl::LoadPetCDUI() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player || !player->CharacterData) return;
  const CharacterData& data = *player->CharacterData;
  if (!data.EquipingPet) {
    SetActive(PetCDObject, false);
    SetActive(PetSkillMaskObject, true);
    // A time already past, so no cooldown is left running from the previous character's pet.
    if (PetCDTimeControl) PetCDTimeControl->NextTime = engine::Time::time() - 1;
    return;
  }
  SetActive(PetCDObject, true);
  const PetData* pet = data.EquipingPet->PetData.get();
  const PetLevelRefrenceStaticData* level = PetLevelRow(data);
  if (!pet || !pet->PetClassRefrenceStaticData() || !level || level->SkillStatus.empty()) return;
  // The equipped pet's own level row: pets that share a skill may cool it
  // down at different lengths.
  if (PetCDTimeControl) {
    PetCDTimeControl->CDTime = level->SkillCD;
    // End times are kept per pet, so changing characters does not reset a cooldown. A pet that
    // used its skill at 100 with 20 seconds to wait has 120 stored; coming back to it at 110 still
    // leaves 10. A pet with no stored time is ready at once.
    auto kept = _PetSkillCDTime.find(pet->PetID);
    PetCDTimeControl->NextTime = kept != _PetSkillCDTime.end() ? kept->second : engine::Time::time();
  }
  SetActive(PetSkillMaskObject, false);
}

// Brings back the clock that CoStart hides.
void BattleHUDControl::InitTimeUI() {
  SetActive(TimeBg, true);
  SetActive(TimeText, true);
}

void BattleHUDControl::OnAddTime(int inTime) {
  if (!AddTime) return;
  // Gains are shown with a plus sign, 30 as "+30".
  AddTime->text = "+" + std::to_string(inTime);
  // Enabling the object again restarts its animation.
  AddTime->gameObject()->SetActive(false);
  AddTime->gameObject()->SetActive(true);
}

void BattleHUDControl::DiableAIHidePart() {
  for (const auto& part : AIHideParts) SetActive(part, false);
}

// Acts on teaching stages alone; on others, or without level info, the layout keeps its parts as
// they are.
void BattleHUDControl::HideDefaultUI_1_0_() {
  const LoadLevelInfo* info = CurrentLevelInfo();
  if (!info || !info->IsTeachingStage()) return;
  for (const auto& part : TeachStageDefaultHideUIs) SetActive(part, false);
}

void BattleHUDControl::ChangePlayer() {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  // A dead main player can change in neither mode.
  if (!player || player->IsDead()) return;
  // In normal mode control passes to the partner, who must be there and alive. In king mode the
  // change is a skill of the player, and a refusal by that skill ends the call before a cooldown
  // starts.
  if (!IsMonsterKingMode()) {
    const CharacterControl* partner = battle->HelperControl.get();
    if (!partner || partner->IsDead()) return;
    ProcessChangeControlPlayer();
  } else if (!player->CharacterSkillControl || !player->CharacterSkillControl->StartChangeSkill()) {
    return;
  }
  // Reached just after a change that went through, so a failed attempt costs no waiting time.
  if (KingChangeCDTimeControl) KingChangeCDTimeControl->OnStartCoolDown();
  // King mode does not go through RefreshHUDByChangeRole, so this is where its pet display is
  // refreshed.
  LoadPetCDUI();
}

void BattleHUDControl::ProcessChangeControlPlayer() {
  // Counted before the battle is looked up, so the count goes up even when there is no battle to
  // change in.
  ++ChangeControlPlayerCount;
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  // The change has to come before the refresh, which reads the new main player from the battle.
  battle->ChangeControlPlayer();
  RefreshHUDByChangeRole();
}

void BattleHUDControl::RefreshHUDByChangeRole() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  // The AI runner sits on the character, so the new main player has to be given the current auto
  // play state.
  AutoPlay(battle->IsAutoPlaying());
  if (PlayerHPBar) PlayerHPBar->set_CharacterControl(battle->MainPlayerControl.get());
  if (!IsMonsterKingMode()) LoadPetCDUI();
}

void BattleHUDControl::AutoPlay(bool bTurnOn) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player) return;
  // A missing runner is added even when auto play is being turned off; it is then prepared but
  // left disabled.
  FSMAIControl* ai = player->GetComponent<FSMAIControl>();
  if (!ai) ai = player->gameObject()->AddComponent<FSMAIControl>();
  const std::string& path = MiscSetting::Instance().AutoPlayAI;
  std::shared_ptr<AIStateContainer> graph = path.empty() ? nullptr : AIStateContainer::Load(path);
  // A runner already on this graph keeps its state; a new graph or no state starts it.
  const bool changed = graph && ai->AIContainer != graph;
  // The comparison above has to precede this assignment, or a new graph would look like the old
  // one. With no path or a failed load, the runner keeps the graph it had.
  if (graph) ai->AIContainer = graph;
  if (ai->AIContainer && (changed || !ai->NowState)) ai->StartAI();
  // Set last, after any start, so the on or off state asked for is the one that remains.
  ai->set_enabled(bTurnOn);
}

void BattleHUDControl::OnAutoFight() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->AutoFightControl) return;
  // Without a button the choice counts as off. It is applied to the running battle and then handed
  // to InitAutoFight, the same function CoStart asks for the stored state.
  const bool on = AIButton && AIButton->IsOn();
  battle->AutoFightControl->set_enabled(on);
  ::AutoFightControl::InitAutoFight(on);
}

void BattleHUDControl::OnContinuousFightToggle() {
  if (!ContinuousFightToggle) return;
  const bool on = ContinuousFightToggle->IsOn();
  // Saved before the level info is looked up, so the choice is kept even with no stage running.
  engine::PlayerPrefs::SetInt(ContinuousFightKey, on ? 1 : 0);
  LoadLevelInfo* info = CurrentLevelInfo();
  if (!info) return;
  info->IsContinuousFight = on;
  ContinuousFightToggle->SetIsOn(info->IsContinuousFight);
  const SceneStaticData* row = info->StaticData();
  BattleStageControl* battle = BattleStageControl::Instance();
  // Just switching on reaches auto fight, and only where the stage allows it. Switching off
  // changes the saved choice and the level info and leaves auto fight as it is.
  if (info->IsContinuousFight && row && row->CanAutoFight && battle) {
    battle->DirectStartAutoFight();
    if (AIButton) AIButton->SetIsOn(true);
  }
}

void BattleHUDControl::OnPetSkill() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player || !player->CharacterData) return;
  const PetLevelRefrenceStaticData* level = PetLevelRow(*player->CharacterData);
  // A pet without a skill answers like a press on the mask, with the "no skill" message, while a
  // skill still cooling down is ignored silently below.
  if (!level || level->SkillStatus.empty()) {
    OnPetSkillMaskClick();
    return;
  }
  PetFollowControl* pet = player->PetControlObject.get();
  if ((PetCDTimeControl && PetCDTimeControl->InCoolDown()) || !pet) return;
  // The pet may refuse, in which case no cooldown starts and nothing is stored.
  if (!pet->OnPetSkill()) return;
  // Order matters: the length is refreshed first, the cooldown is started with it, and then the
  // resulting end time is stored under the pet's ID for LoadPetCDUI to pick up after a character
  // change.
  RefreshPetCDTime();
  if (PetCDTimeControl) {
    PetCDTimeControl->OnStartCoolDown();
    _PetSkillCDTime[player->CharacterData->EquipingPet->PetData->PetID] = PetCDTimeControl->NextTime;
  }
}

void BattleHUDControl::RefreshPetCDTime() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player || !player->CharacterData || !PetCDTimeControl || !player->CharacterSkillControl) return;
  const PetLevelRefrenceStaticData* level = PetLevelRow(*player->CharacterData);
  if (!level || level->SkillStatus.empty()) return;
  // A cooldown that has already run out counts as 0 and not as a negative length.
  const float left = std::max(
      0.0f, player->CharacterSkillControl->GetCooldownTime(CooldownTimeType::PetSkill, level->SkillStatus));
  // Length and end time are both taken from what is left: 12 seconds left at time 100 gives a
  // length of 12 and an end at 112.
  PetCDTimeControl->CDTime = left;
  PetCDTimeControl->NextTime = engine::Time::time() + left;
}

void BattleHUDControl::OnPetSkillMaskClick() { FloatingUpMessage::ShowMessage(TextSource::Get("UI_Pet_NoSkill")); }

void BattleHUDControl::OnBoostSkill() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player || !player->CharacterData || !player->CharacterSkillControl) return;
  // Below the limit the press does nothing, matching the mask that Update shows over the button.
  if (player->CharacterData->NowPowerSkillValue() >= PublicVariableStaticData::ReadFloat("MaxPowerValue"))
    player->CharacterSkillControl->StartPowerUpSkill();
}

void BattleHUDControl::OnClickHPItem() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!player || player->IsDead() || !player->CharacterData || !player->CharacterSkillControl) return;
  // At full HP the item is not used.
  if (player->CharacterData->NowHP() != player->CharacterData->NowDynamicMaxHP())
    player->CharacterSkillControl->OnUseHPItem();
}

void BattleHUDControl::OnPauseButtonClick() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  AppServices& services = AppServices::Current();
  // The level decides what pausing means: either the question about going back to the lobby or the
  // settings panel. Both calls are optional services and are tested before use.
  if (battle && battle->LevelDesignControl && battle->LevelDesignControl->BattlePauseToExit) {
    if (services.StageControl.ProcessAskBackLobby) services.StageControl.ProcessAskBackLobby(std::string());
  } else if (services.SettingsUIControl.ShowSettingPanel) {
    services.SettingsUIControl.ShowSettingPanel(true);
  }
}

void BattleHUDControl::OnExitButtonClick() {
  if (GameControl* game = ExistingGame()) game->QuitGame();
}

// Opening the help pauses the game and closing it resumes, so a press with true needs a later one
// with false.
void BattleHUDControl::OnHelpButtonClick(bool IsShow) {
  if (IsShow)
    GameControl::PauseGame();
  else
    GameControl::ResumeGame();
}

void BattleHUDControl::OnResetHPButtonClick() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* player = battle ? battle->MainPlayerControl.get() : nullptr;
  if (player && player->CharacterData) player->CharacterData->ResetHP();
}

void BattleHUDControl::OnForwardClick() {
  if (::GameCameraControl* camera = GameCameraControl()) camera->CameraTargetControl.OnTargetViewClick();
}

void BattleHUDControl::OnChargeButtonClick() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->UserControl) battle->UserControl->OnChargeButtonClick();
}

namespace {

// A press drops the camera's focus target before the roll begins; a release just ends the roll and
// leaves the focus alone.
void RollCamera(::GameCameraControl* inCamera, ECameraRollState inState, bool inDropTarget) {
  if (!inCamera) return;
  if (inDropTarget) inCamera->set_FocusTarget(nullptr);
  inCamera->RollState = inState;
}

}  // namespace

// The directions are crossed: holding the left button sets the Right roll state and holding the
// right button sets Left. Releasing either one sets None.
void BattleHUDControl::OnLeftViewDown() { RollCamera(GameCameraControl(), ECameraRollState::Right, true); }
void BattleHUDControl::OnRightViewDown() { RollCamera(GameCameraControl(), ECameraRollState::Left, true); }
void BattleHUDControl::OnLeftViewUp() { RollCamera(GameCameraControl(), ECameraRollState::None, false); }
void BattleHUDControl::OnRightViewUp() { RollCamera(GameCameraControl(), ECameraRollState::None, false); }

void BattleHUDControl::OnResetMPButtonClick() { engine::Log::Error("Todo:???"); }

// Reads the HUD's own switch, so an inactive parent does not make this false.
bool BattleHUDControl::Visiable() const { return gameObject()->activeSelf(); }

// Switches the whole object and not just its drawing, which is why the canvas pools are filled
// from the application object instead.
void BattleHUDControl::set_Visiable(bool value) { gameObject()->SetActive(value); }
