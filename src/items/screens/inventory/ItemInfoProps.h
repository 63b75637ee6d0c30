#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The generic item view of the full-screen info host: the item's icon, name,
// description and source, how many the player owns, and a way to the shop
// that sells for it.
//
// onCancel runs whenever the view is hidden, at most once per show; the
// host sets it on every show. Main thread only.
class ItemInfoProps : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemInfoProps";
  static constexpr std::string_view Name = "UI/Item/ItemInfo_Props";

  engine::Ref<ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> Main_ItemAnchor;
  engine::Ref<engine::GameObject> FragMergeButton;
  engine::Ref<engine::GameObject> DropInfoButton;
  engine::Ref<engine::GameObject> SellButton;
  engine::Ref<engine::GameObject> ShopButton;
  engine::Ref<engine::Text> TotalCount;
  engine::Ref<engine::Text> ItemNameText;
  engine::Ref<engine::Text> ItemInfoText;
  engine::Ref<engine::Text> ItemSourceText;
  std::function<void()> onCancel;
  std::string ItemID;
  engine::Ref<ItemIconControl> MainIcon;

  ItemInfoProps() = default;
  ItemInfoProps(const ItemInfoProps& other);

  // Makes the main icon the first time.
  void Init();
  // Shows the item; nothing more than Init for none.
  void SetData(const ItemData* inItem);
  // The owned total of the shown kind; hidden for kinds that cannot be
  // owned and for DKP items.
  void SetTotalCount();

  // Sells one unit after a Yes; then the equipment screen rebuilds its grid
  // and the view closes. A failed sale leaves the view open.
  void OnSell();
  // Closes the view and takes the player to the event store that sells for
  // the shown item.
  void OnShopButton();
  void FragmentSnthesis() {}
  void OnDropInfo() {}
  // The close button.
  void OnClose();

 protected:
  void OnDisable() override;

 private:
  void RunCancel();
};
BOOST_DESCRIBE_STRUCT(ItemInfoProps, (engine::Behaviour),
                      (ItemIconPrefab, Main_ItemAnchor, FragMergeButton, DropInfoButton, SellButton, ShopButton,
                       TotalCount, ItemNameText, ItemInfoText, ItemSourceText, ItemID))
