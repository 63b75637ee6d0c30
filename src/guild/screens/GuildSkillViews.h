#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "guild/model/GuildData.h"
#include "guild/model/GuildStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// A row that raises one of the guild's skills with the guild's points. The
// row works on the guild record and skill it is given, so a template or
// owner that hands it both gets a working raise button.
class LevelSkillItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LevelSkillItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> CostInfo;
  engine::Ref<engine::GameObject> UpgradeButton;
  std::optional<Guild::GuildData> _GuildData;
  Guild::GuildStaticData::SkillType _SkillType = Guild::GuildStaticData::SkillType::StaminaIncrease;
  engine::Ref<engine::GameObject> LvUpButton;
  // Run after a raise the server accepted.
  std::function<void()> OnSkillUpdate;

  void SetData(Guild::GuildStaticData::SkillType inType, const Guild::GuildData& inGuild);
  void OnLvUp();
};
BOOST_DESCRIBE_STRUCT(LevelSkillItem, (engine::Behaviour), (Icon, Info, Level, CostInfo, UpgradeButton, LvUpButton))

// One guild level's strip: which skills that level lets the guild raise.
class GuildLevelSkillUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildLevelSkillUIControl";

  engine::Ref<engine::Text> LevelLabel;
  // One per skill index.
  std::vector<engine::Ref<engine::Image>> CanUseObjects;
  std::vector<engine::Ref<engine::Image>> HaveNextObjects;
  std::vector<engine::Ref<engine::Button>> SkillButtonObjects;
  int32_t Level = 0;

  void SetLevel(int32_t inLevel);
};
BOOST_DESCRIBE_STRUCT(GuildLevelSkillUIControl, (engine::Behaviour),
                      (LevelLabel, CanUseObjects, HaveNextObjects, SkillButtonObjects))
