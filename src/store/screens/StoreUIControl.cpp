/*
 * Runs the store hub, a panel that switches between its pages and leads on to the event windows. A
 * page opener remembers itself as the action to replay and then goes through DisPlayPanel, which
 * turns the wanted page on and the others off. Enabling the hub closes all pages and replays the
 * action remembered for the current mode, held in IsDynamicStore. Purchases check free uses,
 * tickets and cost before they are sent, and the answer starts a coroutine that opens the reveal.
 * Event handlers check a version switch and mostly query a manager before they show their window.
 */
#include "store/screens/StoreUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Task.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/CostGoldRewardManager.h"
#include "events/GrowthPlanManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/AddGoldRewardPanel_C.h"
#include "events/screens/AddGoldReward_StepPanel.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreControl.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/screens/FreeChooseCardUIControl.h"
#include "store/screens/OpenBoxUIControl.h"
#include "store/screens/ShopResetConfirm.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;
// The reset record, its cost and the confirmation must all speak of the same shop, so they share
// this constant.
constexpr auto kDiamondShop = NewStoreStaticData::EStoreType::DiamondShop;

::AccountManager* Root() {
  // Existing() may give null, and so may the manager it holds; callers test the result before
  // using it.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Also false when the account root or its version manager is absent. A true result therefore
// proves that Root() is not null, and the event handlers below rely on that when they use root
// without a test of their own.
bool IsOn(std::string_view inVersionID) {
  ::AccountManager* root = Root();
  return root && root->VersionControlManager && root->VersionControlManager->IsVersionActive(inVersionID);
}

// Shows a panel on the main canvas and hands it to inFill.
template <class Panel>
void ShowAndFill(void (*inFill)(Panel&)) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // The panel arrives later, or as null. inFill is a plain function pointer, so it can carry no
  // captured state that might have died in the meantime.
  canvas->ShowPanelAsync<Panel>(std::string(Panel::Name), [inFill](Panel* inPanel) {
    if (inPanel) inFill(*inPanel);
  });
}

// For panels whose SetData takes no arguments.
template <class Panel>
void ShowAndSetData() {
  ShowAndFill<Panel>([](Panel& inPanel) { inPanel.SetData(); });
}

// The reveal opens once the frame that answered the purchase has ended, so
// the screens the answer refreshed have settled first.
engine::Task CoShowReveal(std::string inStoreID, bool inIsFree, bool inIsFreeExchange, std::vector<ItemData> inItems,
                          std::vector<ItemData> inRoles, bool inIsCallByStore, std::function<void()> inCallback) {
  // The arguments are taken by value because the coroutine resumes after its caller has returned;
  // references to the answer's lists would dangle by then.
  co_yield engine::WaitForEndOfFrame{};
  OpenBoxUIControl::ShowPanel(TextSource::Get("UI_BuyItemResult"), inIsFree, inIsFreeExchange, std::move(inStoreID),
                              std::move(inItems), std::move(inRoles), inIsCallByStore, nullptr);
  // Runs as soon as ShowPanel returns, without waiting for the player to close the reveal.
  if (inCallback) inCallback();
}

}  // namespace

StoreUIControl::StoreUIControl(const StoreUIControl& other) : UIPanel<StoreUIControl>(other) {
  // Copies the public members that the class describes. A new public field left out of that
  // description keeps its default in the copy, and so do the private members.
  boost::mp11::mp_for_each<boost::describe::describe_members<StoreUIControl, boost::describe::mod_public>>(
      [this, &other](auto inMember) { this->*inMember.pointer = other.*inMember.pointer; });
}

