#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class MissileControl;

// Keeps one cast's missiles of a duplicate type (the template's DuplicateType)
// from living beside an earlier cast's: the first missile of a newer cast
// ends every older one of that type this combatant launched, while missiles
// of one cast (the same request ticks) leave each other alone. On the
// combatant's object, added on first use. Main thread only.
class CharacterSkillDuplicateControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterSkillDuplicateControl";

  std::map<std::string, std::vector<engine::Ref<MissileControl>>> LastMissileMap;
  std::map<std::string, int64_t> LastMissileTicks;

  void CreateMissile(MissileControl* inMissile, int64_t inTicks);
  // Ends the type's listed missiles unless they are of the cast inTicks.
  void DestoryAllMissile(const std::string& inDuplicateType, int64_t inTicks);
  // The missile went back to its pool: it leaves its list.
  void DestoryMissile(MissileControl* inMissile);
};
BOOST_DESCRIBE_STRUCT(CharacterSkillDuplicateControl, (engine::Behaviour), ())
