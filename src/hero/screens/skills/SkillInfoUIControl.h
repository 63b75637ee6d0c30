#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemIconControl;
struct ItemStaticData;
struct AccountData;
class CharacterData;

// The skill detail panel of the skill page: name, level out of the top
// level, damage rate, element, SP text, the description with this hero's
// numbers, and while the skill can rise the upgrade block (hero level,
// money, three materials). The page makes it from its template once and
// carries out the upgrade it asks for. Main thread only.
class SkillInfoUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SkillInfoUIControl";
  static constexpr std::string_view Name = "UI/Skill/SkillInfoUIControl";

  engine::Ref<engine::Text> TitleNameText;
  engine::Ref<engine::Image> RoleIcon;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> DamageText;
  engine::Ref<engine::Text> SpText;
  engine::Ref<engine::Text> SkillDesc;
  std::vector<engine::Ref<engine::Image>> AttrIconList;
  engine::Ref<engine::GameObject> LevelUpObj;
  engine::Ref<engine::GameObject> LevelUpButton;
  engine::Ref<engine::GameObject> LevelUpOff;
  engine::Ref<engine::GameObject> LimitLvObj;
  engine::Ref<engine::Text> LimitLvText;
  engine::Ref<engine::Text> CostMoneyText;
  std::vector<engine::Ref<engine::GameObject>> MatMaskList;
  std::vector<engine::Ref<engine::GameObject>> MatIconParentList;
  engine::Ref<engine::GameObject> ItemIconPrefab;
  std::vector<engine::Ref<engine::Text>> MatCountList;
  engine::Color OkColor{1, 1, 1, 1};
  engine::Color NoColor{1, 0, 0, 1};
  engine::Ref<engine::GameObject> LevelUpEffectPrefab;
  engine::Ref<engine::GameObject> LevelUpEffectParent;

  std::optional<RoleData> _RoleData;
  std::optional<::SkillData> _SkillData;
  std::vector<engine::Ref<ItemIconControl>> MatIconList;
  std::function<void(const ::SkillData&)> onLevelUp;
  std::function<void(const ::SkillData&)> onSkillView;
  std::function<void()> onDisable;

  const ::SkillData* SkillData() const { return _SkillData ? &*_SkillData : nullptr; }

  void SetData(std::shared_ptr<engine::Sprite> inRoleIcon, const ::SkillData* inSkillData, const RoleData* inRoleData);
  void ShowLevelUpEffect();
  void ProcessMatItem(engine::GameObject* inMask, ItemIconControl* inIcon, engine::Text* inCountText,
                      const ItemStaticData* inMatItemData, int inCostCount);
  void OnLevelUp();
  void OnSkillView();
  void OnClose();

  // The description with its first placeholders filled: {k} takes value k
  // while there is one, later placeholders stay as written.
  static std::string FillDescription(std::string_view inText, const std::vector<int>& inValues);
  // The description's numbers: for each damage trigger of the skill,
  // floor(ATTACK x (rate x DMG_RATE) + rate x DMG_CONSTANT).
  static std::vector<int> DescriptionValues(const ::SkillData& inSkill, const CharacterData& inHero);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanUpgrade() const;
};
BOOST_DESCRIBE_STRUCT(SkillInfoUIControl, (engine::Behaviour),
                      (TitleNameText, RoleIcon, Icon, Remind, LevelText, DamageText, SpText, SkillDesc, AttrIconList,
                       LevelUpObj, LevelUpButton, LevelUpOff, LimitLvObj, LimitLvText, CostMoneyText, MatMaskList,
                       MatIconParentList, ItemIconPrefab, MatCountList, OkColor, NoColor, LevelUpEffectPrefab,
                       LevelUpEffectParent))
