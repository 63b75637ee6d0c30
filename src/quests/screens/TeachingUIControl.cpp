/*
 * Turns skill use in battle into highlight effects on the overlay's tips. Install plugs lambdas
 * into the hooks of the input, scene, wave and skip-panel code; apart from the one that shows the
 * panel, they look up the live HUD on each call and do nothing, or report none, without it.
 * OnSkillUse sends an ID either to a hot-key slot, whose tip lights after the frame ends, or to a
 * step of the attack chain, marked at once. Both paths draw on one pool that reuses hidden effects
 * and grows when none is free.
 */
#include "quests/screens/TeachingUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

engine::Ref<TeachingUIControl> s_Instance;

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool inActive) {
  if (inObject) inObject->SetActive(inActive);
}

}  // namespace

TeachingUIControl* TeachingUIControl::Instance() { return s_Instance.get(); }

void TeachingUIControl::Awake() { s_Instance = this; }

void TeachingUIControl::OnDestroy() {
  // A HUD that woke later has already replaced the reference, and destroying the older one must
  // not clear it.
  if (s_Instance.get() == this) s_Instance = {};
  _SkillTipButtonEffects.clear();
  // The template is not parented to the HUD by this class, so it is destroyed separately.
  if (m_EffectTemplate) engine::Destroy(m_EffectTemplate.get());
}

void TeachingUIControl::OnEnable() {
  if (GameControl::IsNotInit_ForBot()) return;
  const AccountData* account = GameControl::Instance()->AccountData();
  if (!account) return;
  // An account without Info counts as level 0. Without an account the groups keep the state they
  // had.
  ApplyLevelGroups(account->Info ? account->Info->Level : 0);
}

// Objects add up: a group shows from its threshold on. Backgrounds exclude each other: only the
// highest group reached shows one. With thresholds {0, 0, 0, 0} and level 0, all objects show, but
// 0 < 0 fails for the first three backgrounds, leaving C5Bg alone.
void TeachingUIControl::ApplyLevelGroups(int inLevel) {
  const std::vector<engine::Ref<engine::GameObject>>* objects[4] = {&C2Obj, &C3Obj, &C4Obj, &C5Obj};
  const engine::Ref<engine::GameObject>* backgrounds[4] = {&C2Bg, &C3Bg, &C4Bg, &C5Bg};
  for (int k = 0; k < 4; ++k) {
    const int from = kGroupThresholds[k];
    for (const auto& object : *objects[k]) SetActive(object, inLevel >= from);
    // The last group has no upper bound, and testing k == 3 first keeps the index k + 1 inside the
    // array.
    const bool below = k == 3 || inLevel < kGroupThresholds[k + 1];
    SetActive(*backgrounds[k], inLevel >= from && below);
  }
}

void TeachingUIControl::OnSkillUse(const std::string& inSkillID) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  if (battle->UserControl) {
    const auto& skills = battle->UserControl->Skills;
    // Hot keys are searched first, so an ID found in both lists lights its slot and never counts
    // as an attack step. The position is the slot: with Skills {"A", "B"}, "B" gives 1 and lights
    // SkillTips[1].
    if (auto it = std::find(skills.begin(), skills.end(), inSkillID); it != skills.end()) {
      ShowSkillTip(static_cast<int>(it - skills.begin()));
      return;
    }
  }
  CharacterControl* player = battle->MainPlayerControl.get();
  if (!player || !player->CharacterData) return;
  const auto& chain = player->CharacterData->NormalSkillList();
  if (auto it = std::find(chain.begin(), chain.end(), inSkillID); it != chain.end())
    ShowNormalSkillTip(static_cast<int>(it - chain.begin()));
}

void TeachingUIControl::ShowSkillTip(int inIndex) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (inIndex < 0 || static_cast<size_t>(inIndex) >= SkillTips.size()) return;
  engine::Log::Infof("[TeachingUIControl] lights the tip of skill slot {}", inIndex);
  StartCoroutine(CoShowSkillTip(inIndex));
}

