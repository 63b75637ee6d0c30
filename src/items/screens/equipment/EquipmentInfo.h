#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "items/model/AttrDisplay.h"
#include "items/model/ItemData.h"
#include "items/screens/equipment/EquipInfoAttrItem.h"
#include "items/screens/equipment/EquipmentInfo_ClassUp.h"
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"
#include "items/screens/equipment/forge/GemAttrItem.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ItemStaticData;

// The view of one equipment piece: icon, name, source, level and progress,
// main attribute (optionally against another piece), sub-attribute rows with
// the locked slots explained, set texts, gem holes, exclusive hero and the
// buttons. Items without equipment data get a reduced form.
//
// Hosts own it (the equipment screen two of them, the forge screen one, the
// full-screen item info one). Levelling and class-up are handed to the host
// through callbacks; the host drives them with the two sub-views. The view
// itself sends selling, breaking, locking, taking off a fashion piece and
// removing a gem.
//
// onCancel runs when the view closes, once per time it is set (the
// full-screen host sets it at each show). Main thread only.
class EquipmentInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipmentInfo";
  static constexpr std::string_view Name = "UI/TeamSet/EquipInfo";

  enum class eEquipInfoMode : int32_t { Normal = 0, AddExp = 1, AddClass = 2, Gem = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(eEquipInfoMode, Normal, AddExp, AddClass, Gem)

  engine::Ref<::ItemIconControl> ItemIconPrefab;
  engine::Ref<engine::GameObject> Main_ItemAnchor;
  engine::Ref<engine::Text> ItemNameText;
  engine::Ref<engine::Text> ItemSourceText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> BaseExpText;
  engine::Ref<engine::Text> TotalCount;
  engine::Ref<engine::Text> SetInfo_2;
  engine::Ref<engine::Text> SetInfo_4;
  engine::Ref<engine::Text> SetInfo_6;
  engine::Ref<engine::Text> ExclusiveDescriptionText;
  engine::Ref<engine::Image> BaseExpBarImage;
  engine::Ref<engine::Image> ExclusiveRoleImage;
  engine::Ref<::EquipInfoAttrItem> MainAttr;
  engine::Ref<engine::RecyclingScrollList> SubAttrList;
  engine::Ref<engine::RecyclingScrollList> Hole_Gem_ScrollRect;
  engine::Ref<engine::GameObject> GemHoleObject;
  engine::Ref<engine::GameObject> EquipInfoObject;
  engine::Ref<engine::GameObject> ExclusiveEquipObject;
  engine::Ref<engine::GameObject> Remind_AddClass;
  engine::Ref<engine::Button> SellButton;
  engine::Ref<engine::Button> BreakButton;
  engine::Ref<engine::Button> UnEquipButton;
  engine::Ref<engine::Button> EquipButton;
  engine::Ref<engine::Button> AddExpButton;
  engine::Ref<engine::Button> AddClassButton;
  engine::Ref<engine::Button> GemButton;
  engine::Ref<::EquipmentInfo_LevelUp> EquipAddExpUI;
  engine::Ref<::EquipmentInfo_ClassUp> EquipAddClassUI;

  eEquipInfoMode NowMode = eEquipInfoMode::Normal;
  engine::Ref<::ItemIconControl> MainIcon;
  std::vector<AttrDisplay> _SubAttrItems;
  std::vector<GemAttrInfo> _GemAttrInfoList;

  std::function<void()> onLockStageChange;
  std::function<void(const ItemData&, bool)> onEquipChange;
  std::function<void(const ItemData&)> onAddExp;
  std::function<void(const ItemData&)> onAddClass;
  std::function<void(const ItemData&)> onAddGem;
  std::function<void()> onCancel;
  std::function<void()> onSell;
  // Set by hosts and kept; the view has no set preview and never takes a
  // chosen material back itself, so it calls neither.
  std::function<void()> onSetReview;
  std::function<void(::ItemIconControl*)> onInfoPanelDelMaterial;

  EquipmentInfo() = default;
  EquipmentInfo(const EquipmentInfo& other);

  // The item on the main icon, or null before the first show.
  const ItemData* ShownItem() const;

  void SetData(const ItemData* inItemData, const ItemData* inCompareBaseItem, bool isUpgrade);
  // Break, take off, equip, level up, class up, gem and the class-up dot
  // hidden; Sell keeps its state.
  void HideAllButton();
  void PrepareAddExp();
  void PrepareAddClass();
  void PrepareGem();
  // The chosen level-up materials emptied, the gem rows back to read only,
  // the upgrade buttons shown; the mode stays.
  void CancelUpgrade();
  void OnSelectAddExpMaterial(const ItemData& inItem);
  void OnRemoveAddExpMaterial(const ItemData& inItem);
  void OnSetAddExpMaterial(std::vector<std::pair<ItemData, int32_t>> inMaterials);

  // A read-only preview of a row the player need not own, every button hidden.
  void SetDataReview(const ItemStaticData* inRow);
  // An owned piece, read-only; nothing for an item without equipment data.
  // With isBackpack a piece fitted to no hero that has a break item offers
  // the break button while equipment breaking is switched on.
  void SetDataReview(const ItemData& inItem, const ItemData* inCompare, bool isUpgrade, bool isBackpack);
  // How many entries of the shown kind the account holds; "UI_Store_NotOwned"
  // for none, hidden for kinds that cannot be owned.
  void SetTotalCount();

  void OnAddExp();
  void OnAddClass();
  void OnAddGem();
  void OnSell();
  void OnBreak();
  void OnUnEquip();
  void OnEquip();
  void OnLockChange();
  void OnSetReview() {}
  // The close button.
  void OnClose();

  void DisplaySubAttr(engine::Transform* inCell, int inIndex);
  void DisplayGemAttr(engine::Transform* inCell, int inIndex);
  void OnInfoGemSelect(GemAttrItem* inCell);
  void OnInfoRemoveGem(GemAttrItem* inCell);
  int IndexOfSelectGemHole(const GemAttrInfo* inRow) const;
  // The sub rows of the shown item, padded with empty rows up to the stars
  // its row still lacks.
  void SetClassUpSubAttrInfo();

  // The gem rows of a piece: every hole its class group opens at its last
  // class, those beyond its slots locked with the caption of their index.
  static std::vector<GemAttrInfo> BuildGemRows(const ItemData& inItem);
  // The caption of a locked sub slot, by index (green first).
  static std::string SubSlotLockText(int inIndex);
  // (+0.#) or (-0.#) of this piece's number against the compared piece's,
  // empty for none; the first is the rise, the second the fall.
  static std::pair<std::string, std::string> Compare(const InsertionOrderedMap<std::string>& inMine,
                                                     const InsertionOrderedMap<std::string>& inOther,
                                                     std::string_view inKey);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void FirstUse();
  void CommonBlock(const ItemData& inItem);
  void ExclusiveBlock(const ItemData* inItem);
  void ReducedForm(const ItemData& inItem);
  void ApplyButtons(const ItemData& inItem);
  void ApplyGemHoles(const ItemData& inItem);
  void RedrawGems();
  void RedrawSubAttrs();
  // Sets the view's item after a reply, keeping the icon's click action off.
  void ShowItem(const ItemData& inItem);
  void Hide();

  IconAsyncControl _ExclusiveAsync;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfo, (engine::Behaviour),
                      (ItemIconPrefab, Main_ItemAnchor, ItemNameText, ItemSourceText, LevelText, BaseExpText,
                       TotalCount, SetInfo_2, SetInfo_4, SetInfo_6, ExclusiveDescriptionText, BaseExpBarImage,
                       ExclusiveRoleImage, MainAttr, SubAttrList, Hole_Gem_ScrollRect, GemHoleObject, EquipInfoObject,
                       ExclusiveEquipObject, Remind_AddClass, SellButton, BreakButton, UnEquipButton, EquipButton,
                       AddExpButton, AddClassButton, GemButton, EquipAddExpUI, EquipAddClassUI))
