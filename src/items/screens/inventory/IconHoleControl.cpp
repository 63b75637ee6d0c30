/*
 * Turns a piece's list of gem ids into hole images, matching them by position and picking each
 * sprite by the gem's colour.
 */
#include "items/screens/inventory/IconHoleControl.h"

#include "app/MiscSetting.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

namespace {

// The hole sprite's index for a gem id: 0 for an open hole.
int HoleSpriteIndex(const std::string& inGemItemID) {
  if (inGemItemID.empty()) return 0;
  const ItemStaticData* row = ItemStaticData::GetStaticData(inGemItemID);
  const GemStaticData* gem = row ? row->GemStaticData() : nullptr;
  return gem ? gem->Color : 0;
}

}  // namespace

void IconHoleControl::SetData(const std::vector<std::string>* inGemItemIDList) {
  const std::vector<std::string>& sprites = MiscSetting::Instance().IconHoleSpriteList;
  // Walks the images and not the ids, so ids beyond the last image are ignored. With three images
  // and two ids, the first two show and the third hides.
  for (std::size_t i = 0; i < GemIcons.size(); ++i) {
    engine::Image* hole = GemIcons[i].get();
    if (!hole) continue;
    if (!inGemItemIDList || i >= inGemItemIDList->size()) {
      EngineHelper::SetActivity(hole, false);
      continue;
    }
    EngineHelper::SetActivity(hole, true);
    const int index = HoleSpriteIndex((*inGemItemIDList)[i]);
    // A colour without an entry in the sprite list loads nothing, and the hole stays visible with
    // the image it had.
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size())
      ItemIconControl::GetIconSrpite(sprites[static_cast<std::size_t>(index)], hole, &_Async);
  }
}
