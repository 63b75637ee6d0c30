#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/runes/RuneItem.h"
#include "items/screens/runes/RuneUpgradePanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RuneInfoUI;

// The rune page of the hero hub, for one hero at a time: the six slot cells,
// the worn runes' attribute totals, fight value and active sets, the set
// list, the bag rune grid with its set and part filters and its ten sort
// orders, and two rune info views side by side (left: a worn rune; right: a
// bag rune picked in the grid). The hub binds its hero switch and hands it
// the hero. Two working modes reuse the grid: feeding a rune (AddExp, with
// the feeding panel beside the grid) and batch selling (BatchSell); the
// screen also puts the best runes on at once.
//
// The info views are made from RuneInfoUIPrefab on the first SetData and
// live as long as the panel. Replies of rune requests may arrive after the
// panel was hidden; their redraws then run on the hidden panel. Main thread
// only.
class RuneUIPanel : public UIPanel<RuneUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "RuneUIPanel";
  static constexpr std::string_view Name = "UI/Runes/RuneUIPanel";

  enum class eOperationMode { Normal = 0, BatchSell = 1, AddExp = 2 };
  enum class eTabMode { Kind = 0, Position = 1 };
  enum class eSortType {
    Default = 0,
    Color = 1,
    Level = 2,
    Attack = 3,
    Defrence = 4,
    MaxHP = 5,
    Critical = 6,
    CriticalValue = 7,
    CriticalResist = 8,
    ResistAll = 9,
  };

  static constexpr engine::Color ActiveSetColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color SetColor{1.0f, 1.0f, 1.0f, 1.0f};

  engine::Ref<engine::Text> TitleName;
  engine::Ref<engine::Text> RuneFightValue;
  engine::Ref<engine::Text> RuneAttrText_Attack;
  engine::Ref<engine::Text> RuneAttrText_HP;
  engine::Ref<engine::Text> RuneAttrText_Defense;
  engine::Ref<engine::Text> RuneAttrText_Critical;
  engine::Ref<engine::Text> RuneAttrText_CriticalDamage;
  engine::Ref<engine::Text> RuneAttrText_CriticalResist;
  engine::Ref<engine::Text> RuneAttrText_ResistAll;
  engine::Ref<engine::Text> RuneAttrText_AttackSpeed;
  // The slot cells, entry k - 1 for part k.
  std::vector<engine::Ref<RuneItem>> RuneItemList;
  std::vector<engine::Ref<engine::Text>> ActiveSetNameList;
  engine::Ref<engine::GameObject> RuneSetsObject;
  engine::Ref<engine::RecyclingScrollList> RuneSetLoopScrollRect;
  engine::Ref<engine::GameObject> RuneItemsObject;
  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;
  engine::Ref<engine::Text> RuneSetDescription;
  engine::Ref<engine::GameObject> Select_Kind;
  engine::Ref<engine::GameObject> Select_Position;
  // The part filter marks, entry k - 1 for part k.
  std::vector<engine::Ref<engine::GameObject>> PartObjects;
  engine::Ref<engine::GameObject> FilterBoxButton;
  engine::Ref<engine::GameObject> FilterBox;
  engine::Ref<engine::Text> FilterText;
  engine::Ref<::RuneInfoUI> RuneInfoUIPrefab;
  engine::Ref<engine::GameObject> RuneInfoUIAnchor_Left;
  engine::Ref<engine::GameObject> RuneInfoUIAnchor_Right;
  // The feeding panel of the AddExp mode.
  engine::Ref<::RuneUpgradePanel> RuneUpgradePanel;
  engine::Ref<engine::Text> CostMoneyText;
  std::vector<engine::Ref<engine::GameObject>> NormalObjects;
  std::vector<engine::Ref<engine::GameObject>> BatchDecomposeObjects;
  std::vector<engine::Ref<engine::GameObject>> AddexpObjects;
  std::vector<engine::Ref<engine::GameObject>> AllOperationObjects;
  engine::Ref<engine::AudioSource> Destory_Audio;
  engine::Ref<engine::AudioSource> EquipAudio;

  // The screen switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;

  RuneUIPanel() = default;
  // A copy starts with no info views and no hero.
  RuneUIPanel(const RuneUIPanel& other);

  // Shows the runes of the hero (its character ID). A hero the account does
  // not own changes nothing but the ID.
  void SetData(std::string_view inRoleID);
  // Redraws the slots and the browsing area.
  void RefreshUI();
  void ShowRoleRune();
  // The Kind tab: the set list.
  void ShowRuneSet();
  // A set entry: the bag runes of that set.
  void SetRuneItems(const std::string& inSetID);
  // The Position tab: every bag rune.
  void ShowRunePos();
  // A part filter button, with its own PartObjects entry; the template's
  // buttons pass the part number instead.
  void OnChangeShowPart(engine::GameObject* inPartObject);
  void OnChangeShowPart(int inPart);
  // A slot cell.
  void ShowRuneInfo(RuneItem* inCell);
  void ProcessShowRuneInfo(const ItemData& inItem, bool isEquiped);
  void OnLeft();
  void OnRight();
  void OnChangeRole(std::string_view inRoleID);
  void OnAutoSell();
  void PlayEquipSound();
  void PlayDestorySound();
  // After an insert: both info views go.
  void OnMosaicEnd();
  // After an info view sold its rune.
  void OnSell();
  void CancelAllSelect();
  // Back to the Normal mode.
  void CancelOperation();
  // The set list's cell display action.
  void RuneSetDisplay(engine::Transform* inCell, int inIndex);

  // Feeding (AddExp): the grid becomes a material picker for the rune,
  // which the feeding panel shows with the preview of the picks.
  void PrepareAddExp(const ItemData& inRuneItem);
  // Batch selling (BatchSell): sells the picks after a Yes.
  void BatchDecompose();
  // Confirms the working mode: the level-up or the sale.
  void OnOperationOK();
  // Picks rune experience items, the largest first, until the rune's top.
  void OneKeyMaterial();
  // Puts the best bag rune of each part on the hero, by colour, and saves
  // the loadout in one request.
  void OnAutoEquip();
  // The money the picks cost, in CostMoneyText (feeding only).
  void RefreshCostMoneyInfo();

  // The money cost of feeding: floor(floor(exp x costMoney) x (1 -
  // reduction)), in single precision.
  static int32_t AddExpCost(int32_t inExp, float inCostMoney, float inReduction);
  // The colour of a money figure shown against a cost the player can pay.
  static constexpr engine::Color MoneyColor{0.96f, 0.73f, 0.031f, 1.0f};

  // Rebuilds the bag rune list for the tab, set, part filter and sort, and
  // hands it to the grid.
  void ShwoRuneItems();
  // The sort menu's buttons.
  void OnSortDefault();
  void OnSortByColor();
  void OnSortByLevel();
  void OnSortByAttr_Attack();
  void OnSortByAttr_Defrence();
  void OnSortByAttr_MaxHP();
  void OnSortByAttr_Critical();
  void OnSortByAttr_CriticalValue();
  void OnSortByAttr_CriticalResist();
  void OnSortByAttr_ResistAll();
  void RefreshSortResult();
  // The sort button: opens or closes the sort menu.
  void OnSortClick();
  // The grid's display hook.
  void RuneItemDisplay(ItemIconControl* inIcon, int inIndex);

  // A grid icon: in the Normal mode the picked bag rune beside the worn one;
  // in the working modes a locked rune's message, or the money figure.
  void ShowRuneInfo(ItemIconControl* inIcon);
  // Feeding's grid icon: one more unit picked, or a picked rune unpicked.
  void OnMaterialClick(ItemIconControl* inIcon);
  // Feeding's cut-back button: one unit less.
  void OnMaterialCutBack(ItemIconControl* inIcon);

  // Orders the runes as the sort type does: a strict order on the keys, so
  // any sort algorithm may run it; runes equal in every key keep no
  // particular order.
  static void SortRuneItems(std::vector<ItemData>& ioItems, eSortType inSortType);
  // The caption key of a sort type.
  static std::string_view SortCaption(eSortType inSortType);

  std::string _NowRoleID;
  eTabMode _NowTabMode = eTabMode::Position;
  eOperationMode _NowOperationMode = eOperationMode::Normal;
  eSortType _SortType = eSortType::Default;
  std::optional<std::string> _NowSetID;
  std::string _NowPartID = "0";
  std::vector<std::string> _SetIDs;
  std::vector<ItemData> _RuneItems;
  // Picked items by UID and how many of each; the feeding panel holds this
  // very map while it previews the picks.
  std::shared_ptr<InsertionOrderedMap<int32_t>> _OperationSelectItems =
      std::make_shared<InsertionOrderedMap<int32_t>>();
  engine::Ref<RuneInfoUI> _RuneInfoUI_Left;
  engine::Ref<RuneInfoUI> _RuneInfoUI_Right;
  std::vector<RoleData> _SortRoleDatat;
  bool _IsViewed = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  void SortBy(eSortType inSortType);
  void BindGrid();
  void ChangeRole(int inStep);
  std::vector<ItemIconControl*> GridIcons() const;
  // The rune the feeding panel holds, or null.
  const ItemData* FedRune() const;
  bool IsFedRuneAtTop() const;
  int32_t SelectionCost() const;
  // Shows a money figure, red when the account cannot pay it.
  void ShowCost(int64_t inCost);
  // A grid click that still carries the Normal handler in a working mode.
  void OnAddExpIconClick(const ItemData& inItem);
  // In the batch sale a tap picks an unlocked rune or drops it again.
  void OnBatchSellIconClick(ItemIconControl& inIcon);
  int64_t BatchSellTotal() const;
  void ConfirmAddExp();
  void ConfirmBatchSell();
  void OnRuneUpgraded(const ItemData& inUpgraded, const ItemData& inBefore, const std::string& inRoleID,
                      int64_t inFightValueBefore);
  // The integer part of the hero's fight value, recomputed; 0 for a hero
  // the account does not own.
  static int64_t HeroFightValue(const std::string& inRoleID);
  // The fight value popup, only when the integer part changed.
  static void ShowFightValueChange(const std::string& inRoleID, int64_t inBefore);
  bool _GridBound = false;
  bool _Enabled = false;
};
BOOST_DESCRIBE_STRUCT(RuneUIPanel, (UIPanel<RuneUIPanel>),
                      (TitleName, RuneFightValue, RuneAttrText_Attack, RuneAttrText_HP, RuneAttrText_Defense,
                       RuneAttrText_Critical, RuneAttrText_CriticalDamage, RuneAttrText_CriticalResist,
                       RuneAttrText_ResistAll, RuneAttrText_AttackSpeed, RuneItemList, ActiveSetNameList,
                       RuneSetsObject, RuneSetLoopScrollRect, RuneItemsObject, ItemGridListUIControl,
                       RuneSetDescription, Select_Kind, Select_Position, PartObjects, FilterBoxButton, FilterBox,
                       FilterText, RuneInfoUIPrefab, RuneInfoUIAnchor_Left, RuneInfoUIAnchor_Right, RuneUpgradePanel,
                       CostMoneyText, NormalObjects, BatchDecomposeObjects, AddexpObjects, AllOperationObjects,
                       Destory_Audio, EquipAudio))

// The info view names the panel's modes and the panel holds two views: the
// view's header comes after the panel's, whichever is included first.
#include "items/screens/runes/RuneInfoUI.h"
