/*
 * Stores the drop lines per drop id, lists what a drop can give and rolls samples of it. A row's
 * DropType decides how DropRefrence is read: as group ids, as a tag expression or as one item id.
 * RandDropData first removes rows of inactive items, then chooses rows by weight or by separate
 * chances, and adds the extra drops last. The listing calls walk the same rows without drawing.
 * The group, manager, extra-drop and item tables are looked up during each call, so they must be
 * loaded before it.
 */
#include "items/model/DropMainStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "items/model/DropGroupStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/DropRandom.h"
#include "items/model/ExtraDropStaticData.h"
#include "items/model/GroupedStaticData.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>

namespace {

constexpr std::string_view kDrop = "Drop";
constexpr std::string_view kTag = "Tag";
constexpr std::string_view kItem = "Item";

// Decoded once per operation, so the loops over rows and items test against ready bits.
BaseBitData Bits(std::string_view inVersionInfo) {
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  return bits;
}

// Null stands for both an unknown id and an inactive item, so callers need a single test.
const ItemStaticData* ActiveItem(std::string_view inID, const BaseBitData& inBits) {
  const ItemStaticData* item = ItemStaticData::GetStaticData(inID);
  return item && item->CheckVersion(inBits) ? item : nullptr;
}

// Scans the whole item table, so the cost follows the table's size and not the number of matches.
// The pointers lead to the stored rows.
std::vector<const ItemStaticData*> TagItems(const DropMainStaticData::TagList& inTags, const BaseBitData& inBits,
                                            const DropMainStaticData::IgnoreSet* inIgnoreSet) {
  std::vector<const ItemStaticData*> items;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    if (inIgnoreSet && inIgnoreSet->contains(id)) continue;
    if (row.CheckTags(inTags) && row.CheckVersion(inBits)) items.push_back(&row);
  }
  return items;
}

std::vector<const ItemStaticData*> CutAtRandom(std::vector<const ItemStaticData*> inItems, int32_t inCount) {
  // A negative count must stop here: cast to size_t below, it would become huge and keep the full
  // list.
  if (inCount <= 0) return {};
  // Removes one random entry at a time, so the rest keep their order. With A, B, X and a count of
  // 2, a draw of 1 erases B and leaves A, X. A list that is short enough takes no draw.
  while (inItems.size() > static_cast<size_t>(inCount)) {
    const int32_t last = static_cast<int32_t>(inItems.size()) - 1;
    const int32_t at = std::clamp(drop_random::WholeNumber(0, last), 0, last);
    inItems.erase(inItems.begin() + at);
  }
  return inItems;
}

void AddOnce(std::vector<const ItemStaticData*>& ioItems, const ItemStaticData* inItem) {
  // Compares row addresses, not ids. A null item, from an id without an item row, is skipped.
  if (inItem && std::find(ioItems.begin(), ioItems.end(), inItem) == ioItems.end()) ioItems.push_back(inItem);
}

}  // namespace

bool DropMainStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadGroupedStaticData(inDataText, IsFouce, s_StaticDataMap,
                               [](const DropMainStaticData& row) { return row.ID; });
}

const std::vector<DropMainStaticData>* DropMainStaticData::GetStaticData(std::string_view inID) {
  return s_StaticDataMap.get(inID);
}

DropMainStaticData::TagList DropMainStaticData::GetTagsByString(std::string_view inTagsString) {
  TagList alternatives;
  // Empty pieces are kept: an empty text gives one alternative with one empty tag, not an empty
  // list. Callers for whom empty means unset must test the text first.
  for (std::string_view alternative : DataTable::SplitCell(inTagsString, '|')) {
    std::vector<std::string>& tags = alternatives.emplace_back();
    for (std::string_view tag : DataTable::SplitCell(alternative, '-')) tags.emplace_back(tag);
  }
  return alternatives;
}

const DropMainStaticData::TagList& DropMainStaticData::Tags() const {
  // Filled on first use without a lock, which relies on the main-thread rule. A later change to
  // DropRefrence would not reach the kept tags.
  if (!_Tags) _Tags = GetTagsByString(DropRefrence);
  return *_Tags;
}

