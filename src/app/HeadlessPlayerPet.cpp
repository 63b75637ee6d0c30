#include "app/HeadlessPlayer.h"
#include "app/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/ItemManager.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "net/WWWManager.h"
#include "pets/PetLive2DControl.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetSelectListControl.h"
#include "pets/screens/PetSelectUIControl.h"
#include "startup/model/AccountData.h"

using headless_player::FirstShown;
using headless_player::IsShown;

namespace {

// Frames the petting's reply (or the summon's, with the login after it)
// may take before the player gives up on it.
constexpr int kPetReplyFrames = 600;

// The shown cell of the pet list's row for the pet, or null.
RoleSettingItem* PetCell(const PetSelectUIControl& screen, const std::string& inPetID) {
  if (!screen.PetSelectListControl) return nullptr;
  for (RoleSettingItem* cell : screen.PetSelectListControl->gameObject()->GetComponentsInChildren<RoleSettingItem>())
    if (IsShown(cell) && cell->NowPetData && cell->NowPetData->PetID == inPetID) return cell;
  return nullptr;
}

// The units of the pet's own fragments the account holds; 0 for a pet
// summoned from none.
int HeldFragments(const std::string& inPetID) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  if (!game || !row || row->FragmentID.empty() || row->FragmentCount < 1 || !game->AccountData()) return 0;
  int held = 0;
  for (const ItemData& item : game->AccountData()->Items)
    if (item.StaticID() == row->FragmentID) held += item.Count;
  return held;
}

// The pet item of the account for the pet, or null.
const ItemData* OwnedPet(const std::string& inPetID) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  const ItemData* item = game && row && game->ItemManager() ? game->ItemManager()->GetItemByID(row->SummonItem) : nullptr;
  return item && item->PetData ? item : nullptr;
}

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

void HeadlessPlayer::PetList(int frame) {
  if (!pets_ || PetsDone() || PetsFailed()) return;
  if (!StageDone() || !TrainingDone() || !EquipDone() || !PetDone() || !RunesDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (!lobby || !lobby->IsStartLobbyDone() || !Info()) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    petList_ = PetListStep::Failed;
  };
  PetSelectUIControl* screen = FirstShown<PetSelectUIControl>();
  switch (petList_) {
    case PetListStep::NotYet: {
      engine::Button* button = IsShown(lobby) ? ButtonFor(lobby, "OnNewPet") : nullptr;
      if (!button) return;
      Visit(button, frame, [&] {
        if (Tap(lobby, "OnNewPet", "opens the pet list from the lobby's pet button")) petList_ = PetListStep::Opening;
      });
      return;
    }
    case PetListStep::Opening: {
      PetSelectListControl* list = screen ? screen->PetSelectListControl.get() : nullptr;
      if (!list || screen->_PetID.empty()) return;
      Visit(screen, frame, [&] {
        // A pet summoned from fragments (a pet row without any is had
        // another way).
        for (const auto& pet : list->PetDataList)
          if (pet && !OwnedPet(pet->PetID) && HeldFragments(pet->PetID) > 0 &&
              PetSelectListControl::GetPetSortRank(pet->PetID) == 1) {
            summonPetID_ = pet->PetID;
            break;
          }
        if (summonPetID_.empty()) return fail("finds no pet in the pet list whose fragments are enough to summon it");
        engine::Log::Infof("[Player] sees the pet list on '{}'; pet '{}' can be summoned", screen->_PetID, summonPetID_);
        petList_ = PetListStep::Picking;
      });
      return;
    }
    case PetListStep::Picking: {
      if (!screen) return fail("lost the pet list");
      RoleSettingItem* cell = PetCell(*screen, summonPetID_);
      if (!cell) return;
      Visit(cell, frame, [&] {
        if (!Tap(cell, "OnClick", "picks pet '" + summonPetID_ + "' in the pet list"))
          return fail("cannot tap pet '" + summonPetID_ + "' in the pet list");
        petList_ = PetListStep::Summon;
      });
      return;
    }
    case PetListStep::Summon: {
      if (!screen) return fail("lost the pet list");
      if (screen->_PetID != summonPetID_ || !screen->SummonButton || !screen->SummonButton->activeInHierarchy()) return;
      Visit(screen, frame, [&] {
        if (!Tap(screen, "OnSummon", "summons pet '" + summonPetID_ + "' with " +
                                         (screen->FragmentCountText ? screen->FragmentCountText->text : std::string()) +
                                         " fragments"))
          return fail("cannot press the summon button");
        summonAsked_ = frame;
        petList_ = PetListStep::Summoning;
      });
      return;
    }
    case PetListStep::Summoning: {
      // The new pet logs in again; the round goes on once that login is
      // answered and the list, drawn again, shows the pet owned.
      const WWWManager* www = WWWManager::Instance();
      const bool waiting = ConnectionUI::IsShow() || (www && www->ActiveTransfers() > 0);
      const ItemData* owned = OwnedPet(summonPetID_);
      RoleSettingItem* cell = screen ? PetCell(*screen, summonPetID_) : nullptr;
      if (!waiting && owned && screen && screen->_PetID == summonPetID_ && cell && cell->LevelObject &&
          cell->LevelObject->activeInHierarchy() && !(screen->UnSummonObject && screen->UnSummonObject->activeInHierarchy())) {
        engine::Log::Infof("[Game] pet '{}' summoned and shown in the pet list: '{}', class {}, love level {}; "
                           "fragments left {}",
                           summonPetID_, screen->NameText ? screen->NameText->text : std::string(), owned->PetData->Class,
                           owned->PetData->FeelLevel, screen->FragmentCountText ? screen->FragmentCountText->text : std::string());
        petList_ = PetListStep::Closing;
        return;
      }
      if (frame - summonAsked_ > kPetReplyFrames && !ConnectionUI::IsShow())
        fail("pet '" + summonPetID_ + "' was not summoned");
      return;
    }
    case PetListStep::Closing: {
      if (IsShown(lobby)) {
        petList_ = PetListStep::Done;
        return;
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (!IsShown(bar)) return fail("cannot leave the pet list: the tool bar is hidden");
      Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    }
    case PetListStep::Done:
    case PetListStep::Failed:
      return;
  }
}
