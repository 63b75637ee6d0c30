#pragma once

#include "guild/model/GuildActivityQuestSkillData.h"

#include <functional>
#include <string_view>

class AccountManager;

// The "GuildActivitySkillHandler" requests of one login: the member's guild
// activity skill levels, kept in the account copy
// (AccountData.GuildActivityQuestSkillData), and raising one with guild
// contribution points (the item "20"). The server checks the level limit and
// the points; the error ids reach no message here.
//
// Owned by the account root it is made with; replies that arrive after the
// root is gone are dropped. Main thread only.
class GuildActivitySkillManager {
 public:
  static constexpr std::string_view SkillIDKey = "Skill";
  static constexpr std::string_view Error_SkillID = "Error_SkillID";
  static constexpr std::string_view Error_MaxLv = "Error_MaxLv";
  static constexpr std::string_view Error_PointNotEnough = "Error_PointNotEnough";

  // The record lives in the account copy; none on a failure.
  using RecordCallback = std::function<void(const GuildActivityQuestSkillData* inData)>;

  explicit GuildActivitySkillManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // The held record at once unless forced or none is held.
  void QueryData(bool inForce, RecordCallback inCallback);
  // On success the points of the skill's new level are taken from the first
  // held stack of "20" before the next inventory reply brings the count.
  void AddSkill(std::string_view inSkillID, RecordCallback inCallback);
};
