/*
 * Derives a piece's values from table rows looked up on each call. EquipmentRow, LevelGroupRows
 * and LevelRow form one path that reports a gap and returns null, which TotalExp, EmptyHoles and
 * ProcessAddExp turn into a fallback result. The attribute methods look rows up without that
 * report and leave out what they can't find. ProcessAddExp alone changes the piece.
 */
#include "items/model/EquipData.h"

#include "engine/core/Log.h"
#include "foundation/core/MissingRowLog.h"
#include "hero/model/AttributeData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipMainAttrRefrenceStaticData.h"
#include "items/model/EquipMajorAttrGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using LevelRows = std::vector<EquipLevelGroupStaticData>;

constexpr std::string_view kWho = "EquipData";
constexpr std::string_view kEquipTable = "Equipment";
constexpr std::string_view kLevelTable = "EquipLevelGroup";

// Takes sums made in 64 bits, where two int32_t values can't overflow, and pins them to the
// int32_t range: 2147483000 + 1000 gives 2147483647.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The equipment row of the piece, reported when missing.
const EquipStaticData* EquipmentRow(const EquipData& inPiece) {
  const EquipStaticData* row = EquipStaticData::GetStaticData(inPiece.EquipID);
  if (!row) MissingRowLog::Report(kWho, kEquipTable, inPiece.EquipID, fmt::format("item \"{}\"", inPiece.ItemID));
  return row;
}

// The rows of the piece's level group, reported when the equipment row or
// the group is missing.
const LevelRows* LevelGroupRows(const EquipData& inPiece) {
  const EquipStaticData* row = EquipmentRow(inPiece);
  if (!row) return nullptr;
  const LevelRows* rows = EquipLevelGroupStaticData::GetStaticDataList(row->LevelGroup);
  if (!rows) MissingRowLog::Report(kWho, kLevelTable, row->LevelGroup, fmt::format("equipment row \"{}\"", row->ID));
  return rows;
}

// The row of a level in the group, reported when missing.
const EquipLevelGroupStaticData* LevelRow(const LevelRows& inRows, int32_t inLevel) {
  auto it = std::find_if(inRows.begin(), inRows.end(), [&](const auto& row) { return row.Level == inLevel; });
  // Points into the table's own vector, so the result must not be kept across a reload.
  if (it != inRows.end()) return &*it;
  const std::string group = inRows.empty() ? std::string() : inRows.front().GroupID;
  MissingRowLog::Report(kWho, kLevelTable, group + " level " + std::to_string(inLevel));
  return nullptr;
}

}  // namespace

void EquipData::ForgetMissingRowReports() {
  MissingRowLog::Forget(kEquipTable);
  MissingRowLog::Forget(kLevelTable);
}

// Inside EquipData the method hides the type of the same name; the leading :: reaches the type.
const EquipStaticData* EquipData::EquipStaticData() const { return ::EquipStaticData::GetStaticData(EquipID); }

const EquipClassStaticData* EquipData::EquipClassStaticData() const {
  return ::EquipClassStaticData::GetStaticData(ItemID);
}

const EquipsetStaticData* EquipData::EquipsetStaticData() const {
  const ::EquipStaticData* row = EquipStaticData();
  return row ? ::EquipsetStaticData::GetStaticData(row->SetID) : nullptr;
}

const EquipLevelGroupStaticData* EquipData::EquipLevelGroupStaticData() const {
  const LevelRows* rows = LevelGroupRows(*this);
  return rows ? LevelRow(*rows, Level) : nullptr;
}

int32_t EquipData::TotalExp() const {
  const LevelRows* rows = LevelGroupRows(*this);
  // Checked before summing, because the loop below stops only at the piece's own level. At level 9
  // in a group that ends at 4 it would otherwise add the cost of the whole group.
  if (!rows || !LevelRow(*rows, Level)) return Exp;
  int64_t total = Exp;
  // Relies on the rows standing in ascending Level: the ones before the piece's own row are
  // exactly the levels already paid for.
  for (const ::EquipLevelGroupStaticData& row : *rows) {
    if (row.Level == Level) break;
    total += row.CostExp;
  }
  return Saturated(total);
}

