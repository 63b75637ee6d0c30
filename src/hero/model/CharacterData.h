#pragma once

#include "hero/model/CharacterStaticData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers one combatant fights with. So far what a hero made from a
// character row carries: its row, level, model and skill lists; the battle
// sums, statuses and gear arrive with the battle-ready hero data.
class CharacterData {
 public:
  std::string StaticID;
  int32_t LV = 0;
  // The charge (dash) and change skills; empty when the row names none that
  // the skill table has.
  std::string ChargeSkillID;
  std::string ChangeSkillID;

  // Builds from a character-table id. An id without a row leaves only
  // StaticID set.
  void Init(std::string_view inStaticID);

  // The row of StaticID, or null.
  const ::CharacterStaticData* CharacterStaticData() const;

  // "Player/" or "Monster/" and the model; the row's model while none is set.
  std::string ModelName() const;
  // A name beginning with "P" is a player model, any other a monster model.
  void SetModelName(std::string_view inName);

  const std::vector<std::string>& NormalSkillList() const { return _NormalSkillList; }
  std::vector<std::string>& NormalSkillList() { return _NormalSkillList; }
  const std::vector<std::string>& SkillHotKeyList() const { return _SkillHotKeyList; }
  std::vector<std::string>& SkillHotKeyList() { return _SkillHotKeyList; }

 private:
  std::string MODEL_NAME;
  // Skill ids of the normal-attack chain, in chain order.
  std::vector<std::string> _NormalSkillList;
  // Skill genres on the skill buttons.
  std::vector<std::string> _SkillHotKeyList;
};
