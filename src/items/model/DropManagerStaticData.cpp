/*
 * Builds two displays from the drop settings: the items a list of drops can give, and the
 * drop-rate list of one row. GetShowItemDrops takes amounts from the Item lines first, then lets
 * the two tag settings add items not yet shown. UIShowDropRateList parses bracketed text into
 * rates with their items. Neither draws random numbers.
 */
#include "items/model/DropManagerStaticData.h"

#include "foundation/core/DataTable.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropRandom.h"
#include "items/model/ItemStaticData.h"

#include <string>

namespace {

// "[a][b]" -> the entries a and b.
std::vector<std::string> RateEntries(std::string_view inText) {
  // "[25%A-B][10%X]" becomes "25%A-B;10%X" and then two entries. They are copied out as strings
  // because the split views point into this local text.
  std::string text(inText);
  for (size_t at = text.find("]["); at != std::string::npos; at = text.find("][", at)) text.replace(at, 2, ";");
  std::erase(text, '[');
  std::erase(text, ']');
  std::vector<std::string> entries;
  for (std::string_view entry : DataTable::SplitCell(text, ';')) entries.emplace_back(entry);
  return entries;
}

}  // namespace

InsertionOrderedMap<int32_t> DropManagerStaticData::GetShowItemDrops(std::string_view inIDs,
                                                                     std::string_view inVersionInfo) {
  InsertionOrderedMap<int32_t> shown;
  for (std::string_view id : DataTable::SplitCell(inIDs)) {
    const std::vector<DropMainStaticData>* rows = DropMainStaticData::GetStaticData(id);
    if (!rows) continue;
    for (const DropMainStaticData& row : *rows) {
      if (!row.IsType(DropMainStaticData::eDropType::Item)) continue;
      const ItemStaticData* item = ItemStaticData::GetStaticData(row.DropRefrence);
      // Boxes are left out of the Item lines only; the tag settings below can still add one.
      if (!item || item->IsTreasureBox() || !item->CheckVersion(inVersionInfo)) continue;
      const int32_t amount = !item->IsDKP() && item->StackLimit() == 1 ? 1 : row.Min;
      // The sum runs across lines and listed drops: two lines of A with Min 3 and 2 show 5.
      int32_t& entry = shown[item->ID];
      entry = drop_random::Add(entry, amount);
    }
    const DropManagerStaticData* settings = GetStaticData(id);
    if (!settings) continue;
    // The test is needed because an empty text would parse to one empty tag, not to no tags.
    if (!settings->ShowItemsByDropTag.empty()) {
      const DropMainStaticData::TagList tags = DropMainStaticData::GetTagsByString(settings->ShowItemsByDropTag);
      for (const ItemStaticData* item : DropMainStaticData::GetAllDropItems(id, inVersionInfo))
        if (!shown.Contains(item->ID) && item->CheckTags(tags)) shown.Set(item->ID, 1);
    }
    if (!settings->ShowItemsByItemTag.empty()) {
      const DropMainStaticData::TagList tags = DropMainStaticData::GetTagsByString(settings->ShowItemsByItemTag);
      for (const ItemStaticData* item : DropMainStaticData::GetTagItems(tags, inVersionInfo, nullptr))
        if (!shown.Contains(item->ID)) shown.Set(item->ID, 1);
    }
  }
  return shown;
}

std::vector<NewStoreDropInfo> DropManagerStaticData::UIShowDropRateList(std::string_view inVersionInfo) const {
  const bool byItems = !DescKey.empty();
  if (!byItems && DescTagKey.empty()) return {};
  std::vector<NewStoreDropInfo> list;
  for (const std::string& entry : RateEntries(byItems ? DescKey : DescTagKey)) {
    const std::vector<std::string_view> parts = DataTable::SplitCell(entry, '%');
    // An entry without '%' is skipped; parts after the second are not read.
    if (parts.size() < 2) continue;
    NewStoreDropInfo info;
    if (!DataTable::TryParseFloat(parts[0], info.Rate)) continue;
    if (byItems) {
      // Unknown ids are left out, but the entry keeps its rate, even with an empty item list.
      for (std::string_view id : DataTable::SplitCell(parts[1]))
        if (const ItemStaticData* item = ItemStaticData::GetStaticData(id)) info.ItemList.push_back(item);
    } else {
      info.ItemList =
          DropMainStaticData::GetTagItems(DropMainStaticData::GetTagsByString(parts[1]), inVersionInfo, nullptr);
    }
    list.push_back(std::move(info));
  }
  return list;
}
