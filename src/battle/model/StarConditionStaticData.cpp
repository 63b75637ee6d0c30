/*
 * Loads the star conditions and looks them up by stage and star number, leaving parsing and
 * indexing to IndexedRows.
 */
#include "battle/model/StarConditionStaticData.h"

#include "battle/model/IndexedRows.h"
#include "foundation/core/TextSource.h"

bool StarConditionStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return IndexedRows::Load(s_StaticDataMap, inDataText, IsFouce, &StarConditionStaticData::SceneID,
                           &StarConditionStaticData::Star, "StarConditionStaticData");
}

// Returns a copy, so the result stays valid after the table is reloaded.
StarConditionStaticData::StarMap StarConditionStaticData::GetStaticData(std::string_view inSceneID) {
  const StarMap* stars = s_StaticDataMap.get(inSceneID);
  return stars ? *stars : StarMap{};
}

// The pointer leads into the table, so do not keep it across a clear or forced reload.
const StarConditionStaticData* StarConditionStaticData::GetStaticData(std::string_view inSceneID, int32_t inStar) {
  return IndexedRows::Find(s_StaticDataMap, inSceneID, inStar);
}

std::string StarConditionStaticData::GetConditionString(std::string_view inSceneID, int32_t inStar) {
  const StarConditionStaticData* row = GetStaticData(inSceneID, inStar);
  return row ? row->Desc() : std::string();
}

std::string StarConditionStaticData::Desc() const { return TextSource::Get(DescKey); }
