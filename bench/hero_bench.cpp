// Attribute sums: the full out-of-battle sum and the fight value of 1,000
// heroes, in the order a hero record adds its sources (base row, class
// passive at the level rate, six pieces of gear and an exclusive bonus, set
// bonuses, two skins, runes, fates, a guild skill, the star chart), over
// generated design tables. Reports the time per hero.

#include "hero/model/AttributeConstants.h"
#include "hero/model/AttributeData.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/BonusSkillSource.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kHeroes = 1000;
// One pool of rows serves gear, exclusive bonuses, sets and runes alike.
constexpr int kGearRows = 300;

// Together with std::equal_to<>, the is_transparent tag lets the constants map be searched by
// string_view without building a std::string for each lookup. This works because the standard
// gives a string and a view of the same text equal hashes.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One hero's sources, resolved as far as the benchmark wants them untimed. Row pointers lead into
// the static tables and own nothing, so loading those tables again would put them at risk. Skins,
// fates and the guild skill stay as keys, which puts their lookups inside the timed sum.
struct Hero {
  const CharacterStaticData* Character = nullptr;
  const CharacterClassRefrenceStaticData* Class = nullptr;
  const CharacterLevelRefrenceStaticData* Level = nullptr;
  std::array<const AttributeStaticData*, 6> Gear{};
  const AttributeStaticData* Exclusive = nullptr;
  std::array<const AttributeStaticData*, 2> Sets{};
  std::array<std::string, 2> Skins;
  std::array<const AttributeStaticData*, 6> Runes{};
  std::vector<int32_t> Fates;
  std::string GuildSkill;
  AttributeValueMap Stars;
  // The result, reused from one iteration to the next; SumHero clears it first.
  AttributeData Attr;
};

// Writes a random fraction as table text with two decimals: for maxPercent 8 the range is 0.00 to
// 0.07. maxPercent must be from 1 to 100, since zero would divide by zero and a draw above 99
// would take a third digit and no longer read as a percentage.
std::string Rate(std::mt19937& random, int maxPercent) {
  return fmt::format("{}.{:02}", 0, static_cast<int>(random() % static_cast<unsigned>(maxPercent)));
}

