/*
 * Visits the store from the lobby, buys one free single summon, follows its reveal to the OK
 * button and returns. BuySummon is the reusable part, a run of four steps that presses a summon
 * row, waits for the reveal, logs its cards and closes it, then waits for the summon window. Store
 * puts the lobby button in front of it and LeaveStore behind it, and plays the whole list against
 * store_. What one step learns and a later one needs, such as the summon's name and the cards seen
 * so far, is kept in the player's members, because the lambdas are rebuilt on every call.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/NewStoreUIControl.h"
#include "store/screens/OpenBoxUIControl.h"
#include "store/screens/StoreProductItemControl.h"

#include <fmt/format.h>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;

namespace {

// Frames the summon may go without its request in flight and without the
// reveal before the player takes it as failed: the answer opens the reveal
// within a few frames, a purchase the window refused sends nothing.
constexpr int kNoRevealFrames = 90;
// Frames a request of the visit may stay in flight.
constexpr int kAnswerFrames = 600;

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// How the window draws the single summon of the kind shown.
std::string RowState(const StoreProductItemControl& row, const AccountData& data) {
  // A row without static data has no ID to look up, so it is described before the account is
  // asked. A free use hides the price in the text, as it also comes first when buying.
  const NewStoreStaticData* table = row.StoreStaticData();
  if (!table) return "no row";
  const NewStoreProduct* record = data.GetStoreProduct(table->ID);
  if (record && record->HasFreeUse()) return fmt::format("'{}' free", table->ID);
  return fmt::format("'{}' for {} of item {}", table->ID, data.GetStorePrice(*table), table->PriceItemID);
}

// Everything that may be missing gets a placeholder, so the line can be logged in whatever state
// the window is in.
std::string WindowState(const NewStoreUIControl& window, const AccountData& data) {
  const NewStoreSummonData* shown = window.CurrentData();
  const StoreProductItemControl* one = window.OneSummonButton.get();
  return fmt::format("kind {}, definition '{}', single summon {}", shown ? shown->Type : std::string("none"),
                     shown ? shown->_id : std::string(), one ? RowState(*one, data) : std::string("missing"));
}

}  // namespace

// inRow is a function and not a pointer because the window may swap or drop its row between
// frames. inCheck returns the reason not to buy, or nullopt to go ahead. inPrefix keeps the step
// names apart when one list holds two purchases, as with "free summon" and "ticket summon".
HeadlessPlayer::Steps HeadlessPlayer::BuySummon(const std::string& inPrefix, std::string inKind,
                                                std::function<StoreProductItemControl*()> inRow,
                                                std::function<std::optional<std::string>(const StoreProductItemControl&)> inCheck,
                                                int frame) {
  // Both helpers capture nothing and are copied into the steps, so they stay valid after this
  // function returns.
  const auto window = [] { return FirstShown<NewStoreUIControl>(); };
  const auto data = [] { return GameControl::Instance()->AccountData(); };
  return {
      {.name = inPrefix + "summon",
       .wait = [inRow]() -> engine::Component* {
         StoreProductItemControl* row = inRow();
         // The static data has to be there as well, since the check and the act read the row's ID
         // and price from it.
         return IsShown(row) && row->StoreStaticData() ? row : nullptr;
       },
       .act =
           [this, inKind, inRow, inCheck, window, data] {
             StoreProductItemControl* row = inRow();
             engine::Log::Infof("[Game] summon window shown: {}", WindowState(*window(), *data()));
             // The check runs before the press, so a refused summon spends nothing, while the
             // window state is already in the log to explain the refusal.
             if (const std::optional<std::string> refused = inCheck(*row)) return Went::Fail(*refused);
             const NewStoreStaticData* table = row->StoreStaticData();
             const NewStoreProduct* record = data()->GetStoreProduct(table->ID);
             storeRow_ = table->ID;
             // The order is free use, then ticket, then price: with a free use left and 3 tickets
             // held, the log says "buys the free ...". This only words the message; the same
             // OnBuyClick is pressed in all three cases.
             const bool free = record && record->HasFreeUse();
             const bool ticket = !table->FreeExchangeItemID.empty() && headless_player::Held(table->FreeExchangeItemID) > 0;
             storeSummon_ = (free ? "free " : "") + inKind + " '" + storeRow_ + "'";
             const std::string what =
                 free     ? "buys the " + storeSummon_
                 : ticket ? fmt::format("buys the {} with a ticket (item {})", storeSummon_, table->FreeExchangeItemID)
                          : fmt::format("buys the {} for {} of item {}", storeSummon_, data()->GetStorePrice(*table),
                                        table->PriceItemID);
             if (!Tap(row, "OnBuyClick", what)) return Went::Fail("cannot press the summon's button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the summon window did not show the summon")},
      {.name = inPrefix + "buying",
       .busy = [] { return ConnectionUI::IsShow(); },
       .when = [] { return OpenBoxUIControl::IsShow(); },
       .act =
           [this] {
             // The card count and the two flags start afresh for each reveal, because a list may
             // contain more than one summon. Without this the second reveal would go on counting
             // from the first and skip its intro and grid lines.
             revealCards_ = 0;
             revealIntro_ = revealGrid_ = false;
             return Went::Next();
           },
       .bound = kNoRevealFrames,
       .late = Fails([this] { return "the " + storeSummon_ + " failed"; })},
      {.name = inPrefix + "reveal",
       .act =
           [this, frame] {
             // Only this step closes the reveal, by pressing OK, so a reveal that is gone before
             // that is treated as a failure.
             OpenBoxUIControl* reveal = OpenBoxUIControl::Active();
             if (!reveal) return Went::Fail("the summon reveal closed by itself");
             if (!revealIntro_ && Shown(reveal->Intro.get())) {
               engine::Log::Infof("[Game] summon reveal: intro for {} item(s)", reveal->Items.size());
               revealIntro_ = true;
             }
             // Cards come one at a time in the reveal's order.
             if (Shown(reveal->Card.get()) && reveal->Card->GetInstanceID() != revealCard_) {
               // A card is told from the one before by its instance ID, so a card that stays up
               // for many frames is logged once.
               revealCard_ = reveal->Card->GetInstanceID();
               // The counter is read before it is raised: the first card has index 0 and is logged
               // as card 1. An index past the end of Items is logged as "?" instead of being read.
               const std::size_t at = static_cast<std::size_t>(revealCards_++);
               engine::Log::Infof("[Game] summon reveal: card {} of {}: item {}", at + 1, reveal->Items.size(),
                                  at < reveal->Items.size() ? reveal->Items[at].StaticID() : std::string("?"));
             }
             if (Shown(reveal->Picture.get()) && reveal->Picture->GetInstanceID() != revealPicture_) {
               revealPicture_ = reveal->Picture->GetInstanceID();
               engine::Log::Info("[Game] summon reveal: the card's picture");
             }
             // The grid is complete once OK shows: the duplicates have turned
             // into their fragments by then.
             if (!Shown(reveal->ResultPanel.get()) || !Shown(reveal->OkButton.get())) return Went::Stay();
             // The step may come by here on several frames before OK is pressed; the flag keeps
             // the grid to a single log line.
             if (!revealGrid_) {
               std::string cells;
               for (const engine::Ref<ItemIconControl>& cell : reveal->ItemList)
                 if (const ItemData* item = cell && IsShown(cell.get()) ? cell->ItemData() : nullptr)
                   cells += fmt::format("{}{} x{}", cells.empty() ? "" : ", ", item->StaticID(), item->Count);
               engine::Log::Infof("[Game] summon reveal: grid {}", cells.empty() ? "empty" : cells);
               revealGrid_ = true;
             }
             // If Visit does not run the callback this time, the step stays and tries OK again
             // later.
             Went went = Went::Stay();
             Visit(reveal, frame, [&] {
               went = Tap(reveal, "OnClose", "closes the summon reveal with OK")
                          ? Went::Next()
                          : Went::Fail("cannot press the reveal's OK");
             });
             return went;
           }},
      {.name = inPrefix + "again",
       .when = [window] { return window() && !OpenBoxUIControl::IsShow(); },
       .act =
           [window, data] {
             // Logged once more so that the row's state after the purchase, such as a free use now
             // replaced by a price, can be compared with the line before it.
             engine::Log::Infof("[Game] summon window shown again: {}", WindowState(*window(), *data()));
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the summon window did not come back after the reveal")},
  };
}

// Usable from the store, from the summon window or from under an open reveal, which is why it also
// serves as the way out after a failed visit. It gets 600 frames before it fails.
HeadlessPlayer::Step HeadlessPlayer::LeaveStore(std::string inName, int frame) {
  return BackToLobby(std::move(inName),
                     [] {
                       // The lobby alone is not enough: the store window and the reveal must both
                       // be gone too.
                       return IsShown(LobbyMainUIControl::Instance()) && !FirstShown<NewStoreUIControl>() &&
                              !OpenBoxUIControl::IsShow();
                     },
                     [this, frame] {
                       OpenBoxUIControl* reveal = OpenBoxUIControl::Active();
                       if (reveal)
                         Visit(reveal, frame, [&] {
                           // OnClose is tried first; OnSkip is pressed only when that tap is not
                           // possible, as on a reveal that has not reached its OK button.
                           if (!Tap(reveal, "OnClose", "closes the summon reveal")) Tap(reveal, "OnSkip", "skips the summon reveal");
                         });
                       // True for as long as a reveal exists, whether or not a tap was made, which
                       // keeps BackToLobby off the toolbar underneath.
                       return reveal != nullptr;
                     },
                     frame)
      .Within(kAnswerFrames, Fails("cannot get back to the lobby from the store"));
}

// Meant to be called again with each new frame: it returns early until the lobby steps are done,
// the lobby scene is active and its start-up is over. The step list is built anew each time, while
// store_ remembers how far the visit has come. Lambdas here may capture locals by reference only
// because the list is played within the same call.
void HeadlessPlayer::Store(int frame) {
  if (StoreDone()) return;
  if (!LobbyStepsDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  // A visit that cannot go on goes home: the goal waits for the visit, not
  // for the summon.
  Play(store_, headless_player::Join({
      {{.name = "store button",
        .wait = [&]() -> engine::Component* { return IsShown(lobby) ? lobby : nullptr; },
        .act = [&] {
          return Tap(lobby, "OnStore", "presses the store button") ? Went::Next()
                                                                    : Went::Fail("finds no store button in the lobby");
        }}},
      BuySummon("", "single summon", [] {
                  NewStoreUIControl* window = FirstShown<NewStoreUIControl>();
                  return window ? window->OneSummonButton.get() : nullptr;
                },
                [data](const StoreProductItemControl& inRow) -> std::optional<std::string> {
                  // This visit accepts nothing but a free use, so it ends in a refusal instead of
                  // spending tickets or currency.
                  const NewStoreProduct* record = data->GetStoreProduct(inRow.StoreStaticData()->ID);
                  if (!record || !record->HasFreeUse()) return "has no free use of the single summon";
                  return std::nullopt;
                },
                frame),
      // A reveal still up after a failure goes first.
      {LeaveStore("leave", frame)},
  }), frame);
}
