#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ItemData;
struct PetFateStaticData;

// One partner portrait of a fate cell: the pet item's icon and frame, the
// not-owned shade, and a condition caption. A pet without an item row shows
// a blank portrait under the shade.
class PetFateIcon : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetFateIcon";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Frame;
  engine::Ref<engine::GameObject> MaskObject;
  engine::Ref<engine::Text> NeedAwakeText;

  void SetData(const std::string& inPetID, const std::string& inCondition);

  // The first owned pet item whose item row names the pet, or null.
  static const ItemData* OwnedPet(std::string_view inPetID);
};
BOOST_DESCRIBE_STRUCT(PetFateIcon, (engine::Behaviour), (Icon, Frame, MaskObject, NeedAwakeText))

// One cell of the pet info panel's fate list: the fate's name and text,
// stars, the partners' portraits (as many as the template holds), and the
// shade while the first partner is missing or below the fate's class.
class PetFateItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetFateItem";
  static constexpr engine::Color ActiveColor{0.27f, 0.20f, 0.14f, 1.0f};
  static constexpr engine::Color InactiveColor{0.49f, 0.45f, 0.39f, 1.0f};

  engine::Ref<engine::Text> FateNameText;
  engine::Ref<engine::Text> FateInfo;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<engine::GameObject> MaskObject;
  std::vector<engine::Ref<PetFateIcon>> PetFateIconList;

  void SetData(const PetFateStaticData& inFate);

  // The partner pet ids of the fate, empty pieces passed over.
  static std::vector<std::string> Partners(const PetFateStaticData& inFate);
};
BOOST_DESCRIBE_STRUCT(PetFateItem, (engine::Behaviour),
                      (FateNameText, FateInfo, IconStarControl, MaskObject, PetFateIconList))
