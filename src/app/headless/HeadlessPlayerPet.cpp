/*
 * Plays two rounds of the headless player in the lobby: petting the pet on show, then a longer
 * trip that summons a pet from fragments, feeds another and sends it on a quest. Both entry points
 * take the current frame, look the live screens up afresh and hand a table of named steps to Play,
 * together with the progress object (pet_ or petList_) that remembers where the round stands.
 * Screen and item pointers are therefore good for one call; what must outlast it sits in members
 * such as summonPetID_, firstPetID_, fedFeeling_ and questID_, written by one step and read by
 * later ones. The second round starts only when petting and the other rounds it checks are over.
 * The helpers return null or 0 for whatever is not there yet, and the steps build their waiting on
 * that.
 */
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// Frames the petting's reply (or the summon's, with the login after it)
// may take before the player gives up on it.
constexpr int kPetReplyFrames = 600;

// The shown cell of the pet list's row for the pet, or null.
RoleSettingItem* PetCell(const PetSelectUIControl& screen, const std::string& inPetID) {
  // A null from here can mean that the list is not up, that the row is not shown, or that its cell
  // has no pet data yet. Callers treat the three alike and wait.
  if (!screen.PetSelectListControl) return nullptr;
  for (RoleSettingItem* cell : screen.PetSelectListControl->gameObject()->GetComponentsInChildren<RoleSettingItem>())
    if (IsShown(cell) && cell->NowPetData && cell->NowPetData->PetID == inPetID) return cell;
  return nullptr;
}

// The units of the pet's own fragments the account holds; 0 for a pet
// summoned from none.
long long HeldFragments(const std::string& inPetID) {
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  // An unknown pet, one without a fragment item and one with a fragment count below 1 all give 0,
  // so the caller's "more than 0" test drops them without a check of its own.
  if (!row || row->FragmentID.empty() || row->FragmentCount < 1) return 0;
  return headless_player::Held(row->FragmentID);
}

// The pet item of the account for the pet, or null.
const ItemData* OwnedPet(const std::string& inPetID) {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const PetStaticData* row = PetStaticData::GetPetStaticData(inPetID);
  // Ownership is looked up through the SummonItem of the pet's static row, while PetItem below
  // asks the item manager by pet ID. An item that carries no PetData does not count as an owned
  // pet.
  const ItemData* item = game && row && game->ItemManager() ? game->ItemManager()->GetItemByID(row->SummonItem) : nullptr;
  return item && item->PetData ? item : nullptr;
}

// Finds the toggle by the handler wired to its onValueChanged rather than by its place on the
// screen. Null when none is wired to that method, so check the result before pressing.
engine::Toggle* ToggleFor(engine::Component* screen, std::string_view method) {
  return headless_player::WiredTo(screen, &engine::Toggle::onValueChanged, method);
}

// The account's first pet item below its love-level cap (the account's
// level holds the cap down), or null.
const ItemData* FirstFeedablePet() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // Items order decides: with pet A at its cap and pet B below it, A is passed over and B
  // returned. The pointer leads into the account's own list, so PetList copies the pet ID out of
  // it and looks the item up again later.
  if (account)
    for (const ItemData& item : account->Items)
      if (item.PetData && !item.PetData->IsMaxLevel(account->NowLevel())) return &item;
  return nullptr;
}

// The board's first quest shown that no pet is out on, or null.
PetQuestItemUI* WaitingQuest(const PetQuestUIControl& inBoard) {
  if (!inBoard.QuestDataLoopScrollRect) return nullptr;
  // Looks only through the cells the scroll list shows now, so null does not prove that the whole
  // board is taken. A quest counts as waiting while its PetDispatchData is empty, the same field
  // the "dispatched" step later expects to be filled.
  for (engine::Transform* cell : inBoard.QuestDataLoopScrollRect->ShownCells()) {
    PetQuestItemUI* item = cell->gameObject()->GetComponent<PetQuestItemUI>();
    if (IsShown(item) && item->PetQuestData && !item->PetQuestData->PetDispatchData) return item;
  }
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
  // Hands out the address of the account's own record, not a copy, so a count read through it
  // later in the same call is the current one.
  return account && account->Info ? &*account->Info : nullptr;
}

}  // namespace

