#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "guild/screens/GuildShopPanel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "startup/model/AccountData.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/FreeChooseCardUIControl.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreProductItemControl.h"
#include "store/screens/StoreUIControl.h"

#include <fmt/format.h>

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;

namespace {

// Frames a page may take to fill, and a purchase or an exchange to answer.
constexpr int kAnswerFrames = 600;
// The King battle's tickets, which its results pay and its shop takes.
constexpr std::string_view kKingTicket = "65";

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

// Diamonds and coins are kept in the account's header, not in the bag.
long long HeadlessPlayer::Holding(std::string_view inItemID) {
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const AccountData* data = game ? game->AccountData() : nullptr;
  if (!data || !data->Info) return 0;
  if (inItemID == ItemStaticData::GoldItemID) return data->Info->Gold();
  if (inItemID == ItemStaticData::MoneyItemID) return data->Info->Money;
  long long held = 0;
  for (const ItemData& item : data->Items)
    if (item.StaticID() == inItemID) held += item.Count;
  return held;
}

HeadlessPlayer::Progress HeadlessPlayer::BuyShopRow(engine::Component& inPage, std::string_view inPriceItem,
                                                    const std::string& inShop, int inSince, int frame) {
  const GameControl* game = GameControl::Instance();
  const AccountData* data = game->AccountData();
  const ::StoreManager* store = game->StoreManager();
  if (!data || !store) return Progress::Waiting;
  if (buyAsked_ == -1) {
    StoreProductItemControl* pick = nullptr;
    std::string rows;
    for (StoreProductItemControl* row : inPage.gameObject()->GetComponentsInChildren<StoreProductItemControl>()) {
      const NewStoreStaticData* table = row->StoreStaticData();
      if (!IsShown(row) || !table || (!inPriceItem.empty() && table->PriceItemID != inPriceItem)) continue;
      const bool open = Shown(row->BuyButton.get()) && !Shown(row->SoldOut.get());
      rows += fmt::format("{}{} for {} of item {}{}", rows.empty() ? "" : ", ", table->ID, data->GetStorePrice(*table),
                          table->PriceItemID, open ? "" : " (closed)");
      if (!pick && open && store->CheckBuyCost(table->ID).empty()) pick = row;
    }
    if (!pick) {
      // A page fills from its queries' answers; only then is it short.
      if (rows.empty() && frame - inSince <= kAnswerFrames) return Progress::Waiting;
      engine::Log::Errorf("[Player] {}'s rows ({}) cost more than the account holds", inShop,
                          rows.empty() ? std::string("none") : rows);
      return Progress::Failed;
    }
    Visit(pick, frame, [&] {
      const NewStoreStaticData* table = pick->StoreStaticData();
      engine::Log::Infof("[Game] {} shown: {}", inShop, rows);
      buyRow_ = table->ID;
      buyPriceItem_ = table->PriceItemID;
      buyHeld_ = Holding(buyPriceItem_);
      if (!Tap(pick, "OnBuyClick",
               fmt::format("buys {}'s row {} for {} of item {}", inShop, buyRow_, data->GetStorePrice(*table),
                           buyPriceItem_)))
        return;
      buyAsked_ = frame;
    });
    return Progress::Waiting;
  }
  if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
    if (popup->IsRevealing()) return Progress::Waiting;
    Visit(popup, frame, [&] {
      // The popup opens on the server's answer: what it shows is what the
      // server granted, and the price is what the answer left.
      engine::Log::Infof("[Game] {}'s row {} bought: item {} held {} -> {}; granted {}", inShop, buyRow_,
                         buyPriceItem_, buyHeld_, Holding(buyPriceItem_), headless_player::PopupItems(*popup));
      if (Tap(popup, "OnClose", "closes the purchase's rewards")) buyAsked_ = -2;
    });
    return Progress::Waiting;
  }
  if (buyAsked_ == -2) {
    buyAsked_ = -1;
    return Progress::Done;
  }
  if (ConnectionUI::IsShow()) buyAsked_ = frame;
  if (frame - buyAsked_ <= kAnswerFrames) return Progress::Waiting;
  engine::Log::Errorf("[Player] {}'s row {} was not granted", inShop, buyRow_);
  buyAsked_ = -1;
  return Progress::Failed;
}

void HeadlessPlayer::FailShops(const std::string& inWhy) {
  engine::Log::Error("[Player] " + inWhy);
  shopStep_ = ShopStep::Failed;
}

void HeadlessPlayer::StepShops(ShopStep inStep, int frame) {
  shopSince_ = frame;
  shopStep_ = inStep;
}