bool EquipData::HasAnyGem() const {
  return std::any_of(GemItemIDList.begin(), GemItemIDList.end(), [](const std::string& gem) { return !gem.empty(); });
}

std::vector<int32_t> EquipData::EmptyHoles() const {
  std::vector<int32_t> empty;
  const ::EquipStaticData* row = EquipmentRow(*this);
  if (!row) return empty;
  const std::vector<int32_t>& holes = row->HoleList();
  // Slots and holes pair up by index. A slot list shorter than the holes counts as empty at its
  // end, and slots beyond the last hole are ignored.
  for (size_t i = 0; i < holes.size(); ++i)
    if (i >= GemItemIDList.size() || GemItemIDList[i].empty()) empty.push_back(holes[i]);
  return empty;
}

AttributeStaticData EquipData::MainAttributeStaticData() const {
  const ::EquipStaticData* row = EquipStaticData();
  if (!row) return {};
  const EquipMajorAttrGroupStaticData* major =
      EquipMajorAttrGroupStaticData::GetStaticDataByGroupID(row->MajorAttrGroup);
  if (!major) return {};
  const EquipMainAttrRefrenceStaticData* main =
      EquipMainAttrRefrenceStaticData::GetStaticData(major->MainAttrRefrence, Level);
  return main ? main->AttributeStaticData() : ::AttributeStaticData{};
}

AttributeStaticData EquipData::SubAttributeStaticData() const {
  AttributeData sum;
  for (const auto& [id, value] : SubAttrMap) {
    if (const EquipSubAttrGroupStaticData* row = EquipSubAttrGroupStaticData::GetStaticData(id))
      sum.CalculateAttr(row->AttributeStaticData(), value);
  }
  return std::move(sum.AttributeStaticData());
}

AttributeStaticData EquipData::AttributeStaticData() const {
  AttributeData sum;
  sum.CalculateAttr(MainAttributeStaticData(), 1.0f);
  sum.CalculateAttr(SubAttributeStaticData(), 1.0f);
  for (const std::string& slot : GemItemIDList) {
    if (slot.empty()) continue;
    // A slot holds an item ID, not a gem ID, so the gem is reached through the item row; an
    // unknown item or one that is no gem adds nothing.
    const ItemStaticData* item = ItemStaticData::GetStaticData(slot);
    if (const GemStaticData* gem = item ? item->GemStaticData() : nullptr)
      sum.CalculateAttr(gem->AttributeStaticData(), 1.0f);
  }
  return std::move(sum.AttributeStaticData());
}

void EquipData::ProcessAddExp(int32_t inTotalExp, const LevelEventStaticData* inAccountLevel) {
  // Added before any lookup, so an early return for a missing row or a reached cap keeps the fed
  // amount.
  Exp = Saturated(int64_t{Exp} + inTotalExp);
  const LevelRows* rows = LevelGroupRows(*this);
  if (!rows) return;
  for (const ::EquipLevelGroupStaticData& step : *rows) {
    // Looked up anew on each pass because Level rises inside the loop. With costs 100, 150 and
    // 200, feeding 300 at level 1 leaves 200 at level 2, then 50 at level 3, where 50 < 200 ends
    // the climb.
    const ::EquipLevelGroupStaticData* current = LevelRow(*rows, Level);
    if (!current || current->IsMaxLevel(inAccountLevel)) return;
    if (step.Level < Level) continue;
    if (Exp < step.CostExp) return;
    // A level the group has no row for is never entered.
    const ::EquipLevelGroupStaticData* next = LevelRow(*rows, Level + 1);
    // Leaves before the cost is taken, so the experience stays whole in front of a gap.
    if (!next) return;
    Exp -= step.CostExp;
    ++Level;
    // Tests the level just entered. The check at the top of the loop would also stop there, but
    // without clearing the surplus.
    if (next->IsMaxLevel(inAccountLevel) || step.IsMaxLevel(inAccountLevel)) {
      Exp = 0;
      return;
    }
  }
}
