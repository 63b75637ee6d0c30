/*
 * Turns presses of the A and B buttons into the hero's skills through a policy object chosen for
 * the hero. Buttons and UI events reach WarriorsStyleControl, which forwards them to the Policy;
 * the policy picks a skill and either casts it through UseSkill or queues it in the skill runner's
 * NextSkillStaticData. OnUseSkill reports a used skill back to the policy, so that
 * NormalStylePolicy can remember the last step of the A chain and let it decide which skill B
 * gives. Setting a new hero closes the old policy and builds another.
 */
#include "battle/characters/WarriorsStyleControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CollectSkillStylePolicy.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BattleSkillPointUI.h"
#include "battle/hud/CharacterSkillButton.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"

#include <algorithm>

namespace {

// A non-null result proves that the hero exists too, so callers check only the skills before they
// use both.
CharacterSkillControl* SkillsOf(CharacterControl* inCharacter) {
  return inCharacter ? inCharacter->CharacterSkillControl.get() : nullptr;
}

// Gives the first match, or -1 when the ID is not in the list.
int IndexOf(const std::vector<std::string>& inList, std::string_view inID) {
  const auto found = std::find(inList.begin(), inList.end(), inID);
  return found == inList.end() ? -1 : static_cast<int>(found - inList.begin());
}

}  // namespace

WarriorsStyleControl::WarriorsStyleControl() : Policy(std::make_unique<NormalStylePolicy>(this)) {}

// The policy is built anew because it points back to its owner; sharing it would act on the other
// set. The hero and the button listener are not taken over either, so a copy serves the main
// player until a hero is set and needs its own Init.
WarriorsStyleControl::WarriorsStyleControl(const WarriorsStyleControl& other)
    : Behaviour(other),
      AButton(other.AButton),
      BButton(other.BButton),
      ChargeButton(other.ChargeButton),
      ChangeButton(other.ChangeButton),
      IsKingMode(other.IsKingMode),
      Policy(std::make_unique<NormalStylePolicy>(this)) {}

void WarriorsStyleControl::RegisterHandlers() {
  using engine::UIHandlers;
  UIHandlers::Register("OnAButtonDown", &WarriorsStyleControl::OnAButtonDown);
  UIHandlers::Register("OnBButtonDown", &WarriorsStyleControl::OnBButtonDown);
  UIHandlers::Register("OnBButtonUp", &WarriorsStyleControl::OnBButtonUp);
  UIHandlers::Register("OnBButtonClick", &WarriorsStyleControl::OnBButtonClick);
  UIHandlers::Register("OnAButtonClick", &WarriorsStyleControl::OnAButtonClick);
}

// Without a hero of its own the set serves the main player, looked up at each call, so it follows
// a change of main player.
CharacterControl* WarriorsStyleControl::CharacterControl() const {
  if (_CharacterControl) return _CharacterControl.get();
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

void WarriorsStyleControl::set_CharacterControl(::CharacterControl* inCharacter) {
  // Leaves early only for the same, living hero. A null that meets an empty reference goes on and
  // gets a fresh normal policy.
  if (_CharacterControl.get() == inCharacter && _CharacterControl) return;
  _CharacterControl = inCharacter;
  if (Policy) Policy->OnClose();
  // The transformed hero's set always plays the normal chain.
  const CharacterStaticData* row =
      inCharacter && inCharacter->CharacterData ? inCharacter->CharacterData->CharacterStaticData() : nullptr;
  // IsKingMode is read only here, so it must be set before the hero is.
  if (!IsKingMode && row && !row->CollectSkill.empty())
    Policy = std::make_unique<CollectSkillStylePolicy>(this);
  else
    Policy = std::make_unique<NormalStylePolicy>(this);
}

BattleSkillPointUI* WarriorsStyleControl::BattleSkillPointUI() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr;
  return hud ? hud->BattleSkillPointUI.get() : nullptr;
}

void WarriorsStyleControl::Init() {
  NewButtonControl* button = AButton.get();
  if (!button) return;
  // Set-up may run again for a new hero: hook the press once.
  if (m_AButtonListener) button->OnButtonDown.RemoveListener(m_AButtonListener);
  engine::Ref<WarriorsStyleControl> self = this;
  m_AButtonListener = button->OnButtonDown.AddListener([self] {
    if (self) self->OnAButtonDown();
  });
}

void WarriorsStyleControl::OnAButtonDown() {
  if (Policy) Policy->OnAButtonDown();
}

void WarriorsStyleControl::OnBButtonDown() {
  if (Policy) Policy->OnBButtonDown();
}

