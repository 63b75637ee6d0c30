/*
 * Shows one item as a pet or a hero, with its picture, its name and a fragment bar. SetItemData
 * stores the item, raises a serial and starts the matching load; the picture is set later by the
 * callback from IntoPicture, which checks that serial. The bar takes its count from the player's
 * inventory, not from the item passed in, and Update passes its fill on to the flash animation.
 */
#include "store/screens/ChangePetPic.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemReferenceStaticData.h"
#include "items/model/ItemStaticData.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/screens/PetIconControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <boost/algorithm/string/trim.hpp>

#include <string>
#include <utility>

namespace {

// Null while there is no game control or account manager; ShowFragmentBar then treats the item as
// not owned.
const ItemManager* Inventory() {
  const GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ItemManager.get() : nullptr;
}

}  // namespace

void ChangePetPic::SetItemData(const ::ItemData& inItemData) {
  _ItemData = inItemData;
  // Must rise before ShowPet or ShowRole, because IntoPicture captures the current value. If one
  // item is shown at serial 4 and the next at 5, a late picture for the first still carries 4 and
  // is dropped.
  ++_ShownSerial;
  if (inItemData.IsPetType())
    ShowPet(inItemData);
  else if (inItemData.IsRoleType())
    ShowRole(inItemData);
  ShowFragmentBar(inItemData);
  AssetBundleControl::ResetFont(gameObject());
}

std::function<void(std::shared_ptr<engine::Sprite>)> ChangePetPic::IntoPicture() {
  // The checks run when the sprite arrives, not when the load starts, since the shown item may
  // have changed in between. A null sprite leaves the current picture in place.
  return [self = engine::Ref<ChangePetPic>(this), serial = _ShownSerial](std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite || !self || self->_ShownSerial != serial || !self->PetPic) return;
    self->PetPic->sprite = std::move(sprite);
  };
}

void ChangePetPic::ShowPet(const ::ItemData& inItemData) {
  const ::ItemStaticData* item = inItemData.ItemStaticData();
  const PetShowStaticData* show = item ? PetShowStaticData::GetPetStaticData(item->Value) : nullptr;
  if (!show) return;
  PetIconControl::GetBigImage(show->TwoDImageNames, IntoPicture());
  const PetBehaviorStaticData* behavior = PetBehaviorStaticData::GetRandomStaticData(
      show->ID, static_cast<int32_t>(PetBehaviorStaticData::EBehaviorType::LevelUp));
  // Without a level-up behavior the pet is shown silently; its picture and name do not depend on
  // one.
  if (behavior) {
    // Trimmed so that a cell holding only blanks counts as no voice.
    const std::string voice = boost::algorithm::trim_copy(behavior->VoiceFile);
    if (!voice.empty())
      if (SoundControl* sound = SoundControl::Instance()) sound->PlayDialogSound(voice, 0, nullptr);
  }
  EngineHelper::SetTextValue(PetName.get(), show->PetName());
}

void ChangePetPic::ShowRole(const ::ItemData& inItemData) {
  const ::ItemStaticData* item = inItemData.ItemStaticData();
  const CharacterStaticData* character = item ? CharacterStaticData::GetStaticData(item->Value) : nullptr;
  if (!character) return;
  // Through the sprite loader like the pet's picture, and dropped the same
  // way when it comes late.
  if (PetPic && !character->MODEL_NAME.empty())
    FileSystem::Instance().LoadSpriteAsync(std::string(kHeroImageFolder) + character->MODEL_NAME, IntoPicture());
  EngineHelper::SetTextValue(PetName.get(), character->CHAR_TITLE() + " " + character->CHAR_NAME());
}

void ChangePetPic::ShowFragmentBar(const ::ItemData& inItemData) {
  const ItemManager* items = Inventory();
  // An item the player does not own, or one without a reference row, ends in the "0/0" branch
  // below.
  const ::ItemData* owned = items ? items->GetItemByID(inItemData.StaticID()) : nullptr;
  const ItemReferenceStaticData* reference = owned ? owned->ItemReferenceStaticData() : nullptr;
  if (!reference) {
    if (Bar)
      if (engine::Transform* parent = Bar->transform()->parent()) EngineHelper::SetActivity(parent->gameObject(), false);
    EngineHelper::SetTextValue(BarText.get(), "0/0");
    // Besides emptying the bar, this keeps Update from signalling a full bar left over from an
    // earlier item.
    if (Bar) Bar->fillAmount = 0;
    return;
  }
  // Also guards the division: a cost of 0 or less takes the other branch, with the maximum text
  // and a full bar. With 30 owned and a cost of 40 the text is "30/40" and the fill 0.75.
  if (reference->MaterialCost > 0) {
    EngineHelper::SetTextValue(BarText.get(),
                               std::to_string(owned->Count) + "/" + std::to_string(reference->MaterialCost));
    // Above the cost the fill goes past 1, which the image shows as full.
    if (Bar) Bar->fillAmount = static_cast<float>(owned->Count) / static_cast<float>(reference->MaterialCost);
  } else {
    EngineHelper::SetTextValue(BarText.get(), LocalizationText::Get("UI_MAX"));
    if (Bar) Bar->fillAmount = 1;
  }
}

void ChangePetPic::Update() {
  // Set on every Update, so the flag follows the fill both ways: 30 of 40 gives false, 40 of 40
  // true, and a missing Bar false.
  if (engine::Animator* flash = BarFlash.get()) flash->SetBool("LevelBarFull", Bar && Bar->fillAmount >= 1);
}
