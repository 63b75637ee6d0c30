#pragma once

#include "engine/core/Object.h"

#include <vector>

class CharacterControl;
class GameCameraControl;

// Chooses the enemy the battle camera focuses on, which is also the enemy
// the hero's skills aim at. Repeated requests cycle through the enemies by
// distance: the nearest first, then the next nearest not yet chosen; the
// cycle starts again after kCycleSeconds of game time or when no unchosen
// enemy is left. With no enemy at all the camera turns toward the level's
// next active transfer point.
//
// A candidate is a registered character the main hero may target
// (CharacterControl::CanSelect) that the cycle has not chosen yet.
//
// Belongs to its camera (GameCameraControl::CameraTargetControl). Main
// thread only.
class CameraTargetControl {
 public:
  static constexpr float kCycleSeconds = 5;

  // The camera whose focus it sets; linked when the camera starts, found
  // on the main camera on first use otherwise.
  engine::Ref<::GameCameraControl> GameCamera;
  // The enemies chosen in the current cycle; a destroyed one reads as none.
  std::vector<engine::Ref<CharacterControl>> EnemyTagetSet;
  // Game time at which the current cycle began.
  float EnemyTargetResetTime = 0;

  // Chooses and sets the next focus target. True when a target was set or
  // the camera turned toward a transfer point; false, with nothing
  // changed, without a camera or anything to choose.
  bool SelectNewTarget();
  // The target button: a new target, or else the camera turns to the
  // hero's heading. Nothing without a camera.
  void OnTargetViewClick();
  // Focuses the character without any test and counts it as chosen.
  void DirectSetSelect(CharacterControl* inCharacter);
  // The nearest candidate to the main hero, optionally only those in the
  // camera's view and those within the design's reach; the first found wins
  // a tie. None without a hero or candidate.
  CharacterControl* GetColserMonster(bool bIsInCameraView, bool bDistanceLimit) const;
  // Turns the camera toward the first active transfer point of the level;
  // false when none is active.
  bool SelectDoor();

 private:
  ::GameCameraControl* Camera();
  bool IsChosen(const CharacterControl* inCharacter) const;
  // Empties the cycle, but for the current focus target.
  void ResetCycle();
};
