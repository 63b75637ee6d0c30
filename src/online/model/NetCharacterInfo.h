#pragma once

#include "battle/model/BattleBuff.h"
#include "hero/model/CharacterData.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace GNET {

// What the room says of one networked character: who it is, whom it scores
// for, what kind it is and the battle data its copies are built from.
struct NetCharacterInfo {
  static constexpr std::string_view CharacterDataKey = "Data";

  std::string CharID;
  // The account the character scores for: its owner's, or the AI account's.
  std::string ScoreID;
  // A monster run by the room master.
  bool IsMonster = false;
  bool IsAI = false;
  bool ChangeCharacterVisible = false;
  // The player's name, or the monster object's name.
  std::string Name;
  // A monster that is a part of a host character.
  bool IsPart = false;
  // A monster outside the player camp.
  bool IsEnemy = false;
  std::string SkinID;
  std::string PetID;
  // Shared by copies of the record.
  std::shared_ptr<CharacterData> Data;
  std::optional<BattleBuff> BBuff;
};
BOOST_DESCRIBE_STRUCT(NetCharacterInfo, (),
                      (CharID, ScoreID, IsMonster, IsAI, ChangeCharacterVisible, Name, IsPart, IsEnemy, SkinID, PetID,
                       Data, BBuff))

}  // namespace GNET
