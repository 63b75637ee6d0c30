/*
 * Derives the experience, money and gold figures of a stage reply by summing the matching items in
 * its lists. Nothing is stored, so the figures follow any later change to the lists.
 */
#include "battle/model/SceneResultData.h"

#include "items/model/ItemStaticData.h"

namespace {

// Adds up repeated entries, so 100 and 50 of the same item give 150; an item that is not in the
// list gives 0.
int Total(const std::vector<ItemData>& inList, std::string_view inItemID) {
  int sum = 0;
  for (const ItemData& item : inList)
    if (item.StaticID() == inItemID) sum += item.Count;
  return sum;
}

}  // namespace

int SceneResultData::Exp() const { return Total(ItemList, ItemStaticData::ExpItemID); }
int SceneResultData::Money() const { return Total(ItemList, ItemStaticData::MoneyItemID); }
int SceneResultData::Gold() const { return Total(ItemList, ItemStaticData::GoldItemID); }
int SceneResultData::FirstPassMoney() const { return Total(FirstPassItemList, ItemStaticData::MoneyItemID); }
int SceneResultData::FirstPassGold() const { return Total(FirstPassItemList, ItemStaticData::GoldItemID); }
int SceneResultData::ThreeStarMoney() const { return Total(ThreeStarItemList, ItemStaticData::MoneyItemID); }
int SceneResultData::ThreeStarGold() const { return Total(ThreeStarItemList, ItemStaticData::GoldItemID); }