// A row with any other text still stays a candidate in RandDropData, where it uses up a draw or a
// share of the weight.
bool DropMainStaticData::IsType(eDropType inType) const {
  switch (inType) {
    case eDropType::Drop: return DropType == kDrop;
    case eDropType::Tag: return DropType == kTag;
    case eDropType::Item: return DropType == kItem;
  }
  return false;
}

std::vector<const ItemStaticData*> DropMainStaticData::GetTagItems(const TagList& inTags,
                                                                  std::string_view inVersionInfo,
                                                                  const IgnoreSet* inIgnoreSet) {
  return TagItems(inTags, Bits(inVersionInfo), inIgnoreSet);
}

std::vector<const ItemStaticData*> DropMainStaticData::GetTagItems(const TagList& inTags, int32_t inCount,
                                                                  std::string_view inVersionInfo,
                                                                  const IgnoreSet* inIgnoreSet) {
  // The cut follows the filters, so inCount counts only active items that are not ignored.
  return CutAtRandom(TagItems(inTags, Bits(inVersionInfo), inIgnoreSet), inCount);
}

std::vector<const ItemStaticData*> DropMainStaticData::GetAllDropItems(std::string_view inDropID,
                                                                      std::string_view inVersionInfo) {
  std::vector<const ItemStaticData*> items;
  const std::vector<DropMainStaticData>* rows = GetStaticData(inDropID);
  if (!rows) return items;
  const BaseBitData bits = Bits(inVersionInfo);
  for (const DropMainStaticData& row : *rows) {
    // Item and Drop lines add their items without a version test; only Tag lines leave out
    // inactive ones.
    if (row.IsType(eDropType::Item)) {
      AddOnce(items, ItemStaticData::GetStaticData(row.DropRefrence));
    } else if (row.IsType(eDropType::Tag)) {
      for (const ItemStaticData* item : TagItems(row.Tags(), bits, nullptr)) AddOnce(items, item);
    } else if (row.IsType(eDropType::Drop)) {
      for (std::string_view group : DataTable::SplitCell(row.DropRefrence))
        for (const DropGroupStaticData& outcome : DropGroupStaticData::GetStaticData(group))
          AddOnce(items, outcome.ItemStaticData());
    }
  }
  return items;
}

bool DropMainStaticData::IsContainsItem(std::string_view inDropID, std::string_view inItemID,
                                        std::string_view inVersionInfo) {
  const std::vector<DropMainStaticData>* rows = GetStaticData(inDropID);
  const ItemStaticData* item = ItemStaticData::GetStaticData(inItemID);
  if (!rows || !item) return false;
  const BaseBitData bits = Bits(inVersionInfo);
  for (const DropMainStaticData& row : *rows) {
    // Rate plays no part here: a line with a chance of 0 still contains its item.
    if (row.IsType(eDropType::Item) && row.DropRefrence == inItemID) return true;
    if (row.IsType(eDropType::Tag) && item->CheckTags(row.Tags()) && item->CheckVersion(bits)) return true;
    if (row.IsType(eDropType::Drop)) {
      for (std::string_view group : DataTable::SplitCell(row.DropRefrence)) {
        const std::vector<DropGroupStaticData>& outcomes = DropGroupStaticData::GetStaticData(group);
        if (std::any_of(outcomes.begin(), outcomes.end(),
                        [&](const DropGroupStaticData& outcome) { return outcome.ITEM == inItemID; }))
          return true;
      }
    }
  }
  return false;
}

