/*
 * Applies the account rules to the client's copy: the diamond split, recovery over time,
 * level-ups, and lookups over heroes, items, stages and the shop. A recovering counter is a value
 * plus the start of its running period; an update turns whole periods into points and moves the
 * start on by the same amount, and the time until full is worked out only after such an update.
 * Sums that could overflow are formed in 64 bits and clamped back to int. Lookups join the
 * account's lists to the static tables, where a row may be missing.
 */
#include "startup/model/AccountData.h"

#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/CharacterStaticData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

double SecondsBetween(const DateTime& from, const DateTime& to) {
  return std::chrono::duration<double>(to - from).count();
}

DateTime::Ticks SecondsToTicks(double seconds) {
  return std::chrono::duration_cast<DateTime::Ticks>(std::chrono::duration<double>(seconds));
}

// Saturates rather than wraps: 3000000000 becomes 2147483647.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Stage ids compare as numbers; one that is not a number counts as 0.
long long StageNumber(std::string_view id) {
  // The 0 stands when the text does not start with a number or the number is out of range;
  // trailing text is ignored, so 12a counts as 12.
  long long value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

// Floors within the 64-bit range (a float product can pass the 32-bit one).
std::int64_t FloorToInt64(float value) {
  // Clamping would pass NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Just under 2 to the power 63 (about 9.22e18), so the conversion after the clamp stays in
  // range.
  constexpr float kLimit = 9.2e18f;
  return static_cast<std::int64_t>(std::floor(std::clamp(value, -kLimit, kLimit)));
}

// A count read from the server, moved on by one without wrapping.
int NextNumber(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

}  // namespace

DateTime AccountInfo::Now() { return TimeHelper::NowTime(); }

int AccountInfo::TouchHeadCap() { return PublicVariableStaticData::PetTouchHeadCheck(); }

namespace {

// The diamond setter's rule, wide enough for a total past the cap.
void SetGoldParts(std::int64_t& ioFree, std::int64_t& ioReal, std::int64_t inValue) {
  if (inValue < 1) {
    ioFree = 0;
    ioReal = 0;
    return;
  }
  // With 100 free and 50 paid, a total of 200 gives 150 and 50, 120 gives 100 and 20, and 80 gives
  // 80 and 0; 150 changes nothing.
  const std::int64_t total = ioFree + ioReal;
  if (inValue > total) {
    ioFree = inValue - ioReal;
  } else if (inValue < total) {
    ioReal = inValue - ioFree;
    if (ioReal < 0) {
      ioFree = inValue;
      ioReal = 0;
    }
  }
}

}  // namespace

int AccountInfo::Gold() const { return ClampToInt(std::int64_t{FreeGold} + RealGold); }

void AccountInfo::SetGold(int inValue) {
  std::int64_t free = FreeGold;
  std::int64_t real = RealGold;
  SetGoldParts(free, real, inValue);
  FreeGold = ClampToInt(free);
  RealGold = ClampToInt(real);
}

void AccountInfo::SetGoldClamped(std::int64_t inValue) {
  std::int64_t free = FreeGold;
  std::int64_t real = RealGold;
  SetGoldParts(free, real, inValue);
  // With 500 paid, a total of 2000000300 first gives 1999999800 free and 500 paid; the cut to the
  // cap then takes 300 from the paid part, leaving 200. The parts stay in 64 bits until both steps
  // are done, since the first total may not fit an int.
  if (free + real > MaxCurrency) SetGoldParts(free, real, MaxCurrency);
  FreeGold = ClampToInt(free);
  RealGold = ClampToInt(real);
}

namespace {
std::string SocialField(const std::optional<SocialInfo>& info, std::string SocialInfo::*field) {
  return info ? (*info).*field : std::string();
}
}  // namespace

std::string AccountInfo::FBID() const { return SocialField(SocialInfo, &SocialInfo::FBID); }
std::string AccountInfo::FBName() const { return SocialField(SocialInfo, &SocialInfo::FBName); }
std::string AccountInfo::GoogleAdsID() const { return SocialField(SocialInfo, &SocialInfo::GoogleAdsID); }
std::string AccountInfo::AppleIDFA() const { return SocialField(SocialInfo, &SocialInfo::AppleIDFA); }
std::string AccountInfo::GoogleID() const { return SocialField(SocialInfo, &SocialInfo::GoogleID); }
std::string AccountInfo::AppleID() const { return SocialField(SocialInfo, &SocialInfo::AppleID); }
std::string AccountInfo::TaskelID() const { return SocialField(SocialInfo, &SocialInfo::TaskelID); }
std::string AccountInfo::CNQbid() const { return SocialField(SocialInfo, &SocialInfo::CNQbid); }

const LevelEventStaticData* AccountInfo::NowLevel() const { return LevelEventStaticData::GetStaticData(Level); }
const LevelEventStaticData* AccountInfo::LastLevel() const { return LevelEventStaticData::GetLastStaticData(Level); }
const LevelEventStaticData* AccountInfo::NextLevel(std::string_view inVersionInfo) const {
  return LevelEventStaticData::GetNextStaticData(Level, inVersionInfo);
}
const LevelEventStaticData* AccountInfo::MaxLevel(std::string_view inVersionInfo) const {
  return LevelEventStaticData::GetMaxStaticData(Level, inVersionInfo);
}

int AccountInfo::MaxEnergy() const {
  // Without a row the cap is 0, so an energy of 0 or more counts as full and time adds nothing.
  const LevelEventStaticData* row = NowLevel();
  if (!row) return 0;
  return ClampToInt(std::int64_t{GuildEnergy} + row->EnergyLimit + PetAddMaxEnergy);
}

int AccountInfo::BagSize() const {
  return ClampToInt(std::int64_t{AddBagCount} + PublicVariableStaticData::BagMaxSize());
}

void AccountInfo::SetGuild(const Guild::GuildData* inGuild) {
  Guild = inGuild ? inGuild->_id : std::string();
  GName = inGuild ? inGuild->GuildName : std::string();
}

void AccountInfo::CreateNewAccount(const std::string& inID, const std::string& inDBID, int inMoney, int inGold) {
  Name = inID;
  _id = inID;
  DBID = inDBID;
  // The cap depends on Level, GuildEnergy and PetAddMaxEnergy, which this method leaves as they
  // are; they must be right before the call.
  Energy = MaxEnergy();
  Money = inMoney;
  SetGold(inGold);
  HeadPic = std::string(MathHelper::RandomInt(1, 3, true) == 1 ? CharacterStaticData::PicInitID_1
                                                               : CharacterStaticData::PicInitID_2);
  HeadFrame = "1";
  CreateTime = Now();
}

bool AccountInfo::UpdateEnergyByTime() {
  if (Energy >= MaxEnergy()) return false;
  const double seconds = SecondsBetween(LastEnergyTime, Now());
  if (seconds < EnergyUpdateTime) return false;
  // With 40 energy, a cap of 60 and 700 s passed this gives 2 points: energy 42, the start moved
  // on by 600 s and 100 s kept towards the next point.
  const double periods = std::trunc(seconds / EnergyUpdateTime);
  const int points =
      periods >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(periods);
  // Energy is below the cap here, so AddEnergy leaves LastEnergyTime alone and the next line can
  // move it by whole periods.
  AddEnergy(points);
  LastEnergyTime += std::chrono::seconds(std::int64_t{points} * EnergyUpdateTime);
  Energy = std::min(Energy, MaxEnergy());
  return true;
}

void AccountInfo::AddEnergy(int inValue) {
  // Tested before the change: the start of a full bar may be long past, and keeping it would give
  // spent points back at the next update.
  if (Energy >= MaxEnergy()) LastEnergyTime = Now();
  Energy = ClampToInt(std::max<std::int64_t>(0, std::int64_t{Energy} + inValue));
}

double AccountInfo::GetEnergyNextUpdatSecond() const {
  if (Energy >= MaxEnergy()) return 0;
  // 100 s into a period this gives 200; it is negative when a period has ended and
  // UpdateEnergyByTime has not yet counted it.
  return SecondsBetween(Now(), LastEnergyTime + std::chrono::seconds(EnergyUpdateTime));
}

double AccountInfo::GetMaxEnergyFullRemainTime() {
  UpdateEnergyByTime();
  // One missing point is the running period, the others take a full one each: 57 of 60 with 200 s
  // to go gives 200 + 2 * 300 = 800 s. A bar exactly at the cap gives -300.
  return GetEnergyNextUpdatSecond() + (static_cast<double>(MaxEnergy()) - Energy - 1) * EnergyUpdateTime;
}

bool AccountInfo::UpdateTouchHeadByTime() {
  const int cap = TouchHeadCap();
  if (TouchHead >= cap) return false;
  const float period = PublicVariableStaticData::PetRecoverTouch();
  const double seconds = SecondsBetween(LastTouchHeadTime, Now());
  // A period of 0 or less would give no whole periods to count.
  if (!(period > 0) || seconds < period) return false;
  const double periods = std::trunc(seconds / period);
  const int points =
      periods >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(periods);
  AddTouchHead(points);
  // The period may be fractional, hence the conversion to ticks; with a period of 90 s and 200 s
  // passed, 2 points move the start by 180 s and 20 s remain.
  LastTouchHeadTime += SecondsToTicks(static_cast<double>(points) * period);
  TouchHead = std::min(TouchHead, cap);
  return true;
}

void AccountInfo::AddTouchHead(int inValue) {
  const int cap = TouchHeadCap();
  // The upper bound is held at 0 or more because std::clamp needs its bounds in order, which a
  // negative cap would break.
  TouchHead = ClampToInt(std::clamp<std::int64_t>(std::int64_t{TouchHead} + inValue, 0, std::max(cap, 0)));
}

double AccountInfo::GetTouchHeadNextUpdatSecond() const {
  if (TouchHead >= TouchHeadCap()) return 0;
  return SecondsBetween(Now(), LastTouchHeadTime + SecondsToTicks(PublicVariableStaticData::PetRecoverTouch()));
}

double AccountInfo::GetTouchHeadFullRemainTime() {
  UpdateTouchHeadByTime();
  const double period = PublicVariableStaticData::PetRecoverTouch();
  return GetTouchHeadNextUpdatSecond() + period * (static_cast<double>(TouchHeadCap()) - TouchHead - 1);
}

bool AccountInfo::AddExp(int inValue, std::string_view inVersionInfo) {
  const LevelEventStaticData* next = NextLevel(inVersionInfo);
  if (!next) {
    Exp = 0;
    return false;
  }
  const int before = Level;
  Exp = ClampToInt(std::int64_t{Exp} + inValue);
  // NeedExp is the cost of reaching the next row's level. From level 1 with 250 experience and
  // costs of 100 and then 200, one level is gained and 150 stays, short of the 200.
  while (next && Exp >= next->NeedExp) {
    Exp = ClampToInt(std::int64_t{Exp} - next->NeedExp);
    ++Level;
    // Added directly, since AddEnergy would restart the recovery period when the bar is full.
    Energy = ClampToInt(std::int64_t{Energy} + next->EnergyGive);
    next = NextLevel(inVersionInfo);
  }
  return Level != before;
}

void AccountSubInfo::SetInfo(const AccountInfo& inInfo) {
  AID = inInfo._id;
  Name = inInfo.Name;
  Level = inInfo.Level;
  FightValue = inInfo.FightValue;
  HeadPic = inInfo.HeadPic;
  HeadFrame = inInfo.HeadFrame;
  DBID = inInfo.DBID;
  LastLogin = inInfo.LastLogin;
  GName = inInfo.GName;
  Leader = inInfo.Leader;
}

// Follows the map's order, so a position in this list equals what GetRoleIndex returns for the
// same id.
std::vector<std::string> AccountData::RoleIDs() const {
  std::vector<std::string> ids;
  ids.reserve(RoleMap.size());
  for (const auto& [id, role] : RoleMap) ids.push_back(id);
  return ids;
}

int AccountData::GetAccountMaxFightValue() {
  if (!Info) return 0;
  for (const auto& [id, role] : RoleMap) {
    const int value = static_cast<int>(role.FV);
    // With 900 in the header and heroes at 850.9 and 920.7, the header becomes 920; a later drop
    // in the heroes' values does not lower it.
    if (value > Info->FightValue) Info->FightValue = value;
  }
  return Info->FightValue;
}

int AccountData::GetRoleIndex(std::string_view inID) const {
  int index = 0;
  for (const auto& [id, role] : RoleMap) {
    if (id == inID) return index;
    ++index;
  }
  return -1;
}

RoleData* AccountData::GetRoleDataByID(std::string_view inID) {
  if (inID.empty()) return nullptr;
  return RoleMap.Find(inID);
}

void AccountData::AddRole(const RoleData& inRole) {
  // A hero without a row is dropped, so the heroes after it move up one in the numbering.
  if (const CharacterStaticData* row = inRole.CharacterStaticData()) RoleMap.Set(row->ID, inRole);
}

void AccountData::SetRoles(const std::vector<RoleData>& inRoles) {
  RoleMap.clear();
  for (const RoleData& role : inRoles) AddRole(role);
}

void AccountData::MergeItems(const std::vector<ItemData>& inItems) {
  for (const ItemData& item : inItems) {
    const ItemStaticData* row = item.ItemStaticData();
    // StackLimit decides only whether items stack at all; a joined stack is not cut at the limit.
    // 5 held with 3 and 4 coming in gives one stack of 12.
    if (!row || row->StackLimit() == 1) {
      Items.push_back(item);
      continue;
    }
    auto held =
        std::find_if(Items.begin(), Items.end(), [&](const ItemData& i) { return i.StaticID() == item.StaticID(); });
    if (held == Items.end()) {
      Items.push_back(item);
    } else {
      held->Count = ClampToInt(std::int64_t{held->Count} + item.Count);
    }
  }
}

void AccountData::RemoveNotAboutFightValueItems() {
  std::erase_if(Items, [](const ItemData& item) {
    // An item without a row stays only if it is fitted to a hero. Erasing from a list leaves
    // references to the kept items valid.
    const ItemStaticData* row = item.ItemStaticData();
    const bool shownWithHeroes = row && (row->IsPetType() || row->IsInEquipListItem());
    return !shownWithHeroes && item.EquipRoleID.empty();
  });
}

SceneClassStarData* AccountData::GetClassStarRecord(std::string_view inClassID, int inType) {
  auto it = std::find_if(ClassStarList.begin(), ClassStarList.end(),
                         [&](const SceneClassStarData& r) { return r.ClassID == inClassID && r.Type == inType; });
  return it == ClassStarList.end() ? nullptr : &*it;
}

void AccountData::ClassStarGetStepReward(std::string_view inClassID, int inType, int inStep) {
  SceneClassStarData* record = GetClassStarRecord(inClassID, inType);
  if (!record) {
    // Adding a record may move the others, so pointers returned earlier by GetClassStarRecord no
    // longer hold.
    record = &ClassStarList.emplace_back();
    record->ClassID = std::string(inClassID);
    record->Type = inType;
  }
  record->GetRewards.push_back(inStep);
}

std::string AccountData::GetLastPassSceneID(SceneStaticData::eType inType) const {
  std::string best;
  for (const SceneData& record : Scenes) {
    const SceneStaticData* row = record.StaticData();
    if (!row) continue;
    const SceneStaticData::eType type = row->Type();
    // This works one way only: asking for Story does not count Normal stages, unlike
    // CheckSceneOpen, where each stands for the other.
    const bool counts =
        type == inType || (inType == SceneStaticData::eType::Normal && type == SceneStaticData::eType::Story);
    if (!counts || !IsVersionListOn(row->VersionList())) continue;
    // Compared as numbers, 10 beats 9, which as text it would not; on a tie the earlier record
    // stays.
    if (best.empty() || StageNumber(record.SceneID) > StageNumber(best)) best = record.SceneID;
  }
  return best;
}

// An empty list passes, so a stage without switches counts as on.
bool AccountData::IsVersionListOn(const std::vector<std::string>& inVersionIDs) const {
  // The account's own test (empty ids skipped) on this copy's switches.
  return std::all_of(inVersionIDs.begin(), inVersionIDs.end(), [&](const std::string& id) {
    return id.empty() || VersionControlManager::IsVersionActive(VersionControlInfo, id);
  });
}

bool AccountData::IsAdventureClassScenePass(std::string_view inClassID) const {
  return std::any_of(Scenes.begin(), Scenes.end(), [&](const SceneData& record) {
    const SceneStaticData* row = record.StaticData();
    return row && row->ClassID == inClassID && row->IsAdventure();
  });
}

const SceneData* AccountData::GetSceneData(std::string_view inSceneID) const {
  auto it = std::find_if(Scenes.begin(), Scenes.end(), [&](const SceneData& r) { return r.SceneID == inSceneID; });
  return it == Scenes.end() ? nullptr : &*it;
}

bool AccountData::CheckScenePass(std::string_view inSceneID) const {
  const SceneData* record = GetSceneData(inSceneID);
  return record && record->Star() >= 1;
}

int AccountData::GetSceneEnergy(const SceneStaticData& inRow) const {
  // An unplayed stage passes a null record to GetEnergy, which must accept it.
  return inRow.GetEnergy(GetSceneData(inRow.ID), 1);
}

bool AccountData::CheckSceneOpen(std::string_view inClassID, SceneStaticData::eType inType) const {
  auto played = [&](SceneStaticData::eType type) {
    return std::any_of(Scenes.begin(), Scenes.end(), [&](const SceneData& record) {
      const SceneStaticData* row = record.StaticData();
      return row && row->ClassID == inClassID && row->Type() == type;
    });
  };
  using eType = SceneStaticData::eType;
  if (played(inType)) return true;
  if (inType == eType::Story) return played(eType::Normal);
  if (inType == eType::Normal) return played(eType::Story);
  return false;
}

const NewStoreProduct* AccountData::GetStoreProduct(std::string_view inStoreID) const {
  // Null covers both products not loaded and a product without a record, and GetStorePrice treats
  // either as a first purchase.
  if (!StoreProducts) return nullptr;
  const auto& products = StoreProducts->Products;
  auto it =
      std::find_if(products.begin(), products.end(), [&](const NewStoreProduct& p) { return p.StoreID == inStoreID; });
  return it == products.end() ? nullptr : &*it;
}

void AccountData::UpdateStoreProduct(const NewStoreProduct* inRecord) {
  if (!inRecord || !StoreProducts) return;
  auto& products = StoreProducts->Products;
  auto held = std::find_if(products.begin(), products.end(),
                           [&](const NewStoreProduct& p) { return p.StoreID == inRecord->StoreID; });
  if (held == products.end()) {
    products.push_back(*inRecord);
    return;
  }
  held->BuyCount = inRecord->BuyCount;
  held->SpCount = inRecord->SpCount;
  held->DisCount = inRecord->DisCount;
  held->FreeCount = inRecord->FreeCount;
  held->AccumulateBuyCount = inRecord->AccumulateBuyCount;
  held->LastBuyTime = inRecord->LastBuyTime;
  held->LastFreeTime = inRecord->LastFreeTime;
  held->LastReset = inRecord->LastReset;
}

int AccountData::GetStorePrice(const NewStoreStaticData& inRow) const {
  const NewStoreProduct* record = GetStoreProduct(inRow.ID);
  // The price is for the purchase about to be made: a BuyCount of 2 asks for the third, no record
  // for the first. Offers are counted separately, by DisCount.
  const int price = inRow.GetPrice(record ? NextNumber(record->BuyCount) : 1);
  const int offerNumber = record ? NextNumber(record->DisCount) : 1;
  const NewStoreSummonSpecialData* offer = GetStoreSummonSpecialData(inRow.ID, offerNumber);
  // Written as a negated comparison so that a NaN discount also leaves the price as it is.
  if (!offer || !(offer->Discount < 1.0f)) return price;
  // Every step in single precision: the server prices the same way, and
  // wider arithmetic gives a different floor for some discounts.
  const float hundredths = static_cast<float>(price) * offer->Discount * 100.0f;
  // Two floors, first to hundredths and then to whole units: 99 at 0.5 gives 4950, then 49.5, then
  // 49.
  const float discounted = static_cast<float>(FloorToInt64(hundredths)) * 0.01f;
  return ClampToInt(FloorToInt64(discounted));
}

const NewStoreSummonSpecialData* AccountData::GetStoreSummonSpecialData(std::string_view inStoreID,
                                                                        int inBuyCount) const {
  auto it = std::find_if(
      StoreSummonSpecialList.begin(), StoreSummonSpecialList.end(),
      [&](const NewStoreSummonSpecialData& s) { return s.StoreID == inStoreID && s.BuyCount == inBuyCount; });
  return it == StoreSummonSpecialList.end() ? nullptr : &*it;
}

const NewStoreReset* AccountData::GetStoreResetData(NewStoreStaticData::EStoreType inType) const {
  return StoreProducts ? StoreProducts->GetResetData(inType) : nullptr;
}

std::vector<const NewStoreSummonData*> AccountData::GetStoreSummonList(NewStoreSummonData::eType inType) const {
  std::vector<const NewStoreSummonData*> summons;
  for (const NewStoreSummonData& summon : StoreSummonList)
    if (summon.IsShow(inType)) summons.push_back(&summon);
  std::sort(summons.begin(), summons.end(),
            [](const NewStoreSummonData* a, const NewStoreSummonData* b) { return a->EndTime < b->EndTime; });
  return summons;
}

std::string AccountData::GetNextItemUID() {
  // The text is made before the step, so 7 is handed out and 8 is kept; at the int maximum the
  // number stays put and does not wrap.
  std::string uid = std::to_string(ItemNextUID);
  ItemNextUID = NextNumber(ItemNextUID);
  return uid;
}
