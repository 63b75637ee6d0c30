#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/runes/RuneSetItem.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class ItemIconControl;

// The backpack screen: what the player owns in tabs, each filtered by a
// sub-choice (equipment part, gem colour, rune slot or rune set), sorted by
// colour and level; the bag fill; the item info of a tapped item; bulk
// selling and breaking; buying bag space.
//
// A cached panel: its tab, rune sub-mode and sub-choices survive closing,
// so the player comes back to the list they left (the first opening always
// starts on the Normal tab). Lists are rebuilt from the account copy on
// every refresh. Closing clears the new marks of equipment and runes, but
// only of the lists a refresh showed during that opening.
// Main thread only.
class BackpackUIControl : public UIPanel<BackpackUIControl> {
 public:
  static constexpr std::string_view kTypeName = "BackpackUIControl";
  static constexpr std::string_view Name = "UI/Backpack/BackpackUIControl";

  enum class eBackpackType { Equip = 0, Gem = 1, Rune = 2, Normal = 3, Ticket = 4, Fragment = 5, DKP = 6 };
  enum class eRuneMode { Position = 0, Type = 1 };

  eBackpackType _eBackpackType = eBackpackType::Equip;
  eRuneMode _eRuneMode = eRuneMode::Position;
  std::string _EquipPart;
  int _GemColor = 0;
  std::string _RunePart;
  std::string _RuneSetID;
  engine::Ref<engine::Transform> RuneSetItemTransform;
  engine::Ref<RuneSetItem> RuneSetItemPrefab;
  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;
  engine::Ref<engine::GameObject> TabObject;
  engine::Ref<engine::GameObject> EquipTabObject;
  engine::Ref<engine::GameObject> GemTabObject;
  engine::Ref<engine::GameObject> RuneTabObject;
  engine::Ref<engine::GameObject> RuneTabObject_Pos;
  engine::Ref<engine::GameObject> RuneTabObject_Type;
  engine::Ref<engine::Text> BagSizeText;
  engine::Ref<engine::GameObject> SellAllButton;
  engine::Ref<engine::GameObject> BreakAllButton;
  engine::Ref<engine::GameObject> NoItemInfoObject;
  std::vector<engine::Color> _TextColors;
  bool _Inited = false;
  bool _IsViewedEquip = false;
  bool _IsViewedRune = false;
  std::vector<ItemData> _ShowItemList;
  bool _InitRuneSet = false;

  BackpackUIControl() = default;
  BackpackUIControl(const BackpackUIControl& other);

  // The account's items with units (fitted ones included), in its order.
  static std::vector<ItemData*> Items();

  // Tab toggles; each acts only when switched on.
  void OnEquip(bool isOn);
  void OnGem(bool isOn);
  void OnRune(bool isOn);
  void OnNormalItem(bool isOn);
  void OnTicket(bool isOn);
  void OnFragment(bool isOn);
  void OnDKP(bool isOn);
  void OnRuneTab_Pos(bool isOn);
  void OnRuneTab_Type(bool isOn);

  // Sub-choices: a part name of ItemStaticData::EquipPart ("" for all), a
  // gem colour (0 for all), a rune slot and a rune set ("" for all).
  void OnClickEquip(std::string_view inPart);
  void OnClickGemColor(int inColor);
  void OnClickRunePart(std::string_view inSlot);
  void OnClickRuneSet(std::string_view inSetID);

  void Refresh();
  void ShowItems(std::vector<ItemData> inItems);
  void ShowHideObjects();
  void OnDisplayItem(ItemIconControl* inIcon, int inIndex);
  void OnShowItemInfo(ItemIconControl* inIcon);

  void OnAddBagSize();
  void OnSellAll();
  void OnBreakAll();
  void OnSetColumnCount() {}

  // The backpack order: the better colour first; within a colour, pieces of
  // equipment and runes by level and pets by affection, higher first.
  static bool BackpackOrder(const ItemData& x, const ItemData& y);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowFiltered(bool (*inKeep)(const ItemData&));
  void InitRuneSets();
};
BOOST_DESCRIBE_STRUCT(BackpackUIControl, (UIPanel<BackpackUIControl>),
                      (RuneSetItemTransform, RuneSetItemPrefab, ItemGridListUIControl, TabObject, EquipTabObject,
                       GemTabObject, RuneTabObject, RuneTabObject_Pos, RuneTabObject_Type, BagSizeText, SellAllButton,
                       BreakAllButton, NoItemInfoObject))
