/*
 * Works out from the account copy how far a quest has come. ProcessNonSaveQuestData picks a rule
 * by the type of the quest's row and writes the result into the quest, where
 * QuestData::IsComplated later compares it with the row's target. Most rules are built from small
 * item filters and measures handed to the count, sum and maximum helpers, which walk all items of
 * the account. A measure reads its data unchecked, so it has to be paired with a filter that
 * guarantees that data.
 */
#include "quests/model/QuestRules.h"

#include "foundation/core/TimeHelper.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "social/model/GameFriendData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using Stage = SceneStaticData::eType;

// Item kinds as the rules name them; an item without its table row is of no
// kind at all.
bool IsPet(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsPetType();
}
bool IsRune(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsRune();
}
bool IsEquip(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsEquipType();
}
// IsEquip runs first and proves the table row exists, which the second half dereferences.
bool IsWeapon(const ItemData& inItem) { return IsEquip(inItem) && inItem.ItemStaticData()->IsWeaponEquip(); }
bool IsFashion(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->IsFashion();
}
// Rules that read PetData filter with this, because the row's type alone does not prove the item
// carries it. The rune and equipment versions below serve the same purpose.
bool IsPetWithData(const ItemData& inItem) { return IsPet(inItem) && inItem.PetData; }
bool IsRuneWithData(const ItemData& inItem) { return IsRune(inItem) && inItem.RuneData; }
bool IsEquipWithData(const ItemData& inItem) { return IsEquip(inItem) && inItem.EquipData; }
// Purple or better.
bool IsHighQuality(const ItemData& inItem) { return inItem.GetQuality() > 2; }
// Needs an item with a table row, as does Part below; callers test the item's kind first.
int32_t Color(const ItemData& inItem) { return inItem.ItemStaticData()->Color; }
int32_t Part(const ItemData& inItem) { return inItem.ItemStaticData()->EQUIP_PART; }

using Filter = std::function<bool(const ItemData&)>;
using Measure = std::function<int32_t(const ItemData&)>;

int32_t CountItems(const AccountData& inAccount, const Filter& inFilter) {
  return static_cast<int32_t>(std::count_if(inAccount.Items.begin(), inAccount.Items.end(), inFilter));
}
// The filter runs before the measure on each item, so the measure may rely on whatever the filter
// checked.
int32_t SumItems(const AccountData& inAccount, const Filter& inFilter, const Measure& inMeasure) {
  int32_t sum = 0;
  for (const ItemData& item : inAccount.Items)
    if (inFilter(item)) sum += inMeasure(item);
  return sum;
}
// 0 when nothing qualifies.
int32_t MaxItems(const AccountData& inAccount, const Filter& inFilter, const Measure& inMeasure) {
  int32_t best = 0;
  for (const ItemData& item : inAccount.Items)
    if (inFilter(item)) best = std::max(best, inMeasure(item));
  return best;
}

// Valid only for items that passed IsEquipWithData; the next two need IsRuneWithData and
// IsPetWithData in the same way.
int32_t EquipLevel(const ItemData& inItem) { return inItem.EquipData->Level; }
int32_t RuneLevel(const ItemData& inItem) { return inItem.RuneData->Level; }
int32_t FeelLevel(const ItemData& inItem) { return inItem.PetData->FeelLevel; }

int32_t StageStars(const AccountData& inAccount, std::initializer_list<Stage> inTypes) {
  int32_t stars = 0;
  for (const SceneData& scene : inAccount.Scenes) {
    const SceneStaticData* row = scene.StaticData();
    // A scene without its table row has no type to match and adds no stars.
    if (row && std::find(inTypes.begin(), inTypes.end(), row->Type()) != inTypes.end()) stars += scene.Star();
  }
  return stars;
}

template <class F>
void ForEachSkill(const AccountData& inAccount, F&& inVisit) {
  // Skills are listed per role, so the same skill held by two roles is visited twice.
  for (const auto& [roleID, skills] : inAccount.Skills.SkillMap)
    for (const SkillData& skill : skills) inVisit(skill);
}

