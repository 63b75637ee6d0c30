#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/ItemManager.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "net/WWWManager.h"
#include "pets/model/PetQuest.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetAddExpUI.h"
#include "pets/screens/PetIconControl.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/PetLive2DControl.h"
#include "pets/screens/PetQuestDispatchSelectUI.h"
#include "pets/screens/PetQuestItemUI.h"
#include "pets/screens/PetQuestUIControl.h"
#include "pets/screens/PetSelectListControl.h"
#include "pets/screens/PetSelectUIControl.h"
#include "pets/screens/PetUIControl.h"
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

engine::Toggle* ToggleFor(engine::Component* screen, std::string_view method) {
  return headless_player::WiredTo(screen, &engine::Toggle::onValueChanged, method);
}

// The account's first pet item below its love-level cap (the account's
// level holds the cap down), or null.
const ItemData* FirstFeedablePet() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (account)
    for (const ItemData& item : account->Items)
      if (item.PetData && !item.PetData->IsMaxLevel(account->NowLevel())) return &item;
  return nullptr;
}

// The account's item of the pet, or null.
const ItemData* PetItem(const std::string& inPetID) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ItemData* item = game && game->ItemManager() ? game->ItemManager()->GetPetByID(inPetID) : nullptr;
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
        petList_ = PetListStep::PickFirst;
        return;
      }
      if (frame - summonAsked_ > kPetReplyFrames && !ConnectionUI::IsShow())
        fail("pet '" + summonPetID_ + "' was not summoned");
      return;
    }
    case PetListStep::PickFirst: {
      if (!screen) return fail("lost the pet list");
      const ItemData* first = firstPetID_.empty() ? FirstFeedablePet() : PetItem(firstPetID_);
      if (!first) {
        std::string pets;
        GameControl* game = GameControl::Instance();
        const ::AccountData* account = game->AccountData();
        for (const ItemData& item : account->Items)
          if (item.PetData)
            pets += " '" + item.PetID() + "' at love level " + std::to_string(item.PetData->FeelLevel) + " of " +
                    std::to_string(item.PetData->MaxLevel(account->NowLevel()));
        return fail("finds no pet below its love-level cap to feed:" + pets);
      }
      firstPetID_ = first->PetID();
      if (screen->_PetID == firstPetID_) {
        petList_ = PetListStep::Cultivate;
        return;
      }
      RoleSettingItem* cell = PetCell(*screen, firstPetID_);
      if (!cell) return;
      Visit(cell, frame, [&] {
        if (!Tap(cell, "OnClick", "picks pet '" + firstPetID_ + "', the first one that can be fed, in the pet list"))
          fail("cannot tap pet '" + firstPetID_ + "' in the pet list");
      });
      return;
    }
    case PetListStep::Cultivate: {
      if (!screen) return fail("lost the pet list");
      engine::Toggle* toggle = ToggleFor(screen, "OnCultivate");
      if (!toggle) return fail("finds no training tab on the pet list");
      Visit(screen, frame, [&] {
        engine::Log::Info("[Player] opens the pet hub on pet '" + firstPetID_ + "'");
        Press(*toggle->gameObject());
        petList_ = PetListStep::OpenFeeding;
      });
      return;
    }
    case PetListStep::OpenFeeding: {
      PetInfoUIControl* info = FirstShown<PetInfoUIControl>();
      const ItemData* shown = info ? info->NowPetItem() : nullptr;
      if (!shown || shown->PetID() != firstPetID_) return;
      Visit(info, frame, [&] {
        if (Tap(info, "OnAddExpUIClick", "opens the feeding page of pet '" + firstPetID_ + "'"))
          petList_ = PetListStep::PickFood;
      });
      return;
    }
    case PetListStep::PickFood: {
      PetAddExpUI* page = FirstShown<PetAddExpUI>();
      if (!page || !page->ItemGridListUIControl) return;
      ItemIconControl* food = nullptr;
      for (ItemIconControl* icon : page->ItemGridListUIControl->ShownIcons())
        if (IsShown(icon) && icon->ItemData() && icon->Button) {
          food = icon;
          break;
        }
      if (!food) return;
      Visit(page, frame, [&] {
        if (!page->_MaterialItemMap.empty()) {
          engine::Log::Infof("[Player] chose {} to feed pet '{}': love level {} -> {}",
                             food->Count ? food->Count->text : std::string(), firstPetID_,
                             page->Level ? page->Level->text : std::string(),
                             page->LevelNext ? page->LevelNext->text : std::string());
          petList_ = PetListStep::Feed;
          return;
        }
        engine::Log::Info("[Player] taps the food '" + food->ItemData()->Name() + "'");
        Press(*food->Button->gameObject());
      });
      return;
    }
    case PetListStep::Feed: {
      PetAddExpUI* page = FirstShown<PetAddExpUI>();
      const ItemData* first = PetItem(firstPetID_);
      if (!page || !first) return fail("lost the feeding page");
      Visit(page, frame, [&] {
        fedFeeling_ = first->PetData->Feeling;
        if (!Tap(page, "OnAddExp", "feeds pet '" + firstPetID_ + "'")) return fail("cannot press the feed button");
        petAsked_ = frame;
        petList_ = PetListStep::Feeding;
      });
      return;
    }
    case PetListStep::Feeding: {
      const ItemData* first = PetItem(firstPetID_);
      if (first && first->PetID() == firstPetID_ && first->PetData->Feeling != fedFeeling_ && FirstShown<PetInfoUIControl>() &&
          !FirstShown<PetAddExpUI>()) {
        engine::Log::Infof("[Game] pet '{}' fed: love level {}, affection {}", firstPetID_, first->PetData->FeelLevel,
                           first->PetData->Feeling);
        petList_ = PetListStep::OpenDispatch;
        return;
      }
      if (frame - petAsked_ > kPetReplyFrames && !ConnectionUI::IsShow()) fail("pet '" + firstPetID_ + "' was not fed");
      return;
    }
    case PetListStep::OpenDispatch: {
      PetUIControl* hub = FirstShown<PetUIControl>();
      engine::Toggle* toggle = hub ? ToggleFor(hub, "OnDispatch") : nullptr;
      if (!toggle) return;
      Visit(hub, frame, [&] {
        engine::Log::Info("[Player] opens the pet hub's dispatch tab");
        Press(*toggle->gameObject());
        petList_ = PetListStep::PickQuest;
      });
      return;
    }
    case PetListStep::PickQuest: {
      PetQuestUIControl* board = FirstShown<PetQuestUIControl>();
      if (!board || !board->QuestDataLoopScrollRect) return;
      PetQuestItemUI* waiting = nullptr;
      for (engine::Transform* cell : board->QuestDataLoopScrollRect->ShownCells()) {
        PetQuestItemUI* item = cell->gameObject()->GetComponent<PetQuestItemUI>();
        if (IsShown(item) && item->PetQuestData && !item->PetQuestData->PetDispatchData) {
          waiting = item;
          break;
        }
      }
      if (!waiting) return;
      Visit(waiting, frame, [&] {
        questID_ = waiting->PetQuestData->QuestID;
        if (!Tap(waiting, "OnClick", "picks the waiting quest '" + questID_ + "' (" +
                                         (waiting->TimeText ? waiting->TimeText->text : std::string()) + ")"))
          return fail("cannot tap quest '" + questID_ + "'");
        petList_ = PetListStep::ChoosePets;
      });
      return;
    }
    case PetListStep::ChoosePets: {
      PetQuestUIControl* board = FirstShown<PetQuestUIControl>();
      if (!board) return fail("lost the dispatch screen");
      if (!board->_NowSelectPetQuestData || board->_NowSelectPetQuestData->QuestID != questID_) return;
      Visit(board, frame, [&] {
        if (Tap(board, "OnSelectDispatchPet", "opens the pet choice")) petList_ = PetListStep::PickPet;
      });
      return;
    }
    case PetListStep::PickPet: {
      PetQuestDispatchSelectUI* choice = FirstShown<PetQuestDispatchSelectUI>();
      const ItemData* first = PetItem(firstPetID_);
      if (!choice || !choice->PetLoopScrollRect || !first) return;
      if (!choice->SelectedPet.empty()) {
        petList_ = PetListStep::Start;
        return;
      }
      PetIconControl* pet = nullptr;
      for (engine::Transform* cell : choice->PetLoopScrollRect->ShownCells()) {
        PetIconControl* icon = cell->gameObject()->GetComponent<PetIconControl>();
        if (IsShown(icon) && icon->_PetItemID == first->StaticID() && icon->ItemIcon && icon->ItemIcon->Button) {
          pet = icon;
          break;
        }
      }
      if (!pet) return;
      Visit(pet, frame, [&] {
        engine::Log::Info("[Player] chooses pet '" + firstPetID_ + "' for the quest");
        Press(*pet->ItemIcon->Button->gameObject());
      });
      return;
    }
    case PetListStep::Start: {
      PetQuestUIControl* board = FirstShown<PetQuestUIControl>();
      if (!board) return fail("lost the dispatch screen");
      Visit(board, frame, [&] {
        if (!Tap(board, "OnStart", "sends pet '" + firstPetID_ + "' on quest '" + questID_ + "' (success " +
                                       (board->QuestComplateRateText ? board->QuestComplateRateText->text : std::string()) +
                                       ")"))
          return fail("cannot press the send button");
        petAsked_ = frame;
        petList_ = PetListStep::Dispatching;
      });
      return;
    }
    case PetListStep::Dispatching: {
      PetQuestUIControl* board = FirstShown<PetQuestUIControl>();
      const auto& quest = board ? board->_NowSelectPetQuestData : nullptr;
      if (quest && quest->QuestID == questID_ && quest->PetDispatchData && board->TimeText &&
          frame - petAsked_ > kDelayFrames) {
        engine::Log::Infof("[Game] pet '{}' dispatched on quest '{}': countdown {}", firstPetID_, questID_,
                           board->TimeText->text);
        petList_ = PetListStep::Closing;
        return;
      }
      if (frame - petAsked_ > kPetReplyFrames && !ConnectionUI::IsShow())
        fail("pet '" + firstPetID_ + "' was not dispatched");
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
