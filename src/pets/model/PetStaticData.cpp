/*
 * Folds the three awakening cost columns of a loaded pet row into one map, and reads the row's
 * text, favourites and story stages from other tables at the time of the call.
 */
#include "pets/model/PetStaticData.h"

#include "engine/core/Log.h"
#include "pets/model/PetFavoriteStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <array>
#include <utility>

void PetStaticData::OnStaticDataAdded(PetStaticData& ioRow) {
  ioRow.AwakeningMaterialMap.clear();
  const std::array<std::pair<const std::string*, int32_t>, 3> pairs = {{
      {&ioRow.AwakeningMaterial_1, ioRow.AwakeningMaterialCount_1},
      {&ioRow.AwakeningMaterial_2, ioRow.AwakeningMaterialCount_2},
      {&ioRow.AwakeningMaterial_3, ioRow.AwakeningMaterialCount_3},
  }};
  for (const auto& [item, count] : pairs) {
    // An empty item with count 5 adds nothing, and neither does "gem" with count 0.
    if (item->empty() || count <= 0) continue;
    if (ioRow.AwakeningMaterialMap.Contains(*item))
      engine::Log::Errorf("[PetStaticData] pet {} names the awakening item {} twice; the later count stands",
                          ioRow.ID, *item);
    // Counts are not summed: food 3, stone 2, food 7 ends as food 7, stone 2.
    ioRow.AwakeningMaterialMap.Set(*item, count);
  }
}

std::vector<std::string> PetStaticData::GetIDList() {
  std::vector<std::string> ids;
  for (const auto& entry : s_StaticDataMap) ids.push_back(entry.first);
  return ids;
}

std::string PetStaticData::PetDescription() const { return LocalizationText::Get(Description); }

const std::vector<PetFavoriteStaticData>* PetStaticData::PetFavoriteDataList() const {
  return PetFavoriteStaticData::GetStaticData(ID);
}

std::vector<SceneStaticData*> PetStaticData::StorySceneList() const { return SceneStaticData::GetStaticDataByPetID(ID); }
