#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "quests/model/QuestData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class ItemIconControl;
class QuestPanel;
struct QuestStaticData;

// One row of a quest list: texts, progress, rewards, the claim and claimed
// marks, the claim button and the go button that leads to where the quest's
// progress is made. Drawn by the quest screen and by other screens that list
// quests without one (those may hear of each claim). Every part but the
// reward list may be missing from a template and is then skipped.
//
// Main thread only.
class QuestItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "QuestItem";

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> SubTitle;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::Text> Reward;
  engine::Ref<engine::Text> Value;
  engine::Ref<engine::GameObject> SubTitleImage;
  engine::Ref<engine::Image> ValueBar;
  engine::Ref<engine::GameObject> Received;
  engine::Ref<engine::GameObject> CanReceive;
  engine::Ref<engine::GameObject> GoButton;
  engine::Ref<engine::GameObject> GoObject;
  engine::Ref<engine::Image> Icon;
  engine::Ref<::ItemListUIControl> ItemListUIControl;

  ::QuestData QuestData;
  engine::Ref<QuestPanel> QuestPanelRef;
  // Told of each successful claim, after the row has redrawn.
  std::function<void(const ::QuestData&)> OnReceiveAction;

  // The progress text and bar fill of a value against its row.
  static std::pair<std::string, float> Progress(const QuestStaticData& inRow, int inValue);
  // Name, "x", count and a blank per pair, in the map's order.
  static std::string RewardText(const InsertionOrderedMap<int32_t>& inDrops);

  void SetQuest(const ::QuestData& inQuest, QuestPanel* inPanel);
  void Refresh();
  void OnReceive();
  void OnGo();
  void OnShowItemInfo(ItemIconControl* inIcon);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Go(const QuestStaticData& inRow);
};
BOOST_DESCRIBE_STRUCT(QuestItem, (engine::Behaviour),
                      (Title, SubTitle, Info, Reward, Value, SubTitleImage, ValueBar, Received, CanReceive, GoButton,
                       GoObject, Icon, ItemListUIControl))