DropMainStaticData::DropData DropMainStaticData::RandDropData(std::string_view inDropIDs,
                                                              std::string_view inVersionInfo,
                                                              const IgnoreSet* inIgnoreSet) {
  const BaseBitData bits = Bits(inVersionInfo);
  DropData result;
  for (std::string_view id : DataTable::SplitCell(inDropIDs)) {
    const std::vector<DropMainStaticData>* rows = GetStaticData(id);
    if (!rows) continue;
    std::vector<const DropMainStaticData*> candidates;
    // Rows of inactive or unknown items leave before the weights are summed, so they take no share
    // of the total. Drop and Tag rows stay, even if they later give nothing.
    for (const DropMainStaticData& row : *rows)
      if (!row.IsType(eDropType::Item) || ActiveItem(row.DropRefrence, bits)) candidates.push_back(&row);

    const DropManagerStaticData* settings = DropManagerStaticData::GetStaticData(id);
    const bool merging = settings ? settings->IsMergeShow : true;
    bool perRowTest = true;
    if (settings && settings->MainDropMax > 0) {
      perRowTest = false;
      float total = 0.0f;
      for (const DropMainStaticData* row : candidates) total += row->Rate;
      std::vector<const DropMainStaticData*> picked;
      // Picks with replacement. With weights 0.5, 0.5 and 1 the total is 2, and a draw of 1.5
      // falls to 1, 0.5 and -0.5, which picks the third row. The strict test below keeps a row of
      // weight 0 from being picked.
      for (int32_t pick = 0; pick < settings->MainDropMax; ++pick) {
        float value = drop_random::Draw(0.0f, total);
        for (const DropMainStaticData* row : candidates) {
          value -= row->Rate;
          if (value < 0.0f) {
            picked.push_back(row);
            break;
          }
        }
      }
      candidates = std::move(picked);
    }

    // Merging follows the drop being rolled, also for an item an earlier
    // drop of the list added.
    auto record = [&](std::string_view item, int32_t amount) {
      // The lookup creates an empty list for a new item, which is why emptiness marks the first
      // amount.
      std::vector<int32_t>& amounts = result[item];
      if (amounts.empty() || !merging)
        amounts.push_back(amount);
      else
        amounts.front() = drop_random::Add(amounts.front(), amount);
    };

    for (const DropMainStaticData* row : candidates) {
      // A draw equal to Rate passes, and a Rate of 1 or more passes on any draw. Picked rows skip
      // the test and take no draw for it.
      if (perRowTest && drop_random::Draw(0.0f, 1.0f) > row->Rate) continue;
      if (row->IsType(eDropType::Drop)) {
        // Each repeat rolls the whole group list afresh, so a Count of 2 on "g-g" makes four group
        // rolls.
        for (int32_t time = 0; time < row->Count; ++time)
          for (const auto& [item, amount] : DropGroupStaticData::RandDropData(row->DropRefrence, inVersionInfo,
                                                                               inIgnoreSet))
            record(item, amount);
      } else if (row->IsType(eDropType::Tag)) {
        // For a Tag row, Min and Max bound how many items are chosen, and Count is the amount of
        // each. For an Item row, Min and Max bound the amount itself.
        const int32_t count = drop_random::WholeNumber(row->Min, row->Max);
        for (const ItemStaticData* item : CutAtRandom(TagItems(row->Tags(), bits, inIgnoreSet), count))
          record(item->ID, row->Count);
      } else if (row->IsType(eDropType::Item)) {
        if (ActiveItem(row->DropRefrence, bits))
          record(row->DropRefrence, drop_random::WholeNumber(row->Min, row->Max));
      }
    }
    // Rolled once per listed id, even if no row above gave anything. An id without rows never gets
    // this far.
    for (const auto& [item, amount] : ExtraDropStaticData::RandExtraDropItem(id, inVersionInfo)) record(item, amount);
  }
  return result;
}

InsertionOrderedMap<int32_t> DropMainStaticData::GetMergeData(const DropData& inData) {
  InsertionOrderedMap<int32_t> merged;
  for (const auto& [item, amounts] : inData) {
    int32_t sum = 0;
    // Sums regardless of IsMergeShow: amounts 5, 4 and 6 give 15. A sum beyond the int32_t range
    // stays at its limit.
    for (int32_t amount : amounts) sum = drop_random::Add(sum, amount);
    merged.Set(item, sum);
  }
  return merged;
}
