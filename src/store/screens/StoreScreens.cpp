/*
 * Enters the store's component types and button handlers into the engine's registries, so that
 * screen templates can refer to them by text. Types go in first, then the handlers under the name
 * a template's button carries, each tied to a member function of one class. The hub's many
 * handlers share one signature and are registered from a list. Nothing is kept here: all the state
 * goes to ComponentRegistry and UIHandlers.
 */
#include "store/screens/StoreScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "guild/screens/GuildShopPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "store/screens/BuyEnergyPopupUIControl.h"
#include "store/screens/BuySummonTicketPopupUIControl.h"
#include "store/screens/ChangePetPic.h"
#include "store/screens/CommentUIControl.h"
#include "store/screens/CustomStoreADUIControl.h"
#include "store/screens/CustomStoreBuyItemInfo.h"
#include "store/screens/CustomStoreBuyUIControl.h"
#include "store/screens/CustomStoreGridListUIControl.h"
#include "store/screens/CustomStoreGroupItem.h"
#include "store/screens/CustomStoreMessageBox.h"
#include "store/screens/CustomStoreProductObject.h"
#include "store/screens/CustomStoreUIControl.h"
#include "store/screens/FreeChooseCardUIControl.h"
#include "store/screens/NewStoreUIControl.h"
#include "store/screens/OpenBoxUIControl.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreActivityButtonUI.h"
#include "store/screens/StoreProductItemControl.h"
#include "store/screens/StoreUIControl.h"

#include <initializer_list>
#include <string_view>
#include <utility>

