/*
 * Walks the slots once, comparing each index with the two counts to hide, light or dim it; null
 * slots are skipped but still use up their position.
 */
#include "foundation/ui/IconStarControl.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/ui/UIServices.h"

void IconStarControl::SetData(int inNowStar, int inMaxStar) {
  const UIServices& services = UIServices::Current();
  std::shared_ptr<engine::Sprite> lit, unlit;
  bool looked = false;
  for (std::size_t i = 0; i < DisableStarList.size(); ++i) {
    engine::Image* star = DisableStarList[i].get();
    if (!star) continue;
    const int index = static_cast<int>(i);
    if (index >= inMaxStar) {
      EngineHelper::SetActivity(star, false);
      continue;
    }
    EngineHelper::SetActivity(star, true);
    // Sprites are fetched at most once per call, and not at all when no slot shows.
    if (!looked) {
      lit = services.GetStarIcon(true);
      unlit = services.GetStarIcon(false);
      looked = true;
    }
    const std::shared_ptr<engine::Sprite>& sprite = index < inNowStar ? lit : unlit;
    if (sprite) star->overrideSprite = sprite;
  }
}
