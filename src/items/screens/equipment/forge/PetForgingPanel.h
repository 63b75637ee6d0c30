#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/forge/GemAttrItem.h"
#include "items/screens/equipment/forge/GemUpgradePanel.h"
#include "items/screens/equipment/forge/ItemExchangePanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct GemUpgradeResult;
struct ItemStaticData;
namespace engine {
class Transform;
}

// The forge screen: gems merged by fives, materials made from recipes, a
// hero's exclusive gear and hero or pet fragments made from universal
// fragments. A grid lists the account's items of the mode; the merge panel
// or the recipe list is the working area; an embedded equipment view takes
// gems out of a piece.
//
// The mode and the chosen recipe are statics, kept between openings (the
// merge panel and the portrait picker set them); the quality tab, the
// chosen gems and the show-equipped flag belong to the screen. A merge
// blocks the buttons from OK until its reward popup closes; a make is never
// blocked. Main thread only.
class PetForgingPanel : public UIPanel<PetForgingPanel> {
 public:
  static constexpr std::string_view kTypeName = "PetForgingPanel";
  static constexpr std::string_view Name = "UI/Pet/Forging/PetForgingPanel";

  enum class eForgingType : int32_t { Gem = 0, EquipMaterial = 1, SkillMaterial = 2, Equip = 3, Roles = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(eForgingType, Gem, EquipMaterial, SkillMaterial, Equip, Roles)
  enum class eQuality : int32_t { White = 0, Green = 1, Blue = 2, Purple = 3, Gold = 4, Red = 5 };
  BOOST_DESCRIBE_NESTED_ENUM(eQuality, White, Green, Blue, Purple, Gold, Red)

  // The mode, kept between openings.
  static inline eForgingType _NowType = eForgingType::Gem;
  // The chosen recipe of the recipe modes.
  static inline std::string _ItemExchangeFormulaID;

  engine::Ref<::GemUpgradePanel> GemUpgradePanel;
  engine::Ref<::ItemExchangePanel> ItemExchangePanel;
  engine::Ref<EquipmentInfo> EquipmentInfoPrefab;
  engine::Ref<engine::GameObject> EquipmentInfo_Anchor;
  engine::Ref<engine::GameObject> EquipInfoMask;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::Text> BagCount;
  engine::Ref<engine::GameObject> ItemListEmptyObject;
  engine::Ref<engine::GameObject> ShowUsingButtonParent;
  engine::Ref<engine::GameObject> ShowUsingButton;
  engine::Ref<engine::GameObject> AllButtonBlock;
  engine::Ref<engine::GameObject> MakeEquipButton;
  engine::Ref<engine::GameObject> CostMoneyObject;
  engine::Ref<engine::GameObject> OKButton;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Ref<engine::GameObject> QualityTabObject;
  engine::Ref<engine::GameObject> ItemExchangeButton_Equip;
  engine::Ref<engine::GameObject> ItemExchangeButton_Skill;
  engine::Ref<engine::GameObject> Select_Tab_White;
  engine::Ref<engine::GameObject> Select_Tab_Green;
  engine::Ref<engine::GameObject> Select_Tab_Blue;
  engine::Ref<engine::GameObject> Select_Tab_Purple;
  engine::Ref<engine::GameObject> Select_Tab_Gold;
  engine::Ref<engine::GameObject> Select_Tab_Red;
  engine::Ref<engine::GameObject> Tab_White;
  engine::Ref<engine::GameObject> Tab_Gold;
  engine::Ref<engine::GameObject> Tab_Red;

  engine::Ref<EquipmentInfo> EquipInfo;
  int32_t MakeNumber = 1;

  // Shows the screen through the registry and puts it on the lobby tool
  // bar's history; the callback gets it (null when it cannot be had).
  static void ShowPanel(std::function<void(PetForgingPanel*)> inCallback);