void StoreUIControl::Awake() {
  // Collects the ordinary store tabs from the bar around DefaultItemPrefab, so new ones can be
  // added in the template alone. The prefab itself and the tabs listed in DynamicStoreButtons are
  // passed over: of the prefab, A and B with B listed, only A is added.
  if (engine::GameObject* tab = DefaultItemPrefab.get()) {
    if (engine::Transform* bar = tab->transform()->parent()) {
      for (int i = 0; i < bar->childCount(); ++i) {
        engine::GameObject* child = bar->GetChild(i)->gameObject();
        if (child == tab) continue;
        bool isActivityTab = false;
        for (const auto& dynamic : DynamicStoreButtons)
          if (dynamic && dynamic->gameObject() == child) isActivityTab = true;
        if (!isActivityTab) StoreButtons.emplace_back(child);
      }
    }
  }
  ProcessActivityButton();
  // Both arrows start hidden, until UpdateArrow has a slider value to go by.
  EngineHelper::SetActivity(UpArrow.get(), false);
  EngineHelper::SetActivity(DownArrow.get(), false);
}

void StoreUIControl::OnEnable() { RefreshOnEnable(); }

void StoreUIControl::OnDisable() {
  // Purchases and free uses made in here can change the lobby's store reminder, so it is refreshed
  // on leaving.
  if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_Store();
}

void StoreUIControl::RefreshOnEnable() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) {
    std::string title = TextSource::Get(IsDynamicStore ? "UI_Store_Shop_Title" : "UI_Shop");
    bool found = false;
    // The title is keyed by this object. An existing entry is rewritten, since the mode may have
    // changed since the last time, and one is appended only if none was found, so repeated
    // enabling does not pile up duplicates.
    for (auto& entry : bar->PanelTitleMap)
      if (entry.first.get() == gameObject()) {
        entry.second = title;
        found = true;
      }
    if (!found) bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), std::move(title));
  }
  // Node matches no page, so all of them close first; the page that DisPlayButton reopens then
  // goes from off to on and refreshes as if newly opened.
  DisPlayPanel(StoreType::Node);
  DisPlayButton();
  RefreshRemind();
}

// Shows one of the two sets of tabs and reopens the last page of that mode. With nothing
// remembered yet, dynamic mode falls back to the shop and the other mode to the boxes.
void StoreUIControl::DisPlayButton() {
  for (const auto& tab : DynamicStoreButtons)
    if (tab) EngineHelper::SetActivity(tab->gameObject(), IsDynamicStore);
  for (const auto& button : StoreButtons) EngineHelper::SetActivity(button.get(), !IsDynamicStore);
  // A copy: the page opener replaces the remembered action while it runs.
  if (IsDynamicStore) {
    if (std::function<void()> again = DisPlayActivityPanelAction)
      again();
    else
      OnShop();
  } else {
    if (std::function<void()> again = DisPlayStorePanelAction)
      again();
    else
      OnBuyBox();
  }
}

// The single place where pages change. It compares every page with inType, so moving from one page
// to another needs no separate close.
void StoreUIControl::DisPlayPanel(StoreType inType, const std::function<void()>& inFollowUp) {
  NowStoreType = inType;
  EngineHelper::SetActivity(BuyBox.get(), inType == StoreType::BuyBox);
  EngineHelper::SetActivity(BuyEnergy.get(), inType == StoreType::BuyEnergy);
  EngineHelper::SetActivity(CustomStorePage.get(), inType == StoreType::CustomStore);
  // This page and the shop below are panels with their own Show and Hide, so they are not switched
  // by their active flag here.
  if (GuildShopPanel* page = GuildStorePanel.get()) {
    if (inType == StoreType::ActivityStore)
      page->Show();
    else
      page->Hide();
  }
  if (ShopUIControl* page = ShopPanel.get()) {
    if (inType == StoreType::ShopPanel)
      page->Show();
    else
      page->Hide();
  }
  // Depends on the page and not on IsDynamicStore: the shop page keeps the ordinary background
  // although OnShop sets dynamic mode.
  const bool dynamic = inType == StoreType::ActivityStore;
  EngineHelper::SetActivity(Background.get(), !dynamic);
  EngineHelper::SetActivity(Banner.get(), !dynamic);
  EngineHelper::SetActivity(DynamicBgBackground.get(), dynamic);
  EngineHelper::SetActivity(DynamicBanner.get(), dynamic);
  EngineHelper::SetActivity(DynamicBannerRawImage.get(), dynamic);
  // Called before DisPlayPanel returns, with all pages and backgrounds already switched.
  if (inFollowUp) inFollowUp();
}

