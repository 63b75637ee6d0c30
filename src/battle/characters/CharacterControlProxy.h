#pragma once

#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class FlashControl;

// A hit part of a combatant: a child object with its own collider (a horn,
// a shield, a boss's weak spot). Hits on it count for the owner, with the
// part's own critical and damage rates; it flashes when struck, and once the
// damage dealt through it reaches a share of the owner's maximum HP it
// breaks: its objects vanish and a break effect plays. Broken once per life;
// the owner's revive makes it whole again.
//
// Main thread only.
class CharacterControlProxy : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterControlProxy";

  // Renderers of the part that flash when it is hit.
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> FlashSkinnedMeshRendererList;
  // The owner: the nearest combatant above the part, found at start.
  engine::Ref<::CharacterControl> CharacterControl;
  // Hidden when the part breaks, shown again at revive.
  std::vector<engine::Ref<engine::GameObject>> BrokenPartList;
  std::vector<engine::Ref<::FlashControl>> _FlashControls;
  // Played on the part when it breaks; empty: none.
  std::string BrokenEffectName;
  bool _IsBroken = false;
  // Damage dealt through the part since the last reset.
  int32_t TotalDamage = 0;
  float ExtraCriticalRate = 0;
  // Below 1 counts as 1 (ExtraDamageFactor).
  float ExtraDamageRate = 1;
  // Share of the owner's MAX_HP that TotalDamage must reach to break it.
  float BorkenLimitValue = 0.01f;

  bool IsBroken() const { return _IsBroken; }
  // The damage factor the formula uses: never below 1.
  float ExtraDamageFactor() const { return ExtraDamageRate > 1.0f ? ExtraDamageRate : 1.0f; }

  // Every hit that came through this part, before the owner's own flash.
  virtual void OnDamage(const DamageInfo& inDamageInfo);
  void Flash();
  // Whole again: not broken, no damage summed, broken-part objects shown.
  virtual void Reset();

 protected:
  void Start() override;

 private:
  engine::Task CoBroken();
};
BOOST_DESCRIBE_STRUCT(CharacterControlProxy, (engine::Behaviour),
                      (FlashSkinnedMeshRendererList, BrokenPartList, BrokenEffectName, TotalDamage, ExtraCriticalRate,
                       ExtraDamageRate, BorkenLimitValue))
