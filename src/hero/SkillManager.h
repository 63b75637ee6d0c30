#pragma once

#include "hero/model/SkillData.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

class AccountManager;
class RoleData;
struct ItemData;

// The hero-skill service of one login: the skill list and skill upgrade
// requests, the two upgrade checks, the local spending of an upgrade and the
// index of the upgrade materials in the inventory.
//
// Callbacks run at most once, and not at all once the account root is gone.
// Owned by the account root it is made with. Main thread only.
class SkillManager {
 public:
  // The skill routes' error ids; a failure reaches its caller as
  // ErrorMessageKey followed by the id.
  static constexpr std::string_view RoleNotFoundError = "RoleNotFoundError";
  static constexpr std::string_view RoleLevelError = "RoleLevelError";
  static constexpr std::string_view SkillNotFoundError = "SkillNotFoundError";
  static constexpr std::string_view SkillMaxLevelError = "SkillMaxLevelError";
  static constexpr std::string_view MoneyError = "MoneyError";
  static constexpr std::string_view MaterialError = "MaterialError";
  static constexpr std::string_view ErrorMessageKey = "UI_Skill_ErrMsg_";
  static constexpr std::string_view CharGenreKey = "CharGenre";
  static constexpr std::string_view GenreKey = "Genre";
  // Declared by the routes, never sent.
  static constexpr std::string_view RoleTypeKey = "Role";

  // The overlay flag of the skill list request.
  static constexpr std::string_view QuerySkillListFlag = "QuerySkillList";

  // Material item ID to an inventory stack of it, for the upgrade checks.
  // The stacks live for the call that asked.
  using MaterialMap = std::map<std::string, const ItemData*, std::less<>>;

  explicit SkillManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Every material item ID of the upgrade table; empty until first filled.
  std::set<std::string, std::less<>> MaterialItemIDs;

  // "SkillHandler.QuerySkillList" under the connecting overlay: the reply
  // replaces the account's skills; a failure leaves them.
  void QuerySkillList(std::function<void()> inCallback);
  // "SkillHandler.SkillUpgrade" for the hero's skill. On success, in this
  // order: quest progress (65, then 66 for an integer hero ID), the local
  // spending of the skill's next level, the account's entry one level up,
  // and the callback with "". A failure calls back with ErrorMessageKey and
  // the error's id (the bare key when the reply carries no error).
  void SkillUpgrade(const std::string& inRole, const SkillData& inSkillData,
                    std::function<void(const std::string&)> inCallback);

  // The screens' test, with the money and the material stacks they pass:
  // the skill and its skill row exist, its level is not 0 and it has a next
  // level, the hero's level, the money and each material in force suffice.
  static bool CanUpgradeSkill(const RoleData& inRole, const SkillData* inSkill, int inMoney,
                              const MaterialMap& inItems);
  // The empty text when the upgrade is possible with the account's money and
  // inventory, else the key of the first check that fails (max level, hero
  // level, money, materials, in that order).
  std::string CheckSkillUpgradeCost(const RoleData& inRole, const SkillData& inSkill) const;
  // Spends the next level's money and materials in force. A material stack
  // is lowered in place and stays, even at 0, until the server's next copy.
  void ProcessSkillUpgradeCost(const SkillData& inSkill);

  // Rebuilds the material index from the table and the inventory's first
  // stacks.
  void InitMaterialItem();
  // The server's copy of an item has been stored: a material now indexes
  // that stack.
  void UpdateMaterialItem(const ItemData& inItem);
  // The indexed stacks as they are now; stacks gone from the inventory are
  // left out.
  MaterialMap MaterialItemMap() const;

 private:
  // The index keeps unique ids, not pointers: the inventory list moves its
  // stacks whenever it changes.
  std::map<std::string, std::string, std::less<>> m_MaterialItemUIDs;
};
