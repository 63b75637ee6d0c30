#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The paid revive prompt (template "UI/Stage/ReviveUIControl"): the revives
// left, the player's diamonds and the price. It is open while the play
// clock is paused, and ends by a revive through the server
// ("StageHandler.Revive"; the battle goes on), by giving up (the level
// decides the defeat), or stays open after a failed request.
//
// Lives in the battle scene's panel registry. Main thread only.
class ReviveUIControl : public UIPanel<ReviveUIControl> {
 public:
  static constexpr std::string_view kTypeName = "ReviveUIControl";
  static constexpr std::string_view Name = "UI/Stage/ReviveUIControl";
  static constexpr std::string_view PanelPath = Name;

  engine::Ref<engine::Text> CanReviveCount;
  engine::Ref<engine::Text> NowGold;
  engine::Ref<engine::Text> ReviveCost;

  // Shows and fills the prompt; counts the requests (the death check's
  // tests read the count).
  static void ShowPanel();
  static int32_t ShowCount() { return s_ShowCount; }
  static void ResetForTests() { s_ShowCount = 0; }

  void Show();
  void OnRevive();
  void OnClose();
  // Gives the revive up: the prompt goes and the level hears of the death.
  void ShowFailUI();

 private:
  static inline int32_t s_ShowCount = 0;
  bool m_Requesting = false;
};
BOOST_DESCRIBE_STRUCT(ReviveUIControl, (UIPanel<ReviveUIControl>), (CanReviveCount, NowGold, ReviveCost))
