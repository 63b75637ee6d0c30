/*
 * Carries the main player to TargetPosition behind a screen fade and then starts the next waves.
 * Active switches the point on once its wave gate holds; OnTriggerEnter switches it off and begins
 * the fade. OnBlockOpaque moves player and camera while the screen is covered, and OnBlockClear
 * shows the message and starts the waves once it is clear. Each callback holds an engine::Ref, so
 * a point destroyed during the fade is noticed.
 */
#include "battle/scene/TransferPointControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "tables/LocalizationText.h"

namespace {

CharacterControl* MainPlayer() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

}  // namespace

bool TransferPointControl::CheckCondition() const {
  return WaveControl::CheckWaveGate(TriggerWaveList, IsCheckWaveStarted);
}

void TransferPointControl::Active() {
  if (!CheckCondition()) return;
  // A point unlocked again (several gating waves end one after the other)
  // keeps the effect it has.
  if (EffectPrefab && !m_Effect) {
    if (engine::GameObject* effect = FileSystem::InstantiateObject(EffectPrefab.get())) {
      effect->transform()->SetParent(transform(), false);
      m_Effect = effect;
    }
  }
  gameObject()->SetActive(true);
  ArrowDirection::RefreshMainPlayerArrow();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->LevelDesignControl && battle->LevelDesignControl->IsAutoLock && battle->GameCameraControl)
    battle->GameCameraControl->CameraTargetControl.SelectNewTarget();
}

void TransferPointControl::OnTriggerEnter(engine::Collider* other) {
  if (!TargetPosition || !other) return;
  CharacterControl* character = other->GetComponent<CharacterControl>();
  if (!character || !character->IsMainPlayer()) return;
  // Off before the fade begins, so a further contact cannot start a second transfer.
  gameObject()->SetActive(false);
  character->Move(engine::Vector3::zero());
  // The blocker calls back after this point's object went off; the handle
  // tells whether the point is still there. Without it the screen still
  // clears.
  engine::Ref<TransferPointControl> self(this);
  BlockUI::Fadein(kFadeSpeed, [self] {
    if (self)
      self->OnBlockOpaque();
    else
      BlockUI::Fadeout(kFadeSpeed, [] {});
  });
}

void TransferPointControl::OnBlockOpaque() {
  // The player is looked up again because time has passed since the contact. With no player or
  // target the move is skipped, but the fade-out below still runs, so the screen does not stay
  // covered.
  if (CharacterControl* main = MainPlayer(); main && TargetPosition) {
    engine::Transform* target = TargetPosition->transform();
    main->transform()->SetPosition(target->position());
    main->Rotation(target->rotation(), true);
    BattleStageControl* battle = BattleStageControl::Instance();
    if (GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr) {
      // The camera follows the player's new place and facing at once, before the screen clears.
      camera->SetForward();
      camera->DirectSetPosition();
    }
  }
  engine::Ref<TransferPointControl> self(this);
  BlockUI::Fadeout(kFadeSpeed, [self] {
    if (self) self->OnBlockClear();
  });
}

void TransferPointControl::OnBlockClear() {
  if (!FinishShowMsg.empty())
    if (const std::string text = LocalizationText::Get(FinishShowMsg); !text.empty())
      FloatingUpMessage::ShowMessage(text, true, 0);
  for (const engine::Ref<WaveControl>& wave : StartWaveList)
    if (wave) wave->StartWave();
  // Calling an empty std::function would throw, so an unset hook is skipped.
  if (Services.HelpersOnTransferPoint) Services.HelpersOnTransferPoint();
  ArrowDirection::RefreshMainPlayerArrow();
}
