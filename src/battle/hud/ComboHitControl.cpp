/*
 * Counts hits into a combo and shows it until no hit has come for ComboHitTime seconds. ComboHit
 * raises the number, reports it to the stage's mission control, replays the animation and renews
 * the wait; CoClose resets the number and hides the counter.
 */
#include "battle/hud/ComboHitControl.h"

#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "tables/catalogue/PublicVariableStaticData.h"

namespace {

void Show(engine::GameObject* inObject, bool value) {
  if (inObject && inObject->activeSelf() != value) inObject->SetActive(value);
}

}  // namespace

void ComboHitControl::Awake() { s_Instance = this; }

void ComboHitControl::OnDestroy() {
  // Only the registered counter clears the entry, so an older one destroyed late leaves its
  // successor in place.
  if (s_Instance.get() == this) s_Instance = nullptr;
}

void ComboHitControl::Start() {
  Animator = GetComponent<engine::Animator>();
  Hide();
}

void ComboHitControl::Hide() {
  Show(ComboObject.get(), false);
  if (ComboHitCriInfo) Show(ComboHitCriInfo->gameObject(), false);
}

int32_t ComboHitControl::ComboHit(const std::string& inInfo) {
  Show(ComboObject.get(), true);
  if (ComboHitCriInfo) Show(ComboHitCriInfo->gameObject(), true);
  ++ComboNumber;
  if (ComboValue) ComboValue->text = std::to_string(ComboNumber);
  if (ComboHitCriInfo) ComboHitCriInfo->text = inInfo;
  if (const BattleStageControl* battle = BattleStageControl::Instance(); battle && battle->StageMissionControl)
    battle->StageMissionControl->OnHIT(ComboNumber);
  if (engine::Animator* animator = Animator.get()) {
    animator->speed = 1;
    animator->Play(ShowComboState, 0, 0);
  }
  // The earlier wait must go first. With a time of 2 s and hits at 0 and 1.5 s, it would end the
  // combo at 2 s instead of 3.5 s.
  StopCoroutine(m_CloseTask);
  m_CloseTask = StartCoroutine(CoClose());
  return ComboNumber;
}

engine::Task ComboHitControl::CoClose() {
  co_yield engine::WaitForSeconds{PublicVariableStaticData::ComboHitTime()};
  ComboNumber = 0;
  Hide();
}
