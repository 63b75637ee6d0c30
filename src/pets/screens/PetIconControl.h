#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct ItemStaticData;
namespace engine {
class Sprite;
}

// The pet cell of the dispatch screens and the team panel: the pet's item
// icon (made once from ItemPrefab), its name, the disabled look while the
// pet is not owned, and a dot while it can be summoned or classed up. It
// also owns the folder of the large pet pictures.
//
// The cell keeps the row it shows by id only through the item table, and
// looks the owned pet up anew on every SetData: a summon logs in again and
// replaces the account copy, so a kept item would go stale.
//
// Main thread only.
class PetIconControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetIconControl";
  static constexpr std::string_view PetBigImageSpriteResourceName = "Icon/PetBig/";

  engine::Ref<ItemIconControl> ItemPrefab;
  engine::Ref<engine::Transform> ItemIconAnchor;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::Image> Disable;
  engine::Ref<engine::Image> Using;
  engine::Ref<ItemIconControl> ItemIcon;
  std::function<void(const ItemStaticData&)> onClick;
  // The id of the row shown; empty before the first pet row.
  std::string _PetItemID;

  // Loads "Icon/PetBig/" + the name through the sprite loader, which keeps
  // names inside the resource roots; the callback gets null for a picture
  // that cannot be had (an empty or unsafe name among them).
  static void GetBigImage(const std::string& inName, std::function<void(std::shared_ptr<engine::Sprite>)> inCallback);

  // A missing or non-pet row leaves the cell as it is.
  void SetData(const ItemStaticData* inRow);
  const ItemStaticData* _PetItemStaticData() const;
  void OnItemIconClick(ItemIconControl* inIcon);
  void OnClick();
  void SetRemind(bool inOn);
};
BOOST_DESCRIBE_STRUCT(PetIconControl, (engine::Behaviour), (ItemPrefab, ItemIconAnchor, Name, Remind, Disable, Using))
