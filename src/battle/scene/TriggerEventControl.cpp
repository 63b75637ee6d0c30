/*
 * Turns a contact with a level volume into one run of authored effects. The enter callback filters
 * by side, latches TriggerStart and starts a task that waits, shows the message and dialogue, and
 * applies the effects in a single step without yielding. After a last short wait the task switches
 * the object off and clears the latch, so a later activation can fire it again.
 */
#include "battle/scene/TriggerEventControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/DoorControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "tables/LocalizationText.h"

#include <memory>

void TriggerEventControl::TriggerActive() {
  if (CheckCondition()) gameObject()->SetActive(true);
}

bool TriggerEventControl::CheckCondition() const { return WaveControl::CheckWaveGate(TriggerWaveList, IsCheckWaveStarted); }

// However the trigger came on (a wave's end, another trigger, a camera
// animation, the level's set-up), the arrow may have a new place to show.
void TriggerEventControl::OnEnable() { ArrowDirection::RefreshMainPlayerArrow(); }

void TriggerEventControl::OnTriggerEnter(engine::Collider* other) {
  if (TriggerStart || !other) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* main = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!main) return;
  // Side is judged by layer, the main player by object identity, so with IsMainPlayerCanUse off a
  // helper on the same layer still fires it.
  const engine::GameObject* entering = other->gameObject();
  const bool onPlayerLayer = entering->layer() == main->gameObject()->layer();
  if (TriggerCamp == CampEnum::PLAYER_CAMP && !onPlayerLayer) return;
  if (TriggerCamp == CampEnum::ENEMY_CAMP && onPlayerLayer) return;
  if (!IsMainPlayerCanUse && entering == main->gameObject()) return;
  // Set before the task starts, so further contacts are ignored even while it waits.
  TriggerStart = true;
  StartCoroutine(ProcessTrigger());
}

engine::Task TriggerEventControl::ProcessTrigger() {
  if (WaitStartSeconds > 0) co_yield engine::WaitForSeconds{WaitStartSeconds};
  if (!MessageID.empty()) FloatingUpMessage::ShowMessage(LocalizationText::Get(MessageID), true, 0);

  const WaveControl::Hooks& shows = WaveControl::Services;
  if (!BeginShowID.empty() && shows.HasShow && shows.BeginShow && shows.HasShow(BeginShowID)) {
    // Shared with the callback, which may be called after this task has ended.
    auto ended = std::make_shared<bool>(false);
    shows.BeginShow(BeginShowID, [ended] { *ended = true; });
    // The dialogue pauses the game, so game-time checks resume right after it.
    while (!*ended) co_yield engine::WaitForSeconds{kDialogCheckSeconds};
  }

  for (const engine::Ref<DoorControl>& door : DoorList)
    if (door) door->Change(IgnoreLimit);
  // A trigger listed in its own list goes off here, yet the steps below still run, as nothing
  // yields before the last wait.
  for (const engine::Ref<TriggerEventControl>& trigger : TriggerList)
    if (trigger) trigger->gameObject()->SetActive(!trigger->gameObject()->activeSelf());
  for (const engine::Ref<WaveControl>& wave : StartWaveList)
    if (wave) wave->StartWave();
  for (const engine::Ref<engine::GameObject>& object : ObjectList)
    if (object) object->SetActive(!object->activeSelf());
  for (const engine::Ref<engine::Animator>& animator : AnimatorList)
    if (animator) animator->SetTrigger(AnimatorTriggerName);

  co_yield engine::WaitForSeconds{kEndWaitSeconds};
  // No wait follows, so the task still reaches the lines below after switching off its own object.
  gameObject()->SetActive(false);
  TriggerStart = false;
  ArrowDirection::RefreshMainPlayerArrow();
}
