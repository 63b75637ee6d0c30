/*
 * Loads the extra drop rows grouped by ID and rolls them on demand. A roll takes a drop's rows in
 * file order and puts each through the switch test, the item's own version test and then the
 * chance, before it draws an amount, so a row that fails one of the first two uses up no random
 * draw.
 */
#include "items/model/ExtraDropStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "items/model/DropRandom.h"
#include "items/model/GroupedStaticData.h"
#include "items/model/ItemStaticData.h"

bool ExtraDropStaticData::InitStaticData(std::string_view inDataText, bool isForce) {
  return LoadGroupedStaticData(inDataText, isForce, s_StaticDataMap,
                               [](const ExtraDropStaticData& row) { return row.ID; });
}

const std::vector<ExtraDropStaticData>& ExtraDropStaticData::GetExtraDrop(std::string_view inDropID) {
  // Static because the caller gets a reference, which must outlive the call.
  static const std::vector<ExtraDropStaticData> kNone;
  const std::vector<ExtraDropStaticData>* rows = s_StaticDataMap.get(inDropID);
  return rows ? *rows : kNone;
}

InsertionOrderedMap<int32_t> ExtraDropStaticData::RandExtraDropItem(std::string_view inDropID,
                                                                    std::string_view inVersionString) {
  BaseBitData bits;
  bits.SetBitString(inVersionString);
  InsertionOrderedMap<int32_t> result;
  for (const ExtraDropStaticData& row : GetExtraDrop(inDropID)) {
    int32_t bit = 0;
    // With "168" the row is dropped unless bit 168 is set; "x" does not parse, so the row stays
    // in.
    if (!row.VersionControl.empty() && DataTable::TryParseInt32(row.VersionControl, bit) && !bits.IsContainIndex(bit))
      continue;
    const ::ItemStaticData* item = row.ItemStaticData();
    if (!item || !item->CheckVersion(bits)) continue;
    if (drop_random::Draw(0.0f, 1.0f) > row.Probability) continue;
    // Rows that name the same item add up under one key.
    int32_t& amount = result[row.Item];
    amount = drop_random::Add(amount, drop_random::WholeNumber(row.MinCount, row.MaxCount));
  }
  return result;
}

const ItemStaticData* ExtraDropStaticData::ItemStaticData() const { return ::ItemStaticData::GetStaticData(Item); }
