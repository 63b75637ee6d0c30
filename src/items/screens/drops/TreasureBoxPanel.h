#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/drops/DropDKPItem.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

struct NewStoreStaticData;

// The contents of a box, on the top canvas: a line per currency and a list
// of the other items; opened for a store row it also offers the box free or
// for its price.
//
// The store row stays from the last store SetData; a later SetData by drop
// id leaves it while hiding both buttons. Main thread only.
class TreasureBoxPanel : public UIPanel<TreasureBoxPanel> {
 public:
  static constexpr std::string_view kTypeName = "TreasureBoxPanel";
  static constexpr std::string_view Name = "UI/TreasureBox/TreasureBoxPanel";
  static constexpr bool IsPopup = true;

  bool IsOpenByStore = true;
  engine::Ref<engine::Image> BigIcon;
  engine::Ref<engine::Text> TreasureBoxName;
  engine::Ref<engine::Transform> DKPItemAnchor;
  engine::Ref<DropDKPItem> DKPItemPrefab;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::Image> MoneyCostImage;
  engine::Ref<engine::Text> Cost;
  engine::Ref<engine::GameObject> GetButton;
  engine::Ref<engine::GameObject> FreeButton;
  engine::Ref<engine::GameObject> ButtomUI;
  std::string _DropID;
  const ::NewStoreStaticData* NowStoreData = nullptr;

  TreasureBoxPanel() = default;
  TreasureBoxPanel(const TreasureBoxPanel& other);

  static void ShowPanel(std::function<void(TreasureBoxPanel*)> inCallback);
  // Closes it with OnClose.
  static void HidePanel();

  // A box by its drop id, inInfo as its name; both buttons hidden.
  void SetData(const std::string& inDropID, const std::string& inInfo);
  // The box a store row sells, with its buttons.
  void SetData(const ::NewStoreStaticData* inStoreData, bool CanBuy, bool inIsOpenByStore);

  void OnButtonClick();
  void OnFreeClick();
  void OnClose();
  void ClosePanel() { OnClose(); }

 private:
  // The store hub's purchase of the row; the panel closes when it is done.
  void Buy(bool inRefreshRemind);
};
BOOST_DESCRIBE_STRUCT(TreasureBoxPanel, (UIPanel<TreasureBoxPanel>),
                      (IsOpenByStore, BigIcon, TreasureBoxName, DKPItemAnchor, DKPItemPrefab, ItemListUIControl,
                       MoneyCostImage, Cost, GetButton, FreeButton, ButtomUI))
