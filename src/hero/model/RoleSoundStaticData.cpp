/*
 * Finds a hero's voice row by a joined text key, then turns one randomly drawn part of its Sounds
 * cell into an asset path.
 */
#include "hero/model/RoleSoundStaticData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterStaticData.h"

const RoleSoundStaticData* RoleSoundStaticData::GetStaticData(std::string_view inRoleID, std::string_view inTrigger) {
  // Role "7" with trigger "hit" gives "7_hit". ID() builds the stored key in the same form, so the
  // two must change together.
  std::string key(inRoleID);
  key += '_';
  key += inTrigger;
  return StaticDataTable::GetStaticData(key);
}

const std::vector<std::string>& RoleSoundStaticData::SoundList() const {
  if (!_Sounds) {
    std::vector<std::string> sounds;
    for (std::string_view part : DataTable::SplitCell(Sounds)) sounds.emplace_back(part);
    _Sounds = std::move(sounds);
  }
  return *_Sounds;
}

std::string RoleSoundStaticData::GetRandomSound(const CharacterStaticData& inCharacter) const {
  const std::vector<std::string>& sounds = SoundList();
  if (sounds.empty()) return {};
  // The size is passed as the upper bound, so the index stays in range only if RandomInt excludes
  // that end.
  const std::string& pick = sounds[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(sounds.size())))];
  if (pick.empty()) return {};
  return "Sound/player/" + inCharacter.MODEL_NAME + "/" + pick + "_AudioSource";
}
