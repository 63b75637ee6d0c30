#include "hero/model/CharacterData.h"

#include <cmath>

void CharacterData::Init(std::string_view inStaticID) {
  StaticID = std::string(inStaticID);
  const ::CharacterStaticData* row = CharacterStaticData();
  if (!row) return;
  ChargeSkillID = row->DashSkill;
  // Monsters fight at half their table level; heroes keep the level they are
  // given.
  if (!row->IsPlayer()) LV = static_cast<int32_t>(std::trunc(static_cast<float>(row->LEVEL) * 0.5f));
}

const CharacterStaticData* CharacterData::CharacterStaticData() const {
  return ::CharacterStaticData::GetStaticData(StaticID);
}

std::string CharacterData::ModelName() const {
  if (!MODEL_NAME.empty()) return MODEL_NAME;
  const ::CharacterStaticData* row = CharacterStaticData();
  return row ? row->FullModelName() : std::string();
}

void CharacterData::SetModelName(std::string_view inName) {
  MODEL_NAME = (!inName.empty() && inName.front() == 'P' ? "Player/" : "Monster/") + std::string(inName);
}
