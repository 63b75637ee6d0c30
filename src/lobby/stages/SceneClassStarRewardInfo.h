#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "tables/catalogue/SceneClassStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reward panel of one chapter star step: the step's reward preview,
// the stars earned (capped at the need) against the need, and the claim
// button, shown while the step is unclaimed and covered while the stars are
// short. The claim itself is the caller's (the stage list's) handler.
//
// One per lobby scene on the dialog canvas, reused for every step; it is
// not on the tool bar's history. Main thread only.
class SceneClassStarRewardInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SceneClassStarRewardInfo";
  static constexpr std::string_view Name = "UI/Stage/SceneClassStarRewardInfo";

  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> StarCountText;
  engine::Ref<engine::RecyclingScrollList> RewardList;
  engine::Ref<engine::GameObject> GetButton;
  engine::Ref<engine::GameObject> HideButton;
  engine::Ref<engine::GameObject> GetedObj;
  int _Step = 0;
  std::vector<ItemData> ItemDataList;
  std::function<void(SceneClassStarRewardInfo*)> onClick;

  // Shows the panel for the step of the ladder; nothing happens when the
  // panel cannot be had.
  static void ShowPanel(const std::string& inTitle, const SceneClassStarRewardStaticData& inRow, int inStep,
                        std::function<void(SceneClassStarRewardInfo*)> inCallback);

  // The ladder shown (looked up by its chapter and type), or null.
  const SceneClassStarRewardStaticData* StaticData() const;

  void Show(const std::string& inTitle, const SceneClassStarRewardStaticData& inRow, int inStep);
  // Money and gold first, best quality first; then the rest from the lowest
  // quality up, equal qualities by item id as text.
  void ProcessItemList(const std::string& inDropIDs);
  void DisplayItem(engine::Transform* inCell, int inIndex);

  // The claim and the close buttons.
  void OnClick();
  void OnHide();
  void HidePanel();

  // The preview's order, for the claim panel and its tests.
  static void SortPreview(std::vector<ItemData>& inItems);

 private:
  std::optional<std::pair<std::string, int>> _Ladder;
};
BOOST_DESCRIBE_STRUCT(SceneClassStarRewardInfo, (engine::Behaviour),
                      (NameText, StarCountText, RewardList, GetButton, HideButton, GetedObj))
