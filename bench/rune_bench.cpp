// The rune screen's bag grid order: 1,000 bag runes of five colours, twenty
// levels and three rolled sub attributes each, sorted afresh in each of the
// ten orders (the list is copied back each time, as a rebuild does).

#include "hero/model/AttributeStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/screens/runes/RuneUIPanel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Loads the static tables the runes refer to, then builds the runes from a fixed seed, so each run
// sorts the same bag.
std::vector<ItemData> MakeRunes() {
  std::string items = "ID,TYPE,EQUIP_PART,Color\n";
  for (int color = 1; color <= 5; ++color)
    items += "r" + std::to_string(color) + ",10," + std::to_string(color) + "," + std::to_string(color) + "\n";
  ItemStaticData::InitStaticData(items, true);
  RuneBasicStaticData::InitStaticData("ID,SetID\nR,A\n", true);
  std::string attrs = "ID,ATTACK,DEFENSE,MAX_HP,CRT_RATE,CRT_DMG_Rate,CRT_Resist_Rate,RESIST_LIGHT\n";
  attrs += "ATK,1,,,,,,\nDEF,,1,,,,,\nHP,,,1,,,,\nCRT,,,,1,,,\nCDM,,,,,1,,\nCRS,,,,,,1,\nRES,,,,,,,1\n";
  std::string refs = "ID,Level,AttributeID,AttributeRate\n";
  // A rune's main attribute is reached by M, then REF with the rune's level, then that level's
  // MAIN row. Level 3 adds "MAIN3" with an ATTACK of 21 and a REF row pointing to it, so main
  // values differ from level to level.
  for (int level = 1; level <= 20; ++level) {
    attrs += "MAIN" + std::to_string(level) + "," + std::to_string(level * 7) + ",,,,,,\n";
    refs += "REF," + std::to_string(level) + ",MAIN" + std::to_string(level) + ",1\n";
  }
  AttributeStaticData::InitStaticData(attrs, true);
  RuneMainAttrRefrenceStaticData::InitStaticData(refs, true);
  RuneMajorAttrGroupStaticData::InitStaticData("ID,GroupID,MainAttrRefrence\nM,MG,REF\n", true);
  RuneSubAttrGroupStaticData::InitStaticData(
      "ID,GroupID,AttributeID\nS_ATK,G,ATK\nS_DEF,G,DEF\nS_HP,G,HP\nS_CRT,G,CRT\n"
      "S_CDM,G,CDM\nS_CRS,G,CRS\nS_RES,G,RES\n",
      true);
  const char* subs[] = {"S_ATK", "S_DEF", "S_HP", "S_CRT", "S_CDM", "S_CRS", "S_RES"};
  std::mt19937 random(7);
  std::vector<ItemData> runes(1000);
  for (size_t i = 0; i < runes.size(); ++i) {
    ItemData& item = runes[i];
    item._id = "u" + std::to_string(i);
    // Yields r1 to r5, the five ids written to the item table above; the two ranges must change
    // together.
    item._StaticID = "r" + std::to_string(1 + random() % 5);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = "R";
    item.RuneData->Level = static_cast<int32_t>(1 + random() % 20);
    item.RuneData->MainAttrID = "M";
    // The three draws are independent and can pick the same id twice, so a rune may end up with
    // fewer than three different sub attributes. Values run from 0.00 to 9.99.
    for (int k = 0; k < 3; ++k)
      item.RuneData->SubAttrMap.Set(subs[random() % 7], static_cast<float>(random() % 1000) / 100.0f);
  }
  return runes;
}

// The runes are built once, on the first call, and shared by all ten orders. The copy is needed
// because the sort works in place: without it, every pass after the first would sort a sorted
// list. Its cost is part of the figure.
void BM_SortBagRunes(benchmark::State& state) {
  static const std::vector<ItemData> runes = MakeRunes();
  const auto sort = static_cast<RuneUIPanel::eSortType>(state.range(0));
  for (auto _ : state) {
    std::vector<ItemData> items = runes;
    RuneUIPanel::SortRuneItems(items, sort);
    benchmark::DoNotOptimize(items.data());
  }
}
// Both ends are included, and each number is cast straight to eSortType, so a change in the number
// of orders must be made here too.
BENCHMARK(BM_SortBagRunes)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
