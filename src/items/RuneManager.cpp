#include "items/RuneManager.h"

#include "hero/model/AttributeData.h"
#include "items/model/ItemData.h"

#include <utility>

RuneManager::RuneManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

AttributeStaticData RuneManager::AttributeData(std::span<const ItemData* const> inItems) {
  ::AttributeData sum;
  for (const ItemData* item : inItems)
    if (item && item->RuneData) sum.CalculateAttr(item->RuneData->AttributeData(), 1.0f);
  return std::move(sum.AttributeStaticData());
}
