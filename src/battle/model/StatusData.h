#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct StatusStaticData;

// One status on one combatant: its STATUS row, who caused it, when it ends,
// its stacks and what is left of its shield.
//
// Made by skills, bonus skills, level events, AI actions and room messages and
// handed to the combatant's status component. Once added it belongs to the
// combatant's status map, which may keep an earlier instance of the same
// stack type instead; callers go on with the instance the add hands back.
//
// The described fields are its JSON form for the rooms; a status read from a
// room is outside input, and nothing here trusts its numbers. Main thread
// only.
class StatusData {
 public:
  // The key under which the rooms send a status's remaining seconds.
  static constexpr std::string_view EndTime_Key = "EndTime";

  // The room-network object id of a combatant, empty for one without a room
  // component. The combatant code installs it; until then sources have none.
  static inline std::function<std::string(const engine::Component& inSource)> SourceNetObjectID;

  // Before the status is added, its duration in seconds; once added, the game
  // time at which it ends.
  float EndTime = 0.0f;
  // Seconds until the next tick.
  float NowTriggerTime = -9999.0f;
  std::string StatusStaticID;
  // The skill that gave it, or empty.
  std::string SkillStaticID;
  int32_t StackCount = 1;
  // The source's element rate against the holder for the row's types; scales
  // the duration and the attribute bonus.
  float DamageRate = 1.0f;
  // What is left of the shield.
  int32_t HPShell = 0;
  int32_t HitCountShell = 0;
  // The combatant that caused it, or none.
  engine::Ref<engine::Component> SourceCharacter;
  // The room-network object id of the source, or empty.
  std::string NetSourceObjID;

  // The defaults only: a record about to be read from a room.
  StatusData() = default;
  // With a row, the first tick waits its DelayTrigger and the shield starts
  // full.
  StatusData(std::string inSourceCharacterObjectID, std::string inStatusStaticID, std::string inSkillStaticID);
  StatusData(engine::Ref<engine::Component> inSourceCharacter, std::string inStatusStaticID,
             std::string inSkillStaticID);

  // The row, or null. The ID is fixed by the first read that finds a row.
  const ::StatusStaticData* StatusStaticData() const;

  bool IsBUFF() const;
  // The row's bonus raises MAX_HP or HP_RATE.
  bool IsMaxHPChange() const;
  // The row is a shield.
  bool IsShell() const;
  // A shield with something left.
  bool CanShell() const;
  // Hits left when it counts hits, else HP left.
  int32_t ShellValue() const;
  // The share of the shield left, for the HP bar; 0 for a status that is no
  // shield.
  float ShellValueRate() const;

  // Wears the shield by a loss and gives the part of it that gets through: a
  // hit-count shield takes one hit whole; an HP shield absorbs up to what is
  // left. A negative loss is no loss and passes untouched.
  int64_t ShellDamage(int64_t inDamage);
  // The shield's answer to a loss of an element: an element the row does not
  // absorb is blocked whole without wearing the shield; any other goes
  // through ShellDamage.
  int64_t ShellDamage(int64_t inDamage, int32_t inElement);

 private:
  mutable std::optional<std::string> _StatusStaticData;
};
BOOST_DESCRIBE_STRUCT(StatusData, (),
                      (EndTime, NowTriggerTime, StatusStaticID, SkillStaticID, StackCount, DamageRate, HPShell,
                       HitCountShell, NetSourceObjID))
GAME_HOOKS(StatusData, SourceNetObjectID);
