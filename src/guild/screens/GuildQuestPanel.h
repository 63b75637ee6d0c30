#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/RewardUIItem.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace Guild {
struct GuildQuestStaticData;
struct GuildQuestResult;
}  // namespace Guild

// The member's donation quests of the day, one row each, lowest level group
// first. While shown it notices the game clock passing midnight and asks
// the server for the new day's offer once.
class GuildQuestPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildQuestPanel";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  std::vector<const Guild::GuildQuestStaticData*> StaticDatas;
  // Game clock: the last offer check; the time the window is made.
  DateTime LastUpdateDate;

  // Rows from the account's offered quests, drawn again from the first.
  void Refresh();
  void DisplayItem(engine::Transform* inCell, int inIndex);

 protected:
  // A copy made from a loaded template counts from its own making.
  void Awake() override;
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GuildQuestPanel, (engine::Behaviour), (LoopScrollRect))

// One donation quest: its texts, picture and reward preview, and the
// hand-in button while it is offered and open (the done mark otherwise).
class GuildQuestUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildQuestUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Description;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::GameObject> Finish;
  engine::Ref<::RewardUIItem> RewardUIItem;

  const Guild::GuildQuestStaticData* StaticData() const { return _StaticData; }
  void SetStaticData(const Guild::GuildQuestStaticData* inStaticData);

  // The hand-in button. An item quest looks at the first owned stack of its
  // item only; a tag quest lets the player pick Count matching bag stacks.
  void OnCompleteQuest();
  void ProcessSelectItems();
  void ProcessResult(const Guild::GuildQuestResult& inResult);

 private:
  void Send(std::vector<ItemData> inItems);
  const Guild::GuildQuestStaticData* _StaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(GuildQuestUI, (engine::Behaviour), (Name, Description, Icon, Button, Finish, RewardUIItem))