void WarriorsStyleControl::OnBButtonUp() {
  if (Policy) Policy->OnBButtonUp();
}

void WarriorsStyleControl::OnBButtonClick() {
  OnBButtonDown();
  OnBButtonUp();
}

// Unlike the B click this goes through UserControl, as a press followed by a release, and not
// straight to the policy.
void WarriorsStyleControl::OnAButtonClick() {
  BattleStageControl* battle = BattleStageControl::Instance();
  ::UserControl* input = battle ? battle->UserControl.get() : nullptr;
  if (!input) return;
  input->OnNormalAtkButtonClick(true);
  input->OnNormalAtkButtonClick(false);
}

bool WarriorsStyleControl::UseSkill(const std::string& inSkillID, bool isForce) {
  ::CharacterControl* hero = CharacterControl();
  CharacterSkillControl* skills = SkillsOf(hero);
  const SkillStaticData* row = SkillStaticData::GetStaticData(inSkillID);
  if (!skills || !row) return false;
  BattleStageControl* battle = BattleStageControl::Instance();
  ::GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  // Runs before the direction and the selected target are read below, so a target picked by this
  // call already counts for this cast.
  if (camera && !camera->FocusTarget() && !row->CancelAutoSelectTarget) camera->CameraTargetControl.OnTargetViewClick();
  const engine::Vector3 direction = hero->AttackDirection(row);
  engine::Ref<engine::Component> target = GameCameraControl::GetNowSelect();
  return skills->UseSkill(UseSkillInfo(row->ID, direction, target), false, isForce);
}

void WarriorsStyleControl::OnUseSkill(const UseSkillInfo& inUseSkillInfo) {
  // A set that is not active in the scene ignores the skill and keeps its policy's state.
  if (Policy && gameObject()->activeInHierarchy()) Policy->OnUseSkill(inUseSkillInfo);
}

int WarriorsStyleControl::GetNormalSkillStep(std::string_view inSkillID) const {
  const ::CharacterControl* hero = CharacterControl();
  if (!hero || !hero->CharacterData) return -1;
  return IndexOf(hero->CharacterData->NormalSkillList(), inSkillID);
}

// Wraps at the end and starts over for a skill outside the chain: with three skills, step 0 gives
// 1, 2 gives 0, and an unknown ID gives 0. The result is a valid index as long as the chain is not
// empty, which callers check first.
int WarriorsStyleControl::GetNextNormalSkillStep(std::string_view inSkillID) const {
  const ::CharacterControl* hero = CharacterControl();
  const int step = GetNormalSkillStep(inSkillID);
  if (step < 0 || !hero) return 0;
  const int next = step + 1;
  return next < static_cast<int>(hero->CharacterData->NormalSkillList().size()) ? next : 0;
}

void WarriorsStyleControl::Update() {
  // Holding A keeps the chain going.
  if (IsAPress()) {
    CharacterSkillControl* skills = SkillsOf(CharacterControl());
    // Runs again in every frame while A is held. Repeating it is harmless while a skill is queued,
    // because the next step is worked out from the running skill and comes out the same.
    if (skills && (!skills->IsSkillUsing() || skills->IsCanCacheSkill())) OnAButtonDown();
  }
  if (Policy) Policy->Update();
}

void WarriorsStyleControl::OnDisable() {
  if (Policy) Policy->OnClose();
}

void NormalStylePolicy::Update() {
  // _CacheSkillCTime is a point in time, not a duration: a chain skill used at 10 s with a span of
  // 2 s is remembered until 12 s.
  if (engine::Time::time() > _CacheSkillCTime) CacheNormalAttackSkill = nullptr;
}

void NormalStylePolicy::OnAButtonDown() {
  CharacterControl* hero = m_Owner->CharacterControl();
  CharacterSkillControl* skills = SkillsOf(hero);
  if (!skills || !hero->CharacterData) return;
  const std::vector<std::string>& chain = hero->CharacterData->NormalSkillList();
  if (chain.empty()) return;
  const int32_t priority = hero->CharacterData->NormalSkillPriority();
  // A skill that is just starting swallows the press, unless the normal attack has priority 2 or
  // more.
  if (skills->IsSkillStarting() && priority < 2) return;
  const SkillStaticData* now = skills->NowSkillStaticData;
  if (!skills->IsSkillUsing() || priority > 1) {
    // Not in use but still in motion means that the last skill is running out, so the chain goes
    // on from it; otherwise it starts at step 0.
    const int step = now && skills->IsSkillInMotion() ? m_Owner->GetNextNormalSkillStep(now->ID) : 0;
    m_Owner->UseSkill(chain[static_cast<size_t>(step)], false);
    return;
  }
  const int next = now ? m_Owner->GetNextNormalSkillStep(now->ID) : 0;
  // A running skill is not interrupted: the next step is queued, replacing what was queued before.
  // In a chain a, b, c a press during b queues c, and one during c queues a.
  skills->NextSkillStaticData = SkillStaticData::GetStaticData(chain[static_cast<size_t>(next)]);
}

