// Battle numbers in battle: a hero with its own sum, a pet and the stage's
// buffs, holding five statuses, takes a sixth (a max-HP status) and loses it
// again, each change recomputing the battle sum and rescaling HP; and takes
// hits through an HP shield. Reports the time per status change and per HP
// change.

#include "battle/model/BattleBuff.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "hero/model/AttributeData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

void Require(bool loaded) {
  if (!loaded) std::abort();
}

void LoadTables() {
  Require(AttributeStaticData::InitStaticData(
      "ID,Strength,Agility,Stamina,HP_RATE,ATK_RATE,DEF_RATE,MAX_HP,ATTACK,DEFENSE,CRT_RATE,CRT_Value,MASTER_FIRE,"
      "RESIST_WATER,BONUS_SKILL,SKILLUP\n"
      "HERO,12,9,15,0.1,0.05,0.05,24000,1800,900,0.12,40,0.3,0.2,B1,S1\n"
      "PET,2,2,2,,,,1200,150,80,,,,,,\n"
      "ATK,,,,,0.15,,,120,,,,,,,\n"
      "DEF,,,,,,0.2,,,300,,,,,,\n"
      "CRT,,,,,,,,,,0.08,30,,,,\n"
      "FIRE,,,,,,,,,,,,0.25,,B2,\n"
      "RES,,,,,,,,,,,,,0.3,,\n"
      "HPUP,,,,0.2,,,,,,,,,,,\n"
      "SHELL,,,,,,,,,,,,,,,\n",
      true));
  Require(CharacterStaticData::InitStaticData("ID,TYPE,ATTRIBUTE_ID,NormalSkills,PowerUpSkill\n7,3,HERO,N1,\n", true));
  Require(StatusStaticData::InitStaticData(
      "ID,STACK_TYPE,STACK_LEVEL,STACK_COUNT,AttributeStack,ATTRIBUTE_ID,HPShell\n"
      "S_ATK,A,1,3,1,ATK,\n"
      "S_DEF,D,1,1,0,DEF,\n"
      "S_CRT,C,1,1,0,CRT,\n"
      "S_FIRE,F,1,1,0,FIRE,\n"
      "S_SHELL,SH,1,1,0,SHELL,2000000000\n"
      "S_HPUP,H,1,1,0,HPUP,\n",
      true));
  Require(SkillStaticData::InitStaticData("ID\nN1\n", true));
  Require(PetLevelRefrenceStaticData::InitStaticData("ID,Level,FightAttributeRate\ncat,1,0.8\n", true));
  Require(PetClassRefrenceStaticData::InitStaticData("PetID,Class,UnAwakeAttribute\ncat,0,PET\n", true));
  Require(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nMaxPowerValue,100,\n", true));
}

// The hero of the runs, with its five statuses.
CharacterData MakeHero() {
  LoadTables();
  CharacterData hero;
  hero.Init("7");
  AttributeData own;
  own.CalculateAttr(AttributeStaticData::GetStaticData("HERO"), 1.0f);
  hero.RAttr = own;
  ItemData pet;
  pet._id = "p";
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "cat";
  hero.EquipingPet = pet;
  BattleBuff buff;
  buff.CRT = 0.05;
  buff.DEF = 0.1;
  buff.UseSTAItem = true;
  buff.UseATKItem = true;
  hero.BattleBuff = buff;
  hero.ResetAttribute();
  hero.ResetHP();
  for (const char* id : {"S_ATK", "S_DEF", "S_CRT", "S_FIRE", "S_SHELL"}) {
    auto status = std::make_shared<StatusData>(std::string(), id, std::string());
    hero.AddStatus(status);
  }
  return hero;
}

void BM_StatusChange(benchmark::State& state) {
  CharacterData hero = MakeHero();
  for (auto _ : state) {
    auto status = std::make_shared<StatusData>(std::string(), "S_HPUP", std::string());
    hero.AddStatus(status);
    hero.RemoveStatus(*status, nullptr);
    benchmark::DoNotOptimize(hero.NowHP());
  }
  // Two status changes, each with its battle sum, per iteration.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StatusChange);

void BM_ResetAttribute(benchmark::State& state) {
  CharacterData hero = MakeHero();
  for (auto _ : state) {
    hero.ResetAttribute();
    benchmark::DoNotOptimize(hero.Attr.AttributeStaticData().ATTACK);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResetAttribute);

void BM_AddHPThroughShield(benchmark::State& state) {
  CharacterData hero = MakeHero();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hero.AddHP(-120, 11));
    benchmark::DoNotOptimize(hero.AddHP(120, 0));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AddHPThroughShield);

}  // namespace

BENCHMARK_MAIN();
