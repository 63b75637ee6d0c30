#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "hero/screens/SimpleHeadPic.h"
#include "hero/screens/training/AttrItem.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
struct GuildActivityQuestSkillStaticData;

namespace engine {
class Transform;
}  // namespace engine

// One guild activity skill: its level, the price of the next level and the
// raise button.
class GuildActivitySkillItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildActivitySkillItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> Cost;
  const GuildActivityQuestSkillStaticData* _GuildActivityQuestSkillStaticData = nullptr;

  void SetData(const GuildActivityQuestSkillStaticData* inRow);
  // Checks the level limit and the held points before asking the server.
  void OnAddLevel();

  // The account's level of the skill; 0 without an entry.
  static int32_t LevelOf(std::string_view inSkillID);
  // The price of the level after inLevel; "0" once inLevel is the top.
  static std::string CostText(const GuildActivityQuestSkillStaticData& inRow, int32_t inLevel);
};
BOOST_DESCRIBE_STRUCT(GuildActivitySkillItem, (engine::Behaviour), (Icon, Info, Level, Cost))

// The guild activity skill window: the skills with their raise buttons and
// the attack and HP rates they give each element. It closes itself while
// the feature switch is off.
class GuildActivitySkillUIPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildActivitySkillUIPanel";
  static constexpr std::string_view Name = "UI/Guild/GuildActivityQuest/GuildActivitySkillPanel";

  engine::Ref<engine::RecyclingScrollList> SkillLoopScrollRect;
  engine::Ref<::SimpleHeadPic> SimpleHeadPic;
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> Point;
  // Five rows each, Wind, Water, Fire, Dark and Light in that order.
  std::vector<engine::Ref<AttrItem>> AttackAttrItemList;
  std::vector<engine::Ref<AttrItem>> HPAttrItemList;

  void SetData();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void RefreshInfo();

  // "+" and the rate in percent under "#0.0", then "%": 0.125 is "+12.5%".
  static std::string RateText(float inRate);
  // The held count of the first stack of contribution points; 0 without one.
  static int32_t HeldPoints();

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(GuildActivitySkillUIPanel, (engine::Behaviour),
                      (SkillLoopScrollRect, SimpleHeadPic, PlayerName, Point, AttackAttrItemList, HPAttrItemList))