// Sets covered in four distinct slots or more by runes of the colour.
int32_t RuneSetColorCount(const AccountData& inAccount, int32_t inColor) {
  // Slots are gathered as a set per rune set, so duplicates count once: runes in slots 1, 2, 3 and
  // 3 cover three slots and fail, while 1, 2, 3 and 4 make the set count. Whether the runes are
  // worn is not checked.
  std::map<std::string, std::set<int32_t>> slotsBySet;
  for (const ItemData& item : inAccount.Items) {
    // The colour must match exactly; a rune of a higher colour does not stand in for it.
    if (!IsRuneWithData(item) || Color(item) != inColor) continue;
    const RuneBasicStaticData* rune = item.RuneData->RuneStaticData();
    if (!rune) continue;
    std::set<int32_t>& slots = slotsBySet[rune->SetID];
    // Part 0 is not taken as a slot and adds nothing towards the four.
    if (Part(item) != 0) slots.insert(Part(item));
  }
  return static_cast<int32_t>(
      std::count_if(slotsBySet.begin(), slotsBySet.end(), [](const auto& entry) { return entry.second.size() > 3; }));
}

// Exclusive pieces of the colour or above worn by the very hero they belong
// to.
int32_t ExclusiveEquipCount(const AccountData& inAccount, int32_t inColor) {
  int32_t count = 0;
  // Going through the account's own role ids means a piece worn by an id outside that list is not
  // counted.
  for (const std::string& roleID : inAccount.RoleIDs()) {
    for (const ItemData& item : inAccount.Items) {
      // Here the colour is a lower bound, unlike the exact match used for rune sets.
      if (!IsEquipWithData(item) || item.EquipRoleID.empty() || Color(item) < inColor) continue;
      const EquipClassStaticData* classRow = item.EquipData->EquipClassStaticData();
      if (!classRow || classRow->ExclusiveRole.empty()) continue;
      if (item.EquipRoleID == roleID && classRow->ExclusiveRole == roleID) ++count;
    }
  }
  return count;
}

int32_t CountRoles(const AccountData& inAccount, const std::function<bool(const RoleData&)>& inFilter) {
  int32_t count = 0;
  for (const auto& [id, role] : inAccount.RoleMap)
    if (inFilter(role)) ++count;
  return count;
}

bool IsGiftedToday(DateTime inLastGift, int inToday) { return TimeHelper::GetDays(inLastGift) == inToday; }

}  // namespace

bool QuestRules::IsNeedSave(int32_t inQuestType) {
  switch (inQuestType) {
    case 8: case 17: case 18: case 19: case 20: case 23: case 24: case 25: case 26: case 27: case 28: case 30:
    case 31: case 42: case 43: case 44: case 45: case 52: case 57: case 58: case 59: case 64: case 68: case 69:
    case 71: case 75: case 76: case 77: case 78: case 79: case 80: case 81: case 82: case 84: case 85: case 94:
    case 96:
      return false;
    // A type number this list does not name, even an unknown one, is taken as kept by the server.
    default:
      return true;
  }
}

// Either source may be null and then adds nothing. The lists are counted separately, so a person
// present in both counts twice.
int32_t QuestRules::SendEnergyCount(const AccountData* inAccountData, const NetGameFriendData* inGameFriends) {
  // Read once, so every friend is judged against the same day even if midnight passes during the
  // loops.
  const int today = TimeHelper::GetDays(TimeHelper::NowTime());
  int32_t count = 0;
  if (inAccountData)
    for (const FriendData& friendData : inAccountData->Friends)
      if (friendData.FriendInfo && IsGiftedToday(friendData.FriendInfo->LastGift, today)) ++count;
  if (inGameFriends)
    for (const GameFriendData& friendData : inGameFriends->Friends)
      if (IsGiftedToday(friendData.LastGift, today)) ++count;
  return count;
}

