#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/SkillManager.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillData.h"
#include "hero/model/UISkillData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A skill icon: picture, name, level, its place in the hero's list and the
// upgrade dot. The hero list and three-icon rows also show whether the skill
// is learned, equipped and can be swapped in. Main thread only.
class SkillIconControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SkillIconControl";
  using GenreSet = std::set<std::string, std::less<>>;

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> SkillNameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> EquipSkillNumText;
  engine::Ref<engine::GameObject> LineObj;
  engine::Ref<engine::GameObject> SelectObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::Text> LockLvText;
  engine::Ref<engine::GameObject> EquipObjRoot;
  engine::Ref<engine::GameObject> EquipObj;
  engine::Ref<engine::GameObject> LevelObj;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::GameObject> CanChange;
  engine::Ref<engine::GameObject> NoChange;

  std::optional<RoleData> _RoleData;
  std::optional<::SkillData> _SkillData;
  std::function<void(const ::SkillData&)> onClick;

  const ::SkillData* SkillData() const { return _SkillData ? &*_SkillData : nullptr; }
  bool Selected() const;
  void SetSelected(bool inValue);
  std::string Genre() const { return _SkillData ? _SkillData->Genre : std::string(); }

  // inSkillData may be a record of the account's own lists (its place label
  // then shows) or a copy (no label).
  void SetData(const RoleData* inRoleData, const ::SkillData* inSkillData, const GenreSet* inEndGenres,
               const GenreSet* inEquipSkills, const SkillManager::MaterialMap& inMatItems,
               std::function<void(const ::SkillData&)> inCallback, bool dynamicShowHide);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(SkillIconControl, (engine::Behaviour),
                      (Icon, SkillNameText, LevelText, EquipSkillNumText, LineObj, SelectObj, LockObj, LockLvText,
                       EquipObjRoot, EquipObj, LevelObj, Remind, CanChange, NoChange))

// One row of the skill page: the icon, the name, and a lock for a place not
// open yet.
class SkillSetupInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SkillSetupInfoUI";

  engine::Ref<::SkillIconControl> SkillItemIconControl;
  engine::Ref<engine::Text> SkillNameText;
  engine::Ref<engine::GameObject> SkillAttackUpObj;
  engine::Ref<engine::Text> SkillAttackUpText;
  engine::Ref<engine::GameObject> LockObj;

  std::optional<::SkillData> _SkillData;
  const ::SkillData* SkillData() const { return _SkillData ? &*_SkillData : nullptr; }

  void SetData(const RoleData* inRoleData, const ::SkillData* inSkillData, const SkillIconControl::GenreSet* inEndGenres,
               const SkillIconControl::GenreSet* inEquipSkills, const SkillManager::MaterialMap& inMatItems,
               float inPlusRate);
  void Lock(std::string_view inLockMessage);
};
BOOST_DESCRIBE_STRUCT(SkillSetupInfoUI, (engine::Behaviour),
                      (SkillItemIconControl, SkillNameText, SkillAttackUpObj, SkillAttackUpText, LockObj))

// Three skill icons in a row, made from one template on first need; marks
// which learned skills may be swapped for a waiting one.
class SkillListObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SkillListObject";

  engine::Ref<engine::GameObject> SkillIconPrefab;
  engine::Ref<engine::GameObject> Left;
  engine::Ref<engine::GameObject> Center;
  engine::Ref<engine::GameObject> Right;
  engine::Ref<SkillIconControl> LeftIcon;
  engine::Ref<SkillIconControl> CenterIcon;
  engine::Ref<SkillIconControl> RightIcon;

  void SetData(const RoleData* inRoleData, const UISkillData& inUISkillData, const SkillIconControl::GenreSet* inEndGenres,
               const SkillIconControl::GenreSet* inEquipSkills, const SkillManager::MaterialMap& inMatItems,
               std::function<void(const SkillData&)> onClick);
  void SetData(const RoleData* inRoleData, const SkillData* inLeftData, const SkillData* inCenterData,
               const SkillData* inRightData, const SkillIconControl::GenreSet* inEndGenres,
               const SkillIconControl::GenreSet* inEquipSkills, const SkillManager::MaterialMap& inMatItems,
               std::function<void(const SkillData&)> onClick);
  void ProcessChange(const SkillData* inWaitSelectSkillData);
  void HideChange();
};
BOOST_DESCRIBE_STRUCT(SkillListObject, (engine::Behaviour), (SkillIconPrefab, Left, Center, Right))

// A bare clickable skill icon; hosts read SkillID from the icon they get.
class SimpleSkillIconControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SimpleSkillIconControl";

  engine::Ref<engine::Image> Icon;
  std::string SkillID;
  std::function<void(SimpleSkillIconControl*)> onClick;

  void SetData(const std::string& inSkillID);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(SimpleSkillIconControl, (engine::Behaviour), (Icon))
