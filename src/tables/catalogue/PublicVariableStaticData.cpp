/*
 * Loads the named constants and serves them as numbers or text. Reads go through GetStaticData,
 * which substitutes a row of defaults for an unknown key, so the readers need no missing-key
 * branch. The integer forms add a saturating truncation on top of the float read, and the gold
 * price builds on one of those constants.
 */
#include "tables/catalogue/PublicVariableStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MissingRowLog.h"
#include "foundation/core/StringFormat.h"
#include "hero/model/AttributeConstants.h"

#include <cmath>
#include <limits>

namespace {

// Converting a float outside the int32_t range is undefined behaviour, so the limits are tested
// before the cast. The work is done in double because float cannot hold 2147483647 exactly. For
// example, -2.9 gives -2, 30000000000 gives 2147483647, and NaN gives 0.
int32_t TruncateToInt32(float value) {
  const double truncated = std::trunc(static_cast<double>(value));
  if (std::isnan(truncated)) return 0;
  if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncated);
}

}  // namespace

bool PublicVariableStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // Cleared before parsing, so a failed load leaves no old rows behind.
  s_StaticDataMap.clear();
  // The new rows may hold the constants found missing before.
  MissingRowLog::Forget(TableName);
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Error("[PublicVariableStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (PublicVariableStaticData& row : table->CreateDataObjectByTable<PublicVariableStaticData>()) {
    if (row.VARIABLE.empty()) continue;
    // Copied out first, since the row that owns the text is moved into the map by the same call.
    std::string key = row.VARIABLE;
    s_StaticDataMap.insert_or_assign(key, std::move(row));
  }
  return true;
}

const PublicVariableStaticData& PublicVariableStaticData::GetStaticData(std::string_view inName) {
  // One shared static row, so the returned reference stays valid after the call.
  static const PublicVariableStaticData kMissing;
  const PublicVariableStaticData* row = s_StaticDataMap.get(inName);
  return row ? *row : kMissing;
}

float PublicVariableStaticData::ReadFloat(std::string_view inKey) { return GetStaticData(inKey).VALUE; }

int32_t PublicVariableStaticData::ReadInt(std::string_view inKey) { return TruncateToInt32(ReadFloat(inKey)); }

std::string PublicVariableStaticData::ReadText(std::string_view inKey) { return GetStaticData(inKey).SValue; }

std::string PublicVariableStaticData::ReadFloatText(std::string_view inKey) {
  return StringFormat::ToString(ReadFloat(inKey));
}

std::string PublicVariableStaticData::ReadIntText(std::string_view inKey) { return std::to_string(ReadInt(inKey)); }

std::string PublicVariableStaticData::ReadAsText(const Descriptor& inDescriptor) {
  switch (inDescriptor.Form) {
    case Form::Float: return StringFormat::ToString(ReadFloat(inDescriptor.Key));
    case Form::Int: return std::to_string(ReadInt(inDescriptor.Key));
    case Form::Text: return ReadText(inDescriptor.Key);
    case Form::FloatText: return ReadFloatText(inDescriptor.Key);
    case Form::IntText: return ReadIntText(inDescriptor.Key);
  }
  return {};
}

// With a price of 10, a shortage of 25 gives 2 whole gold plus 1 for the remainder 5, so 3. The
// sign is ignored. The widening to 64 bits comes before abs because the magnitude of INT32_MIN
// does not fit in 32 bits.
int32_t PublicVariableStaticData::GetQuickChargeGoldCost(int32_t inLessMoney) {
  const int64_t money = std::abs(static_cast<int64_t>(inLessMoney));
  int64_t perGold = QuickCharge();
  if (perGold <= 0) perGold = 1;
  const int64_t gold = money / perGold + (money % perGold != 0 ? 1 : 0);
  // The clamp matters at a price of 1, where INT32_MIN yields 2147483648, one more than the result
  // type holds.
  return gold > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(gold);
}

void PublicVariableStaticData::Install() {
  // Passes a lookup function rather than numbers, so no table has to be loaded at this point.
  AttributeConstants::Install([](std::string_view key) { return ReadFloat(key); });
}