engine::Task TeachingUIControl::CoShowSkillTip(int inIndex) {
  for (const auto& effect : _SkillTipButtonEffects) SetActive(effect, false);
  co_yield engine::WaitForEndOfFrame{};
  // SkillTips is public and may have changed during the wait, so the index is checked again.
  if (static_cast<size_t>(inIndex) >= SkillTips.size()) co_return;
  engine::GameObject* tip = SkillTips[static_cast<size_t>(inIndex)].get();
  if (!tip) co_return;
  for (int i = 0; i < tip->transform()->childCount(); ++i) {
    engine::GameObject* effect = TakeFreeEffect();
    if (!effect) co_return;
    // Activating marks the effect as taken; otherwise the next TakeFreeEffect would return the
    // same one.
    effect->SetActive(true);
    effect->transform()->SetParent(tip->transform()->GetChild(i), false);
  }
}

// The last place of a tip is never marked by an attack: four places accept steps 0 to 2, three
// places accept 0 and 1. Nothing is hidden here, so marks stay until ShowSkillTip clears them.
void TeachingUIControl::ShowNormalSkillTip(int inStep) {
  for (const auto& tip : SkillTips) {
    if (!tip || inStep < 0 || inStep >= tip->transform()->childCount() - 1) continue;
    engine::GameObject* effect = TakeFreeEffect();
    if (!effect) return;
    effect->SetActive(true);
    effect->transform()->SetParent(tip->transform()->GetChild(inStep), false);
  }
}

engine::GameObject* TeachingUIControl::TakeFreeEffect() {
  // Effects destroyed along with their parent are dropped first, since the loop below dereferences
  // each entry.
  std::erase_if(_SkillTipButtonEffects, [](const auto& effect) { return !effect; });
  for (const auto& effect : _SkillTipButtonEffects)
    if (!effect->activeSelf()) return effect.get();
  if (!m_TemplateLoaded) {
    // Set before the load, so an empty path or a failed load is not tried again by this HUD.
    m_TemplateLoaded = true;
    const std::string& path = MiscSetting::Instance().SkillTipButtonEffect;
    if (!path.empty()) {
      m_EffectTemplate = engine::Resources::LoadTemplate(path);
      if (m_EffectTemplate) m_EffectTemplate->SetActive(false);
    }
  }
  if (!m_EffectTemplate) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*m_EffectTemplate, transform(), false);
  // A new copy starts hidden and therefore counts as free until the caller activates it.
  copy->SetActive(false);
  _SkillTipButtonEffects.emplace_back(copy);
  return copy;
}

void TeachingUIControl::RegisterTypes() { engine::ComponentRegistry::Register<TeachingUIControl>(); }

namespace {
// Registers the type during static initialisation, so it is known even before Install runs.
[[maybe_unused]] const bool kTypesRegistered = (TeachingUIControl::RegisterTypes(), true);
}  // namespace

void TeachingUIControl::Install() {
  RegisterTypes();
  UserControl::Services.TeachingOnSkillUse = [](const std::string& id) {
    if (TeachingUIControl* hud = Instance()) hud->OnSkillUse(id);
  };
  BattleSceneServices::Current().ShowTeachingPanel = [](bool inHideSkillTip) {
    ShowPanel([inHideSkillTip](TeachingUIControl* hud) {
      if (!hud) return;
      if (inHideSkillTip) SetActive(hud->SkillTipObject, false);
      // Below every other panel of the canvas.
      hud->transform()->SetAsFirstSibling();
    }, false);
  };
  WaveControl::Services.HasTeachingUI = [] { return Instance() != nullptr; };
  WaveControl::Services.TeachingOnWaveStart = [](const std::string& wave) {
    if (TeachingUIControl* hud = Instance()) hud->OnWaveStart(wave);
  };
  WaveControl::Services.TeachingOnWaveEnd = [](const std::string& wave) {
    if (TeachingUIControl* hud = Instance()) hud->OnWaveEnd(wave);
  };
  WaveControl::Services.SetTeachingUIVisible = [](bool visible) {
    // Showing the HUD again runs OnEnable, which applies the level groups anew. A hidden HUD still
    // answers Instance(), because only OnDestroy clears it.
    if (TeachingUIControl* hud = Instance()) hud->gameObject()->SetActive(visible);
  };
  CameraControlSkipPanel::TeachingOverlay = []() -> engine::GameObject* {
    TeachingUIControl* hud = Instance();
    return hud ? hud->gameObject() : nullptr;
  };
}