int32_t QuestRules::ProcessNonSaveQuestData(QuestData& ioQuest, AccountData& inAccountData,
                                            const std::vector<KingRankData>* /*inKingRankData*/,
                                            std::string_view /*inVersionInfo*/) {
  const QuestStaticData* row = ioQuest.QuestStaticData();
  if (!row) return ioQuest.Value;
  const AccountData& account = inAccountData;
  // For many rules the row's Value is a key (a stage id, part, colour or minimum level) and the
  // wanted count sits in Value2. A RuneLevelCount row with Value 20, Value2 3 and condition ">="
  // is complete once three runes have level 20 or more.
  const int32_t key = row->Value;
  // Refers to the quest's own field, so assigning it in a rule already stores the result. A rule
  // that assigns nothing keeps the earlier value.
  int32_t& value = ioQuest.Value;
  switch (static_cast<QuestType>(row->Type)) {
    case QuestType::GetPet:
      value = CountItems(account, IsPetWithData);
      break;
    case QuestType::StageProgress: {
      // Scene ids are text, so key 101 is looked up as "101".
      const std::string id = std::to_string(key);
      auto scene = std::find_if(account.Scenes.begin(), account.Scenes.end(),
                                [&id](const SceneData& s) { return s.SceneID == id; });
      // IsComplated expects exactly 1 for this type. A scene with 0 stars counts the same as one
      // that is absent.
      value = scene != account.Scenes.end() && scene->Star() != 0 ? 1 : 0;
      break;
    }
    case QuestType::MaxFightValue:
      // Called on the non-const argument because it can raise the account's stored fight value;
      // the other rules read through the const alias.
      value = inAccountData.GetAccountMaxFightValue();
      break;
    case QuestType::StageStar_Easy:
      // Quest and stage names are one step apart: Easy reads Normal stages, Normal reads Elite and
      // Hard reads Purgatory.
      value = StageStars(account, {Stage::Normal});
      break;
    case QuestType::StageStar_Normal:
      value = StageStars(account, {Stage::Elite});
      break;
    case QuestType::StageStar_Hard:
      value = StageStars(account, {Stage::Purgatory});
      break;
    case QuestType::StageStar_All:
      value = StageStars(account, {Stage::Normal, Stage::Elite, Stage::Purgatory});
      break;
    case QuestType::PetMaxLevel:
      // Level belongs to the item itself, so IsPet is enough and PetData is not needed.
      value = MaxItems(account, IsPet, [](const ItemData& item) { return item.Level; });
      break;
    case QuestType::PetFeelLevel:
      value = MaxItems(account, IsPetWithData, FeelLevel);
      break;
    case QuestType::PetDrama:
      // Counts stories, not stars: a pet story with 3 stars still adds one.
      value = static_cast<int32_t>(std::count_if(account.Scenes.begin(), account.Scenes.end(), [](const SceneData& s) {
        const SceneStaticData* stage = s.StaticData();
        return stage && stage->Type() == Stage::PetStory && s.Star() >= 1;
      }));
      break;
    case QuestType::SkillCount_Total:
      // Reset first, because the visitor adds straight onto the quest's value, which still holds
      // the previous result.
      value = 0;
      ForEachSkill(account, [&value](const SkillData&) { ++value; });
      break;
    case QuestType::EquipLevel_Total:
      value = SumItems(account, IsEquipWithData, EquipLevel);
      break;
    case QuestType::SkillLevel_Total:
      value = 0;
      ForEachSkill(account, [&value](const SkillData& skill) { value += skill.Level; });
      break;
    case QuestType::EquipLevel_Max:
      value = MaxItems(account, IsEquipWithData, EquipLevel);
      break;
    case QuestType::EquipLevel_Part:
      value = MaxItems(
          account, [key](const ItemData& item) { return IsEquipWithData(item) && Part(item) == key; }, EquipLevel);
      break;
    case QuestType::SkillLevel_Max:
      // Without the reset an older, higher maximum would survive after skills changed.
      value = 0;
      ForEachSkill(account, [&value](const SkillData& skill) { value = std::max(value, skill.Level); });
      break;
    case QuestType::EquipQualityCount:
      // Weapons are left out here; WeaponQualityCount counts them.
      value = CountItems(account,
                         [](const ItemData& item) { return IsEquip(item) && !IsWeapon(item) && IsHighQuality(item); });
      break;
    case QuestType::WeaponQualityCount:
      value = CountItems(account, [](const ItemData& item) { return IsWeapon(item) && IsHighQuality(item); });
      break;
    case QuestType::FashionEquipCount:
      value = CountItems(account, IsFashion);
      break;
    case QuestType::SendEnergy:
      // Only the account's own friends are counted; including in-game friends takes a direct
      // SendEnergyCount call that passes them.
      value = SendEnergyCount(&account, nullptr);
      break;
    case QuestType::GuildSignIn:
      // Without check-in data the value stays as it was instead of dropping to 0.
      if (account.GuildCheckinData) value = account.GuildCheckinData->Checkined ? 1 : 0;
      break;
    case QuestType::RunePurpleCount:
      value = CountItems(account, [](const ItemData& item) { return IsRuneWithData(item) && IsHighQuality(item); });
      break;
    case QuestType::RuneMaxLevel:
      value = MaxItems(account, IsRuneWithData, RuneLevel);
      break;
    case QuestType::RuneLevelCount:
      // With key 20, rune levels 19, 20 and 35 give 2.
      value = CountItems(account, [key](const ItemData& item) { return IsRuneWithData(item) && RuneLevel(item) >= key; });
      break;
    case QuestType::RuneEquipCount:
      // The table row must exist but its kind is not tested; rune data and a wearer are what
      // count.
      value = CountItems(account, [](const ItemData& item) {
        return item.ItemStaticData() && item.RuneData && !item.EquipRoleID.empty();
      });
      break;
    case QuestType::GuildActive:
      value = account.Info && !account.Info->Guild.empty() ? 1 : 0;
      break;
    case QuestType::Level:
      // When the current level has no row, the quest keeps the value it had.
      if (const LevelEventStaticData* level = account.NowLevel()) value = level->Level;
      break;
    case QuestType::EquipLevel_Color:
      // Only the exact colour counts, so a higher-level piece of a better colour does not raise
      // the result.
      value = MaxItems(
          account, [key](const ItemData& item) { return IsEquipWithData(item) && Color(item) == key; }, EquipLevel);
      break;
    case QuestType::EquipColorCount:
      value = CountItems(account, [key](const ItemData& item) { return IsEquipWithData(item) && Color(item) == key; });
      break;
    case QuestType::RuneColorLevel:
      value = MaxItems(
          account, [key](const ItemData& item) { return IsRuneWithData(item) && Color(item) == key; }, RuneLevel);
      break;
    case QuestType::PetTotalLevel:
      // Adds up FeelLevel, not the item Level that PetMaxLevel reads.
      value = SumItems(account, IsPetWithData, FeelLevel);
      break;
    case QuestType::RuneSetColorCount:
      value = RuneSetColorCount(account, key);
      break;
    case QuestType::PetColorCount:
      // The key is a minimum for the pet's Class; the table row's colour plays no part.
      value = CountItems(account,
                         [key](const ItemData& item) { return IsPetWithData(item) && item.PetData->Class >= key; });
      break;
    case QuestType::HeroLevelCount:
      value = CountRoles(account, [key](const RoleData& role) { return role.Level >= key; });
      break;
    case QuestType::PetLevelCount:
      value = CountItems(account, [key](const ItemData& item) { return IsPetWithData(item) && FeelLevel(item) >= key; });
      break;
    case QuestType::HeroStarCount:
      value = CountRoles(account, [key](const RoleData& role) { return role.Class >= key; });
      break;
    case QuestType::ExclusiveEquipCount:
      // The key is the lowest colour that counts.
      value = ExclusiveEquipCount(account, key);
      break;
    default:
      // EquipSet, EquipSetColorCount and every server-counted type.
      break;
  }
  return ioQuest.Value;
}