// Makes the action that a page opener stores for later. It holds a Ref and tests it, so replaying
// it after the hub has gone does nothing.
std::function<void()> StoreUIControl::Again(void (StoreUIControl::*inOpen)()) {
  return [self = engine::Ref<StoreUIControl>(this), inOpen] {
    if (self) (self.get()->*inOpen)();
  };
}

void StoreUIControl::OnBuyBox() {
  DisPlayStorePanelAction = Again(&StoreUIControl::OnBuyBox);
  DisPlayPanel(StoreType::BuyBox);
}

void StoreUIControl::OnBuyEnergy() {
  DisPlayStorePanelAction = Again(&StoreUIControl::OnBuyEnergy);
  DisPlayPanel(StoreType::BuyEnergy);
}

void StoreUIControl::OnBuyMoney() {
  DisPlayStorePanelAction = Again(&StoreUIControl::OnBuyMoney);
  DisPlayPanel(StoreType::BuyMoney);
}

void StoreUIControl::OnCustomStore() {
  // Returns before the mode or the remembered action is touched, so with the switch off the
  // current page stays as it is.
  if (!IsOn(VersionControlManager::CustomStore)) return;
  IsDynamicStore = true;
  DisPlayStorePanelAction = Again(&StoreUIControl::OnCustomStore);
  DisPlayPanel(StoreType::CustomStore, [self = engine::Ref<StoreUIControl>(this)] {
    if (self) self->RefreshRemind();
  });
}

void StoreUIControl::OnShop() {
  IsDynamicStore = true;
  DisPlayActivityPanelAction = Again(&StoreUIControl::OnShop);
  DisPlayPanel(StoreType::ShopPanel);
  EngineHelper::SetActivity(OnSelect.get(), true);
  ResetToggle(nullptr, false);
  // Worked out at each opening, because a reset raises the count that the next cost depends on.
  SetResetMoneyShopButton();
}

void StoreUIControl::SetResetMoneyShopButton() {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  const NewStoreReset* record = account ? account->GetStoreResetData(kDiamondShop) : nullptr;
  // Without a reset record there is no count to price, so the button is hidden.
  if (!record) {
    EngineHelper::SetActivity(ResetMoneyShopButton.get(), false);
    return;
  }
  // The price of the coming reset: after two resets the cost of the third is looked up. A cost of
  // zero or less hides the button.
  const int32_t cost = ShopResetStaticData::GetResetCost(kDiamondShop, record->ResetCount + 1);
  EngineHelper::SetTextValue(ResetMoneyShopCostText.get(), std::to_string(cost));
  EngineHelper::SetActivity(ResetMoneyShopButton.get(), cost > 0);
}

void StoreUIControl::OnResetMoneyShop() {
  shop_reset::ConfirmReset(kDiamondShop, [self = engine::Ref<StoreUIControl>(this)] {
    if (!self) return;
    // Closing everything first takes the shop page through Hide and then Show, so it opens afresh
    // with the new goods.
    self->DisPlayPanel(StoreType::Node);
    self->OnShop();
  });
}

