#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/EquipmentItem.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EquipAddClassMaterialUI;
class EquipmentInfo;
class GemAttrItem;
class GemMosaicInfo;
class ItemGridListUIControl;
class ItemIconControl;
struct WWWError;

// The equipment screen of one hero, on the hero hub's equipment tab: the
// six slots of the pieces the hero wears (and two fashion slots), a grid of
// the items the current mode works with, two piece views, and the upgrade
// modes: level-up by feeding materials (one by one, all at once, or every
// worn piece in turn), class-up, and socketing gems.
//
// Worn equipment stays with its hero (the server binds it), so equipping
// here only moves fashion pieces, and the grid lists no equipment. The
// upgrade requests show the busy overlay while in flight; a failed one
// changes nothing on the screen.
//
// Loaded once per lobby scene by the hub and kept under it. Main thread only.
class EquipmentPanel : public UIPanel<EquipmentPanel> {
 public:
  static constexpr std::string_view kTypeName = "EquipmentPanel";
  static constexpr std::string_view Name = "UI/TeamSet/EquipSetUIControl";

  enum class eOperatorMode : int32_t { None = 0, Normal = 1, Fashion = 2, AddExp = 3, AddClass = 4, Gem = 5 };
  BOOST_DESCRIBE_NESTED_ENUM(eOperatorMode, None, Normal, Fashion, AddExp, AddClass, Gem)

  // Chosen materials and their units, in the order they were first chosen;
  // an item is one stack, known by its unique id.
  using MaterialMap = std::vector<std::pair<ItemData, int32_t>>;

  engine::Ref<::ItemGridListUIControl> ItemGridListUIControl;
  engine::Ref<::EquipAddClassMaterialUI> EquipAddClassMaterialUI;
  engine::Ref<::GemMosaicInfo> GemMosaicInfo;
  std::vector<engine::Ref<EquipmentItem>> EquipingIcons;
  std::vector<engine::Ref<EquipmentItem>> FashionIcons;
  std::vector<engine::Ref<engine::GameObject>> EquipingIconObjects;
  std::vector<engine::Ref<engine::GameObject>> FashionIconObjects;
  engine::Ref<EquipmentInfo> LeftEquipInfo;
  engine::Ref<EquipmentInfo> RightEquipInfo;
  engine::Ref<EquipmentInfo> EquipmentInfoPrefab;
  engine::Ref<engine::GameObject> EquipmentInfo_LeftAnchor;
  engine::Ref<engine::GameObject> EquipmentInfo_RightAnchor;
  engine::Ref<engine::Text> CostMoneyText;
  engine::Ref<engine::Text> AddExpMoney;
  engine::Ref<engine::Text> AddClassMoney;
  engine::Ref<engine::GameObject> BreakAllObject;
  engine::Ref<engine::GameObject> AutoEquipObject;
  engine::Ref<engine::GameObject> CancelAddObject;
  engine::Ref<engine::GameObject> AddExpObject;
  engine::Ref<engine::GameObject> AutoExpObject;
  engine::Ref<engine::GameObject> AddClassObject;
  engine::Ref<engine::GameObject> AddGemObject;
  engine::Ref<engine::GameObject> EquipingShowHideButton;
  engine::Ref<engine::Text> BagItemCount;
  std::function<void(const RoleData&)> onChangeRole;
  std::function<void(const ItemData&, bool)> onEquipChange;
  float LobbyCameraReferenceWidth = 0;
  float LobbyCameraReferenceWidth1920x1080 = 511.6889f;
  engine::Ref<engine::RectTransform> LobbyCameraReferenceTransform;

  eOperatorMode _NowMode = eOperatorMode::Normal;
  std::optional<ItemData> _NowSelectItem;
  std::string _RoleID;
  bool _Inited = false;
  std::vector<RoleData> _SortRoleDatat;
  bool _IsViewed = false;
  std::vector<ItemData> _ShowItemList;
  MaterialMap _AddMaterialMap;

  EquipmentPanel() = default;
  // A copy starts with no views, no hero and no choice.
  EquipmentPanel(const EquipmentPanel& other);

  // The account's record of the hero shown, or null when it is not owned.
  RoleData* NowRoleData() const;

  // Fills the screen for the hero; None keeps the mode.
  void SetData(std::string_view inRoleID, eOperatorMode inMode);
  void Init();
  void SetRole(std::string_view inRoleID);
  void RefreshLayout();
  void RefreshButtons();
  // The previous (false) or next (true) owned hero, wrapping at both ends.
  void OnChangeRole(bool isRight);
  void OnChangeRole(std::string_view inRoleID);

