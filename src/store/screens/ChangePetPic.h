#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The card of the summon reveal that shows a pet or hero the box gave: its
// large picture and name, for a pet one of its level-up voice lines, and the
// fragment bar (owned count against the count the next level needs), which
// flashes while full. The reveal makes a fresh card from its template per
// item and times it; the card has no timer or input of its own.
//
// Pictures load without blocking; one that arrives after the card was given
// another item is dropped, so a card never shows a picture that is not its
// item's. Main thread only.
class ChangePetPic : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChangePetPic";
  // Where the heroes' pictures lie; a pet's comes from the pet icon's loader.
  static constexpr std::string_view kHeroImageFolder = "UI/MonsterImage/";

  engine::Ref<engine::Image> PetPic;
  engine::Ref<engine::Text> PetName;
  // Its parent object is the whole bar.
  engine::Ref<engine::Image> Bar;
  engine::Ref<engine::Text> BarText;
  // Plays the full-bar flash while its bool "LevelBarFull" is true.
  engine::Ref<engine::Animator> BarFlash;

  ChangePetPic() = default;
  ChangePetPic(const ChangePetPic& other)
      : Behaviour(other),
        PetPic(other.PetPic),
        PetName(other.PetName),
        Bar(other.Bar),
        BarText(other.BarText),
        BarFlash(other.BarFlash) {}

  // Shows the item: pet and hero items get their picture and name, any
  // other item keeps what the card shows; every item draws the bar.
  void SetItemData(const ::ItemData& inItemData);
  // The item shown last, for the reveal's own checks.
  const ::ItemData* ItemData() const { return _ItemData ? &*_ItemData : nullptr; }

 protected:
  void Update() override;

 private:
  void ShowPet(const ::ItemData& inItemData);
  void ShowRole(const ::ItemData& inItemData);
  void ShowFragmentBar(const ::ItemData& inItemData);
  // PetPic takes the sprite only while the card still shows the item the
  // load was for.
  std::function<void(std::shared_ptr<engine::Sprite>)> IntoPicture();

  std::optional<::ItemData> _ItemData;
  uint64_t _ShownSerial = 0;
};
BOOST_DESCRIBE_STRUCT(ChangePetPic, (engine::Behaviour), (PetPic, PetName, Bar, BarText, BarFlash))