// Buys one box by a free use, a ticket or the price, and shows what came out. The checks run from
// cheap to final, and the request goes out only after the last of them.
void StoreUIControl::OnBuyBoxItem(std::string_view inStoreID, bool inIsCallByStore, std::function<void()> inCallback) {
  const NewStoreStaticData* row = inStoreID.empty() ? nullptr : NewStoreStaticData::GetStaticData(inStoreID);
  ::AccountManager* root = Root();
  // An empty or unknown id, or an absent manager, sends nothing; the caller's follow-up still
  // runs.
  if (!row || !root || !root->AccountData || !root->StoreManager || !root->ItemManager) {
    if (inCallback) inCallback();
    return;
  }
  const NewStoreProduct* record = root->AccountData->GetStoreProduct(row->ID);
  // Both flags are taken before the request, since the answer may change the record and the ticket
  // count, and the reveal has to know how this purchase was paid for.
  const bool isFree = record && record->FreeCumulative() > 0;
  const ItemData* ticket = row->FreeExchangeItemID.empty() ? nullptr : root->ItemManager->GetItemByID(row->FreeExchangeItemID);
  const bool isFreeExchange = ticket && ticket->Count > 0;
  // The price matters only when neither a free use nor a ticket covers it: with one ticket held, a
  // row priced at 100 passes with no currency at all.
  if (!isFree && !isFreeExchange && !StoreControl::CheckBuyCost(row->ID)) {
    if (inCallback) inCallback();
    return;
  }
  if (!StoreControl::CheckBuyCondition(row->ID)) return;

  // An owned copy for the callback, which outlives this call and the view passed in.
  const std::string storeID = row->ID;
  ConnectionUI::Show();
  root->StoreManager->BuyItem(
      storeID, [storeID, isFree, isFreeExchange, inIsCallByStore, callback = std::move(inCallback)](
                   bool inSuccess, const std::vector<ItemData>* inItems, const std::vector<ItemData>* inRoles) {
        // Comes before the success test, so the waiting display opened above is closed after a
        // failure too.
        ConnectionUI::Hide();
        if (!inSuccess || !inItems) return;
        GameControl* game = GameControl::Existing();
        if (!game) return;
        // Started on the game object and not on the hub, so the reveal does not depend on the hub
        // staying open. The item lists are copied into the coroutine, and absent roles become an
        // empty list.
        game->StartCoroutine(CoShowReveal(storeID, isFree, isFreeExchange, *inItems,
                                          inRoles ? *inRoles : std::vector<ItemData>(), inIsCallByStore, callback));
      });
}

void StoreUIControl::Update() {
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (!lobby) return;
  // Every opener puts the hub in dynamic mode, so the card button follows
  // the cards held in both modes: else a held card's window has no way in.
  EngineHelper::SetActivity(ExchangeCardObject.get(), lobby->IsShowExchangeCard_Button);
  EngineHelper::SetActivity(Remind_ExchangeCard.get(), lobby->IsShowExchangeCard_Remind);
  // In dynamic mode the event buttons are left as others set them. Outside it they are forced off
  // every frame, so one switched on elsewhere does not stay visible.
  if (IsDynamicStore) return;
  for (engine::GameObject* button :
       {AccumulateAddGold_A.get(), AccumulateAddGold_B.get(), AccumulateAddGold_C.get(), AccumulateAddGold_Step.get(),
        CostGoldReward.get(), FirstAddGold.get(), GrowthPlan.get(), LuckyCat.get(), LittleMaryButton.get(),
        Remind_LittleMary.get()})
    EngineHelper::SetActivity(button, false);
}

void StoreUIControl::RefreshRemind() {
  ::AccountManager* root = Root();
  // A missing root or store manager counts as nothing free and puts the reminder out.
  EngineHelper::SetActivity(Remind_Box.get(), root && root->StoreManager && root->StoreManager->AnyFreeNormalSummon());
  EngineHelper::SetActivity(Remind_Energy.get(), false);
}

void StoreUIControl::OnDropTip() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Store_DropTip"));
}

void StoreUIControl::OnDropSkillTip() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Store_DropTip2"));
}

void StoreUIControl::UpdateArrow() {
  const engine::Slider* bar = Scrollbar.get();
  if (!bar) return;
  // A margin of 0.01 at each end, since a slider may stop just short of it. At 1 only the down
  // arrow shows, at 0 only the up arrow, and at 0.5 both.
  EngineHelper::SetActivity(UpArrow.get(), bar->value() < 0.99f);
  EngineHelper::SetActivity(DownArrow.get(), bar->value() > 0.01f);
}

void StoreUIControl::OnFirstAddGold() {
  // Goes on the top canvas, unlike the event windows below, which ShowAndFill puts on the main
  // one.
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  top->ShowPanelAsync<FirstAddGoldPanel>(std::string(FirstAddGoldPanel::Name), [](FirstAddGoldPanel* inPanel) {
    if (inPanel) inPanel->SetData();
  });
}