  // A slot icon, or in the gem mode a grid cell, was tapped.
  void OnShowEquipInfo(ItemIconControl* inIcon);
  void OnEquipInfoCloss();
  void Cancel();
  void OnEquipChange(const ItemData& inItem, bool isEquiping);
  void OnSell() { RefreshItems(); }
  void OnAutoSell();
  void OnClickEmptyEquipGrid(std::string_view /*inPart*/) { RefreshItems(); }
  void SetShowOtherEquiping(bool /*isShow*/) { RefreshItems(); }
  void OnOK() {}
  void OnAddBagSize() {}
  void OnSkinTab() {}
  void OnSelectAddClassType(const std::string& /*inItemID*/) {}

  // The grid.
  void RefreshItems();
  void DisplayItem(ItemIconControl* inIcon, int inIndex);
  void ClearGridSelect();
  // a sorts before b when negative.
  static int CompareGridItems(const ItemData& a, const ItemData& b);

  // Level-up.
  void OnAddExp(const ItemData& inItem);
  void OnMaterialClick(ItemIconControl* inIcon);
  void OnMaterialCutBack(ItemIconControl* inIcon);
  void OnInfoPanelDelMaterial(ItemIconControl* inIcon);
  void OneKeyMaterial();
  void OnUpgradeOK();
  int32_t GetAddExpCostMoney();
  // floor(floor(exp x costMoney) x (1 - reduction)), in single precision.
  static int32_t AddExpCost(int32_t inExp, float inCostMoney, float inReduction);
  // The automatic choice of experience items for the piece, added to the map.
  void AddMaterial(const ItemData& inPiece);
  void OneKeyAddExp();
  void SetRoleDataAndFightValueUp(int32_t inBefore);
  // The piece is at the level the account allows.
  static bool IsAtLevelCap(const ItemData& inPiece);
  // Experience of the choice.
  int32_t ChosenExp() const;
  int32_t ChosenCount(const ItemData& inItem) const;

  // Class-up and gems.
  void OnAddClass(const ItemData& inItem);
  void OnAddGem(const ItemData& inItem);
  void OnInfoRemoveGem(const ItemStaticData* inGem);
  void OnInfoGemSelect(GemAttrItem* /*inCell*/) {}

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  engine::Task AddSingleExp(std::vector<ItemData> inPieces);
  engine::Task EquipAddExpEffect(ItemData inPiece);
  engine::Task EquipAddExpRoleEffect();

  void UpgradeAddExp();
  void UpgradeAddClass();
  void UpgradeGem();
  void OnAddExpReply(const ItemData* inItem, int32_t inBefore);
  void OnAddClassReply(const ItemData* inItem, int32_t inBefore, const ItemData& inOld);
  void OnGemReply(const ItemData* inItem, int32_t inBefore, const ItemStaticData* inGem);
  // Calls the hub's UpdateRoleInfo (and RefreshRemind_Equip when asked).
  static void UpdateHub(bool withRemind);
  static void RefreshHubRemind();
  // The hero's fight value as an integer; recomputed when asked.
  int32_t HeroFightValue(bool recompute) const;
  bool IsWornByHero(const ItemData& inItem) const;
  void ShowFightValueUp(int32_t inBefore, float inDelay);
  void SetClassCostText(const ItemData& inItem);
  void SetMaterialCount(const ItemData& inItem, int32_t inCount);
  void RemoveMaterial(const ItemData& inItem);
  std::vector<ItemIconControl*> GridIcons() const;
  void HideViews();
  static void Message(std::string_view inTitleKey, std::string_view inTextKey);

  // One-key level-up: the reply of the piece in flight.
  bool _OneKeyFinished = false;
  bool _OneKeyFailed = false;
  int32_t _OneKeyHandled = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentPanel, (UIPanel<EquipmentPanel>),
                      (ItemGridListUIControl, EquipAddClassMaterialUI, GemMosaicInfo, EquipingIcons, FashionIcons,
                       EquipingIconObjects, FashionIconObjects, EquipmentInfoPrefab, EquipmentInfo_LeftAnchor,
                       EquipmentInfo_RightAnchor, CostMoneyText, AddExpMoney, AddClassMoney, BreakAllObject,
                       AutoEquipObject, CancelAddObject, AddExpObject, AutoExpObject, AddClassObject, AddGemObject,
                       EquipingShowHideButton, BagItemCount, LobbyCameraReferenceWidth1920x1080,
                       LobbyCameraReferenceTransform))
