/*
 * Collects battle events into counters, id maps and name lists, and judges a stage's star
 * conditions from them. The event methods write the state and feed the two timed windows;
 * CheckCondition reads it back for one row, and GetStarCount runs that over all rows of a scene.
 * InitTimeConditions has to run before the hits and kills its windows should see, and Update sets
 * the clock that stamps them. Only the health and pet last-kill conditions look at live heroes,
 * through the Battle hook.
 */
#include "battle/model/StageMissionControl.h"

#include "battle/model/StageFightLog.h"
#include "battle/model/StarConditionStaticData.h"
#include "engine/core/Log.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"
#include "foundation/core/TextSource.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

namespace {

// The sum is made in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647. The callers
// here pass values that fit 32 bits, so the wide sum itself cannot overflow.
int32_t SaturatingAdd(int32_t inTotal, int64_t inValue) {
  return MathHelper::SaturateToInt32(static_cast<int64_t>(inTotal) + inValue);
}

int32_t Count(StageMissionControl::CountMap& ioMap, std::string_view inKey) {
  // Looking up by view first means a key string is built only for an id not seen before. A new id
  // starts at 0 and is raised to 1 below.
  int32_t* count = ioMap.get(inKey);
  if (!count) count = ioMap.try_emplace(std::string(inKey), 0).first;
  *count = SaturatingAdd(*count, 1);
  return *count;
}

std::string MapString(const StageMissionControl::CountMap& inMap) { return StageFightLog::GetMapString(inMap); }

std::string ListString(const std::vector<std::string>& inList) {
  std::string text;
  for (const std::string& name : inList) {
    if (!text.empty()) text += '-';
    text += name;
  }
  return text;
}

// Returns true only when the name is new, which lets the callers trace the first occurrence and
// stay silent on repeats.
bool AddOnce(std::vector<std::string>& ioList, std::string_view inName) {
  if (std::find(ioList.begin(), ioList.end(), inName) != ioList.end()) return false;
  ioList.emplace_back(inName);
  return true;
}

// An empty text is one empty id.
std::vector<std::string_view> SplitIDs(std::string_view inText) {
  // The pieces are views into inText, so that text must outlive the result. "1001--1002" gives
  // three ids, the middle one empty.
  std::vector<std::string_view> ids;
  size_t start = 0;
  while (true) {
    const size_t end = inText.find('-', start);
    ids.push_back(inText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return ids;
}

// Accepts only a text that is a whole number from end to end: "12" and "-3" parse, while "12a", "
// 12", an empty text and a number beyond 32 bits give nullopt.
std::optional<int32_t> ParseInt(std::string_view inText) {
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  if (ec != std::errc() || ptr != inText.data() + inText.size() || inText.empty()) return std::nullopt;
  return value;
}

// The threshold as the tests use it: truncated toward zero.
int32_t Whole(float inValue) {
  // Only NaN differs from itself. It is caught first because the range tests below are false for
  // it and the cast would be undefined.
  if (!(inValue == inValue)) return 0;
  // As a float this bound rounds up to 2147483648, the first value that no longer fits, so >=
  // stops every float the cast could not hold.
  if (inValue >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (inValue <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(inValue);
}

std::string Ratio(int64_t inValue, int64_t inTarget) { return std::to_string(inValue) + "/" + std::to_string(inTarget); }

std::string YesNo(bool inMet) {
  return TextSource::Get(inMet ? StageMissionControl::ConditionFinishKey
                                     : StageMissionControl::ConditionNoFinishKey);
}

// Ids that were never counted add nothing, and an id listed twice is added twice. With 1001
// counted 3 times and 1002 once, "1001-1002" gives 4.
int32_t SumOf(const StageMissionControl::CountMap& inMap, std::string_view inIDs) {
  int32_t sum = 0;
  for (std::string_view id : SplitIDs(inIDs))
    if (const int32_t* count = inMap.get(id)) sum = SaturatingAdd(sum, *count);
  return sum;
}

// Compares whole pieces, so "10" is not found in "1001-1002" as a plain substring search would
// have it.
bool InList(std::string_view inIDs, std::string_view inID) {
  for (std::string_view id : SplitIDs(inIDs))
    if (id == inID) return true;
  return false;
}

// Health in whole percent, rounded down: 399 of 1000 is 39.9 and gives 39, so a target of 40 is
// not yet reached.
int HPRate(const CharacterData& inHero) {
  const double rate = static_cast<double>(inHero.NowHP()) /
                      static_cast<double>(MathHelper::NotZero(static_cast<float>(inHero.Attr.MAX_HP()))) * 100.0;
  return MathHelper::FloorToInt(static_cast<float>(rate));
}

}  // namespace

void StageMissionControl::Trace(std::string_view inEvent, std::string_view inValue) const {
  // The hook may be unset, so it is tested before it is called.
  if (ShowStageMissionLog && ShowStageMissionLog()) engine::Log::Infof("[StageMission] {} {}", inEvent, inValue);
}

void StageMissionControl::OnDead(std::string_view inCharacterStaticID) {
  // An empty slot matches no id.
  const auto is = [&](const std::optional<EasyCharacterInfo>& slot) { return slot && slot->ID == inCharacterStaticID; };
  // The player slots are tested first, so an id present on both sides counts as a player death. An
  // id in no slot changes nothing.
  if (is(P1) || is(P2)) {
    Dead = SaturatingAdd(Dead, 1);
    Trace("Dead", std::to_string(Dead));
  } else if (is(AI1) || is(AI2)) {
    AIDead = SaturatingAdd(AIDead, 1);
    Trace("AIDead", std::to_string(AIDead));
  }
}

void StageMissionControl::OnHIT(int32_t inHit) {
  // Keeps the highest value reported; a new, shorter combo does not lower it.
  Hit = std::max(Hit, inHit);
  Trace("Hit", std::to_string(Hit));
}

void StageMissionControl::OnDamge(int64_t inDamage) {
  if (inDamage < 0) return;
  // Clamped once, so the largest hit, the total and the timed window all work with the same
  // amount. A hit of 0 still counts as an attack.
  const int32_t amount = MathHelper::SaturateToInt32(inDamage);
  MaxHurt = std::max(MaxHurt, amount);
  Hurt = SaturatingAdd(Hurt, amount);
  AttackTimes = SaturatingAdd(AttackTimes, 1);
  // The hit is stamped with FinishTime as last set by Update, so it has whole-second precision and
  // stands still while the clock is stopped.
  if (TimeHurt) TimeHurt->Update(FinishTime, amount);
  Trace("Hurt", std::to_string(Hurt));
}

void StageMissionControl::OnBeDamge(int64_t inDamage) {
  BeHurt = SaturatingAdd(BeHurt, MathHelper::SaturateToInt32(inDamage));
  // Each call counts as one attack, also when the amount is 0 or negative.
  BeAttackTimes = SaturatingAdd(BeAttackTimes, 1);
  Trace("BeHurt", std::to_string(BeHurt));
}

void StageMissionControl::OnPetDamge(int64_t inDamage) {
  if (inDamage < 0) return;
  // Pet damage is kept apart: it enters neither Hurt nor AttackTimes nor the TimeHurt window here.
  PetHurt = SaturatingAdd(PetHurt, MathHelper::SaturateToInt32(inDamage));
  Trace("PetHurt", std::to_string(PetHurt));
}

void StageMissionControl::OnPetUseSkill(std::string_view inID) {
  Count(PetSkillTimesMap, inID);
  Trace("PetSkillTimes", PetUseSkillMapString());
}

void StageMissionControl::OnPetNormalAttack() {
  PetNormalAttackTimes = SaturatingAdd(PetNormalAttackTimes, 1);
  Trace("PetNormalAttackTimes", std::to_string(PetNormalAttackTimes));
}

void StageMissionControl::OnPetKillEnemy() {
  PetKillEnemyCount = SaturatingAdd(PetKillEnemyCount, 1);
  Trace("PetKillEnemyCount", std::to_string(PetKillEnemyCount));
}

void StageMissionControl::OnTrap(std::string_view inTrapName) {
  if (AddOnce(TrapList, inTrapName)) Trace("Trap", TrapListString());
}

void StageMissionControl::OnBreakObject(std::string_view inBreakName) {
  if (AddOnce(BreakList, inBreakName)) Trace("BreakObject", BreakListString());
}

void StageMissionControl::OnDebuff(std::string_view inBuffID, bool OnEnemy) {
  // The two sides have separate maps, and CheckCondition reads only the enemy one.
  Count(OnEnemy ? DebuffOnEnemyMap : DebuffMap, inBuffID);
  Trace(OnEnemy ? "DebuffOnEnemy" : "Debuff", OnEnemy ? DebuffOnEnemyMapString() : DebuffMapString());
}

void StageMissionControl::OnUseSkill(std::string_view inSkillID) {
  Count(UseSkillMap, inSkillID);
  Trace("UseSkill", UseSkillMapString());
}

void StageMissionControl::OnKillEnemy(std::string_view inSkillID, std::string_view inCharacterStaticID) {
  KillEnemyCount = SaturatingAdd(KillEnemyCount, 1);
  if (TimeKill) TimeKill->Update(FinishTime, 1);
  Count(KillEnemyMap, inCharacterStaticID);
  Count(SkillKillMap, inSkillID);
  // Overwritten by each kill, so kills must be reported in the order they happen; LastSkill and
  // PetLastKill judge by this value.
  LastKillSkillID = std::string(inSkillID);
  Trace("KillEnemy", KillEnemyMapString());
}

void StageMissionControl::Update(int32_t inTime) {
  // inTime is the total time, not a step. After a stop the clock takes over whatever total the
  // next call passes.
  if (UpdateTime) FinishTime = inTime;
}

void StageMissionControl::InitTimeConditions(std::string_view inSceneID) {
  for (const auto& [star, row] : StarConditionStaticData::GetStaticData(inSceneID)) {
    const std::optional<EFunctionType> type = ParseFunctionType(row.FunctionKey);
    // An unknown key gives an empty optional, which is unequal to both kinds, so such a row is
    // skipped here too.
    if (type != EFunctionType::TimeKill && type != EFunctionType::TimeHurt) continue;
    const std::optional<int32_t> target = ParseInt(row.StrValue);
    if (!target) continue;
    std::shared_ptr<TimeCondition>& window = type == EFunctionType::TimeKill ? TimeKill : TimeHurt;
    // Rows of one kind share a window, and the first usable row sets its seconds and target. Hits
    // and kills before this point are not in it.
    if (!window) window = std::make_shared<TimeCondition>(Whole(row.Value), *target);
  }
}

std::string StageMissionControl::PetUseSkillMapString() const { return MapString(PetSkillTimesMap); }
std::string StageMissionControl::DebuffMapString() const { return MapString(DebuffMap); }
std::string StageMissionControl::DebuffOnEnemyMapString() const { return MapString(DebuffOnEnemyMap); }
std::string StageMissionControl::UseSkillMapString() const { return MapString(UseSkillMap); }
std::string StageMissionControl::SkillKillMapString() const { return MapString(SkillKillMap); }
std::string StageMissionControl::KillEnemyMapString() const { return MapString(KillEnemyMap); }
std::string StageMissionControl::TrapListString() const { return ListString(TrapList); }
std::string StageMissionControl::BreakListString() const { return ListString(BreakList); }

int32_t StageMissionControl::PetSkillTimes() const {
  int32_t sum = 0;
  for (const auto& [id, count] : PetSkillTimesMap) sum = SaturatingAdd(sum, count);
  return sum;
}

int StageMissionControl::GetStarCount(std::string_view inSceneID, std::string& outStarString, bool IsEndGame) const {
  // Set before the checks so that both early returns leave this text behind.
  outStarString = "000";
  if (!Battle || !Battle()) return -1;
  const StarConditionStaticData::StarMap rows = StarConditionStaticData::GetStaticData(inSceneID);
  if (rows.empty()) return -1;
  std::string stars;
  int met = 0;
  for (const auto& [star, row] : rows) {
    std::string progress;
    const bool ok = CheckCondition(row, IsEndGame, progress);
    // One digit per row, so the text is as long as the scene has conditions: met, not met, met
    // gives "101" and a return of 2.
    stars += ok ? '1' : '0';
    if (ok) ++met;
  }
  outStarString = std::move(stars);
  return met;
}

std::string StageMissionControl::GetStarString(std::string_view inSceneID, bool IsEndGame) const {
  std::string stars;
  // The count is dropped; when it is -1 the text is still "000".
  GetStarCount(inSceneID, stars, IsEndGame);
  return stars;
}

std::string StageMissionControl::GetConditionProgressString(std::string_view inSceneID, int32_t inStar) const {
  const StarConditionStaticData* row = StarConditionStaticData::GetStaticData(inSceneID, inStar);
  if (!row) return {};
  std::string progress;
  // Asked as for a battle still running, so a LastSkill condition shows as unmet here whatever the
  // last kill was.
  CheckCondition(*row, false, progress);
  return progress;
}

bool StageMissionControl::CheckCondition(const StarConditionStaticData& inStaticData, bool IsEndGame,
                                         std::string& outProgressString) const {
  const std::optional<EFunctionType> type = ParseFunctionType(inStaticData.FunctionKey);
  if (!type) {
    outProgressString = YesNo(false);
    return false;
  }
  // The fraction is dropped, so 3.9 becomes 3. HPRate works from the unrounded Value instead.
  const int32_t n = Whole(inStaticData.Value);
  const std::string& arg = inStaticData.StrValue;
  // Pointers to the slots let the helpers below take any group of them without copying a hero.
  const std::optional<EasyCharacterInfo>* players[] = {&P1, &P2};
  const std::optional<EasyCharacterInfo>* ais[] = {&AI1, &AI2};
  const std::optional<EasyCharacterInfo>* everyone[] = {&P1, &P2, &AI1, &AI2};

  // Slots present with a character-table row whose id is in the list.
  const auto countListed = [&](std::span<const std::optional<EasyCharacterInfo>* const> inSlots) {
    // Counts slots, not ids: two slots with the same listed id make 2, and an id listed twice
    // still counts its slot once.
    int32_t c = 0;
    for (const auto* slot : inSlots)
      if (*slot && (*slot)->CharacterStaticData() && InList(arg, (*slot)->ID)) ++c;
    return c;
  };
  // Slots present with a character-table row of element inElement.
  const auto countElement = [&](std::span<const std::optional<EasyCharacterInfo>* const> inSlots, int32_t inElement) {
    int32_t c = 0;
    for (const auto* slot : inSlots) {
      if (!*slot) continue;
      const CharacterStaticData* row = (*slot)->CharacterStaticData();
      if (row && row->Element == inElement) ++c;
    }
    return c;
  };
  // Every listed id is the ID (or pet id) of a present hero.
  const auto everyListed = [&](std::string EasyCharacterInfo::*inField) {
    // The member pointer lets one loop serve both hero ids and pet ids. Only P1 and P2 are
    // searched, so an id carried by an AI slot does not help.
    for (std::string_view id : SplitIDs(arg)) {
      const bool found = std::any_of(std::begin(players), std::end(players),
                                     [&](const auto* slot) { return *slot && (**slot).*inField == id; });
      if (!found) return false;
    }
    return true;
  };
  const auto atLeast = [&](int64_t inValue) {
    outProgressString = Ratio(inValue, n);
    return inValue >= n;
  };
  const auto fewer = [&](int64_t inValue) {
    outProgressString = Ratio(inValue, n);
    // Strictly below the threshold: with 3, two deaths pass and three fail. Zero is accepted on
    // its own, since with a threshold of 0 nothing would be below it.
    return inValue == 0 || inValue < n;
  };
  const auto yesNo = [&](bool inMet) {
    outProgressString = YesNo(inMet);
    return inMet;
  };
  const auto window = [&](const std::shared_ptr<TimeCondition>& inWindow) {
    if (!inWindow) return yesNo(false);
    // The target shown comes from the window, not from n, which for these rows is the length in
    // seconds.
    outProgressString = Ratio(inWindow->BestValue, inWindow->TargetValue);
    return inWindow->IsFinish;
  };
  const auto elem = [&](std::span<const std::optional<EasyCharacterInfo>* const> inSlots) {
    const std::optional<int32_t> element = ParseInt(arg);
    if (!element) {
      // An argument that is no number is unmet even when n is 0, which atLeast(0) would have
      // passed.
      outProgressString = Ratio(0, n);
      return false;
    }
    return atLeast(countElement(inSlots, *element));
  };
  const auto noElem = [&](std::span<const std::optional<EasyCharacterInfo>* const> inSlots) {
    const std::optional<int32_t> element = ParseInt(arg);
    // The element must parse before its absence counts; otherwise a bad argument would pass for
    // every team.
    return yesNo(element && countElement(inSlots, *element) == 0);
  };

  switch (*type) {
    case EFunctionType::PASS:
      outProgressString.clear();
      return true;
    case EFunctionType::TIME:
      outProgressString = Ratio(FinishTime, n);
      // The limit itself still passes: with 60, finishing at 60 is met and at 61 is not.
      return FinishTime <= n;
    case EFunctionType::HIT:
      return atLeast(Hit);
    case EFunctionType::PlayerDead:
      return fewer(Dead);
    case EFunctionType::AIDead:
      return fewer(AIDead);
    case EFunctionType::AllDead:
      // Widened first, because both counters can stand at the 32-bit maximum.
      return fewer(static_cast<int64_t>(Dead) + AIDead);
    case EFunctionType::HPRate: {
      // Value is a fraction here: 0.5 gives a target of 50 percent.
      const int target = MathHelper::FloorToInt(inStaticData.Value * 100.0f);
      const std::optional<BattleView> view = Battle ? Battle() : std::nullopt;
      if (!view || !view->MainPlayer) {
        outProgressString = Ratio(0, target);
        return false;
      }
      const int main = HPRate(*view->MainPlayer);
      outProgressString = Ratio(main, target);
      // A failing main hero ends the check with his own rate in the text; the helper is not read.
      if (main < target) return false;
      if (!view->Helper) return true;
      const int helper = HPRate(*view->Helper);
      // Shows the weaker of the two: with a target of 50, a main hero at 80 and a helper at 40
      // give "40/50", not met.
      outProgressString = Ratio(std::min(main, helper), target);
      return helper >= target;
    }
    case EFunctionType::BattlePlayer:
      return yesNo(everyListed(&EasyCharacterInfo::ID));
    case EFunctionType::BattlePlayerCount:
      return atLeast(countListed(players));
    case EFunctionType::OnePlayerClear:
      return yesNo(!P2 && !AI1 && !AI2);
    case EFunctionType::BattleAICount:
      return atLeast(countListed(ais));
    case EFunctionType::BattleAllCount:
      return atLeast(countListed(everyone));
    case EFunctionType::BeHurt:
      return fewer(BeHurt);
    case EFunctionType::BeAttackTimes:
      return fewer(BeAttackTimes);
    case EFunctionType::Elem:
      return elem(players);
    case EFunctionType::NoElem:
      return noElem(players);
    case EFunctionType::AllElem:
      return elem(everyone);
    case EFunctionType::AllNoElem:
      return noElem(everyone);
    case EFunctionType::NoAI:
      return yesNo(!AI1 && !AI2);
    case EFunctionType::AICount: {
      const int32_t a = (AI1 ? 1 : 0) + (AI2 ? 1 : 0);
      outProgressString = Ratio(a, n);
      // An exact match, unlike the other counts: with 1 wanted, two AI slots fail.
      return a == n;
    }
    case EFunctionType::UseSkill:
      return atLeast(SumOf(UseSkillMap, arg));
    case EFunctionType::SkillKill:
      return atLeast(SumOf(SkillKillMap, arg));
    case EFunctionType::LastSkill:
      // Held back until the end of the game, because any later kill can still replace the last
      // skill.
      return yesNo(IsEndGame && InList(arg, LastKillSkillID));
    case EFunctionType::DebuffOnEnemy:
      return atLeast(SumOf(DebuffOnEnemyMap, arg));
    case EFunctionType::NoTrapHit:
      return yesNo(TrapList.empty());
    case EFunctionType::NotFound:
      return yesNo(NotFound);
    case EFunctionType::TimeKill:
      return window(TimeKill);
    case EFunctionType::TimeHurt:
      return window(TimeHurt);
    case EFunctionType::BattlePet:
      return yesNo(everyListed(&EasyCharacterInfo::PetID));
    case EFunctionType::PetHurt:
      return atLeast(PetHurt);
    case EFunctionType::PetSkillTimes:
      return atLeast(PetSkillTimes());
    case EFunctionType::PetNormalAttackTimes:
      return atLeast(PetNormalAttackTimes);
    case EFunctionType::PetKillCount:
      return atLeast(PetKillEnemyCount);
    case EFunctionType::PetLastKill: {
      const std::optional<BattleView> view = Battle ? Battle() : std::nullopt;
      const CharacterData* main = view ? view->MainPlayer : nullptr;
      // Needs a main hero with a pet equipped. IsEndGame is not asked, so the answer can change
      // with each kill during the battle.
      return yesNo(main && main->EquipingPet && LastKillSkillID == main->PetNormalAttackSkillID());
    }
    case EFunctionType::BreakObject: {
      // Counts listed names that were broken, not objects: BreakList holds a name once, so
      // breaking two objects of one name adds 1.
      int32_t c = 0;
      for (std::string_view name : SplitIDs(arg))
        if (std::find(BreakList.begin(), BreakList.end(), name) != BreakList.end()) ++c;
      return atLeast(c);
    }
  }
  // Reached only by a type that has no case above; it counts as not met.
  return yesNo(false);
}
