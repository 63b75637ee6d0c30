#pragma once

#include "hero/model/AttributeData.h"
#include "hero/model/CharacterStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct AccountData;
class CharacterData;
struct CharacterClassRefrenceStaticData;
struct CharacterLevelRefrenceStaticData;
struct ItemData;
struct LevelEventStaticData;

// One owned hero, as the account copy carries it (AccountData.RoleMap, keyed
// by StaticID). The server is authoritative for the stored fields; a reply
// that brings a hero replaces its record whole. The record also sums the
// hero's attributes out of battle and its fight value, on the client only.
//
// Attr, SkillFightValue and FV are stale until the next ResetAttribute or
// FightValue with an account: whoever shows or uses the numbers recomputes
// first.
//
// The class and level rows are remembered by the keys they were looked up
// with, so a row stays the one first found even when Class or Level change
// in place (until ResetStaticData or ResetAttribute forgets them), and a
// reload of the tables never leaves the record pointing at freed rows.
//
// Main thread only.
class RoleData {
 public:
  std::string _id;
  // The character ID: the character-table row and the key in RoleMap.
  std::string StaticID;
  int32_t Class = 0;
  int32_t Level = 1;
  // Cumulative; a level-up never lowers it.
  int32_t Exp = 0;
  // The fight value last computed.
  float FV = 10.0f;
  // The worn skin; empty for the character's own look.
  std::string SkinID;
  // The skins the hero owns.
  std::set<std::string> SkinIDs;
  // The fates in force, as the server sends them.
  std::vector<int32_t> FateIDs;
  // The lesson for the hero's collect skill has been shown.
  bool Teached = false;

  // The attribute sum, refilled by ResetAttribute. Never on the wire.
  AttributeData Attr;
  // The skills' share of the fight value, refilled by ResetAttribute.
  int32_t SkillFightValue = 0;

  RoleData() = default;
  // A record of a hero not owned (placeholders, previews): the row's ID and
  // initial class, everything else new.
  explicit RoleData(const ::CharacterStaticData& inRow);

  // The row of StaticID, or null.
  const ::CharacterStaticData* CharacterStaticData() const;
  // The row of (StaticID, Class) as first looked up; null without one.
  const ::CharacterClassRefrenceStaticData* CharacterClassRefrenceStaticData() const;
  // The row of (the class row's level group, Level) as first looked up;
  // null without a class row or without such a row.
  const ::CharacterLevelRefrenceStaticData* CharacterLevelRefrenceStaticData() const;

  // The localized character name; empty without a character row.
  std::string Name() const;
  ::CharacterType CharacterType() const;
  const AttributeData& CharacterAttribute() const { return Attr; }
  bool IsNeedTeach() const;

  // The smaller of the class's own ceiling (the last level of its level
  // group) and the account level row's RoleLvRestric; without an account row
  // only the class ceiling counts. 0 without a class row or level rows.
  int32_t MaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // True without a class row.
  bool IsMaxLevel(const LevelEventStaticData* inAccountLevel) const;
  // True without a class row.
  bool IsMaxClass() const;

  // Forgets the class and level rows.
  void ResetStaticData();
  // Recomputes Attr and SkillFightValue from the tables and the account copy:
  // base, class passive, worn gear, sets, owned skins, runes, fates, guild
  // skills, star chart, skills, in that order.
  void ResetAttribute(const ::AccountData& inAccountData);
  // The set-bonus vectors of the items' equipment sets: 2, 4 and 6 pieces of
  // one set give its rows for those counts, sets in the order first met.
  static std::vector<const ::AttributeStaticData*> EquipSetAttritbuteStaticList(
      std::span<const ItemData* const> inItems);

  // A new battle-ready record of this hero in that account's context: its
  // gear, runes, pet and learned skills. Recomputes Attr on the way.
  std::shared_ptr<::CharacterData> CreateCharacterData(const ::AccountData& inAccountData);

  // The integer fight value of Attr plus SkillFightValue, stored in FV.
  // With an account it recomputes first when asked to; without one it uses
  // the current sum.
  float FightValue(const ::AccountData* inAccount, bool isResetAttr);
  int32_t MaxHP(const ::AccountData* inAccount, bool IsResetAttr);
  int32_t Attack(const ::AccountData* inAccount, bool IsResetAttr);
  int32_t Defense(const ::AccountData* inAccount, bool IsResetAttr);

  // Previews a level-up locally (the server decides real levels): adds the
  // experience, then rises while it covers the level row's Exp and the hero
  // is below its cap.
  void AddExp(int32_t inExp, const LevelEventStaticData* inAccountLevel);

  // The average of the four best fight values, each truncated toward zero;
  // all of them when there are fewer; 0 for none.
  static float Get4AvgFightValue(std::span<const RoleData* const> inRoles);

 private:
  void RecomputeIfAsked(const ::AccountData* inAccount, bool isResetAttr);

  mutable std::optional<std::pair<std::string, int32_t>> m_ClassKey;
  mutable std::optional<std::pair<std::string, int32_t>> m_LevelKey;
};
BOOST_DESCRIBE_STRUCT(RoleData, (), (_id, StaticID, Class, Level, Exp, FV, SkinID, SkinIDs, FateIDs, Teached))
