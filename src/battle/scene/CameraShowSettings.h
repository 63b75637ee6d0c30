#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "lobby/model/LobbyCameraSetting.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The camera presentation asset "Camera/CameraShowSettings": the showroom
// camera's placement per lobby mode, the per-hero and per-pet overrides, and
// the battle's victory camera sequences.
//
// Loaded once per process and kept; a failed load is replaced by an asset of
// default placements with an empty special list, so the lobby still shows its
// models and no victory sequence plays. Main thread only.
struct CameraShowSettings {
  static constexpr std::string_view Name = "Camera/CameraShowSettings";

  LobbyCameraSetting RoleSelectSetting;
  LobbyCameraSetting RoleSelectPreviewSkillSetting;
  LobbyCameraSetting EquipSetting;
  LobbyCameraSetting SkillSetting;
  LobbyCameraSetting PetSetting;
  LobbyCameraSetting StoreSetting;
  LobbyCameraSetting StorePreviewSkillSetting;
  LobbyCameraSetting StorePetSetting;
  LobbyCameraSetting StoreEquipSetting;
  // The default victory sequence; may be empty.
  engine::Ref<engine::GameObject> BattleWinPrefab;
  std::vector<LobbyCameraSettingSpecial> SpecialList;

  // Calls back with the stored asset, at once when it is loaded. The first
  // call starts the load; calls made while it runs wait for the same load.
  static void LoadSettings(std::function<void(const CameraShowSettings&)> inCallback);
  // The stored asset, or null before a load has ended.
  static const CameraShowSettings* Loaded();

  // The victory sequence of the hero: the first BattleWin entry with a
  // sequence for that (non-empty) hero id, else the asset's own.
  engine::GameObject* GetBattleWinPrefab(std::string_view inRoleID) const;

  static void ResetForTests();
};
BOOST_DESCRIBE_STRUCT(CameraShowSettings, (),
                      (RoleSelectSetting, RoleSelectPreviewSkillSetting, EquipSetting, SkillSetting, PetSetting,
                       StoreSetting, StorePreviewSkillSetting, StorePetSetting, StoreEquipSetting, BattleWinPrefab,
                       SpecialList))