void StoreUIControl::OnAccumulateAddGold_A() {
  ::AccountManager* root = Root();
  if (!IsOn(VersionControlManager::AddGold_A) || !root->AddGoldRewardManager_A) return;
  // The window opens from the answer and not from the press, so the table has been fetched before
  // SetData fills it.
  root->AddGoldRewardManager_A->QueryAccumulateAddGoldTable_A(
      [](std::shared_ptr<AccumulateAddGoldTable_A>) { ShowAndSetData<AddGoldRewardPanel_A>(); });
}

void StoreUIControl::OnAccumulateAddGold_B() {
  ::AccountManager* root = Root();
  if (!IsOn(VersionControlManager::AddGold_B) || !root->AddGoldRewardManager_B) return;
  // B and C share a table type but have separate managers and panels; keep the three matched when
  // copying one of these handlers.
  root->AddGoldRewardManager_B->QueryTable(
      [](std::shared_ptr<AccumulateAddGoldTable_BC>) { ShowAndSetData<AddGoldRewardPanel_B>(); });
}

void StoreUIControl::OnAccumulateAddGold_C() {
  ::AccountManager* root = Root();
  if (!IsOn(VersionControlManager::AddGold_C) || !root->AddGoldRewardManager_C) return;
  root->AddGoldRewardManager_C->QueryTable(
      [](std::shared_ptr<AccumulateAddGoldTable_BC>) { ShowAndSetData<AddGoldRewardPanel_C>(); });
}

void StoreUIControl::OnAccumulateAddGold_Step() {
  ::AccountManager* root = Root();
  if (!IsOn(VersionControlManager::AddGoldReward_Step) || !root->AddGoldRewardManager_Step) return;
  root->AddGoldRewardManager_Step->QueryTable(
      [](std::shared_ptr<AddGoldRewardTable_Step>) { ShowAndSetData<AddGoldReward_StepPanel>(); });
}

void StoreUIControl::OnCostGoldReward() {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->Info) return;
  // Captures nothing, so the same function can serve each of the queries below.
  const auto open = [](std::shared_ptr<CostGoldRewardRecord>) { ShowAndSetData<CostGoldRewardPanel>(); };
  // Whole days, rounded down: an account made 7 days and 23 hours ago counts as 7.
  const int64_t days = (TimeHelper::NowTime() - account->Info->CreateTime).count() / DateTime::kTicksPerDay;
  // The last day still belongs to the new account: with a limit of 7, day 7 takes the branch below
  // and day 8 this one.
  if (days > PublicVariableStaticData::CostGoldRewardDays()) {
    if (!IsOn(VersionControlManager::CostGoldReward)) return;
    if (root->CostGoldRewardManager) root->CostGoldRewardManager->QueryRecord(true, open);
  } else {
    if (!IsOn(VersionControlManager::CostGoldReward_NewAccount)) return;
    if (root->NewAccountCostGoldRewardManager) root->NewAccountCostGoldRewardManager->QueryRecord(true, open);
  }
  // The lasting spend event runs beside the new-account one, so its window
  // is set up once more for its own answer.
  if (IsOn(VersionControlManager::CostGoldReward) && root->CostGoldRewardManager)
    root->CostGoldRewardManager->QueryRecord(false, open);
}

void StoreUIControl::OnGrowthPlan() {
  ::AccountManager* root = Root();
  if (!IsOn(VersionControlManager::GrowthPlan) || !root->GrowthPlanManager) return;
  // This answer reports success, and a failed query opens no window.
  root->GrowthPlanManager->QueryRecord([](bool inSuccess) {
    if (inSuccess) ShowAndSetData<GrowthPlanUIPanel>();
  });
}

void StoreUIControl::OnLittleMary() {
  if (!IsOn(VersionControlManager::LittleMaryVersionID_1)) return;
  LittleMaryUIPanel::ShowPanel([](LittleMaryUIPanel* inPanel) {
    if (inPanel) inPanel->SetData();
  });
}

// Has no switch of its own to check; Update shows the button only while the lobby's exchange card
// flag is set.
void StoreUIControl::OnExchangeCardButton() { ShowAndSetData<FreeChooseCardUIControl>(); }
