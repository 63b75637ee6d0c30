#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

struct SkillStaticData;

// One request to cast a skill, built by every caster (buttons, AI, pets, the
// rooms) and kept by the skill runner while the skill runs. Ticks, the game
// clock at construction, names the cast: the missiles of one cast share it.
//
// Main thread only.
class UseSkillInfo {
 public:
  std::string SkillID;
  // The direction to face; the skill runner flattens it when the skill starts.
  engine::Vector3 Direction;
  // The combatant aimed at, or none.
  engine::Ref<engine::Component> TargetCharacterControl;
  // TimeHelper::NowTime in 100-ns ticks.
  int64_t Ticks = 0;

  UseSkillInfo(std::string inSkillID, engine::Vector3 inDirection);
  UseSkillInfo(std::string inSkillID, engine::Vector3 inDirection, engine::Ref<engine::Component> inTarget);

  // The SKILL row, or null. The first read that finds a row fixes the ID it
  // is looked up by: a later change of SkillID is not seen.
  const ::SkillStaticData* SkillStaticData() const;

 private:
  mutable std::optional<std::string> _StaticData;
};
