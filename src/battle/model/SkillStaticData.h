#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterData;
struct CharacterStaticData;
struct SkillTriggerStaticData;

// A row of "StaticData/SKILL": one skill of any combatant (hero attacks,
// monster attacks, pet, power-up and switch-in skills), keyed by ID. A later
// row with a repeated ID replaces the earlier one.
//
// A skill runs as animation clips; numbered events on the clips fire the
// skill's trigger rows (SkillTriggerStaticData) and effect rows
// (SkillEffectTriggerStaticData) by their index.
//
// Rows are shared and read-only once loaded; the split lists are caches that
// readers fill on first use, on the main thread. InitStaticData runs on the
// table-parse thread.
struct SkillStaticData : StaticDataTable<SkillStaticData, std::string> {
  std::string ID = "0";
  // The group of the skill-level rate table.
  std::string LevelGroup;
  std::string SKILL_NAME;
  std::string SKILL_TIP;
  float HurtRateOnUI = 0.0f;
  float HurtConstRateOnUI = 0.0f;
  std::string SPRateOnUI;
  std::string ICON;
  // The hits a hero's extra damage rate for this skill is divided among.
  int32_t HitCount = 0;
  // 2: a charge skill; any other value is the cast priority.
  int32_t PROPERTY = 0;
  // Clip names of the three phases; an empty fire clip means no animation.
  std::string ANIMATON_START;
  std::string ANIMATON_CASTING;
  std::string ANIMATON_FIRE;
  // Key paths of the stored clip events of the three clips.
  std::string AnimationKey_Start;
  std::string AnimationKey_Casting;
  std::string AnimationKey_Fire;
  float CD_TIME = 0.0f;
  float CAST_TIME = 0.0f;
  float USING_TIME = 0.0f;
  int32_t COMBO_GROUP = 0;
  int32_t COMBO_STEP = 0;
  // Carried; nothing reads it.
  bool AUTO_LEARN = false;
  bool FollowTarget = false;
  bool CancelAutoSelectTarget = false;
  float SkillRotationSpeed = 0.0f;
  // Only 1 switches these on.
  int32_t CAN_ROTATE = 0;
  int32_t CAN_MOVE = 0;
  int32_t INVINCIBILITY = 0;
  // The caster's character element stands in for TYPE.
  bool IsOverwriteByCharacter = false;
  // ElementType numbers joined by "-"; "0" none.
  std::string TYPE = "0";
  // Carried; nothing reads it.
  int32_t NORMAL_ATTACK_STEP = 0;
  // STATUS ids the caster receives when the skill starts.
  std::string STATUS_IDs;
  // STATUS ids carried for the rooms; nothing reads them.
  std::string NetSTATUS_IDs;
  // STATUS ids whose stack types the caster loses when the skill starts.
  std::string Remove_Status;
  // Version tags of the hero screens' skill lists.
  std::string VersionControl;

  static constexpr auto KeyField = &SkillStaticData::ID;

  // The first row in table order with both numbers, or null.
  static const SkillStaticData* GetSkillDataByComboGroup(int32_t inComboGroup, int32_t inComboStep);
  // The rows of the listed IDs in list order; missing IDs are skipped.
  static std::vector<const SkillStaticData*> GetFirstStaticDataByGenreList(const std::vector<std::string>& inGenres);
  // The row of the ID: a genre is named by its first skill.
  static const SkillStaticData* GetFirstStaticDataByGenre(std::string_view inGenre);
  // The rows of the skills a newly created hero of that character knows;
  // missing IDs are skipped.
  static std::vector<const SkillStaticData*> GetCreateRoleAutoLearnSkillList(const CharacterStaticData& inCharacter);
  // Picker entries: "0-NONE", then "ID-NAME" of every row in table order that
  // the character owns.
  static std::vector<std::string> GetIDNameList(const CharacterStaticData& inCharacter);
  // The text after the last "/", or the whole key without one.
  static std::string GetShortAnimationName(std::string_view inKey);

  // This skill's trigger of that INDEX, or null.
  const SkillTriggerStaticData* GetTriggerStaticData(int32_t inIndex) const;
  // A new list of this skill's triggers by INDEX; empty without any.
  std::vector<const SkillTriggerStaticData*> GetTriggerStaticDataList() const;

  // The damage figure of the skill screens: floor(HurtRateOnUI * inATK +
  // HurtConstRateOnUI).
  int32_t HurtOnUI(float inATK) const;
  // False when a trigger would launch the target (its FLY_VALUE with the
  // source's hit-fly value above the target's weight) or carries a status
  // that forbids skills.
  bool IsTargetCanUseSkill(const CharacterData& inSource, const CharacterData& inTarget) const;

  std::string NAME() const;
  std::string TIP() const;
  std::string SPRateTip() const;
  std::string IconFullName() const;
  std::string ShortAnimationKeyName_Start() const { return GetShortAnimationName(AnimationKey_Start); }
  std::string ShortAnimationKeyName_Casting() const { return GetShortAnimationName(AnimationKey_Casting); }
  std::string ShortAnimationKeyName_Fire() const { return GetShortAnimationName(AnimationKey_Fire); }

  bool IsChargeSkill() const { return PROPERTY == 2; }
  bool CanRotate() const { return CAN_ROTATE == 1; }
  bool CanMove() const { return CAN_MOVE == 1; }
  bool IsInvincibility() const { return INVINCIBILITY == 1; }

  // TYPE split on "-"; an empty TYPE gives one empty code.
  const std::vector<std::string>& TYPEs() const;
  // TYPE as one decimal number; 0 when it is several codes or none.
  int32_t Element() const;
  // The skill screens' element from the whole TYPE text: one debuff code from
  // "8" to "14" gives its element, anything else All.
  AttributeStaticData::Element Type() const;
  // The localized "UI_Skill_Type_" text of each code, a line break after
  // every code that differs from the last one.
  std::string TypeName() const;
  // A code is the name (not the number) of a buff member of ElementType.
  bool IsBUFF() const;
  const std::vector<std::string>& StatusList() const;
  const std::vector<std::string>& NetStatusList() const;
  const std::vector<std::string>& RemoveStatusList() const;
  const std::vector<std::string>& VersionList() const;

 private:
  mutable std::optional<std::vector<std::string>> _Types;
  mutable std::optional<std::vector<std::string>> m_StatusList;
  mutable std::optional<std::vector<std::string>> m_NewStatusList;
  mutable std::optional<std::vector<std::string>> m_RemoveStatusList;
  mutable std::optional<std::vector<std::string>> _VersionList;
};
BOOST_DESCRIBE_STRUCT(SkillStaticData, (),
                      (ID, LevelGroup, SKILL_NAME, SKILL_TIP, HurtRateOnUI, HurtConstRateOnUI, SPRateOnUI, ICON,
                       HitCount, PROPERTY, ANIMATON_START, ANIMATON_CASTING, ANIMATON_FIRE, AnimationKey_Start,
                       AnimationKey_Casting, AnimationKey_Fire, CD_TIME, CAST_TIME, USING_TIME, COMBO_GROUP, COMBO_STEP,
                       AUTO_LEARN, FollowTarget, CancelAutoSelectTarget, SkillRotationSpeed, CAN_ROTATE, CAN_MOVE,
                       INVINCIBILITY, IsOverwriteByCharacter, TYPE, NORMAL_ATTACK_STEP, STATUS_IDs, NetSTATUS_IDs,
                       Remove_Status, VersionControl))
