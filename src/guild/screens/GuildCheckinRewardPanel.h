#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>
namespace Guild {
struct GuildCheckinRewardStaticData;
}

// One check-in reward of the guild's level: the check-ins it needs and what
// it can give.
class GuildCheckinRewardUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildCheckinRewardUI";

  engine::Ref<engine::Text> Info;
  engine::Ref<::ItemListUIControl> ItemListUIControl;

  const Guild::GuildCheckinRewardStaticData* Reward() const { return _Reward; }
  void SetReward(const Guild::GuildCheckinRewardStaticData* inReward);

 private:
  const Guild::GuildCheckinRewardStaticData* _Reward = nullptr;
};
BOOST_DESCRIBE_STRUCT(GuildCheckinRewardUI, (engine::Behaviour), (Info, ItemListUIControl))

// The check-in rewards of the account guild's level, one row widget each in
// display order; rewards beyond the widgets are not shown.
class GuildCheckinRewardPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildCheckinRewardPanel";

  std::vector<engine::Ref<GuildCheckinRewardUI>> Rewards;

  void Display();
};
BOOST_DESCRIBE_STRUCT(GuildCheckinRewardPanel, (engine::Behaviour), (Rewards))
