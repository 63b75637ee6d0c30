#pragma once

#include "engine/core/Math.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AttributeGroupStaticData;

// Bonuses keyed by the name of the field they add to, applied in the order
// they were made (attribute groups, star-chart nodes).
using AttributeValueMap = InsertionOrderedMap<AttributeGroupStaticData>;

// The leading fields of the attribute vector. They live in a base only
// because one description lists at most 52 fields; AttributeStaticData is
// the record every caller uses.
struct AttributeStaticDataHead {
  std::string ID;
  float Strength = 0.0f;
  float Agility = 0.0f;
  float Stamina = 0.0f;
  float HP_RATE = 0.0f;
  float ATK_RATE = 0.0f;
  float DEF_RATE = 0.0f;
  float SPD_RATE = 0.0f;
  int64_t MAX_HP = 0;
  int32_t HP_RECOVER = 0;
  int32_t ATTACK = 0;
  int32_t DEFENSE = 0;
  float SPEED = 0.0f;
  float Walk_Speed = 0.0f;
  float ATK_SPEED = 0.0f;
  float CRT_RATE = 0.0f;
  int32_t CRT_Value = 0;
  float CRT_DMG_Rate = 0.0f;
  int32_t CRT_DMG_Value = 0;
  float CRT_Resist_Rate = 0.0f;
  int32_t CRT_Resist_Value = 0;
};
BOOST_DESCRIBE_STRUCT(AttributeStaticDataHead, (),
                      (ID, Strength, Agility, Stamina, HP_RATE, ATK_RATE, DEF_RATE, SPD_RATE, MAX_HP, HP_RECOVER,
                       ATTACK, DEFENSE, SPEED, Walk_Speed, ATK_SPEED, CRT_RATE, CRT_Value, CRT_DMG_Rate, CRT_DMG_Value,
                       CRT_Resist_Rate, CRT_Resist_Value))

// The attribute vector: every combat number of a character in one record.
// It is a row of "StaticData/Attribute" (base attributes, and the bonuses of
// statuses, gear, runes, pets, fates, classes and levels), a vector built
// from an attribute group, and the running sum held by an AttributeData.
//
// Rates are fractions added to an implicit base of 1 (BASE_*). The field
// order is part of the contract: the display texts and the name-keyed
// operations walk the fields in declaration order.
//
// Rows of the table are shared by every reader and must not be changed; the
// split lists and the display map are caches that readers fill on first use,
// on the main thread. InitStaticData runs on the table-parse thread.
struct AttributeStaticData : AttributeStaticDataHead, StaticDataTable<AttributeStaticData, std::string> {
  enum class Element : int32_t {
    None = 0,
    Physical = 1,
    Light = 2,
    Dark = 3,
    Fire = 4,
    Water = 5,
    Wind = 6,
    Thunder = 7,
    All = 8
  };
  BOOST_DESCRIBE_NESTED_ENUM(Element, None, Physical, Light, Dark, Fire, Water, Wind, Thunder, All)

  float MASTER_LIGHT = 0.0f;
  float MASTER_DARK = 0.0f;
  float MASTER_FIRE = 0.0f;
  float MASTER_WATER = 0.0f;
  float MASTER_WIND = 0.0f;
  float MASTER_THUNDER = 0.0f;
  float MASTER_PHYSICAL = 0.0f;
  float RESIST_LIGHT = 0.0f;
  float RESIST_DARK = 0.0f;
  float RESIST_FIRE = 0.0f;
  float RESIST_WATER = 0.0f;
  float RESIST_WIND = 0.0f;
  float RESIST_THUNDER = 0.0f;
  float RESIST_PHYSICAL = 0.0f;
  int32_t WEIGHT = 0;
  int32_t IRT_VALUE = 0;
  int32_t HitFlyValue = 0;
  int32_t VAMPIRE_Value = 0;
  float VAMPIRE = 0.0f;
  int32_t CDTIME_Value = 0;
  float CDTIME_CHANGE = 0.0f;
  std::string BONUS_SKILL;
  std::string SKILLUP;
  float Scale = 0.0f;
  float DamageReduce = 0.0f;
  float Friction = 0.0f;
  std::string ImmunityStatusAnimationLimitType;
  float C1_PlusRate = 0.0f;
  float C2_PlusRate = 0.0f;
  float C3_PlusRate = 0.0f;
  float C4_PlusRate = 0.0f;
  float C5_PlusRate = 0.0f;
  float PowerValueRate = 0.0f;

  static constexpr int32_t BASE_ATK_SPEED = 1;
  static constexpr int32_t BASE_SCALE = 1;
  static constexpr int32_t BASE_HP_RATE = 1;
  static constexpr int32_t BASE_ATK_RATE = 1;
  static constexpr int32_t BASE_DEF_RATE = 1;
  static constexpr int32_t BASE_SPD_RATE = 1;
  static constexpr int32_t BASE_POWER_VALUE_RATE = 1;

