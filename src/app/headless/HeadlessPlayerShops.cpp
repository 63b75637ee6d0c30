/*
 * Buys a row in the store hub's shop page or in the King window's shop, and exchanges a card for
 * the first choice in the card window. BuyShopRow holds the part both shops share: wait for the
 * page, press buy on the first open row the account can pay, and read the popup that confirms the
 * grant. Shops and KingShop put their own way in before it and ShopsHome after it; Shops plays its
 * list itself, while KingShop returns the list to its caller. Amounts held are stored before a
 * press, because the confirming popup is read in a later step.
 */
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::ShownLobby;
using headless_player::Went;

namespace {

// Frames a page may take to fill, and a purchase or an exchange to answer.
constexpr int kAnswerFrames = 600;
// The King battle's tickets, which its results pay and its shop takes.
constexpr std::string_view kKingTicket = "65";

// Null counts as not shown, so parts a row or a window may lack can be passed without a test.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

// The steps are returned and outlive this call, so their lambdas hold copies of the arguments
// instead of references. The prefix goes before each step name and keeps two shops' steps apart.
// An empty inPriceItem or inRow switches that filter off, which is how the shop page accepts any
// price item.
HeadlessPlayer::Steps HeadlessPlayer::BuyShopRow(const std::string& inPrefix, std::function<engine::Component*()> inPage,
                                                 std::string inPriceItem, std::string inShop, std::string inNotOpen,
                                                 int frame, std::string inRow) {
  // The rows shown that the price item given (or any) pays, as the trace
  // lists them, and the first the account can pay; none while the page is
  // away.
  struct Rows {
    std::string shown;
    StoreProductItemControl* pick = nullptr;
  };
  const auto rows = [inPage, inPriceItem, inRow]() -> std::optional<Rows> {
    engine::Component* page = inPage();
    const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
    const AccountData* data = game ? game->AccountData() : nullptr;
    const ::StoreManager* store = game ? game->StoreManager() : nullptr;
    // Without a page or game data there is no value at all, while a page whose rows have not come
    // yet gives a Rows with an empty list. The pick step waits on the first and stays on the
    // second.
    if (!IsShown(page) || !data || !store) return std::nullopt;
    Rows found;
    for (StoreProductItemControl* row : page->gameObject()->GetComponentsInChildren<StoreProductItemControl>()) {
      const NewStoreStaticData* table = row->StoreStaticData();
      if (!IsShown(row) || !table || (!inPriceItem.empty() && table->PriceItemID != inPriceItem) ||
          (!inRow.empty() && table->ID != inRow))
        continue;
      // A row is open when its buy button is shown and its sold-out mark is not. Closed rows stay
      // in the text, as in "12 for 50 of item 65 (closed)", but are never picked.
      const bool open = Shown(row->BuyButton.get()) && !Shown(row->SoldOut.get());
      found.shown += fmt::format("{}{} for {} of item {}{}", found.shown.empty() ? "" : ", ", table->ID,
                                 data->GetStorePrice(*table), table->PriceItemID, open ? "" : " (closed)");
      // An empty answer from CheckBuyCost is taken to mean that the account can pay. The first
      // such row is kept, and the loop runs on only to complete the list for the log.
      if (!found.pick && open && store->CheckBuyCost(table->ID).empty()) found.pick = row;
    }
    return found;
  };
  // Shared by the pick step's act and its late handler, so both name the rows that were on offer.
  const auto tooDear = [inShop](const std::string& inShown) {
    return Went::Fail(fmt::format("{}'s rows ({}) cost more than the account holds", inShop,
                                  inShown.empty() ? std::string("none") : inShown));
  };
  return {
      {.name = inPrefix + "page",
       .when = [inPage] { return IsShown(inPage()); },
       .bound = kAnswerFrames,
       .late = Fails(std::move(inNotOpen))},
      // A page fills from its queries' answers; only then is it short.
      {.name = inPrefix + "pick",
       .when = [rows] { return rows().has_value(); },
       .act =
           [this, rows, tooDear, inShop, frame] {
             const Rows found = *rows();
             // An empty list may still fill, so the step stays until its bound. A list without a
             // row to pick fails at once, because more waiting would not make a row affordable.
             if (!found.pick) return found.shown.empty() ? Went::Stay() : tooDear(found.shown);
             // Remains Stay unless the callback runs and its tap lands, so a visit that presses
             // nothing is tried again.
             Went went = Went::Stay();
             Visit(found.pick, frame, [&] {
               const NewStoreStaticData* table = found.pick->StoreStaticData();
               const AccountData* data = GameControl::Instance()->AccountData();
               engine::Log::Infof("[Game] {} shown: {}", inShop, found.shown);
               // The popup step has no row control to ask, so the row, its price item and the
               // amount held are stored here. This must come before the tap: read afterwards,
               // buyHeld_ could already lack the price.
               buyRow_ = table->ID;
               buyPriceItem_ = table->PriceItemID;
               buyHeld_ = headless_player::Held(buyPriceItem_);
               if (Tap(found.pick, "OnBuyClick",
                       fmt::format("buys {}'s row {} for {} of item {}", inShop, buyRow_, data->GetStorePrice(*table),
                                   buyPriceItem_)))
                 went = Went::Next();
             });
             return went;
           },
       .bound = kAnswerFrames,
       .late = [rows, tooDear]() {
         // Lists the rows afresh at the time of failure. If the page has gone by then, the text
         // says "none".
         const std::optional<Rows> found = rows();
         return tooDear(found ? found->shown : std::string());
       }},
      // The popup opens on the server's answer: what it shows is what the
      // server granted, and the price is what the answer left.
      ReadPopup(inPrefix + "bought",
                [this, inShop](const std::string& inItems) {
                  engine::Log::Infof("[Game] {}'s row {} bought: item {} held {} -> {}; granted {}", inShop, buyRow_,
                                     buyPriceItem_, buyHeld_, headless_player::Held(buyPriceItem_), inItems);
                },
                "closes the purchase's rewards")
          .Within(kAnswerFrames, [this, inShop] { return Went::Fail(fmt::format("{}'s row {} was not granted", inShop, buyRow_)); }),
  };
}

// Called with the current frame, it looks up the open windows, builds the whole list of steps
// around them and passes it to Play with shop_. Until the earlier rounds are done it returns
// without touching shop_.
void HeadlessPlayer::Shops(int frame) {
  if (!shops_ || shop_.Over() || !LobbyStepsDone() || !ExpeditionDone()) return;
  // A finished expedition is not enough: if that round failed, the shops are not played either.
  if (GameControl::IsNotInit_ForBot() || expedition_.Failed()) return;
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  // Null until the store hub is open. The list is built anew on each call, so the lambda that
  // captures this pointer by value gets the real page once there is one.
  ShopUIControl* page = hub ? hub->ShopPanel.get() : nullptr;
  FreeChooseCardUIControl* window = FirstShown<FreeChooseCardUIControl>();
  // The card window's first choice: its cell, the exchange button and the
  // icon of what it gives.
  engine::GameObject* cell = nullptr;
  // Inactive cells are passed over, so the first choice means the first one visible, not
  // necessarily the first in ItemList.
  if (window)
    for (const engine::Ref<engine::GameObject>& candidate : window->ItemList)
      if (Shown(candidate.get())) {
        cell = candidate.get();
        break;
      }
  // Button and icon both stay null without a cell. The card step waits until the button is shown
  // and the icon holds an item, so its act uses them without further tests.
  engine::Button* exchange =
      cell ? EngineHelper::GetChildByName<engine::Button>(cell, FreeChooseCardUIControl::ExchangeButtonName) : nullptr;
  const ItemIconControl* icon = cell ? cell->GetComponentInChildren<ItemIconControl>() : nullptr;
  Play(shop_, Join({
      {OnToolBar("shop button", "OnShop", "presses the tool bar's shop button", "finds no shop button on the tool bar")},
      BuyShopRow("", [page]() -> engine::Component* { return page; }, {}, "the shop page",
                 "the store hub did not open on its shop page", frame),
      {{.name = "card button",
        .wait = [&]() -> engine::Component* { return hub && Shown(hub->ExchangeCardObject.get()) ? hub : nullptr; },
        .act =
            [&] {
              // The count is taken before the card window opens and is set against the count after
              // the exchange in the popup's log line.
              cardsHeld_ = headless_player::Held(FreeChooseCardUIControl::Card_Color_3);
              if (!Tap(hub, "OnExchangeCardButton",
                       fmt::format("presses the store hub's card button, holding {} card(s) {}", cardsHeld_,
                                   FreeChooseCardUIControl::Card_Color_3)))
                return Went::Fail("cannot press the store hub's card button");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the store hub shows no card button")},
       {.name = "card",
        .wait = [&]() -> engine::Component* {
          return exchange && Shown(exchange->gameObject()) && icon && icon->ItemData() ? window : nullptr;
        },
        .act =
            [&] {
              // The choice is stored because the popup step names it in a later call, when the
              // window's icon may no longer be at hand.
              cardChoice_ = icon->ItemData()->StaticID();
              engine::Log::Infof("[Game] free-choice card window shown: '{}', {} choices",
                                 headless_player::Text(window->DKPItemNameText.get()), window->ItemList.size());
              engine::Log::Infof("[Player] exchanges a card for the first choice, item {}", cardChoice_);
              // The button was looked up by name in the cell, so it is pressed directly through
              // its game object and not by a handler's name.
              Press(*exchange->gameObject());
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails([&] {
          return window ? "the free-choice card window offers no choice" : "the free-choice card window did not open";
        })},
       ReadPopup("exchanged",
                 [&](const std::string& inItems) {
                   engine::Log::Infof("[Game] card exchanged for item {}: cards {} held {} -> {}; granted {}",
                                      cardChoice_, FreeChooseCardUIControl::Card_Color_3, cardsHeld_,
                                      headless_player::Held(FreeChooseCardUIControl::Card_Color_3), inItems);
                 },
                 "closes the exchange's rewards")
           .Within(kAnswerFrames, Fails("the card's exchange granted nothing")),
       ShopsHome("home", "[Game] back on the lobby's main screen after the shops",
                 "the lobby's main screen did not come back after the shops", frame)},
  }), frame);
}

// Takes Homeward's step and adds a guard for the reward popup, a log line on arrival and a time
// limit. An empty inBack leaves out the log line.
HeadlessPlayer::Step HeadlessPlayer::ShopsHome(std::string inName, std::string inBack, std::string inLate, int frame) {
  Step home = Homeward(std::move(inName), [] { return headless_player::ShownLobby() != nullptr; }, "OnHome",
                       "goes home to the lobby's main screen", frame);
  // The last purchase's popup is closed by its own step first.
  const auto press = home.meanwhile;
  // The popup covers the way home, so no press is made while it is up. Homeward's handler was
  // copied into press beforehand, because home.meanwhile is replaced here and calling it from
  // inside the new lambda would call that lambda itself.
  home.meanwhile = [press](int inWaited) { return ExtraRewardUIControl::IsShow() ? Went::Stay() : press(inWaited); };
  return std::move(home)
      .Then([back = std::move(inBack)] {
        if (!back.empty()) engine::Log::Info(back);
        return Went::Next();
      })
      .Within(kAnswerFrames, Fails(std::move(inLate)));
}

// Returns the steps without playing them. The page is looked up while the list is built and
// captured by value, so a list made before the store hub opens keeps a null page; the caller has
// to build it again on later calls.
HeadlessPlayer::Steps HeadlessPlayer::KingShop(int frame) {
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  // The King shop is the store hub's GuildStorePanel, so the hub must be open before there is a
  // page to buy from.
  GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
  return Join({
      {{.name = "King shop button",
        .wait = [] { return FirstShown<PVPKingPanel>(); },
        .act =
            [this] {
              // Logs the tickets before the shop opens. The same item ID is passed to BuyShopRow
              // as the price item, so only rows paid with these tickets are considered.
              engine::Log::Infof("[Game] the King window's tickets '{}' held {}", kKingTicket,
                                 headless_player::Held(kKingTicket));
              if (!Tap(FirstShown<PVPKingPanel>(), "OnStore", "presses the King window's shop button"))
                return Went::Fail("finds no shop button on the King window");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the King window is gone before its shop")}},
      BuyShopRow("King shop ", [page]() -> engine::Component* { return page; }, std::string(kKingTicket), "the King shop",
                 "the King shop did not open", frame),
      {ShopsHome("King shop home", "[Game] back on the lobby's main screen after the King shop",
                 "the lobby's main screen did not come back after the King shop", frame)},
  });
}
