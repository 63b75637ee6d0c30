/*
 * Rolls one pre-battle buff from the table and turns buffs and used items into text. RandomBuff
 * clears the four values, queues the rows that have a range, picks one and stores its roll under
 * the row's name. The pick and the whole-number rolls use a generator seeded for that call, while
 * the two rates draw from SharedUnit, so a repeatable result needs both hooks set.
 */
#include "battle/model/BattleBuff.h"

#include "foundation/core/MathHelper.h"
#include "items/model/ItemStaticData.h"
#include "tables/LocalizationText.h"

#include <cmath>
#include <random>

namespace {

uint64_t Seed() {
  if (BattleBuff::NewSeed) return BattleBuff::NewSeed();
  // Joins two device draws, one as the upper 32 bits and one as the lower.
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

double SharedUnit() { return BattleBuff::SharedUnit ? BattleBuff::SharedUnit() : MathHelper::RandomDouble(0.0, 1.0); }

// Two decimal places, an exact half to the even neighbour.
double RoundTwoDecimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

double RollRate(const BattleBuffStaticData& row) {
  const double min = row.Min;
  const double max = row.Max;
  double value = RoundTwoDecimals(min + (max - min) * SharedUnit());
  // Rounding can pass the upper end: with Min 0.01, Max 0.046 and a draw of 0.99, 0.0456 rounds to
  // 0.05 and is brought back to 0.046.
  if (value > max) value = max;
  return value;
}

// From the truncated Min up to but not including the truncated Max; a row
// whose two ends truncate alike gives that value.
int RollWhole(const BattleBuffStaticData& row, std::mt19937_64& generator) {
  const int min = static_cast<int>(row.Min);
  const int max = static_cast<int>(row.Max);
  if (max <= min) return min;
  // Min 5 and Max 10 give 5 to 9. The check above keeps the lower bound from exceeding the upper,
  // which the distribution requires.
  std::uniform_int_distribution<int> draw(min, max - 1);
  return std::min(draw(generator), max);
}

void Line(std::string& text, std::string_view key, int value) {
  text += LocalizationText::GetFormat(key, value);
  text += '\n';
}

}  // namespace

void BattleBuff::Clear() {
  DEF = 0;
  CRT = 0;
  StageTime = 0;
  ChangeRoleCD = 0;
}

void BattleBuff::RandomBuff() {
  Clear();
  std::mt19937_64 generator(Seed());
  for (const auto& [name, row] : BattleBuffStaticData::s_StaticDataMap)
    if (row.Min > 0 || row.Max > 0) RandomQueue.push_back(row);
  // With no usable row all four values stay 0, and the DEF fallback below is not reached. It also
  // keeps size() - 1 from wrapping round.
  if (RandomQueue.empty()) return;

  std::uniform_int_distribution<size_t> pick(0, RandomQueue.size() - 1);
  const size_t index = pick(generator);
  const BattleBuffStaticData row = RandomQueue[index];
  if (row.Name == "DEF")
    DEF = RollRate(row);
  else if (row.Name == "CRT")
    CRT = RollRate(row);
  else if (row.Name == "StageTime")
    StageTime = RollWhole(row, generator);
  else if (row.Name == "ChangeRoleCD")
    ChangeRoleCD = RollWhole(row, generator);

  // A whole-number roll can be 0 (Min 0, Max 1 gives only 0), and a row with another name sets
  // nothing. DEF then takes its row's Min, if there is such a row.
  if (DEF == 0 && CRT == 0 && ChangeRoleCD == 0 && StageTime == 0) {
    if (const BattleBuffStaticData* def = BattleBuffStaticData::GetStaticData("DEF")) DEF = def->Min;
  }
  RandomQueue.erase(RandomQueue.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string BattleBuff::ToString() const { return ToString(nullptr); }

std::string BattleBuff::ToString(const BattleBuff* inLastBuff) const {
  std::string text;
  // Without a last buff this is true before the values are compared, so the zeros passed below in
  // that case have no effect.
  const auto changed = [&](auto value, auto last) { return !inLastBuff || value != last; };
  if (StageTime > 0 && changed(StageTime, inLastBuff ? inLastBuff->StageTime : 0))
    Line(text, "UI_BattleBuff_TIME", StageTime);
  if (ChangeRoleCD > 0 && changed(ChangeRoleCD, inLastBuff ? inLastBuff->ChangeRoleCD : 0))
    Line(text, "UI_BattleBuff_CD", ChangeRoleCD);
  if (DEF > 0 && changed(DEF, inLastBuff ? inLastBuff->DEF : 0.0))
    Line(text, "UI_BattleBuff_DEF", static_cast<int>(DEF * 100));
  if (CRT > 0 && (text.empty() || changed(CRT, inLastBuff ? inLastBuff->CRT : 0.0)))
    Line(text, "UI_BattleBuff_CRT", static_cast<int>(CRT * 100));
  return text;
}

std::string BattleBuff::GetUseItemsString() const {
  std::string text;
  const auto add = [&](bool used, std::string_view id) {
    if (!used) return;
    text += id;
    text += '-';
  };
  add(UseSTAItem, ItemStaticData::BattleSTAItemID);
  add(UseATKItem, ItemStaticData::BattleATKItemID);
  add(UseMoneyDoubleItem, ItemStaticData::MoneyDoubleItemID);
  add(UseExpDoubleItem, ItemStaticData::ExpDoubleItemID);
  add(UseItemDoubleItem, ItemStaticData::ItemDoubleItemID);
  return text;
}