void NormalStylePolicy::OnBButtonDown() {
  CharacterControl* hero = m_Owner->CharacterControl();
  CharacterSkillControl* skills = SkillsOf(hero);
  if (!skills || !hero->CharacterData || skills->IsSkillStarting()) return;
  const std::vector<std::string>& hotKeys = hero->CharacterData->SkillHotKeyList();
  if (hotKeys.empty()) return;
  // The remembered A step selects the B skill. With four hot keys a COMBO_STEP of 2 gives entry 2,
  // while 5, 0 or nothing remembered gives entry 0.
  size_t step = CacheNormalAttackSkill && CacheNormalAttackSkill->COMBO_STEP > 0
                    ? static_cast<size_t>(CacheNormalAttackSkill->COMBO_STEP)
                    : 0;
  if (step >= hotKeys.size()) step = 0;
  const std::string& id = hotKeys[step];
  const SkillStaticData* row = id.empty() ? nullptr : SkillStaticData::GetStaticData(id);
  if (!row) return;
  if (!skills->IsSkillUsing()) {
    m_Owner->UseSkill(id, false);
    return;
  }
  const SkillStaticData* now = skills->NowSkillStaticData;
  // During any other skill the press is lost.
  if (now && (m_Owner->GetNormalSkillStep(now->ID) >= 0 || now->IsChargeSkill())) skills->NextSkillStaticData = row;
}

void NormalStylePolicy::OnUseSkill(const UseSkillInfo& inUseSkillInfo) {
  const SkillStaticData* row = inUseSkillInfo.SkillStaticData();
  if (m_Owner->GetNormalSkillStep(inUseSkillInfo.SkillID) >= 0) {
    CacheNormalAttackSkill = row;
    _CacheSkillCTime = engine::Time::time() + MiscSetting::Instance().CacheSkillCTime;
  } else if (!row || !row->IsChargeSkill()) {
    CacheNormalAttackSkill = nullptr;
  }
  DisplaySkillPoint(inUseSkillInfo);
}

void NormalStylePolicy::DisplaySkillPoint(const UseSkillInfo& inUseSkillInfo) {
  ::BattleSkillPointUI* points = m_Owner->BattleSkillPointUI();
  const CharacterControl* hero = m_Owner->CharacterControl();
  if (!points || !hero || !hero->CharacterData) return;
  // Hot keys are tried first, so a skill in both lists shows as a hot key. Hot keys pass their
  // index from 0, chain skills their step from 1: the first chain skill gives 1.
  if (const int hotKey = IndexOf(hero->CharacterData->SkillHotKeyList(), inUseSkillInfo.SkillID); hotKey >= 0) {
    points->DisplaySkillPoint(&inUseSkillInfo, hotKey, true, -1);
  } else if (const int step = m_Owner->GetNormalSkillStep(inUseSkillInfo.SkillID); step >= 0) {
    points->DisplaySkillPoint(&inUseSkillInfo, step + 1, false, -1);
  }
}

void NormalStylePolicy::OnAIAttackUpdate() {
  CharacterControl* hero = m_Owner->CharacterControl();
  CharacterSkillControl* skills = SkillsOf(hero);
  if (!skills || skills->IsSkillUsing()) return;
  // The hero is stopped before the attack, and only when no skill is in use.
  hero->Move(engine::Vector3{});
  const BattleStageControl* battle = BattleStageControl::Instance();
  BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr;
  if (hud) {
    const auto& buttons = hud->CharacterSkillButtons;
    // Goes from the last button to the first and clicks the first one that is ready, so later
    // buttons take precedence. The turn ends there, whether or not the click led to a cast.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
      CharacterSkillButton* button = it->get();
      // A button without a skill would take every press and cast nothing.
      if (!button || !button->SkillStaticData || !button->CDTimeControl || button->CDTimeControl->InCoolDown())
        continue;
      button->OnClick();
      return;
    }
  }
  ::WarriorsStyleControl* normal = hud && hud->WarriorsButtonStyle ? hud->WarriorsButtonStyle.get() : m_Owner;
  // With no skill ready the hero falls back on the normal chain, through the HUD's button set when
  // there is one, so that this set's policy handles the press.
  normal->OnAButtonDown();
}
