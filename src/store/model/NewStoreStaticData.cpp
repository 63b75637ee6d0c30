#include "store/model/NewStoreStaticData.h"

#include "items/model/ItemStaticData.h"

namespace {

std::vector<std::string> SplitIDs(std::string_view inText) {
  std::vector<std::string> ids;
  while (!inText.empty()) {
    const auto dash = inText.find('-');
    const std::string_view id = inText.substr(0, dash);
    if (!id.empty()) ids.emplace_back(id);
    if (dash == std::string_view::npos) break;
    inText.remove_prefix(dash + 1);
  }
  return ids;
}

}  // namespace

std::vector<const NewStoreStaticData*> NewStoreStaticData::GetStaticDataList(int inType) {
  std::vector<const NewStoreStaticData*> rows;
  for (const auto& entry : s_StaticDataMap)
    if (entry.second.Type == inType) rows.push_back(&entry.second);
  return rows;
}

std::vector<std::string> NewStoreStaticData::ItemIDList() const { return SplitIDs(ItemID); }
std::vector<std::string> NewStoreStaticData::FreeDiamodItemIDList() const { return SplitIDs(FreeDiamodItemID); }

const ItemStaticData* NewStoreStaticData::FirstItem() const {
  const std::vector<std::string> ids = ItemIDList();
  return ids.empty() ? nullptr : ItemStaticData::GetStaticData(ids.front());
}

const ItemStaticData* NewStoreStaticData::FreeExchangeItem() const {
  return FreeExchangeItemID.empty() ? nullptr : ItemStaticData::GetStaticData(FreeExchangeItemID);
}

const ItemStaticData* NewStoreStaticData::PriceItem() const {
  return PriceItemID.empty() ? nullptr : ItemStaticData::GetStaticData(PriceItemID);
}
