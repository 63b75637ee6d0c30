#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

// The bulk rune sale: the player ticks slot parts and qualities, the panel
// counts the bag runes matching both and the money they bring, and one
// button sells them all in one request, without a confirmation.
//
// Only unlocked runes worn by no hero are offered, and a red rune matches no
// quality. Every showing, and every successful sale, starts again from the
// account copy with every toggle off. onSell, set by the opener, stays until
// another opener gives its own. The button does not wait for a sale under
// way: each press is one request. Main thread only.
class RuneSellPanel : public UIPanel<RuneSellPanel> {
 public:
  static constexpr std::string_view kTypeName = "RuneSellPanel";
  static constexpr std::string_view Name = "UI/Sell/RuneSellPanel";

  std::function<void()> onSell;
  engine::Ref<engine::Toggle> Part_1;
  engine::Ref<engine::Toggle> Part_2;
  engine::Ref<engine::Toggle> Part_3;
  engine::Ref<engine::Toggle> Part_4;
  engine::Ref<engine::Toggle> Part_5;
  engine::Ref<engine::Toggle> Part_6;
  engine::Ref<engine::Toggle> White;
  engine::Ref<engine::Toggle> Green;
  engine::Ref<engine::Toggle> Blue;
  engine::Ref<engine::Toggle> Purple;
  engine::Ref<engine::Toggle> Gold;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::Text> TotalMoney;
  // Copies of the account's items, read when the panel shows.
  std::vector<ItemData> _SourceItemDatas;
  std::vector<ItemData> _SellItemDatas;

  RuneSellPanel() = default;
  RuneSellPanel(const RuneSellPanel& other);

  // With a callback, it becomes onSell once the panel shows.
  static void ShowPanel(std::function<void()> inCallback = {});

  void Init();
  void Refresh();
  void OnToggleChange(bool) { Refresh(); }
  void OnClose() { ClosePanel(); }
  void OnSell();

 protected:
  void OnEnable() override;

 private:
  // The part toggles in part order, then the qualities in colour order.
  std::vector<engine::Toggle*> Toggles() const;
};
BOOST_DESCRIBE_STRUCT(RuneSellPanel, (UIPanel<RuneSellPanel>),
                      (Part_1, Part_2, Part_3, Part_4, Part_5, Part_6, White, Green, Blue, Purple, Gold, Count,
                       TotalMoney))