std::vector<Hero> BuildTables() {
  // The fixed seed gives a build the same tables and heroes on every run, so its timings can be
  // compared.
  std::mt19937 random(14);
  // Draws from 0 to n - 1, so n must be positive. Ids that start at 1 add the 1 themselves.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

  std::string attributes =
      "ID,Strength,Agility,Stamina,HP_RATE,ATK_RATE,DEF_RATE,MAX_HP,ATTACK,DEFENSE,CRT_RATE,CRT_Value,"
      "CRT_DMG_Rate,CRT_Resist_Rate,MASTER_FIRE,MASTER_WATER,RESIST_FIRE,WEIGHT,BONUS_SKILL,SKILLUP\n";
  // The twenty values must stay in the order of the header above. Primary rows get 5 to 44 in each
  // of the three main attributes and the others get 0. About a quarter of the rows name a bonus
  // skill and a third a skill-up; the rest leave those cells empty.
  auto addRow = [&](const std::string& id, bool primary) {
    attributes +=
        fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", id, primary ? pick(40) + 5 : 0,
                    primary ? pick(40) + 5 : 0, primary ? pick(40) + 5 : 0, Rate(random, 8), Rate(random, 8),
                    Rate(random, 8), pick(5000) + 100, pick(400) + 10, pick(200) + 5, Rate(random, 10), pick(100),
                    Rate(random, 50), Rate(random, 10), Rate(random, 6), Rate(random, 6), Rate(random, 6), pick(60),
                    pick(4) == 0 ? fmt::format("B{}", pick(20)) : "", pick(3) == 0 ? fmt::format("S{}", pick(50)) : "");
  };
  std::string characters = "ID,TYPE,ATTRIBUTE_ID,InitialClass\n";
  std::string classes = "ID,Class,LevelGroup,PassiveAttribute\n";
  std::string levels = "Group,Level,Exp,BasicAttributeID,LevelRate\n";
  std::string fates = "ID,RoleID,PartnerID,Attribute\n";
  std::string groups = "GroupID,AttributeName,AddupValue,AddupValue2\n";
  for (int h = 0; h < kHeroes; ++h) {
    addRow(fmt::format("BASE_{}", h), true);
    addRow(fmt::format("PASSIVE_{}_A", h), false);
    addRow(fmt::format("PASSIVE_{}_B", h), false);
    characters += fmt::format("H{},3,BASE_{},1\n", h, h);
    // Each hero has classes 1 to 3, all with the same two passive rows joined by a dash, and
    // shares one of ten level groups with every tenth hero.
    for (int c = 1; c <= 3; ++c) classes += fmt::format("H{},{},LG{},PASSIVE_{}_A-PASSIVE_{}_B\n", h, c, h % 10, h, h);
    // The partner is the next hero, wrapping from 999 to 0. The attribute wraps at 50 to match the
    // FATE rows added further down.
    fates += fmt::format("{},H{},H{},FATE_{}\n", h, h, (h + 1) % kHeroes, h % 50);
  }
  for (int g = 0; g < 10; ++g) {
    // The rate is put together from digits and equals 1 + level / 10: level 37 gives 4.7, level 60
    // gives 7.0.
    for (int l = 1; l <= 60; ++l) levels += fmt::format("LG{},{},{},BASE_0,{}.{}\n", g, l, l * 100, 1 + l / 10, l % 10);
  }
  for (int i = 0; i < kGearRows; ++i) addRow(fmt::format("GEAR_{}", i), i % 3 == 0);
  for (int i = 0; i < 50; ++i) addRow(fmt::format("FATE_{}", i), false);
  for (int i = 0; i < 40; ++i) {
    groups += fmt::format("SKIN_{},ATTACK,{},\nSKIN_{},CRT_RATE,0.0{},\nSKIN_{},MAX_HP,{},\n", i, pick(50), pick(9), i,
                          i, pick(800));
    groups += fmt::format("GUILD_{},MASTER_FIRE,0.0{},\nGUILD_{},RESIST_FIRE,0.0{},\n", i, pick(9), i, pick(9));
  }
  // A skill-up is text, not a number, so it goes into the second value column and the first stays
  // empty.
  groups += "GUILD_0,SKILLUP,,S1\n";

  // All the text is complete by now. The tables have to be loaded before the heroes below look up
  // their rows.
  AttributeStaticData::InitStaticData(attributes, true);
  CharacterStaticData::InitStaticData(characters, true);
  CharacterClassRefrenceStaticData::InitStaticData(classes, true);
  CharacterLevelRefrenceStaticData::InitStaticData(levels, true);
  CharacterFateStaticData::InitStaticData(fates, true);
  AttributeGroupStaticData::InitStaticData(groups, true);

  std::vector<Hero> heroes(kHeroes);
  for (int h = 0; h < kHeroes; ++h) {
    Hero& hero = heroes[static_cast<size_t>(h)];
    hero.Character = CharacterStaticData::GetStaticData(fmt::format("H{}", h));
    // Class and level are drawn from 1 to 3 and 1 to 60, exactly the ranges generated above, so
    // each lookup has a row to find.
    hero.Class = CharacterClassRefrenceStaticData::GetStaticData(hero.Character->ID, 1 + pick(3));
    hero.Level = CharacterLevelRefrenceStaticData::GetStaticData(hero.Class->LevelGroup, 1 + pick(60));
    // Draws are independent, so a hero may wear the same row twice.
    for (auto& piece : hero.Gear) piece = &AttributeStaticData::GetStaticData(fmt::format("GEAR_{}", pick(kGearRows)));
    hero.Exclusive = &AttributeStaticData::GetStaticData(fmt::format("GEAR_{}", pick(kGearRows)));
    for (auto& set : hero.Sets) set = &AttributeStaticData::GetStaticData(fmt::format("GEAR_{}", pick(kGearRows)));
    for (auto& skin : hero.Skins) skin = fmt::format("SKIN_{}", pick(40));
    for (auto& rune : hero.Runes) rune = &AttributeStaticData::GetStaticData(fmt::format("GEAR_{}", pick(kGearRows)));
    // Three distinct fates per hero, wrapping at the end: hero 995 gets 995, 2 and 8.
    hero.Fates = {h, (h + 7) % kHeroes, (h + 13) % kHeroes};
    hero.GuildSkill = fmt::format("GUILD_{}", pick(40));
    const char* names[] = {"ATTACK",       "DEFENSE",     "MAX_HP",   "CRT_RATE",
                           "CRT_DMG_Rate", "MASTER_FIRE", "SPD_RATE", "HP_RATE"};
    for (const char* name : names) hero.Stars.Set(name, {"STAR", name, static_cast<float>(pick(30)) * 0.01f, {}});
  }

  // Static because the function installed below is called long after BuildTables has returned. It
  // also lets that lambda use the map without capturing it.
  static const std::unordered_map<std::string, float, StringHash, std::equal_to<>> constants = {
      {"StrToDMG", 2.0f},         {"AgiToDefense", 1.5f},     {"StaToHP", 12.0f},      {"AgiToCRTValue", 0.8f},
      {"StrToCRTValue", 0.6f},    {"StaToResistValue", 0.5f}, {"CRTChange", 1000.0f},  {"CRTDMGChange", 800.0f},
      {"ValueATK", 1.0f},         {"ValueCRT", 3.0f},         {"ValueCRTValue", 0.2f}, {"ValueCRTDMGRate", 1.5f},
      {"ValueCRTDMGValue", 0.2f}, {"ValueATS", 2.0f},         {"ValueMLT", 1.2f},      {"ValueMDK", 1.2f},
      {"ValueMFR", 1.2f},         {"ValueMWR", 1.2f},         {"ValueMTR", 1.2f},      {"ValueMWD", 1.2f},
      {"ValueSkillUp", 15.0f},    {"ValueHP", 0.1f},          {"ValueDEF", 1.5f},      {"ValueResistRate", 2.0f},
      {"ValueResistValue", 0.2f}, {"ValueSPD", 1.0f},         {"ValueRLT", 1.1f},      {"ValueRDK", 1.1f},
      {"ValueRFR", 1.1f},         {"ValueRWR", 1.1f},         {"ValueRTR", 1.1f},      {"ValueRWD", 1.1f},
      {"ValueWeight", 0.5f},      {"ValueDR", 4.0f},
  };
  // A key that isn't listed reads as 0 instead of failing.
  AttributeConstants::Install([](std::string_view key) {
    auto it = constants.find(key);
    return it == constants.end() ? 0.0f : it->second;
  });
  // Only the first digit after the B counts, so B7 is worth 57 and B15 is worth 51. Other ids have
  // no value.
  BonusSkillSource::Install({[](std::string_view id) -> std::optional<float> {
                               if (id.size() < 2 || id[0] != 'B') return std::nullopt;
                               return 50.0f + static_cast<float>(id[1] - '0');
                             },
                             nullptr});
  return heroes;
}

