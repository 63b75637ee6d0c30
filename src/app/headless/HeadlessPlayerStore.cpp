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

using headless_player::FirstShown;
using headless_player::IsShown;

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
  const NewStoreStaticData* table = row.StoreStaticData();
  if (!table) return "no row";
  const NewStoreProduct* record = data.GetStoreProduct(table->ID);
  if (record && record->HasFreeUse()) return fmt::format("'{}' free", table->ID);
  return fmt::format("'{}' for {} of item {}", table->ID, data.GetStorePrice(*table), table->PriceItemID);
}

std::string WindowState(const NewStoreUIControl& window, const AccountData& data) {
  const NewStoreSummonData* shown = window.CurrentData();
  const StoreProductItemControl* one = window.OneSummonButton.get();
  return fmt::format("kind {}, definition '{}', single summon {}", shown ? shown->Type : std::string("none"),
                     shown ? shown->_id : std::string(), one ? RowState(*one, data) : std::string("missing"));
}

}  // namespace

void HeadlessPlayer::Store(int frame) {
  if (StoreDone()) return;
  if (!LobbyStepsDone()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  NewStoreUIControl* window = FirstShown<NewStoreUIControl>();
  // A visit that cannot go on goes home: the goal waits for the visit, not
  // for the summon.
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    storeSince_ = frame;
    store_ = StoreStep::Leaving;
  };
  switch (store_) {
    case StoreStep::NotYet:
      if (!IsShown(lobby)) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnStore", "presses the store button")) return fail("finds no store button in the lobby");
        storeSince_ = frame;
        store_ = StoreStep::Window;
      });
      return;
    case StoreStep::Window: {
      StoreProductItemControl* one = window ? window->OneSummonButton.get() : nullptr;
      if (!IsShown(one) || !one->StoreStaticData()) {
        if (frame - storeSince_ > kAnswerFrames) fail("the summon window did not show its single summon");
        return;
      }
      Visit(one, frame, [&] {
        engine::Log::Infof("[Game] summon window shown: {}", WindowState(*window, *data));
        const NewStoreProduct* record = data->GetStoreProduct(one->StoreStaticData()->ID);
        if (!record || !record->HasFreeUse()) return fail("has no free use of the single summon");
        storeRow_ = one->StoreStaticData()->ID;
        if (!Tap(one, "OnBuyClick", "buys the free single summon '" + storeRow_ + "'"))
          return fail("cannot press the single summon's button");
        storeSince_ = frame;
        store_ = StoreStep::Buying;
      });
      return;
    }
    case StoreStep::Buying:
      if (OpenBoxUIControl::IsShow()) {
        revealCards_ = 0;
        revealIntro_ = revealGrid_ = false;
        store_ = StoreStep::Reveal;
        return;
      }
      if (ConnectionUI::IsShow()) {
        storeSince_ = frame;
        return;
      }
      if (frame - storeSince_ > kNoRevealFrames) fail("the free single summon '" + storeRow_ + "' failed");
      return;
    case StoreStep::Reveal: {
      OpenBoxUIControl* reveal = OpenBoxUIControl::Active();
      if (!reveal) return fail("the summon reveal closed by itself");
      if (!revealIntro_ && Shown(reveal->Intro.get())) {
        engine::Log::Infof("[Game] summon reveal: intro for {} item(s)", reveal->Items.size());
        revealIntro_ = true;
      }
      // Cards come one at a time in the reveal's order.
      if (Shown(reveal->Card.get()) && reveal->Card->GetInstanceID() != revealCard_) {
        revealCard_ = reveal->Card->GetInstanceID();
        const std::size_t at = static_cast<std::size_t>(revealCards_++);
        engine::Log::Infof("[Game] summon reveal: card {} of {}: item {}", at + 1, reveal->Items.size(),
                           at < reveal->Items.size() ? reveal->Items[at].StaticID() : std::string("?"));
      }
      if (Shown(reveal->Picture.get()) && reveal->Picture->GetInstanceID() != revealPicture_) {
        revealPicture_ = reveal->Picture->GetInstanceID();
        engine::Log::Info("[Game] summon reveal: the card's picture");
      }
      // The grid is complete once OK shows: the duplicates have turned into
      // their fragments by then.
      if (!Shown(reveal->ResultPanel.get()) || !Shown(reveal->OkButton.get())) return;
      if (!revealGrid_) {
        std::string cells;
        for (const engine::Ref<ItemIconControl>& cell : reveal->ItemList)
          if (const ItemData* item = cell && IsShown(cell.get()) ? cell->ItemData() : nullptr)
            cells += fmt::format("{}{} x{}", cells.empty() ? "" : ", ", item->StaticID(), item->Count);
        engine::Log::Infof("[Game] summon reveal: grid {}", cells.empty() ? "empty" : cells);
        revealGrid_ = true;
      }
      Visit(reveal, frame, [&] {
        if (!Tap(reveal, "OnClose", "closes the summon reveal with OK")) return fail("cannot press the reveal's OK");
        storeSince_ = frame;
        store_ = StoreStep::Again;
      });
      return;
    }
    case StoreStep::Again:
      if (window && !OpenBoxUIControl::IsShow()) {
        engine::Log::Infof("[Game] summon window shown again: {}", WindowState(*window, *data));
        storeSince_ = frame;
        store_ = StoreStep::Leaving;
        return;
      }
      if (frame - storeSince_ > kAnswerFrames) fail("the summon window did not come back after the reveal");
      return;
    case StoreStep::Leaving: {
      if (IsShown(lobby) && !window && !OpenBoxUIControl::IsShow()) {
        store_ = StoreStep::Done;
        return;
      }
      if (frame - storeSince_ > kAnswerFrames) {
        engine::Log::Error("[Player] cannot get back to the lobby from the store");
        store_ = StoreStep::Done;
        return;
      }
      // A reveal still up after a failure goes first.
      if (OpenBoxUIControl* reveal = OpenBoxUIControl::Active()) {
        Visit(reveal, frame, [&] {
          if (!Tap(reveal, "OnClose", "closes the summon reveal")) Tap(reveal, "OnSkip", "skips the summon reveal");
        });
        return;
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (!IsShown(bar)) {
        if (IsShown(lobby)) store_ = StoreStep::Done;
        return;
      }
      Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
      return;
    }
    case StoreStep::Done:
      return;
  }
}
