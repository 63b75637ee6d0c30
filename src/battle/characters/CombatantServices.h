#pragma once

#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class BonusSkillInfo;

// The model names of a pet's show row.
struct PetModelNames {
  std::string ModelNames;
  std::string ModelNames_Awake;
};

// What the combatant asks of subsystems that are built by their own work:
// the pet tables and the damage formula's bonus-skill roll. The game's
// install sequence (GameServices) fills each hook whose receiver exists; an
// empty hook answers as described beside it.
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct CombatantServices {
  static CombatantServices& Current();
  static void Reset();

  // The show row of the pet id (PetShowStaticData). Absent, or no row: the
  // pet has no model of its own and the fallback model is used.
  std::function<std::optional<PetModelNames>(std::string_view inPetID)> PetShowModelNames;
  // The base cooldown of the pet skill whose status is the id
  // (PetLevelRefrenceStaticData.GetPetStaticDataBySkillID's SkillCD).
  // Absent, or no row: no cooldown is started.
  std::function<std::optional<float>(std::string_view inSkillStatusID)> PetSkillCD;
  // FightCalculator.RandomBonusSkill: fills the info's result statuses from
  // the source's bonus skills whose cooldown test passes, and starts the
  // cooldowns the roll sets, each by its BONUS_SKILL row's ID. Absent: no
  // bonus skill fires.
  std::function<void(BonusSkillInfo& ioInfo, const std::function<bool(const std::string&)>& inCanUse,
                     const std::function<void(const std::string&)>& inSetCooldown)>
      RandomBonusSkill;
};
BOOST_DESCRIBE_STRUCT(CombatantServices, (), (PetShowModelNames, PetSkillCD, RandomBonusSkill))
GAME_HOOK_SERVICES(CombatantServices);