// Has to run before a template that uses these types or handlers is loaded. A new store widget
// needs its type added in the first block, and each method that a template button names needs a
// line in the second.
void StoreScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<OpenBoxUIControl>();
  ComponentRegistry::Register<ChangePetPic>();
  // The row used in the store's lists and placed directly in screen templates, where a preset
  // StoreID lets it bind itself.
  ComponentRegistry::Register<StoreProductItemControl>();
  ComponentRegistry::Register<BuyEnergyPopupUIControl>();
  ComponentRegistry::Register<BuySummonTicketPopupUIControl>();
  ComponentRegistry::Register<ShopUIControl>();
  ComponentRegistry::Register<CommentUIControl>();
  ComponentRegistry::Register<NewStoreUIControl>();
  ComponentRegistry::Register<StoreUIControl>();
  ComponentRegistry::Register<StoreActivityButtonUI>();
  // A guild screen by its folder, but registered here because the store hub holds one as a page
  // and shows it for the activity store.
  ComponentRegistry::Register<GuildShopPanel>();
  // This screen brings its own registration, so changes to its types belong in its class and not
  // in this list.
  FreeChooseCardUIControl::RegisterTypes();
  ComponentRegistry::Register<CustomStoreProductObject>();
  ComponentRegistry::Register<CustomStoreBuyItemInfo>();
  ComponentRegistry::Register<CustomStoreBuyUIControl>();
  ComponentRegistry::Register<CustomStoreADUIControl>();
  ComponentRegistry::Register<CustomStoreUIControl>();
  ComponentRegistry::Register<CustomStoreGridListUIControl>();
  ComponentRegistry::Register<CustomStoreRowControl>();
  ComponentRegistry::Register<CustomStoreGroupItem>();
  ComponentRegistry::Register<CustomStoreMessageBox>();

  // The text is what templates store, so renaming a method leaves the text alone; changing the
  // text means changing the templates that name it. Handlers are registered per class, which lets
  // OnClose and OnClick appear for several of them without clashing.
  UIHandlers::Register<OpenBoxUIControl>("OnClose", &OpenBoxUIControl::OnClose);
  UIHandlers::Register<OpenBoxUIControl>("OnSkip", &OpenBoxUIControl::OnSkip);
  UIHandlers::Register<OpenBoxUIControl>("OnBuyAgain", &OpenBoxUIControl::OnBuyAgain);
  UIHandlers::Register<OpenBoxUIControl>("OnPanelClick", &OpenBoxUIControl::OnPanelClick);
  // OnBuyClick takes no argument, so a press does not tell the row which button it came from; the
  // row decides from its own state.
  UIHandlers::Register<StoreProductItemControl>("OnBuyClick", &StoreProductItemControl::OnBuyClick);
  UIHandlers::Register<BuyEnergyPopupUIControl>("OnClose", &BuyEnergyPopupUIControl::OnClose);
  UIHandlers::Register<BuySummonTicketPopupUIControl>("OnClose", &BuySummonTicketPopupUIControl::OnClose);
  UIHandlers::Register<CommentUIControl>("OnOK", &CommentUIControl::OnOK);
  UIHandlers::Register<CommentUIControl>("OnNO", &CommentUIControl::OnNO);
  // The one entry here whose text differs from its method: templates say OnShowPanel, and the call
  // goes to OnShowPanelNamed.
  UIHandlers::Register<NewStoreUIControl>("OnShowPanel", &NewStoreUIControl::OnShowPanelNamed);
  UIHandlers::Register<NewStoreUIControl>("OnClickSummonArrow", &NewStoreUIControl::OnClickSummonArrow);
  UIHandlers::Register<NewStoreUIControl>("OnClickArrow", &NewStoreUIControl::OnClickArrow);
  UIHandlers::Register<NewStoreUIControl>("OnClickShowDropList", &NewStoreUIControl::OnClickShowDropList);
  UIHandlers::Register<NewStoreUIControl>("On3DModelClick", &NewStoreUIControl::On3DModelClick);
  UIHandlers::Register<NewStoreUIControl>("OnCancelReviewSkill", &NewStoreUIControl::OnCancelReviewSkill);
  UIHandlers::Register<NewStoreUIControl>("HideLittleMary", &NewStoreUIControl::HideLittleMary);
  UIHandlers::Register<CustomStoreProductObject>("OnClick", &CustomStoreProductObject::OnClick);
  UIHandlers::Register<CustomStoreBuyUIControl>("OnClick", &CustomStoreBuyUIControl::OnClick);
  UIHandlers::Register<CustomStoreBuyUIControl>("OnHide", &CustomStoreBuyUIControl::OnHide);
  UIHandlers::Register<CustomStoreADUIControl>("OnClose", &CustomStoreADUIControl::OnClose);
  UIHandlers::Register<CustomStoreUIControl>("Hide", &CustomStoreUIControl::Hide);
  UIHandlers::Register<CustomStoreGroupItem>("OnClick", &CustomStoreGroupItem::OnClick);
  UIHandlers::Register<CustomStoreMessageBox>("OnClick", &CustomStoreMessageBox::OnClick);
  using Hub = StoreUIControl;
  // Every entry must be a method without arguments that returns nothing, as the pair's type
  // demands. OnBuyBoxItem takes arguments, so it does not fit and is called from code instead.
  // UpdateArrow is in the list although it opens nothing: it only sets the scroll arrows from the
  // slider's value.
  for (const auto& [name, handler] : std::initializer_list<std::pair<std::string_view, void (Hub::*)()>>{
           {"OnShop", &Hub::OnShop},
           {"OnBuyBox", &Hub::OnBuyBox},
           {"OnBuyEnergy", &Hub::OnBuyEnergy},
           {"OnBuyMoney", &Hub::OnBuyMoney},
           {"OnCustomStore", &Hub::OnCustomStore},
           {"OnResetMoneyShop", &Hub::OnResetMoneyShop},
           {"OnDropTip", &Hub::OnDropTip},
           {"OnDropSkillTip", &Hub::OnDropSkillTip},
           {"UpdateArrow", &Hub::UpdateArrow},
           {"OnFirstAddGold", &Hub::OnFirstAddGold},
           {"OnAccumulateAddGold_A", &Hub::OnAccumulateAddGold_A},
           {"OnAccumulateAddGold_B", &Hub::OnAccumulateAddGold_B},
           {"OnAccumulateAddGold_C", &Hub::OnAccumulateAddGold_C},
           {"OnAccumulateAddGold_Step", &Hub::OnAccumulateAddGold_Step},
           {"OnCostGoldReward", &Hub::OnCostGoldReward},
           {"OnGrowthPlan", &Hub::OnGrowthPlan},
           {"OnLittleMary", &Hub::OnLittleMary},
           {"OnExchangeCardButton", &Hub::OnExchangeCardButton},
           {"OnLucyCat", &Hub::OnLucyCat},
       })
    UIHandlers::Register<Hub>(name, handler);
  // The lobby's store button and the friends button the store's friendship
  // summon leads to.
  UIHandlers::Register<LobbyMainUIControl>("OnStore", &LobbyMainUIControl::OnStore);
  // Only handlers are added for the lobby screen; its component type is not registered in this
  // function.
  UIHandlers::Register<LobbyMainUIControl>("OnFriend", &LobbyMainUIControl::OnFriend);
}