void HeadlessPlayer::Pet(int frame) {
  // Petting starts after the equip round and only in the lobby scene. Returning here leaves pet_
  // untouched, so the next call simply tries again.
  if (PetDone() || !equip_.Over() || engine::SceneManager::GetActiveScene().name() != "lobby") return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  PetLive2DControl* view = lobby ? lobby->PetLive2D.get() : nullptr;
  ::AccountInfo* info = Info();
  // The steps below dereference view, its Live2D and TouchHead, and info without further checks,
  // so these guards must stay ahead of Play.
  if (!lobby || !lobby->IsStartLobbyDone() || !view || !view->Live2D || !view->TouchHead || !info) return;
  // The lambdas capture this call's locals by reference, which works because the table is rebuilt
  // on each call. Designated initialisers must follow the order in which the step type declares
  // its fields, so keep that order when adding one.
  Play(pet_, {
      // The view shows its image once the pet's model is up.
      {.name = "hold",
       .wait = [&] { return view->Live2D.get(); },
       .act =
           [&] {
             // Having no tries left is a normal end of the round, not a failure.
             if (info->TouchHead < 1) return Went::Finish("has no petting tries left; leaves the pet alone");
             engine::PointerEventData press;
             // The press is put together by hand, with the head as the object under the pointer,
             // and given straight to the view's drag handler.
             press.pointerCurrentRaycast = view->TouchHead;
             view->OnBeginDrag(press);
             // IsDrag shows whether the view took the hold. If it did not, the step stays and
             // presses again on a later call, with no baseline stored yet.
             if (!view->IsDrag) return Went::Stay();
             // The baseline for the "reply" step, which waits until the count differs from it:
             // with 3 stored, it keeps waiting while TouchHead reads 3 and moves on when it reads
             // 2. It has to be taken before the hold completes, or the change could be missed.
             petTriesBefore_ = info->TouchHead;
             engine::Log::Infof("[Player] holds the pet '{}' by the head", view->PetTribeID);
             return Went::Next();
           }},
      // The hold completes by itself once held long enough.
      {.name = "holding", .when = [&] { return !view->IsDrag; }},
      {.name = "reply",
       .when = [&] { return info->TouchHead != petTriesBefore_; },
       .act =
           [&] {
             engine::Log::Infof("[Game] lobby pet '{}' petted: tries left {}", view->PetTribeID, info->TouchHead);
             return Went::Next();
           },
       .bound = kPetReplyFrames,
       .late =
           [&] {
             // Reached when the count has not changed within kPetReplyFrames. The error is logged,
             // but the round ends with Done rather than Fail.
             engine::Log::Errorf("[Player] the petting of pet '{}' got no answer", view->PetTribeID);
             return Went::Done();
           }},
  }, frame);
}

