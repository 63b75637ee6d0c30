#pragma once

#include "engine/core/Object.h"

class CharacterControl;
class GameCameraControl;

// Chooses the enemy the battle camera focuses on, which is also the enemy
// the hero's skills aim at. For now every request focuses the nearest
// enemy the main hero may target; cycling through the enemies by distance
// and facing the exit come with the battle cameras.
//
// Belongs to its camera (GameCameraControl::CameraTargetControl). Main
// thread only.
class CameraTargetControl {
 public:
  // The camera whose focus it sets; linked when the camera starts, found
  // on the main camera on first use otherwise.
  engine::Ref<::GameCameraControl> GameCamera;

  // Focuses the nearest candidate; false when there is no camera or no
  // candidate, and the focus is then left as it was.
  bool SelectNewTarget();
  // The target button: a new target, or else the camera turns to the
  // hero's heading.
  void OnTargetViewClick();
  // Focuses the character without any test.
  void DirectSetSelect(CharacterControl* inCharacter);
  // The nearest registered character the main hero may target, or none.
  static CharacterControl* GetColserMonster();

 private:
  ::GameCameraControl* Camera();
};
