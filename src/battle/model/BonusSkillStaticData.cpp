/*
 * Decides which statuses a bonus-skill row grants for one battle event. The event's element codes,
 * skill and held stack types are matched against the row's split columns, and a row that passes
 * all three filters makes one BattleRandom draw against its chance. The split columns are cached
 * in the row itself, so a column has to hold its final text before its list is first read.
 */
#include "battle/model/BonusSkillStaticData.h"

#include "battle/model/BattleRandom.h"
#include "battle/model/CellLists.h"
#include "foundation/core/TextSource.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Exact text comparison, so "4" does not match "04". An empty inGiven shares nothing.
bool SharesOne(const std::vector<std::string>& inGiven, const std::vector<std::string>& inWanted) {
  return std::any_of(inGiven.begin(), inGiven.end(), [&](const std::string& given) {
    return std::find(inWanted.begin(), inWanted.end(), given) != inWanted.end();
  });
}

}  // namespace

// Cooldowns of 0 and 0.5 both become 1, and 2 stays. The assigned value has to stay equal to
// MinCDTime.
void BonusSkillStaticData::OnStaticDataAdded(BonusSkillStaticData& stored) {
  if (stored.TriggerCDTime < static_cast<float>(MinCDTime)) stored.TriggerCDTime = 1.0f;
}

// The map may hold a row under the empty key, since AllowsEmptyKey is set; the early return keeps
// it from being found.
const BonusSkillStaticData* BonusSkillStaticData::GetStaticData(std::string_view inID) {
  if (inID.empty()) return nullptr;
  return s_StaticDataMap.get(inID);
}

const std::vector<std::string>& BonusSkillStaticData::TYPEs() const { return CellLists::Cached(_Types, TYPE); }

const std::vector<std::string>& BonusSkillStaticData::GnereList() const { return CellLists::Cached(_GenreList, GENRE); }

const std::vector<std::string>& BonusSkillStaticData::StackTypes() const {
  return CellLists::Cached(_StackTypes, StackTypeID);
}

const std::vector<std::string>& BonusSkillStaticData::StatusList() const {
  return CellLists::Cached(_StatusList, STATUS);
}

std::string BonusSkillStaticData::Tip() const { return TextSource::Get(BSkillTips); }

std::string BonusSkillStaticData::GetConditionString() const {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> texts{{
      {Condition_Hit, "擊中目標"},
      {Condition_OnHit, "被擊中"},
      {Condition_OnCritical, "被爆擊"},
      {Condition_OnState_Dizzy, "被暈眩"},
      {Condition_OnState_Freeze, "被冰陳"},
      {Condition_OnSkill, "使用技能"},
      {Condition_Critical, "爆擊"},
      {Condition_OnCurse, "被詛咒"},
      {Condition_OnHitFly, "被擊飛"},
      {Condition_OnHP30_Self, "自身血量低於30%"},
      {Condition_OnHP50_Self, "自身血量低於50%"},
      {Condition_OnHP100_Self, "自身血量低於100%"},
      {Condition_OnStatus, "被上狀態"},
      {Condition_OnHP30_Target, "目標血量低於30%"},
      {Condition_OnHP50_Target, "目標血量低於50%"},
      {Condition_OnHP100_Target, "目標血量低於100%"},
  }};
  // Codes are matched as text, not as numbers, so "05" gives no description although "5" does.
  for (const auto& [code, text] : texts) {
    if (CONDITION == code) return std::string(text);
  }
  return {};
}

std::vector<std::string> BonusSkillStaticData::GetRandomBonusSkill(const std::vector<std::string>& inTYPEs,
                                                                   std::string_view inGENRE,
                                                                   const std::vector<std::string>& inStatusType) const {
  // front() is valid even for an empty column, which splits into one empty piece. That first empty
  // piece is what opens the filter.
  const bool element = TYPEs().front().empty() || SharesOne(inTYPEs, TYPEs());
  // A row restricted to skills never fires on a status event, which names no
  // skill.
  bool skill = false;
  if (inGENRE.empty()) {
    skill = GnereList().front().empty();
  } else {
    // Here the whole cell is tested, not its first piece: "-K1" lets a status event through but
    // admits K1 alone among named skills.
    skill = GENRE.empty() || std::find(GnereList().begin(), GnereList().end(), inGENRE) != GnereList().end();
  }
  const bool heldStatus = StackTypes().front().empty() || SharesOne(inStatusType, StackTypes());
  if (!element || !skill || !heldStatus) return {};
  // Strictly below, so a chance of 0 fails even on a draw of 0. Drawing after the filters keeps
  // rejected rows from shifting the shared random sequence.
  if (BattleRandom::RandomFloat(0.0f, 1.0f) < PROBABILITY) return StatusList();
  return {};
}
