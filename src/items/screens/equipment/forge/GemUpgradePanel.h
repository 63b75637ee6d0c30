#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ItemData;
struct ItemStaticData;

// The forge's working area for the gem, exclusive-gear and fragment modes.
// In the gem mode it holds the gems chosen for a merge, one per slot, and
// plays the reveal that lands on the merged gem; in the other modes it shows
// the hero or pet chosen through a portrait with the fragments its recipe
// takes, and its making buttons choose the forge's recipe.
//
// The forge owns it (a part of the forge template) and starts its reveal.
// The chosen hero and pet are statics: they outlive the panel, and at most
// one of them is set. Main thread only.
class GemUpgradePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GemUpgradePanel";
  static constexpr std::string_view Name = "UI/Pet/PetGemPanel";

  using eType = ItemExchangeStaticData::eType;

  engine::Ref<engine::GameObject> MainIconAnchor;
  engine::Ref<engine::GameObject> HeadPicIcon;
  engine::Ref<engine::GameObject> MakeRoleButton;
  engine::Ref<engine::GameObject> RoleBlock;
  engine::Ref<engine::GameObject> MaterialList;
  engine::Ref<engine::GameObject> EquipFragmentList;
  engine::Ref<engine::GameObject> SelectRole;
  engine::Ref<ItemIconControl> ItemIconControlPrefab;
  engine::Ref<ItemIconControl> RoleFragment;
  engine::Ref<ItemIconControl> Roles;
  engine::Ref<engine::Image> EmptyIcon;
  engine::Ref<engine::Image> EquipEmptyIcon;
  std::vector<engine::Ref<engine::GameObject>> MaterialAnchorList;
  std::vector<engine::Ref<engine::Text>> GemAttrList;
  std::shared_ptr<engine::AudioClip> Sound_OnMove;
  float PlayTime = 3.0f;
  float PlaySpeed = 0.3f;

  engine::Ref<ItemIconControl> Icon;
  engine::Ref<ItemIconControl> HeadFrame;
  std::vector<engine::Ref<ItemIconControl>> MaterialIconList;
  // A gem slot was tapped (the forge takes the gem back).
  std::function<void(const ItemStaticData*)> onClickMaterial;
  std::string theRoleFragmentIDs;
  eType NowSelectType = eType::Role;
  int32_t Color = -1;

  // The hero or the pet chosen through a portrait; setting one empties the
  // other.
  static inline std::string NowSelectRole;
  static inline std::string NowSelectPet;
  static void SetNowSelectRole(const std::string& inRoleID) {
    NowSelectRole = inRoleID;
    NowSelectPet.clear();
  }
  static void SetNowSelectPet(const std::string& inPetID) {
    NowSelectPet = inPetID;
    NowSelectRole.clear();
  }

  // Builds the icons the first time; every call ends a reveal's block.
  void Init(bool isGem);
  bool IsPlaying() const { return _isPlaying; }
  void SetMainIconFrame(int32_t inQuality);
  void CleanMaterial();
  void AddMaterial(const ItemStaticData* inGem);
  void SetInfo(ItemIconControl* inSlot);
  // A slot's tap; ignored while the reveal runs.
  void OnMaterialClick(ItemIconControl* inSlot);
  // The reveal after a merge, stepping over the chosen gems until it lands
  // on the one of the result's hole colour; the callback runs at its end.
  engine::Task ShowRandomGem(ItemData inResultGem, std::function<void()> inCallback);
  // Steps the reveal has made since it last started.
  int RevealSteps() const { return _RevealSteps; }

  // The portrait button: the portrait picker in its forge form.
  void OnHeadPicSetting();
  void SetRoleEquip(const std::string& inRoleID, const std::string& inPetID);
  void SetIDAndBlock(const std::string& inRoleID, const std::string& inPetID);
  void OnMakeRoleFragment();
  void OnMakeWeapon();
  void OnMakeShoes();
  void OnMakeCloth();
  void OnMakeGlaves();
  // The forge's quality changed in its equipment mode: the piece of that
  // kind is chosen again.
  void OnTabSetData(eType inType);
  void SetQualityTab(bool isRoleFragment);
  void SetSelectEffect(eType inType);
  void PanelRefresh(bool) {}

  static void ResetForTests() {
    NowSelectRole.clear();
    NowSelectPet.clear();
  }

 protected:
  // Each showing ends a reveal's block.
  void OnEnable() override { Init(true); }

 private:
  bool _IsInited = false;
  bool _isPlaying = false;
  int _RevealSteps = 0;

  ItemIconControl* NewIcon(engine::GameObject* inParent);
  void ShowOnMain(const ItemIconControl* inSlot);
  void OnMakeEquip(eType inType, int32_t inPart);
  // Chooses the forge's recipe.
  static void ChooseRecipe(const std::string& inID);
};
BOOST_DESCRIBE_STRUCT(GemUpgradePanel, (engine::Behaviour),
                      (MainIconAnchor, HeadPicIcon, MakeRoleButton, RoleBlock, MaterialList, EquipFragmentList,
                       SelectRole, ItemIconControlPrefab, RoleFragment, Roles, EmptyIcon, EquipEmptyIcon,
                       MaterialAnchorList, GemAttrList, Sound_OnMove, PlayTime, PlaySpeed))
