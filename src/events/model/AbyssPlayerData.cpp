/*
 * Turns a player's stored progress into stages and into the layer of a new week. LastScene and
 * NextScene look up the layer's stages afresh and pick one by index, while GetNewLayer works from
 * the numbers alone.
 */
#include "events/model/AbyssPlayerData.h"

#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>

std::vector<SceneStaticData*> AbyssPlayerData::LayerScenes() const {
  return SceneStaticData::GetStaticDataByClassID(std::to_string(Layer), SceneStaticData::eType::Abyss, "");
}

namespace {

// With three stages, index 1 gives the second and index 5 the third; a negative index or an empty
// list gives null.
const SceneStaticData* AtOrLast(const std::vector<SceneStaticData*>& inScenes, int32_t inIndex) {
  if (inScenes.empty() || inIndex < 0) return nullptr;
  return static_cast<std::size_t>(inIndex) < inScenes.size() ? inScenes[static_cast<std::size_t>(inIndex)]
                                                              : inScenes.back();
}

}  // namespace

const SceneStaticData* AbyssPlayerData::LastScene() const {
  if (LastSceneLv < 0) return nullptr;
  return AtOrLast(LayerScenes(), LastSceneLv);
}

// With nothing passed LastSceneLv is -1, so the index is 0 and the layer's first stage comes back.
const SceneStaticData* AbyssPlayerData::NextScene() const { return AtOrLast(LayerScenes(), LastSceneLv + 1); }

// Take layer 3 in week 10, rank 5 and LastSceneLv 20: the base is 4. In week 11 the result is 4 +
// 10 + 1 - 11 = 4, in week 13 it is 2. With LastSceneLv 12 the same rank has layer 3 as its base.
int32_t AbyssPlayerData::GetNewLayer(int32_t inRank, int32_t inNewWeek) const {
  if (Week == inNewWeek) return Layer;
  int32_t base = 0;
  if (inRank < PromoteLayerRank && LastSceneLv >= PromoteLayerSceneLevel)
    base = std::min(AbyssSet::MaxLayer, Layer + 1);
  else if (inRank <= ReduceLayerRank && LastSceneLv >= ReduceLayerSceneLevel)
    base = Layer;
  else
    base = std::max(0, Layer - 1);
  // Every missed week beyond the first costs one more layer.
  if (Week < inNewWeek) return std::max(0, base + Week + 1 - inNewWeek);
  return std::max(0, base + 1 - inNewWeek);
}
