#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pet info panel's class-up page: the fragments owned against those the
// next class needs, its money cost, the stars now and after, every attribute
// now and at the next class, each class's passive marked by whether the
// next class reaches it, and a copy of the ability the next class opens.
// The confirm button checks the costs in a fixed order before it asks the
// server; after a class-up the info page takes over and the gains are
// announced.
//
// The panel's own CustomColor holds the passive colours: [0] above the next
// class, [1] the next class, [2] classes already reached. The copied ability
// object belongs to the panel and goes when the panel is hidden or filled
// again. Main thread only.
class PetAddClassUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetAddClassUI";
  // The cost colour when the money is short, and otherwise.
  static constexpr engine::Color ShortColor{1, 0, 0, 1};
  static constexpr std::string_view CostColor = "F7BB51";

  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> PetName;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<::IconStarControl> IconStarControlNext;
  engine::Ref<engine::Text> FragmentText;
  engine::Ref<engine::Image> FragmentBar;
  engine::Ref<engine::Text> AddClassCostText;
  engine::Ref<engine::Transform> AbilityAnchor;
  std::vector<engine::Ref<AttrItem>> TeamEffectAttrItems;
  std::vector<engine::Ref<AttrItem>> PassiveInfoList;
  engine::Ref<engine::GameObject> FlashObject;

  // The pet shown, as it was when the panel was filled; none before.
  std::optional<ItemData> _NowPetItem;
  engine::Ref<engine::GameObject> _AbilityObject;

  // Fills the panel for the owned pet of that id; the ability object, when
  // given, is copied as the preview of what the next class opens.
  void SetData(const std::string& inPetID, const engine::GameObject* inNextAbility);
  void OnAddClass();
  void OnCancel();
  void OnGetFragment();
  // The announcement of the ability that opens one class above the item's
  // class plus one; empty when none does.
  static std::string GetUpgradeMessage(const ItemData& inPetItem);

 protected:
  void OnDisable() override;

 private:
  void DestroyAbilityObject();
  engine::Color PassiveColor(std::size_t inIndex) const;
};
BOOST_DESCRIBE_STRUCT(PetAddClassUI, (engine::Behaviour),
                      (Element, PetName, IconStarControl, IconStarControlNext, FragmentText, FragmentBar,
                       AddClassCostText, AbilityAnchor, TeamEffectAttrItems, PassiveInfoList, FlashObject))
