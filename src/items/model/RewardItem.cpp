/*
 * Reward entries resolve their id in the item table on each call and build icon paths and display
 * texts from the row, with a fallback when there is none.
 */
#include "items/model/RewardItem.h"

#include "items/model/ItemStaticData.h"

#include <string>

// The leading :: is needed because the member function hides the struct of the same name inside
// the class.
const ItemStaticData* RewardItem::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ID); }

std::string RewardItem::IconFullName() const {
  if (!Icon.empty()) return std::string(::ItemStaticData::IconPath) + Icon;
  const ::ItemStaticData* row = ItemStaticData();
  // The row's icon already carries its folder, so the prefix is added to an own Icon only.
  return row && row->IconFullName() ? *row->IconFullName() : std::string();
}

std::string RewardItem::ItemName() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->ItemName() : std::string();
}

std::string RewardItem::SelectItemName() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->IDName() : std::string();
}

std::string RewardItem::Name_ID_Count() const { return ItemName() + "(" + ID + ") X " + std::to_string(Count); }

std::string RewardItem::ShowName(Languages inLanguage) const {
  std::string name = Name_Lang.GetValue(inLanguage);
  return name.empty() ? ItemName() : name;
}

const ItemStaticData* RewardItemSimple::ItemStaticData() const { return ::ItemStaticData::GetStaticData(ID); }

std::string RewardItemSimple::ToString() const {
  const ::ItemStaticData* row = ItemStaticData();
  if (!row) return ID + " x " + std::to_string(Count);
  return row->ItemName() + " (" + ID + ")" + " x " + std::to_string(Count);
}
