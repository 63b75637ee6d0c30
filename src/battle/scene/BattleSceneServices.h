#pragma once

#include "foundation/core/HookRegistry.h"

#include <functional>
#include <string>
#include <string_view>

class CharacterControl;

// What the battle scene asks of screens and services that come with their
// own work: the tutorial panel, the boss warning, the pet cut-in and the
// endless tower's floor.
// (What the level design and its policies ask of others is in
// LevelDesignControl::Services and LevelDesignPolicy's hooks.) Each hook is installed by its owner; until then the caller
// logs the call once and passes over it (Absent).
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct BattleSceneServices {
  static BattleSceneServices& Current();
  static void Reset();
  // Logs, once per name and process run, that `inName` is not there and
  // the battle goes on without it.
  static void Absent(std::string_view inName);

  // TeachingUIControl opened over the battle, its skill tip hidden when
  // asked, beneath the other panels.
  std::function<void(bool hideSkillTip)> ShowTeachingPanel;
  // BossWarningUIControl loaded through the panel registry and hidden, ready
  // for the first boss.
  std::function<void()> PreloadBossWarning;
  // PetCutInUIControl.PreloadPrefab with a pet id.
  std::function<void(const std::string& petID)> PreloadPetCutIn;
  // UnlimitedTowerManager.SelectTowerLayer set to a floor.
  std::function<void(int layer)> SetSelectTowerLayer;
};
BOOST_DESCRIBE_STRUCT(BattleSceneServices, (),
                      (ShowTeachingPanel, PreloadBossWarning, PreloadPetCutIn, SetSelectTowerLayer))
GAME_HOOK_SERVICES(BattleSceneServices);
