/*
 * Orders the draw's steps, finds the step to play next and turns a win into wheel digits. Sorting
 * renumbers the step IDs, and NextStepIndex matches a record's StepID against those IDs, so a
 * record fits only the numbering it was made with. The wheel helpers depend on nothing but their
 * arguments.
 */
#include "events/model/LuckyCatData.h"

#include <algorithm>
#include <tuple>

namespace {

template <class Table>
void SortSteps(Table& ioTable) {
  // GetGoldMin and GetGoldMax read the first and last range, so RatesSort has to run on each step
  // beforehand for them to be the true limits. Steps equal in all three values keep their order.
  std::stable_sort(ioTable.Datas.begin(), ioTable.Datas.end(), [](const LuckyCatStepData& a, const LuckyCatStepData& b) {
    return std::make_tuple(a.GoldCost, a.GetGoldMin(), a.GetGoldMax()) <
           std::make_tuple(b.GoldCost, b.GetGoldMin(), b.GetGoldMax());
  });
  int id = 1;
  for (LuckyCatStepData& step : ioTable.Datas) step.ID = std::to_string(id++);
}

}  // namespace

void LuckyCatStepData::RatesSort() {
  std::stable_sort(LuckyCatGoldRates.begin(), LuckyCatGoldRates.end(),
                   [](const LuckyCatGoldRate& a, const LuckyCatGoldRate& b) { return a.GoldMax < b.GoldMax; });
}

void LuckyCatTable::DatasSort() { SortSteps(*this); }
void LuckyCatTable_NewAccount::DatasSort() { SortSteps(*this); }

int LuckyCatRules::NextStepIndex(const LuckyCatTable& inTable, const LuckyCatRecord* inRecord) {
  if (inTable.Datas.empty()) return -1;
  if (!inRecord || inRecord->StepID.empty()) return 0;
  const auto played = std::find_if(inTable.Datas.begin(), inTable.Datas.end(),
                                   [&](const LuckyCatStepData& step) { return step.ID == inRecord->StepID; });
  if (played == inTable.Datas.end()) return 0;
  // With steps "1", "2", "3", a StepID of "2" sits at index 1 and gives 2; "3" gives 3, which is
  // past the end, so -1.
  const int next = static_cast<int>(played - inTable.Datas.begin()) + 1;
  return next < static_cast<int>(inTable.Datas.size()) ? next : -1;
}

std::array<std::string, LuckyCatRules::kWheelCount> LuckyCatRules::WheelDigits(int inGetGold) {
  std::string text = std::to_string(std::clamp(inGetGold, 0, 99999));
  // The clamp above caps the text at five characters, so this unsigned subtraction cannot wrap. A
  // win of 420 becomes "00420".
  text.insert(0, kWheelCount - text.size(), '0');
  std::array<std::string, kWheelCount> digits;
  for (int i = 0; i < kWheelCount; ++i) digits[static_cast<std::size_t>(i)] = text.substr(static_cast<std::size_t>(i), 1);
  return digits;
}

int LuckyCatRules::ScrollPasses(float inDuration) {
  int passes = 0;
  // Counts the pass starts before the duration ends: 0.5 s has starts at 0, 0.2 and 0.4, so 3
  // passes. Zero or less gives none.
  for (float elapsed = 0; elapsed < inDuration; elapsed += 0.2f) ++passes;
  return passes;
}