void HeadlessPlayer::PetList(int frame) {
  if (!pets_ || petList_.Over()) return;
  // This round walks through several lobby screens, so it holds back until the other rounds,
  // petting included, are over.
  if (!StageDone() || !TrainingDone() || !EquipDone() || !PetDone() || !RunesDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  // A non-null Info() also proves that GameControl and its account data exist. The "pick first"
  // step relies on this when it reads the account without a null check.
  if (!lobby || !lobby->IsStartLobbyDone() || !Info()) return;
  // Null here means that the screen is not shown at the moment, which is normal: the steps wait on
  // these pointers to learn which screen has opened.
  PetSelectUIControl* screen = FirstShown<PetSelectUIControl>();
  PetSelectListControl* list = screen ? screen->PetSelectListControl.get() : nullptr;
  PetInfoUIControl* info = FirstShown<PetInfoUIControl>();
  PetAddExpUI* page = FirstShown<PetAddExpUI>();
  PetUIControl* hub = FirstShown<PetUIControl>();
  PetQuestUIControl* board = FirstShown<PetQuestUIControl>();
  PetQuestDispatchSelectUI* choice = FirstShown<PetQuestDispatchSelectUI>();
  const auto busy = [] { return ConnectionUI::IsShow(); };
  // The pet list, the feeding page and the dispatch screen: a step that
  // finds them gone has lost its screen.
  const auto lost = [](bool inShown, const char* inWhat) {
    // The returned closure keeps its own copy of the flag, so it reports whether the screen was up
    // when this call built the table. It keeps only the pointer to the text, so pass string
    // literals.
    return [inShown, inWhat](int) { return inShown ? Went::Stay() : Went::Fail(inWhat); };
  };
  Play(petList_, {
      {.name = "pet button",
       .wait = [&]() -> engine::Component* { return IsShown(lobby) ? ButtonFor(lobby, "OnNewPet") : nullptr; },
       .act = [&] {
         // A tap that does not go through keeps the step, and the button is tried again on a later
         // call.
         return Tap(lobby, "OnNewPet", "opens the pet list from the lobby's pet button") ? Went::Next() : Went::Stay();
       }},
      {.name = "list",
       .wait = [&]() -> engine::Component* { return list && !screen->_PetID.empty() ? screen : nullptr; },
       .act =
           [&] {
             // A pet summoned from fragments (a pet row without any is had
             // another way).
             for (const auto& pet : list->PetDataList)
               if (pet && !OwnedPet(pet->PetID) && HeldFragments(pet->PetID) > 0 &&
                   PetSelectListControl::GetPetSortRank(pet->PetID) == 1) {
                 // Holding some fragments is not enough: the sort rank of 1 is what this round
                 // takes as "enough to summon". The first match in list order is kept, and the
                 // next three steps all work on this ID.
                 summonPetID_ = pet->PetID;
                 break;
               }
             if (summonPetID_.empty())
               return Went::Fail("finds no pet in the pet list whose fragments are enough to summon it");
             engine::Log::Infof("[Player] sees the pet list on '{}'; pet '{}' can be summoned", screen->_PetID,
                                summonPetID_);
             return Went::Next();
           }},
      {.name = "pick",
       .wait = [&]() -> engine::Component* { return screen ? PetCell(*screen, summonPetID_) : nullptr; },
       .act =
           [&] {
             if (!Tap(PetCell(*screen, summonPetID_), "OnClick", "picks pet '" + summonPetID_ + "' in the pet list"))
               return Went::Fail("cannot tap pet '" + summonPetID_ + "' in the pet list");
             return Went::Next();
           },
       .meanwhile = lost(screen, "lost the pet list")},
      {.name = "summon",
       .wait = [&]() -> engine::Component* {
         // Waits until the screen has really moved to the picked pet. Pressing as soon as the
         // button is active could summon whichever pet was selected before.
         return screen && screen->_PetID == summonPetID_ && screen->SummonButton &&
                        screen->SummonButton->activeInHierarchy()
                    ? screen
                    : nullptr;
       },
       .act =
           [&] {
             if (!Tap(screen, "OnSummon",
                      "summons pet '" + summonPetID_ + "' with " +
                          (screen->FragmentCountText ? screen->FragmentCountText->text : std::string()) + " fragments"))
               return Went::Fail("cannot press the summon button");
             return Went::Next();
           },
       .meanwhile = lost(screen, "lost the pet list")},
      // The new pet logs in again; the round goes on once that login is
      // answered and the list, drawn again, shows the pet owned.
      {.name = "summoned",
       .busy = busy,
       .when =
           [&] {
             const WWWManager* www = WWWManager::Instance();
             // Either the connection display or a transfer still running counts as waiting.
             // Without a WWWManager only the display is asked.
             const bool waiting = ConnectionUI::IsShow() || (www && www->ActiveTransfers() > 0);
             RoleSettingItem* cell = screen ? PetCell(*screen, summonPetID_) : nullptr;
             // Asks for both sides of the result: the account owns the pet, and the screen, still
             // on that pet, has been redrawn with the cell's level shown and the not-summoned
             // marker gone. Owning the pet alone would let the round go on over a stale list.
             return !waiting && OwnedPet(summonPetID_) && screen && screen->_PetID == summonPetID_ && cell &&
                    cell->LevelObject && cell->LevelObject->activeInHierarchy() &&
                    !(screen->UnSummonObject && screen->UnSummonObject->activeInHierarchy());
           },
       .act =
           [&] {
             // Not checked for null, because the condition above already required the pet to be
             // owned.
             const ItemData* owned = OwnedPet(summonPetID_);
             engine::Log::Infof("[Game] pet '{}' summoned and shown in the pet list: '{}', class {}, love level {}; "
                                "fragments left {}",
                                summonPetID_, screen->NameText ? screen->NameText->text : std::string(),
                                owned->PetData->Class, owned->PetData->FeelLevel,
                                screen->FragmentCountText ? screen->FragmentCountText->text : std::string());
             return Went::Next();
           },
       .bound = kPetReplyFrames,
       .late = Fails([&] { return "pet '" + summonPetID_ + "' was not summoned"; })},
      {.name = "pick first",
       .when = [&] { return screen != nullptr; },
       .act =
           [&] {
             // The choice is made once. While the step stays, later calls look up the stored ID
             // instead of choosing again, so the target cannot switch to another pet halfway
             // through.
             const ItemData* first = firstPetID_.empty() ? FirstFeedablePet() : PetItem(firstPetID_);
             if (!first) {
               std::string pets;
               const ::AccountData* account = GameControl::Instance()->AccountData();
               for (const ItemData& item : account->Items)
                 if (item.PetData)
                   pets += " '" + item.PetID() + "' at love level " + std::to_string(item.PetData->FeelLevel) +
                           " of " + std::to_string(item.PetData->MaxLevel(account->NowLevel()));
               return Went::Fail("finds no pet below its love-level cap to feed:" + pets);
             }
             firstPetID_ = first->PetID();
             // The only way on to the next step. A tap below still returns Stay, and a later call
             // confirms here that the screen has followed it.
             if (screen->_PetID == firstPetID_) return Went::Next();
             if (RoleSettingItem* cell = PetCell(*screen, firstPetID_))
               Visit(cell, frame, [&] {
                 // This callback cannot return a Went to Play, so it reports a failed tap on
                 // petList_ directly.
                 if (!Tap(cell, "OnClick", "picks pet '" + firstPetID_ + "', the first one that can be fed, in the pet list"))
                   petList_.Fail("cannot tap pet '" + firstPetID_ + "' in the pet list");
               });
             return Went::Stay();
           },
       .meanwhile = lost(screen, "lost the pet list")},
      {.name = "training tab",
       .wait = [&] { return screen; },
       .act =
           [&] {
             // The tab is required at this point: a missing toggle fails the round at once instead
             // of waiting for it.
             engine::Toggle* toggle = ToggleFor(screen, "OnCultivate");
             if (!toggle) return Went::Fail("finds no training tab on the pet list");
             engine::Log::Info("[Player] opens the pet hub on pet '" + firstPetID_ + "'");
             Press(*toggle->gameObject());
             return Went::Next();
           },
       .meanwhile = lost(screen, "lost the pet list")},
      {.name = "feeding page",
       .wait = [&]() -> engine::Component* {
         // The info screen may be up on a different pet, so its current item is compared with the
         // chosen one before the feeding page is opened from it.
         const ItemData* shown = info ? info->NowPetItem() : nullptr;
         return shown && shown->PetID() == firstPetID_ ? info : nullptr;
       },
       .act = [&] {
         return Tap(info, "OnAddExpUIClick", "opens the feeding page of pet '" + firstPetID_ + "'") ? Went::Next()
                                                                                                  : Went::Stay();
       }},
      {.name = "food",
       .wait = [&]() -> engine::Component* { return page && page->ItemGridListUIControl ? page : nullptr; },
       .act =
           [&] {
             ItemIconControl* food = nullptr;
             for (ItemIconControl* icon : page->ItemGridListUIControl->ShownIcons())
               if (IsShown(icon) && icon->ItemData() && icon->Button) {
                 food = icon;
                 break;
               }
             // No usable food icon yet means waiting, not failing. The icon is looked up before
             // the material map is checked because the log text below reads its count.
             if (!food) return Went::Stay();
             // The step takes at least two passes. On the first the map is empty, so the food is
             // tapped and the step stays; on a later one the map has an entry, and the step goes
             // on without another tap. The food is tapped again only while the map is still empty.
             if (!page->_MaterialItemMap.empty()) {
               engine::Log::Infof("[Player] chose {} to feed pet '{}': love level {} -> {}",
                                  food->Count ? food->Count->text : std::string(), firstPetID_,
                                  page->Level ? page->Level->text : std::string(),
                                  page->LevelNext ? page->LevelNext->text : std::string());
               return Went::Next();
             }
             engine::Log::Info("[Player] taps the food '" + food->ItemData()->Name() + "'");
             Press(*food->Button->gameObject());
             return Went::Stay();
           }},
      {.name = "feed",
       .wait = [&]() -> engine::Component* { return PetItem(firstPetID_) ? page : nullptr; },
       .act =
           [&] {
             // Must be read before the tap, since "fed" recognises success by the affection
             // differing from this value. With 120 stored, 120 keeps it waiting and 150 lets it
             // pass.
             fedFeeling_ = PetItem(firstPetID_)->PetData->Feeling;
             if (!Tap(page, "OnAddExp", "feeds pet '" + firstPetID_ + "'")) return Went::Fail("cannot press the feed button");
             return Went::Next();
           },
       .meanwhile = [](int) { return Went::Fail("lost the feeding page"); }},
      {.name = "fed",
       .busy = busy,
       .when =
           [&] {
             const ItemData* first = PetItem(firstPetID_);
             // A changed affection is not enough: the feeding page must also have closed and the
             // info screen be showing, so that the next step starts from the hub.
             return first && first->PetID() == firstPetID_ && first->PetData->Feeling != fedFeeling_ && info && !page;
           },
       .act =
           [&] {
             const ItemData* first = PetItem(firstPetID_);
             engine::Log::Infof("[Game] pet '{}' fed: love level {}, affection {}", firstPetID_,
                                first->PetData->FeelLevel, first->PetData->Feeling);
             return Went::Next();
           },
       .bound = kPetReplyFrames,
       .late = Fails([&] { return "pet '" + firstPetID_ + "' was not fed"; })},
      {.name = "dispatch tab",
       .wait = [&]() -> engine::Component* { return hub && ToggleFor(hub, "OnDispatch") ? hub : nullptr; },
       .act =
           [&] {
             engine::Log::Info("[Player] opens the pet hub's dispatch tab");
             // Dereferenced unchecked because the wait above has just found the same toggle.
             Press(*ToggleFor(hub, "OnDispatch")->gameObject());
             return Went::Next();
           }},
      {.name = "quest",
       .wait = [&]() -> engine::Component* { return board ? WaitingQuest(*board) : nullptr; },
       .act =
           [&] {
             PetQuestItemUI* waiting = WaitingQuest(*board);
             // Stored before the tap, so that the later steps can recognise the quest by its ID
             // even after the board's cells change.
             questID_ = waiting->PetQuestData->QuestID;
             if (!Tap(waiting, "OnClick",
                      "picks the waiting quest '" + questID_ + "' (" +
                          (waiting->TimeText ? waiting->TimeText->text : std::string()) + ")"))
               return Went::Fail("cannot tap quest '" + questID_ + "'");
             return Went::Next();
           }},
      {.name = "pet choice",
       .wait = [&]() -> engine::Component* {
         // Holds until the board itself reports the picked quest as selected; otherwise the pet
         // choice could open for another one.
         return board && board->_NowSelectPetQuestData && board->_NowSelectPetQuestData->QuestID == questID_ ? board
                                                                                                             : nullptr;
       },
       .act = [&] { return Tap(board, "OnSelectDispatchPet", "opens the pet choice") ? Went::Next() : Went::Stay(); },
       .meanwhile = lost(board, "lost the dispatch screen")},
      {.name = "pet",
       .done = [&] { return choice && !choice->SelectedPet.empty(); },
       .wait = [&]() -> engine::Component* {
         const ItemData* first = PetItem(firstPetID_);
         if (!choice || !choice->PetLoopScrollRect || !first) return nullptr;
         for (engine::Transform* cell : choice->PetLoopScrollRect->ShownCells()) {
           PetIconControl* icon = cell->gameObject()->GetComponent<PetIconControl>();
           // These cells are matched by the item's static ID, not by the pet ID used elsewhere in
           // this round.
           if (IsShown(icon) && icon->_PetItemID == first->StaticID() && icon->ItemIcon && icon->ItemIcon->Button)
             return icon;
         }
         return nullptr;
       },
       .act =
           [&] {
             const ItemData* first = PetItem(firstPetID_);
             for (engine::Transform* cell : choice->PetLoopScrollRect->ShownCells()) {
               PetIconControl* icon = cell->gameObject()->GetComponent<PetIconControl>();
               // The same test as in the wait above, turned round. Keep the two in step, or the
               // wait could succeed on a cell that this loop then skips.
               if (!IsShown(icon) || icon->_PetItemID != first->StaticID() || !icon->ItemIcon || !icon->ItemIcon->Button)
                 continue;
               engine::Log::Info("[Player] chooses pet '" + firstPetID_ + "' for the quest");
               Press(*icon->ItemIcon->Button->gameObject());
               break;
             }
             // Pressing does not finish the step. It ends through its done condition, once the
             // choice screen has a selected pet; until then a later call may press again.
             return Went::Stay();
           }},
      {.name = "send",
       .wait = [&] { return board; },
       .act =
           [&] {
             // The send button is wired to the board, not to the pet choice screen, so the board
             // is what this step needs.
             if (!Tap(board, "OnStart",
                      "sends pet '" + firstPetID_ + "' on quest '" + questID_ + "' (success " +
                          (board->QuestComplateRateText ? board->QuestComplateRateText->text : std::string()) + ")"))
               return Went::Fail("cannot press the send button");
             return Went::Next();
           },
       .meanwhile = lost(board, "lost the dispatch screen")},
      {.name = "dispatched",
       .busy = busy,
       .when =
           [&] {
             // The conditional yields a temporary, since one branch is nullptr; binding it to a
             // const reference keeps it alive to the end of the lambda.
             const auto& quest = board ? board->_NowSelectPetQuestData : nullptr;
             // Filled dispatch data on the same quest marks the pet as sent. The step also has to
             // last more than kDelayFrames, even if the data is there at once, before the
             // countdown text is read.
             return quest && quest->QuestID == questID_ && quest->PetDispatchData && board->TimeText &&
                    petList_.Waited(frame) > kDelayFrames;
           },
       .act =
           [&] {
             // The condition above has already established that board and its TimeText exist.
             engine::Log::Infof("[Game] pet '{}' dispatched on quest '{}': countdown {}", firstPetID_, questID_,
                                board->TimeText->text);
             return Went::Next();
           },
       .bound = kPetReplyFrames,
       .late = Fails([&] { return "pet '" + firstPetID_ + "' was not dispatched"; })},
      LeaveHub("back", *lobby, Went::Fail("cannot leave the pet list: the tool bar is hidden"), frame),
  }, frame);
}