int32_t SumHero(Hero& hero) {
  AttributeData& attr = hero.Attr;
  // Without this the sums of earlier iterations would pile up in the reused Attr.
  attr.Clear();
  attr.CalculateAttr(hero.Character->AttributeStaticData(), 1.0f);
  attr.CalculateAttr(hero.Class->AttributeStaticData(), hero.Level->LevelRate);
  for (const AttributeStaticData* piece : hero.Gear) attr.CalculateAttr(piece, 1.0f);
  attr.CalculateAttr(hero.Exclusive, 0.5f);
  for (const AttributeStaticData* set : hero.Sets) attr.CalculateAttr(set, 1.0f);
  for (const std::string& skin : hero.Skins)
    attr.CalculateAttr(AttributeGroupStaticData::GetAttributeStaticData(skin), 1.0f);
  // Runes are summed on their own first and then added as one row, so this step costs an extra
  // AttributeData per hero.
  AttributeData runes;
  for (const AttributeStaticData* rune : hero.Runes) runes.CalculateAttr(rune, 1.0f);
  attr.CalculateAttr(runes.AttributeStaticData(), 1.0f);
  attr.CalculateAttr(CharacterFateStaticData::GetAllAttribute(hero.Fates), 1.0f);
  attr.CalculateAttr(AttributeGroupStaticData::GetAttributeStaticData(hero.GuildSkill), 1.0f);
  // The star values go straight into the summed row, without a rate. This has to precede
  // FightValue, which rates the finished sum.
  attr.AttributeStaticData().AddAllValue(hero.Stars);
  return attr.FightValue();
}

void BM_HeroAttributeSumAndFightValue(benchmark::State& state) {
  std::vector<Hero> heroes = BuildTables();
  // Wider than the fight values it adds up, because a thousand of them per iteration could
  // overflow 32 bits.
  int64_t total = 0;
  for (auto _ : state) {
    for (Hero& hero : heroes) total += SumHero(hero);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kHeroes);
  // Inverting the rate turns it into time per hero: an iteration of 2 ms shows as 2 µs.
  state.counters["per_hero"] = benchmark::Counter(
      static_cast<double>(kHeroes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeroAttributeSumAndFightValue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
