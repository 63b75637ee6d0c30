/*
 * Works out a guild boss run's score, total HP and next stage by walking the stages its activity
 * lists, and answers which scene the kept boss data belongs to. GuildBossInfo holds its stage as a
 * scene id, so the row is looked up on each use, and stages are compared by row address. The
 * container's queries first check that data is present, then match it by scene or activity.
 */
#include "guild/model/GuildBossData.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "guild/model/GuildData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

namespace Guild::GuildBoss {

namespace {

// The boss character's HP of a stage; none without the stage's boss.
std::optional<int64_t> BossHP(const ::SceneStaticData* inScene) {
  if (!inScene) return std::nullopt;
  const CharacterStaticData* boss = CharacterStaticData::GetStaticData(inScene->BossID);
  if (!boss) return std::nullopt;
  return boss->AttributeStaticData().MAX_HP;
}

}  // namespace

GuildBossInfo::GuildBossInfo(const ::SceneStaticData& inScene) : Scene(inScene.ID) {}

const ::SceneStaticData* GuildBossInfo::SceneStaticData() const { return ::SceneStaticData::GetStaticData(Scene); }

// The stored sMaxHP stands in when the stage or its boss has no row.
int64_t GuildBossInfo::BossMaxHP() const { return BossHP(SceneStaticData()).value_or(sMaxHP); }

// Testing for a difference rather than for a later week also catches the new year, when week 52 is
// followed by week 1.
bool GuildBossInfo::NeedReset() const { return Week != TimeHelper::GetWeekOfYear(TimeHelper::NowTime()); }

bool GuildBossInfo::IsWin(const GuildBossInfo* inOther) const {
  // Equal scores are no win for either side: the start times that would
  // break the tie never decide it.
  return !inOther || NowScore > inOther->NowScore;
}

std::vector<::SceneStaticData*> GuildBossInfo::Chain(std::string_view inVersionInfo) const {
  const ::SceneStaticData* own = SceneStaticData();
  // A missing stage row or activity gives an empty chain, which the callers read as no stages
  // rather than as an error.
  const ::ActivityStaticData* activity = own ? own->ActivityStaticData() : nullptr;
  return activity ? activity->GetActivityScenes(inVersionInfo) : std::vector<::SceneStaticData*>{};
}

int64_t GuildBossInfo::GetNowScore(std::string_view inVersionInfo) const {
  const ::SceneStaticData* own = SceneStaticData();
  int64_t score = 0;
  // Stages before the current one count with their full boss HP, the current one with the damage
  // done. With HP 1000, 2000 and 3000 and 500 damage on the second stage, the score is 1000 + 500
  // = 1500.
  for (const ::SceneStaticData* stage : Chain(inVersionInfo)) {
    if (stage == own) break;
    score += BossHP(stage).value_or(0);
  }
  return score + Damage;
}

int64_t GuildBossInfo::GetAllBossHP(std::string_view inVersionInfo) const {
  int64_t all = 0;
  for (const ::SceneStaticData* stage : Chain(inVersionInfo)) all += BossHP(stage).value_or(0);
  return all;
}

const ::SceneStaticData* GuildBossInfo::GetNextLevelSceneStaticData(std::string_view inVersionInfo) const {
  const std::vector<::SceneStaticData*> chain = Chain(inVersionInfo);
  if (chain.empty()) return nullptr;
  const ::SceneStaticData* own = SceneStaticData();
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i] == own) return i + 1 < chain.size() ? chain[i + 1] : nullptr;
  // Reached when the chain for this version does not list the own stage; the next level is then
  // the first one. The last stage has already returned null above.
  return chain.front();
}

void GuildBossInfo::SetGuildInfo(const Guild::GuildData& inGuild) {
  Guild = inGuild._id;
  GuildName = inGuild.GuildName;
  Icon = inGuild.Icon;
  Leader = inGuild.LeaderName;
}

bool GuildBossInfo::CanPlay(const ::ActivityStaticData& inActivity) const {
  const ::SceneStaticData* own = SceneStaticData();
  return own && own->Activity == inActivity.ID && NowHP() > 0;
}

bool GuildBossInfo::CanPlay(const ::SceneStaticData& inScene) const {
  // Compares addresses, so inScene must be the table's own row; a copy with the same ID does not
  // match.
  return SceneStaticData() == &inScene && NowHP() > 0;
}

void PlayerGuildBossDamage::ChangeBoss(std::string_view inSceneID) {
  GBossID = std::string(inSceneID);
  Damage = 0;
  MaxDamage = 0;
}

int32_t GuildBossData::GetRank(std::string_view inAID) const {
  // The rank is the position in Damages, with index 0 as rank 1, so it depends on the order of the
  // list; damage values are not compared. An account that is not listed gets -1.
  for (std::size_t i = 0; i < Damages.size(); ++i)
    if (Damages[i].AID == inAID) return static_cast<int32_t>(i + 1);
  return -1;
}

const GuildBossData* GuildBossContainer::GetBossData(const ::SceneStaticData& inScene) const {
  // The pointer leads into Data, so it must not be kept after Data is reset.
  return ContainScene(inScene) ? &*Data : nullptr;
}

bool GuildBossContainer::ContainScene(const ::SceneStaticData& inScene) const {
  return Data && Data->Info.Scene == inScene.ID;
}

bool GuildBossContainer::IsSceneStarted(const ::SceneStaticData& inScene) const {
  return ContainScene(inScene) && Data->Info.IsOpen;
}

bool GuildBossContainer::IsActivitySceneOpen(const ::ActivityStaticData& inActivity) const {
  if (!Data) return false;
  const ::SceneStaticData* own = Data->Info.SceneStaticData();
  return own && own->Activity == inActivity.ID && Data->Info.IsOpen;
}

void GuildBossContainer::OnGuildBossInfoUpdate(const GuildBossInfo& inInfo) {
  // An update is taken only for the scene already held; it neither creates the data nor switches
  // it to another stage.
  if (!Data || inInfo.Scene != Data->Info.Scene) return;
  Data->Info = inInfo;
  // The list is not part of the update, so it is emptied, and GetRank returns -1 for each account
  // until it is filled again.
  Data->Damages.clear();
}

}  // namespace Guild::GuildBoss
