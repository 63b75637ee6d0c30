#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// A modal picker in which the player chooses exactly SelectCount items from
// candidates (items handed in for a guild quest). One cached panel, hidden
// by Confirm and Cancel, cleared on each opening.
//
// The caller gets its own copy of the chosen items, in the order they were
// chosen; Cancel gives no list. Main thread only.
class ItemSelectPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemSelectPanel";
  static constexpr std::string_view Name = "UI/Item/ItemSelectPanel";

  using CallbackType = std::function<void(std::optional<std::vector<ItemData>>)>;

  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;
  engine::Ref<engine::GameObject> ConfirmButton;
  CallbackType Callback;
  int SelectCount = 0;

  // The picker order: by the type order of the item table, and within a
  // type the lower colour first.
  static bool PickerOrder(const ItemData& a, const ItemData& b);

  // Opens the panel on the main canvas with the candidates. Without a canvas
  // or a panel the callback gets no list at once.
  static void ShowPanel(std::vector<ItemData> inItems, int inSelectCount, CallbackType inCallback);

  const std::vector<ItemData>& ItemDatas() const { return _ItemDatas; }
  // Sorts the candidates by the picker order, draws them and clears the
  // choice.
  void SetItemDatas(std::vector<ItemData> inItems);
  // The chosen candidates, in the order chosen.
  std::vector<ItemData> SelectedItems() const;

  void DisplayItem(ItemIconControl* inIcon, int inIndex);
  void OnItemSelect(ItemIconControl* inIcon);
  void OnConfirm();
  void OnCancel();

 protected:
  void Start() override;

 private:
  bool IsChosen(std::size_t inIndex) const;

  std::vector<ItemData> _ItemDatas;
  // Indexes into _ItemDatas.
  std::vector<std::size_t> _SelectItemDatas;
  // The candidate each icon of the grid shows; the icons are keys only.
  std::map<const ItemIconControl*, std::size_t> _IconIndex;
  bool _Hooked = false;
};
BOOST_DESCRIBE_STRUCT(ItemSelectPanel, (engine::Behaviour), (ItemGridListUIControl, ConfirmButton, SelectCount))
