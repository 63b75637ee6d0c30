#include "app/HeadlessPlayer.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "pets/PetLive2DControl.h"
#include "startup/model/AccountData.h"

namespace {

// Frames the petting's reply may take before the player gives up on it.
constexpr int kPetReplyFrames = 600;

::AccountInfo* Info() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  return account && account->Info ? &*account->Info : nullptr;
}

}  // namespace

void HeadlessPlayer::Pet(int frame) {
  if (PetDone() || equip_ != EquipStep::Done || engine::SceneManager::GetActiveScene().name() != "lobby") return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  PetLive2DControl* view = lobby ? lobby->PetLive2D.get() : nullptr;
  ::AccountInfo* info = Info();
  if (!lobby || !lobby->IsStartLobbyDone() || !view || !view->Live2D || !view->TouchHead || !info) return;
  switch (pet_) {
    case PetStep::NotYet:
      // The view shows its image once the pet's model is up.
      Visit(view->Live2D.get(), frame, [&] {
        if (info->TouchHead < 1) {
          engine::Log::Info("[Player] has no petting tries left; leaves the pet alone");
          pet_ = PetStep::Done;
          return;
        }
        engine::PointerEventData press;
        press.pointerCurrentRaycast = view->TouchHead;
        view->OnBeginDrag(press);
        if (!view->IsDrag) return;
        petTriesBefore_ = info->TouchHead;
        engine::Log::Infof("[Player] holds the pet '{}' by the head", view->PetTribeID);
        pet_ = PetStep::Holding;
      });
      break;
    case PetStep::Holding:
      // The hold completes by itself once held long enough.
      if (view->IsDrag) break;
      petWaitFrames_ = 0;
      pet_ = PetStep::Waiting;
      break;
    case PetStep::Waiting:
      if (info->TouchHead != petTriesBefore_) {
        engine::Log::Infof("[Game] lobby pet '{}' petted: tries left {}", view->PetTribeID, info->TouchHead);
        pet_ = PetStep::Done;
      } else if (++petWaitFrames_ > kPetReplyFrames) {
        engine::Log::Errorf("[Player] the petting of pet '{}' got no answer", view->PetTribeID);
        pet_ = PetStep::Done;
      }
      break;
    case PetStep::Done:
      break;
  }
}
