#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class CharacterData;

// Combines a model from part templates (body, arms, weapon). The combatant
// clears its combined parts when its equipment is set up again; combining
// comes with the avatar screens, which then call the combatant's
// AvatarPartFinish.
class AvatarPartControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AvatarPartControl";
  // The tag in the name of the arm part.
  static constexpr std::string_view ArmPartTag = "_AR_";

  // Part template names.
  std::vector<std::string> PartList;
  // Parts combined now.
  std::vector<std::string> NowPartList;
  // True while it combines parts.
  bool IsProcessIniting = false;

  virtual void ResetPart(const CharacterData* /*inCharacterData*/) {}
};
BOOST_DESCRIBE_STRUCT(AvatarPartControl, (engine::Behaviour), (PartList))