  static constexpr auto KeyField = &AttributeStaticData::ID;

  // Every number to 0, every text to empty, the split caches dropped. The
  // display map object stays (screens may hold it).
  void Clear();

  // The row with that ID, or an empty vector when there is none. Rows are
  // read-only; so is the empty answer, which every miss shares. A later row
  // with a repeated ID replaces the earlier one.
  static const AttributeStaticData& GetStaticData(std::string_view inID);

  // BONUS_SKILL split on "-", empty entries kept. Split on first use and kept
  // until Clear, so text added afterwards is not seen; sums read it after
  // they are complete.
  const std::vector<std::string>& BONUS_SKILLs() const;
  // SKILLUP split on "-" without empty entries; every occurrence of a skill
  // is one extra level of it. The split is cached like BONUS_SKILLs.
  std::vector<std::string> Skill_LvUps() const;
  // The size of Skill_LvUps, without building the list.
  int32_t Skill_LvUpCount() const;
  // Occurrences per skill, in order of first occurrence.
  InsertionOrderedMap<int32_t> Skill_LvUpMap() const;
  std::vector<std::string> ImmunityStatusAnimationLimitTypes() const;

  // The primary attributes converted by the design constants.
  float StrToDMG() const;
  float AgiToDefense() const;
  float StaToHP() const;
  float AgiToCri() const;
  float StrToCRTValue() const;
  float StaToResistValue() const;

  // Light when light mastery or resist is set (and All when dark, fire,
  // water and wind are set as well), else the first element of Dark, Fire,
  // Water, Wind, Thunder that is set. Physical never counts.
  Element GetElement() const;

  // Adds bonuses by field name, without any rate: group values are final.
  // Names that are no field are ignored. Numbers are truncated toward zero
  // for the integer fields; a text entry is appended to a text field with
  // "-". A text entry aimed at a number field is a table mistake: it is
  // logged and skipped, and the other entries still apply.
  void AddAllValue(const AttributeValueMap& inValueMap);

  // A copy of the row with every int of 2 or more and every positive float
  // drawn at random below its value (or kept, with getTop). Other fields
  // stay at their defaults.
  static AttributeStaticData CreateRandomAttributeByStaticData(std::string_view inID, bool getTop);

  // The text as a number; 0 when it is none.
  static int32_t GetInt(std::string_view inData);
  static float GetFloat(std::string_view inData);
  // "<color=#RRGGBB>text</color>", alpha dropped.
  static std::string AddElementColorTag(std::string_view inString, const engine::Color& inColor);

  // Name key ("UI_Attribute_" or "UI_Attribute_Short_" + entry name) to
  // value text, for the screens to lay out: whole values and amounts as plain
  // numbers ("120", "6"), rates in percent ("12.5%"). The same map object comes back
  // from every call on this vector, refilled each time. `IsColor` has no
  // effect: the values are never coloured.
  const InsertionOrderedMap<std::string>& GetAttributeMap(bool IsShortName, bool IsColor) const;
  // The numbers behind such a map ("5.0%" gives 5, "6" gives 6); entries
  // that are no number are left out.
  static InsertionOrderedMap<float> GetAttributeSourceValue(const InsertionOrderedMap<std::string>& inAttrMap);
  // The vector as finished lines of localized names and values, each value
  // marked up or down against the previous vector when one is given.
  std::string DisplayAttribute(bool IsShortName, const AttributeStaticData* inLastStaticData) const;

 private:
  static constexpr std::array<std::string_view, 7> IgnoreAttrs{"EmbedHole", "SPEED", "Walk_Speed", "WEIGHT",
                                                               "IRT_VALUE", "Scale", "Friction"};

  const std::vector<std::string>& SplitSkillUp() const;

  mutable InsertionOrderedMap<std::string> _ShortAttrs;
  mutable std::optional<std::vector<std::string>> _BONUS_SKILLs;
  mutable std::optional<std::vector<std::string>> _Skill_LvUps;
  mutable std::optional<std::vector<std::string>> _ImmunityStatusAnimationLimitType;
};
BOOST_DESCRIBE_STRUCT(AttributeStaticData, (AttributeStaticDataHead),
                      (MASTER_LIGHT, MASTER_DARK, MASTER_FIRE, MASTER_WATER, MASTER_WIND, MASTER_THUNDER,
                       MASTER_PHYSICAL, RESIST_LIGHT, RESIST_DARK, RESIST_FIRE, RESIST_WATER, RESIST_WIND,
                       RESIST_THUNDER, RESIST_PHYSICAL, WEIGHT, IRT_VALUE, HitFlyValue, VAMPIRE_Value, VAMPIRE,
                       CDTIME_Value, CDTIME_CHANGE, BONUS_SKILL, SKILLUP, Scale, DamageReduce, Friction,
                       ImmunityStatusAnimationLimitType, C1_PlusRate, C2_PlusRate, C3_PlusRate, C4_PlusRate,
                       C5_PlusRate, PowerValueRate))
