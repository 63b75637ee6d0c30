#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "online/rooms/NetBattleMessagePanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The room battle's score board. Its rows come with the room score table;
// the room synchroniser already hands its quick-message part the room's
// quick messages.
class KingBattlePanel : public UIPanel<KingBattlePanel> {
 public:
  static constexpr std::string_view kTypeName = "KingBattlePanel";
  static constexpr std::string_view Name = "UI/Activity/KingBattlePanel";

  engine::Ref<::NetBattleMessagePanel> NetBattleMessagePanel;

  // Opens the board, or finds it open, without blocking; the callback gets
  // it, or none when it cannot be made.
  static void GetKingBattlePanel(std::function<void(KingBattlePanel*)> inCallback);
};
BOOST_DESCRIBE_STRUCT(KingBattlePanel, (UIPanel<KingBattlePanel>), (NetBattleMessagePanel))
