#pragma once

#include "battle/model/SceneResultData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class ExpeditionBattleControl;

// The end of an expedition battle: won or lost, the rewards, and the HP left
// of both sides as the ending wrote them into the day's record. Closing it
// runs the battle's callback, which goes back to the lobby.
class ExpeditionResultPanel : public UIPanel<ExpeditionResultPanel> {
 public:
  static constexpr std::string_view kTypeName = "ExpeditionResultPanel";
  static constexpr std::string_view Name = "UI/Activity/ExpeditionResultPanel";

  std::vector<engine::Ref<ExpeditionRoleUI>> PlayerRoleUIs;
  std::vector<engine::Ref<ExpeditionRoleUI>> EnemyRoleUIs;
  engine::Ref<::ItemListUIControl> RewardItemListUIControl;
  engine::Ref<engine::GameObject> WinObject;
  engine::Ref<engine::GameObject> LostObject;
  engine::Ref<::ExpeditionBattleControl> ExpeditionBattleControl;
  SceneResultData ResultData;
  bool IsWin = false;
  std::function<void()> Callback;

  static void ShowPanel(::ExpeditionBattleControl* inControl, bool IsWin, const SceneResultData& inResult,
                        std::function<void()> inCallback);
  // Fills the window from the fields above.
  void Display();
  void OnOK();
};
BOOST_DESCRIBE_STRUCT(ExpeditionResultPanel, (UIPanel<ExpeditionResultPanel>),
                      (PlayerRoleUIs, EnemyRoleUIs, RewardItemListUIControl, WinObject, LostObject))