void HeadlessPlayer::Shops(int frame) {
  if (!shops_ || ShopsDone() || ShopsFailed() || !LobbyStepsDone() || !ExpeditionDone()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  const bool late = frame - shopSince_ > kAnswerFrames;
  LobbyToolBar* bar = LobbyToolBar::Instance();
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  switch (shopStep_) {
    case ShopStep::NotYet:
      if (!ShownLobby() || !IsShown(bar)) return;
      Visit(bar, frame, [&] {
        if (!Tap(bar, "OnShop", "presses the tool bar's shop button")) return FailShops("finds no shop button on the tool bar");
        StepShops(ShopStep::Page, frame);
      });
      return;
    case ShopStep::Page: {
      ShopUIControl* page = hub ? hub->ShopPanel.get() : nullptr;
      if (!IsShown(page)) {
        if (late) FailShops("the store hub did not open on its shop page");
        return;
      }
      StepShops(ShopStep::Buying, frame);
      return;
    }
    case ShopStep::Buying: {
      ShopUIControl* page = hub ? hub->ShopPanel.get() : nullptr;
      if (!IsShown(page)) return FailShops("the store hub's shop page closed");
      switch (BuyShopRow(*page, {}, "the shop page", shopSince_, frame)) {
        case Progress::Waiting:
          return;
        case Progress::Failed:
          return FailShops("cannot buy a row of the shop page");
        case Progress::Done:
          return StepShops(ShopStep::Cards, frame);
      }
      return;
    }
    case ShopStep::Cards: {
      if (!hub || !Shown(hub->ExchangeCardObject.get())) {
        if (late) FailShops("the store hub shows no card button");
        return;
      }
      Visit(hub, frame, [&] {
        cardsHeld_ = Holding(FreeChooseCardUIControl::Card_Color_3);
        if (!Tap(hub, "OnExchangeCardButton",
                 fmt::format("presses the store hub's card button, holding {} card(s) {}", cardsHeld_,
                             FreeChooseCardUIControl::Card_Color_3)))
          return FailShops("cannot press the store hub's card button");
        StepShops(ShopStep::Card, frame);
      });
      return;
    }
    case ShopStep::Card: {
      FreeChooseCardUIControl* window = FirstShown<FreeChooseCardUIControl>();
      engine::GameObject* cell = nullptr;
      if (window)
        for (const engine::Ref<engine::GameObject>& candidate : window->ItemList)
          if (Shown(candidate.get())) {
            cell = candidate.get();
            break;
          }
      engine::Button* exchange =
          cell ? EngineHelper::GetChildByName<engine::Button>(cell, FreeChooseCardUIControl::ExchangeButtonName) : nullptr;
      const ItemIconControl* icon = cell ? cell->GetComponentInChildren<ItemIconControl>() : nullptr;
      if (!exchange || !Shown(exchange->gameObject()) || !icon || !icon->ItemData()) {
        if (late) FailShops(window ? "the free-choice card window offers no choice" : "the free-choice card window did not open");
        return;
      }
      Visit(window, frame, [&] {
        cardChoice_ = icon->ItemData()->StaticID();
        engine::Log::Infof("[Game] free-choice card window shown: '{}', {} choices",
                           headless_player::Text(window->DKPItemNameText.get()), window->ItemList.size());
        engine::Log::Infof("[Player] exchanges a card for the first choice, item {}", cardChoice_);
        Press(*exchange->gameObject());
        StepShops(ShopStep::Exchanging, frame);
      });
      return;
    }
    case ShopStep::Exchanging: {
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        if (popup->IsRevealing()) return;
        Visit(popup, frame, [&] {
          engine::Log::Infof("[Game] card exchanged for item {}: cards {} held {} -> {}; granted {}", cardChoice_,
                             FreeChooseCardUIControl::Card_Color_3, cardsHeld_,
                             Holding(FreeChooseCardUIControl::Card_Color_3), headless_player::PopupItems(*popup));
          if (Tap(popup, "OnClose", "closes the exchange's rewards")) StepShops(ShopStep::Home, frame);
        });
        return;
      }
      if (ConnectionUI::IsShow()) shopSince_ = frame;
      if (late) FailShops("the card's exchange granted nothing");
      return;
    }
    case ShopStep::Home: {
      if (ShownLobby()) {
        engine::Log::Info("[Game] back on the lobby's main screen after the shops");
        return StepShops(ShopStep::Done, frame);
      }
      if (FirstShown<ExtraRewardUIControl>()) return;
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
      if (late) FailShops("the lobby's main screen did not come back after the shops");
      return;
    }
    case ShopStep::Done:
    case ShopStep::Failed:
      return;
  }
}

void HeadlessPlayer::KingShop(int frame) {
  const bool late = frame - modeSince_ > kAnswerFrames;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    modeStep_ = ModeStep::Failed;
  };
  if (kingShopped_) {
    if (ShownLobby()) {
      engine::Log::Info("[Game] back on the lobby's main screen after the King shop");
      modeStep_ = ModeStep::Done;
      return;
    }
    LobbyToolBar* bar = LobbyToolBar::Instance();
    if (IsShown(bar) && !FirstShown<ExtraRewardUIControl>())
      Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
    if (late) fail("the lobby's main screen did not come back after the King shop");
    return;
  }
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  if (GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr; IsShown(page)) {
    switch (BuyShopRow(*page, kKingTicket, "the King shop", modeSince_, frame)) {
      case Progress::Waiting:
        return;
      case Progress::Failed:
        return fail("cannot buy a row of the King shop");
      case Progress::Done:
        kingShopped_ = true;
        modeSince_ = frame;
        return;
    }
    return;
  }
  if (hub || kingShopPressed_) {
    if (late) fail("the King shop did not open");
    return;
  }
  PVPKingPanel* window = FirstShown<PVPKingPanel>();
  if (!window) return late ? fail("the King window is gone before its shop") : void();
  Visit(window, frame, [&] {
    engine::Log::Infof("[Game] the King window's tickets '{}' held {}", kKingTicket, Holding(kKingTicket));
    if (!Tap(window, "OnStore", "presses the King window's shop button")) return fail("finds no shop button on the King window");
    kingShopPressed_ = true;
    modeSince_ = frame;
  });
}