  void Init();
  void ClearData();
  void FilterShowItems();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  // The money of one action, also shown.
  int32_t RefreshCost();
  void OnMaterialClick(ItemIconControl* inIcon);
  void OnRemoveGemMaterial(const ItemStaticData* inGem);

  void OnGem(bool isOn);
  void OnEquip(bool isOn);
  void OnEquipMaterial(bool isOn);
  void OnSkillMaterial(bool isOn);
  void OnWhite() { OnQuality(eQuality::White); }
  void OnGreen() { OnQuality(eQuality::Green); }
  void OnBlue() { OnQuality(eQuality::Blue); }
  void OnPurple() { OnQuality(eQuality::Purple); }
  void OnGold() { OnQuality(eQuality::Gold); }
  void OnRed() { OnQuality(eQuality::Red); }
  void SetTab();
  void SetTabButtonState();
  void HideOKButton();
  // The gem and equipment modes: the merge panel shown for gems or for
  // fragments and gear. False, and nothing changed, while a merge plays.
  bool EnterMergeMode(eForgingType inType, eQuality inColor, bool isGem);
  void FinishMergeMode();
  // The two recipe modes: the recipe list in place of the merge panel.
  void ShowMaterialMode(eForgingType inType, ::ItemExchangePanel::eMode inMode);
  void SetPlaying(bool isPlaying);
  void OnOK();
  void OnCancel() { ClearData(); }
  void OnShowUsing(bool isOn);
  void OnClickMask();
  void OnEquipInfoClose();
  // The equipment view took a gem out while this screen was shown.
  void OnEquipInfoGemRemove(const GemAttrInfo& inGem);
  // A recipe row was chosen.
  void OnItemExchangeFormulaClick(const std::string& inStaticID);
  // The merge's answer, already applied to the inventory; null for a
  // failed request.
  void OnGemUpgrade(const GemUpgradeResult* inResult);
  // The keypad's text (null: cancelled).
  void OnInputNumber(const std::string* inText);
  // The make's answer (null: failed) for the recipe and the sources it took.
  void OnExchangeItem(const std::vector<ItemData>* inItems, const ItemExchangeStaticData& inRecipe, int64_t inSources);

  eQuality Quality() const { return _Color; }
  bool IsShowEquiping() const { return _IsShowEquiping; }
  bool IsPlaying() const { return _IsPlaying; }
  const std::vector<ItemData>& ShowItems() const { return _ShowItems; }
  const std::vector<const ItemStaticData*>& GemMaterialItems() const { return _GemMaterialItems; }

  static void ResetForTests() {
    _NowType = eForgingType::Gem;
    _ItemExchangeFormulaID.clear();
  }

 protected:
  void OnEnable() override;

 private:
  eQuality _Color = eQuality::White;
  bool _IsShowEquiping = false;
  bool _Inited = false;
  bool _CellsInstalled = false;
  std::vector<ItemData> _ShowItems;
  std::vector<const ItemStaticData*> _GemMaterialItems;
  bool _IsPlaying = false;

  void OnQuality(eQuality inQuality);
  // The merge panel's main frame, when it is there.
  void SetMainFrame(int32_t inQuality);
  void SendMerge();
  void ConfirmMake(int64_t inNumber);
};
BOOST_DESCRIBE_STRUCT(PetForgingPanel, (UIPanel<PetForgingPanel>),
                      (GemUpgradePanel, ItemExchangePanel, EquipmentInfoPrefab, EquipmentInfo_Anchor, EquipInfoMask,
                       LoopScrollRect, CostText, BagCount, ItemListEmptyObject, ShowUsingButtonParent,
                       ShowUsingButton, AllButtonBlock, MakeEquipButton, CostMoneyObject, OKButton, CancelButton,
                       QualityTabObject, ItemExchangeButton_Equip, ItemExchangeButton_Skill, Select_Tab_White,
                       Select_Tab_Green, Select_Tab_Blue, Select_Tab_Purple, Select_Tab_Gold, Select_Tab_Red,
                       Tab_White, Tab_Gold, Tab_Red))
