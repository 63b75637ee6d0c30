/*
 * Keeps a hero's placeholder built from its table row, or none for an unknown id.
 */
#include "hero/screens/skills/RoleEncyclopediaUIPanel.h"

#include "hero/model/CharacterStaticData.h"

void RoleEncyclopediaUIPanel::SetData(const std::string& inRoleID) {
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(inRoleID);
  if (row) _RoleData = RoleData(*row);
  else _RoleData.reset();
}
