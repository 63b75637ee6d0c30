/*
 * Makes the store's screens known to the engine: each component type is entered in the component
 * registry, and each UI event name is tied to the member function that handles it. Everything
 * happens in one call, with types first and handlers after. The names are plain strings, so the
 * compiler does not check them against whatever raises the events.
 */
#include "store/StoreScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "store/BuyEnergyPopupUIControl.h"
#include "store/BuySummonTicketPopupUIControl.h"
#include "store/ChangePetPic.h"
#include "store/CommentUIControl.h"
#include "store/NewStoreUIControl.h"
#include "store/OpenBoxUIControl.h"
#include "store/ShopUIControl.h"
#include "store/StoreProductItemControl.h"

void StoreScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // A new store component needs its own line here. ChangePetPic and ShopUIControl are registered
  // as types only and bind no handler below.
  ComponentRegistry::Register<OpenBoxUIControl>();
  ComponentRegistry::Register<ChangePetPic>();
  ComponentRegistry::Register<StoreProductItemControl>();
  ComponentRegistry::Register<BuyEnergyPopupUIControl>();
  ComponentRegistry::Register<BuySummonTicketPopupUIControl>();
  ComponentRegistry::Register<ShopUIControl>();
  ComponentRegistry::Register<CommentUIControl>();
  ComponentRegistry::Register<NewStoreUIControl>();

  // Handlers are keyed by component type as well as by name, so several screens can each have
  // their own "OnClose".
  UIHandlers::Register<OpenBoxUIControl>("OnClose", &OpenBoxUIControl::OnClose);
  UIHandlers::Register<OpenBoxUIControl>("OnSkip", &OpenBoxUIControl::OnSkip);
  UIHandlers::Register<OpenBoxUIControl>("OnBuyAgain", &OpenBoxUIControl::OnBuyAgain);
  UIHandlers::Register<OpenBoxUIControl>("OnPanelClick", &OpenBoxUIControl::OnPanelClick);
  UIHandlers::Register<StoreProductItemControl>("OnBuyClick", &StoreProductItemControl::OnBuyClick);
  UIHandlers::Register<BuyEnergyPopupUIControl>("OnClose", &BuyEnergyPopupUIControl::OnClose);
  UIHandlers::Register<BuySummonTicketPopupUIControl>("OnClose", &BuySummonTicketPopupUIControl::OnClose);
  UIHandlers::Register<CommentUIControl>("OnOK", &CommentUIControl::OnOK);
  UIHandlers::Register<CommentUIControl>("OnNO", &CommentUIControl::OnNO);
  // The event name and the method differ here: "OnShowPanel" runs OnShowPanelNamed. Renaming a
  // method leaves its event name as it is.
  UIHandlers::Register<NewStoreUIControl>("OnShowPanel", &NewStoreUIControl::OnShowPanelNamed);
  UIHandlers::Register<NewStoreUIControl>("OnClickSummonArrow", &NewStoreUIControl::OnClickSummonArrow);
  UIHandlers::Register<NewStoreUIControl>("OnClickArrow", &NewStoreUIControl::OnClickArrow);
  UIHandlers::Register<NewStoreUIControl>("OnClickShowDropList", &NewStoreUIControl::OnClickShowDropList);
  UIHandlers::Register<NewStoreUIControl>("On3DModelClick", &NewStoreUIControl::On3DModelClick);
  UIHandlers::Register<NewStoreUIControl>("OnCancelReviewSkill", &NewStoreUIControl::OnCancelReviewSkill);
  UIHandlers::Register<NewStoreUIControl>("HideLittleMary", &NewStoreUIControl::HideLittleMary);
  // The lobby's store button and the friends button the store's friendship
  // summon leads to.
  UIHandlers::Register<LobbyMainUIControl>("OnStore", &LobbyMainUIControl::OnStore);
  // Only the handlers of the lobby screen are bound here; its type is not among those registered
  // above.
  UIHandlers::Register<LobbyMainUIControl>("OnFriend", &LobbyMainUIControl::OnFriend);
}
