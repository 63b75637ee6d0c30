#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

namespace Game {

// The showroom camera's modes; each lobby screen that shows a model puts the
// camera in one. None and BattleWin have no placement of their own.
enum class LobbyCameraMode : int32_t {
  None = 0,
  RoleSelect = 1,
  RoleSelectSkillPreview = 2,
  Equip = 3,
  Skill = 4,
  Pet = 5,
  Store = 6,
  StoreSkillPreview = 7,
  StorePet = 8,
  StoreEquip = 9,
  BattleWin = 10,
};
BOOST_DESCRIBE_ENUM(LobbyCameraMode, None, RoleSelect, RoleSelectSkillPreview, Equip, Skill, Pet, Store,
                    StoreSkillPreview, StorePet, StoreEquip, BattleWin)

}  // namespace Game

// One showroom camera placement, edited in the camera presentation asset.
// The orbit rotation is kept as authored (not normalised): all four zero is
// a meaningful value, "keep the base angle" in an override.
struct LobbyCameraSetting {
  float CharacterSize = 1;
  float Length = 30;
  float Height = 5;
  engine::Vector3 Offset{-3, 3, 0};
  float OffsetXScale = 1;
  // x, y, z, w.
  engine::Vector4 Quaternion{0, 0.8f, 0, 0.1f};
  int32_t FOV = 35;

  engine::Vector3 FixOffset() const { return {Offset.x * OffsetXScale, Offset.y, Offset.z}; }
  bool IsZeroQuaternion() const {
    return Quaternion.x == 0 && Quaternion.y == 0 && Quaternion.z == 0 && Quaternion.w == 0;
  }
  LobbyCameraSetting Clone() const { return *this; }
};
BOOST_DESCRIBE_STRUCT(LobbyCameraSetting, (), (CharacterSize, Length, Height, Offset, OffsetXScale, Quaternion, FOV))

// A per-hero or per-pet placement of one mode; BattleWin entries carry the
// hero's victory camera instead.
struct LobbyCameraSettingSpecial {
  Game::LobbyCameraMode CameraMode = Game::LobbyCameraMode::None;
  std::string RoleID;
  std::string PetID;
  LobbyCameraSetting Setting;
  // A template: { "template": <resource path> } in the asset.
  engine::Ref<engine::GameObject> BattleWinPrefab;
};
BOOST_DESCRIBE_STRUCT(LobbyCameraSettingSpecial, (), (CameraMode, RoleID, PetID, Setting, BattleWinPrefab))
