/*
 * Runs the event list: its tabs, and the event window shown under its anchor. A typical tab
 * handler hides the current window, checks the feature switch or manager, queries the event's
 * data, and calls Open, which passes the new window to NowPanel and then fills it. Replies may
 * arrive late, so callbacks carry a Ref to the list and test it before use. _NowPanel links the
 * handlers with OnEnable and OnDisable, which show and hide the remembered window. Tab visibility
 * takes a separate path, from the lobby's flags through Update.
 */
#include "events/screens/rewards/ActivityListPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/BusinessActivityManager.h"
#include "events/CostGoldRewardManager.h"
#include "events/GrowthPlanManager.h"
#include "events/LuckyCatManager.h"
#include "events/MonthCardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/screens/AddGoldRewardPanel_A.h"
#include "events/screens/AddGoldRewardPanel_B.h"
#include "events/screens/AddGoldRewardPanel_C.h"
#include "events/screens/AddGoldReward_StepPanel.h"
#include "events/screens/CostGoldRewardPanel.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/GrowthPlanUIPanel.h"
#include "events/screens/SerialNumberUIControl.h"
#include "events/screens/daily/LuckyCatPanel.h"
#include "events/screens/daily/OnlineRewardUI.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/rewards/AddGoldContinuePanel.h"
#include "events/screens/rewards/AddGoldRankPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/MonthCardPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "sdk/screens/FBSharePanel.h"
#include "social/screens/AnnounceUIPanel.h"
#include "startup/AccountManager.h"

#include <array>
#include <utility>

namespace {

::AccountManager* Root() { return AddGoldRewardScreens::Root(); }
bool IsOn(std::string_view inVersionID) { return AddGoldRewardScreens::IsOn(inVersionID); }
// Answers false without account info, so the handlers that ask fall through to the regular event.
bool InNewAccountWindow() {
  const AccountInfo* info = AddGoldRewardScreens::Info();
  return info && BusinessActivityRules::IsInNewAccountWindow(*info);
}

// The tabs that copy one button flag and one dot flag of the lobby.
struct TabFlags {
  // Pointers to members, not to objects, let one constant table serve whichever panel and lobby
  // Update has at hand.
  engine::Ref<ActivityEventButton> ActivityListPanel::*Tab;
  bool LobbyMainUIControl::*Button;
  bool LobbyMainUIControl::*Remind;
};
using L = LobbyMainUIControl;
using P = ActivityListPanel;
// FirstAddGoldButton and CostGodlRewardItemButton are left out because Update sets them by their
// own rules, and SerialNumberButton because OnEnable hides it. The size must equal the number of
// rows: a surplus row fails to compile, but a missing one leaves null member pointers that Update
// would apply.
constexpr std::array<TabFlags, 15> kTabFlags{{
    {&P::SignIn_MonthButton, &L::IsShowSignReward_Month_Button, &L::IsShowSignReward_Month_Remind},
    {&P::MonthCardButton, &L::IsShowMonthCard_Button, &L::IsShowMonthCard_Remind},
    {&P::MonthCard_IAP_Lv1_Button, &L::IsShowMonthCard_IAP_Lv1_Button, &L::IsShowMonthCard_IAP_Lv1_Remind},
    {&P::MonthCard_IAP_Lv2_Button, &L::IsShowMonthCard_IAP_Lv2_Button, &L::IsShowMonthCard_IAP_Lv2_Remind},
    {&P::LuckyCatButton, &L::IsShowLuckyCat_Button, &L::IsShowLuckyCat_Remind},
    {&P::AccumulateAddGoldButton_A, &L::IsShowAddGoldReward_A_Button, &L::IsShowAddGoldReward_A_Remind},
    {&P::AccumulateAddGoldButton_B, &L::IsShowAddGoldReward_B_Button, &L::IsShowAddGoldReward_B_Remind},
    {&P::AccumulateAddGoldButton_C, &L::IsShowAddGoldReward_C_Button, &L::IsShowAddGoldReward_C_Remind},
    {&P::AccumulateAddGoldButton_Step, &L::IsShowAddGoldReward_Step_Button, &L::IsShowAddGoldReward_Step_Remind},
    {&P::GrowthPlanButton, &L::IsShowGrowthPlan_Button, &L::IsShowGrowthPlan_Remind},
    {&P::OnlineReward_NewAccount_Button, &L::IsShowOnlineReward_NewAccount_Button,
     &L::IsShowOnlineReward_NewAccount_Remind},
    {&P::OnlineReward_Button, &L::IsShowOnlineReward_Button, &L::IsShowOnlineReward_Remind},
    {&P::AddGoldRank_Button, &L::IsShowAddGoldRank_Button, &L::IsShowAddGoldRank_Remind},
    {&P::AddGoldContinue_Button, &L::IsShowAddGoldContinue_Button, &L::IsShowAddGoldContinue_Remind},
    {&P::FBShare_Button, &L::IsFBShare_Button, &L::IsShowFBShare_Remind},
}};

// Pairs each tab with the feature id its picture is stored under. A tab has one picture even where
// its handler picks between two events: the lucky cat tab uses 182 and the cost tab 138, also
// while the new-account event is the one opened. SerialNumberButton and FBShare_Button have no
// row, so RefreshListImage leaves them alone. The size has to match the rows here too.
constexpr std::array<std::pair<engine::Ref<ActivityEventButton> ActivityListPanel::*, std::string_view>, 16> kPictures{{
    {&P::SignIn_MonthButton, "127"},
    {&P::MonthCardButton, "112"},
    {&P::MonthCard_IAP_Lv1_Button, "26"},
    {&P::MonthCard_IAP_Lv2_Button, "27"},
    {&P::FirstAddGoldButton, "128"},
    {&P::LuckyCatButton, "182"},
    {&P::AccumulateAddGoldButton_A, "130"},
    {&P::AccumulateAddGoldButton_B, "131"},
    {&P::AccumulateAddGoldButton_C, "132"},
    {&P::AccumulateAddGoldButton_Step, "175"},
    {&P::CostGodlRewardItemButton, "138"},
    {&P::GrowthPlanButton, "121"},
    {&P::OnlineReward_NewAccount_Button, "139"},
    {&P::OnlineReward_Button, "140"},
    {&P::AddGoldRank_Button, "263"},
    {&P::AddGoldContinue_Button, "264"},
}};

// Opens the window on its canvas and hands it to the list as the shown one
// once it is there, then lets the caller fill it.
template <class Window>
void Open(engine::Ref<ActivityListPanel> inList, std::function<void(Window*)> inFill = {}) {
  Window::ShowPanel([inList, inFill = std::move(inFill)](Window* inWindow) {
    if (!inWindow) return;
    // If the list is gone by now, the window is still filled, but it is neither moved under the
    // anchor nor remembered.
    if (inList) inList->NowPanel(inWindow->gameObject());
    if (inFill) inFill(inWindow);
  });
}

}  // namespace

void ActivityEventButton::SetShowHide(bool isShowButton, bool isShowRemind) {
  EngineHelper::SetActivity(Button.get(), isShowButton);
  if (Remind) EngineHelper::SetActivity(Remind.get(), isShowRemind);
}

void ActivityEventButton::SetImage(std::string_view inVersionID) {
  ::AccountManager* root = Root();
  BusinessActivityManager* manager = root ? root->BusinessActivityManager.get() : nullptr;
  // Until the picture data is there, the tab keeps its present image; hiding it is reserved for
  // data that has arrived but holds no entry for the id.
  if (!manager || !manager->BusinessActivityImageDatas) return;
  const BusinessActivityImage* picture = manager->BusinessActivityImageDatas->Find(inVersionID);
  std::shared_ptr<engine::Texture2D> texture =
      picture ? EngineHelper::Base64ToTexture(picture->ListImageBase64) : nullptr;
  if (Image) Image->texture = texture;
  // Visibility follows the entry, not the decoded texture. Without an entry the texture is cleared
  // as well, so no earlier picture lingers.
  EngineHelper::SetActivity(Image.get(), picture != nullptr);
}

void ActivityListPanel::ShowPanel(std::function<void(ActivityListPanel*)> inCallback,
                                  std::function<void()> inCloseCallback) {
  UIPanel::ShowPanel([inCallback = std::move(inCallback),
                      inCloseCallback = std::move(inCloseCallback)](ActivityListPanel* inPanel) {
    // Set before inCallback runs, so the caller already finds the close handler in place. A null
    // close callback leaves an earlier onClose as it was.
    if (inPanel && inCloseCallback) inPanel->onClose = inCloseCallback;
    if (inCallback) inCallback(inPanel);
  });
}

// Does not hide the window it replaces: the handlers call HideNowPanel first, because after the
// assignment the old window can no longer be reached through _NowPanel. Passing null forgets the
// window, and the next OnEnable then opens the monthly sign-in.
void ActivityListPanel::NowPanel(engine::GameObject* inPanel) {
  _NowPanel = engine::Ref<engine::GameObject>(inPanel);
  if (inPanel && PanelAnchor) inPanel->transform()->SetParent(PanelAnchor->transform(), false);
}

// Keeps _NowPanel set, which is what lets OnEnable bring the same window back. It also means that
// when a handler hides the window and then stops at a check, the anchor stays empty for now, yet
// closing and reopening the list shows the earlier window again.
void ActivityListPanel::HideNowPanel() { EngineHelper::SetActivity(_NowPanel.get(), false); }

void ActivityListPanel::OnEnable() {
  // A background left from the previous opening is hidden and forgotten, so each opening starts
  // without one.
  if (_NowBackgroundObject) {
    EngineHelper::SetActivity(_NowBackgroundObject.get(), false);
    _NowBackgroundObject = {};
  }
  // Once per opening is enough, since Update does not touch this tab.
  if (SerialNumberButton) SerialNumberButton->SetShowHide(false, false);
  // The Ref is empty on the first opening, and also if the remembered window has since been
  // destroyed; both cases go through the sign-in handler as if its tab had been chosen.
  if (!_NowPanel)
    OnSignIn_Month(true);
  else
    EngineHelper::SetActivity(_NowPanel.get(), true);
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_BusinessActivity();
  if (::AccountManager* root = Root(); root && root->BusinessActivityManager) {
    const engine::Ref<ActivityListPanel> self(this);
    root->BusinessActivityManager->QueryActivityImageData([self](std::shared_ptr<BusinessActivityImageDatas> inData) {
      // The reply is only tested for null here. SetImage reads the manager's
      // BusinessActivityImageDatas instead, so the manager must hold the new data by the time this
      // callback runs.
      if (self && inData) self->RefreshListImage();
    });
  }
}

void ActivityListPanel::Update() {
  const LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby();
  // Without a lobby the tabs keep the state they had last.
  if (!lobby) return;
  // Since the flags are copied again on each run, a tab shown or hidden elsewhere is overridden at
  // the next Update; change the lobby's flag instead. Tabs missing from the template are skipped.
  for (const TabFlags& row : kTabFlags)
    if (ActivityEventButton* tab = (this->*row.Tab).get()) tab->SetShowHide(lobby->*row.Button, lobby->*row.Remind);
  // Opened from the lobby's own button, never from the list.
  if (FirstAddGoldButton) FirstAddGoldButton->SetShowHide(false, false);
  // One tab stands for two events, so either flag is enough. With the new-account event showing
  // and the regular one not, the tab is visible, and its dot lights if either event has a
  // reminder.
  if (CostGodlRewardItemButton)
    CostGodlRewardItemButton->SetShowHide(
        lobby->IsShowNewAccountCostGoldReward_Button || lobby->IsShowCostGoldReward_Button,
        lobby->IsShowNewAccountCostGoldReward_Remind || lobby->IsShowCostGoldReward_Remind);
}

void ActivityListPanel::OnDisable() {
  // Hidden before onClose runs, so the callback finds the event window already inactive. onClose
  // is not cleared afterwards and runs again at the next closing unless ShowPanel has replaced it.
  HideNowPanel();
  if (onClose) onClose();
}

void ActivityListPanel::RefreshListImage() {
  for (const auto& [tab, id] : kPictures)
    if (ActivityEventButton* button = (this->*tab).get()) button->SetImage(id);
}

void ActivityListPanel::OnSignIn_Month(bool isOn) {
  // The off call must do nothing. _NowPanel is shared by the tabs, so hiding on the way out could
  // hide the window that the newly chosen tab has just put there. The handlers below start with
  // the same guard.
  if (!isOn) return;
  HideNowPanel();
  Open<SignInMonthPanel>(engine::Ref<ActivityListPanel>(this), [](SignInMonthPanel* inWindow) {
    // The lobby's reminder fetches the month's table when it runs; until it
    // has, the window is asked to fetch it itself.
    if (SignInMonthPanel::Manager() && !SignInMonthPanel::Manager()->Table) inWindow->SetData();
  });
}

void ActivityListPanel::OnMonthCard(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  // Opened without a fill step, so the window gets no SetData call from here.
  Open<MonthCardPanel>(engine::Ref<ActivityListPanel>(this));
}

void ActivityListPanel::OnMonthCard_IAP_Lv1(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!root || !root->MonthCardManager) return;
  const engine::Ref<ActivityListPanel> self(this);
  // The query serves to delay the window until the card data has been asked for. Its result is
  // ignored, so the window opens whatever the reply holds and has to find the data itself.
  root->MonthCardManager->QueryMonthCardData([self](std::shared_ptr<MonthCardData>) {
    Open<MonthCard_IAP_Panel_Lv1>(self, [](MonthCard_IAP_Panel_Lv1* inWindow) {
      inWindow->SetData(MonthCardType::MonthCard_IAP_Lv1);
    });
  });
}

void ActivityListPanel::OnMonthCard_IAP_Lv2(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!root || !root->MonthCardManager) return;
  const engine::Ref<ActivityListPanel> self(this);
  root->MonthCardManager->QueryMonthCardData([self](std::shared_ptr<MonthCardData>) {
    // Same query as the Lv1 tab, but with its own window class; the card type given to SetData
    // must agree with that class.
    Open<MonthCard_IAP_Panel_Lv2>(self, [](MonthCard_IAP_Panel_Lv2* inWindow) {
      inWindow->SetData(MonthCardType::MonthCard_IAP_Lv2);
    });
  });
}

void ActivityListPanel::OnFirstAddGold(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  const engine::Ref<ActivityListPanel> self(this);
  // Goes straight to the top canvas instead of through Open, but keeps the same order: first
  // placed under the anchor, then filled.
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  top->ShowPanelAsync<FirstAddGoldPanel>(std::string(FirstAddGoldPanel::Name), [self](FirstAddGoldPanel* inWindow) {
    if (!inWindow) return;
    if (self) self->NowPanel(inWindow->gameObject());
    inWindow->SetData();
  });
}

void ActivityListPanel::OnLuckyCat(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!root) return;
  LuckyCatEvent* draw = nullptr;
  // The new-account event has priority. An account inside its window with 183 on gets that
  // manager; with 183 off, or once the window has passed, 182 decides. If the chosen manager is
  // missing, the handler stops and does not try the other one.
  if (InNewAccountWindow() && IsOn("183"))
    draw = root->NewAccountLuckyCatManager.get();
  else if (IsOn("182"))
    draw = root->LuckyCatManager.get();
  if (!draw) return;
  const engine::Ref<ActivityListPanel> self(this);
  // Two queries in a row: the record is asked for only once the table is there and within its
  // time. draw is a plain pointer kept by the callback, so the manager has to live until the table
  // arrives.
  draw->QueryTable([self, draw](std::shared_ptr<LuckyCatTable> inTable) {
    if (!inTable || !inTable->CheckTime()) return;
    draw->QueryRecord(true, [self, inTable](std::shared_ptr<LuckyCatRecord> inRecord) {
      // The table and record travel in the callback as shared pointers, which keeps them alive
      // until the window is ready. The record is not tested here, so SetData receives whatever the
      // query delivered.
      Open<LuckyCatPanel>(self, [inTable, inRecord](LuckyCatPanel* inWindow) { inWindow->SetData(inTable, inRecord); });
    });
  });
}

void ActivityListPanel::OnAccumulateAddGold_A(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  // Checked after the old window has been hidden, so with 130 off the anchor is left empty.
  if (!IsOn("130") || !root || !root->AddGoldRewardManager_A) return;
  const engine::Ref<ActivityListPanel> self(this);
  // The reply's content is not looked at; it only marks the moment to open. SetData takes no
  // argument, so the window collects the data itself.
  root->AddGoldRewardManager_A->QueryAccumulateAddGoldTable_A([self](auto) {
    Open<AddGoldRewardPanel_A>(self, [](AddGoldRewardPanel_A* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnAccumulateAddGold_B(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!IsOn("131") || !root || !root->AddGoldRewardManager_B) return;
  const engine::Ref<ActivityListPanel> self(this);
  // As for A, the window opens on any reply, a failed one included.
  root->AddGoldRewardManager_B->QueryTable([self](auto) {
    Open<AddGoldRewardPanel_B>(self, [](AddGoldRewardPanel_B* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnAccumulateAddGold_C(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!IsOn("132") || !root || !root->AddGoldRewardManager_C) return;
  const engine::Ref<ActivityListPanel> self(this);
  // Unlike the lucky cat tab, no CheckTime stands between the reply and the window.
  root->AddGoldRewardManager_C->QueryTable([self](auto) {
    Open<AddGoldRewardPanel_C>(self, [](AddGoldRewardPanel_C* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnAccumulateAddGold_Step(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!IsOn("175") || !root || !root->AddGoldRewardManager_Step) return;
  const engine::Ref<ActivityListPanel> self(this);
  // Here too the reply only sets the timing, and the window fetches its own data in SetData.
  root->AddGoldRewardManager_Step->QueryTable([self](auto) {
    Open<AddGoldReward_StepPanel>(self, [](AddGoldReward_StepPanel* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnCostGoldReward(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!root) return;
  CostGoldRewardEvent* event = nullptr;
  // Same priority as for the lucky cat: 133 for accounts inside the new-account window, otherwise
  // 138. The tab itself shows if either lobby flag is set, so a visible tab can still end without
  // a window when neither branch applies.
  if (InNewAccountWindow() && IsOn("133"))
    event = root->NewAccountCostGoldRewardManager.get();
  else if (IsOn("138"))
    event = root->CostGoldRewardManager.get();
  if (!event) return;
  const engine::Ref<ActivityListPanel> self(this);
  // Both managers are used through CostGoldRewardEvent, so one window serves either event. SetData
  // is not told which one was picked, so the panel has to make that choice itself.
  event->QueryRecord(true, [self](auto) {
    Open<CostGoldRewardPanel>(self, [](CostGoldRewardPanel* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnGrowthPlan(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!IsOn("121") || !root || !root->GrowthPlanManager) return;
  const engine::Ref<ActivityListPanel> self(this);
  root->GrowthPlanManager->QueryRecord([self](bool inOk) {
    // Here a failed query does stop the window, unlike the add-gold tabs, which open on any reply.
    if (!inOk) return;
    Open<GrowthPlanUIPanel>(self, [](GrowthPlanUIPanel* inWindow) { inWindow->SetData(); });
  });
}

void ActivityListPanel::OnSerialNumber(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  // This window is not passed to NowPanel: it is not placed under the anchor, and closing the list
  // does not hide it through _NowPanel. The list goes on remembering the event window shown
  // before.
  if (IsOn("9")) SerialNumberUIControl::ShowPanel();
}

void ActivityListPanel::OnOnlineReward_NewAccount(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  // No feature switch is asked here; whether the window may open rests on the table and its
  // CheckTime.
  if (!root || !root->OnlineRewardManager) return;
  const engine::Ref<ActivityListPanel> self(this);
  using Type = OnlineRewardManager::eLoginRewardType;
  root->OnlineRewardManager->QueryTable(Type::OnlineReward_NewAccount, [self](std::shared_ptr<OnlineRewardTable> inTable) {
    if (!inTable || !inTable->CheckTime()) return;
    // The type is passed along with the table because both online reward tabs share one window
    // class.
    Open<OnlineRewardUI>(self, [inTable](OnlineRewardUI* inWindow) { inWindow->SetData(inTable, Type::OnlineReward_NewAccount); });
  });
}

void ActivityListPanel::OnOnlineReward(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  ::AccountManager* root = Root();
  if (!root || !root->OnlineRewardManager) return;
  const engine::Ref<ActivityListPanel> self(this);
  using Type = OnlineRewardManager::eLoginRewardType;
  // The type must be the same in the query and in SetData; a mismatch would show one event's table
  // under the other's type.
  root->OnlineRewardManager->QueryTable(Type::OnlineReward, [self](std::shared_ptr<OnlineRewardTable> inTable) {
    if (!inTable || !inTable->CheckTime()) return;
    Open<OnlineRewardUI>(self, [inTable](OnlineRewardUI* inWindow) { inWindow->SetData(inTable, Type::OnlineReward); });
  });
}

void ActivityListPanel::OnAddGoldRank(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  if (!IsOn("263")) return;
  // No query comes first: once 263 is on, the window is opened at once and gets its data through
  // SetData.
  Open<AddGoldRankPanel>(engine::Ref<ActivityListPanel>(this), [](AddGoldRankPanel* inWindow) { inWindow->SetData(); });
}

void ActivityListPanel::OnAddGoldContinue(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  // As with the rank tab, the switch is the only condition, and when it is off the anchor stays
  // empty.
  if (!IsOn("264")) return;
  Open<AddGoldContinuePanel>(engine::Ref<ActivityListPanel>(this),
                             [](AddGoldContinuePanel* inWindow) { inWindow->SetData(); });
}

void ActivityListPanel::OnFBShare(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  const engine::Ref<ActivityListPanel> self(this);
  FBSharePanel::ShowPanel([self](FBSharePanel* inWindow) {
    if (!inWindow) return;
    // Filled before it is placed under the anchor, the reverse of Open, so SetData runs while the
    // window still has its original parent. It is filled even if the list is gone.
    inWindow->SetData();
    if (self) self->NowPanel(inWindow->gameObject());
  });
}

void ActivityListPanel::OnAnnounce(bool isOn) {
  if (!isOn) return;
  HideNowPanel();
  // Like the serial number window, this one stays outside _NowPanel, so the list neither places
  // nor hides it.
  if (IsOn("6")) AnnounceUIPanel::ShowPanel([] {});
}

void ActivityListPanel::OnOtherToogleEvent(bool, engine::GameObject*) {}

engine::Task ActivityListPanel::CreateBackgroundPrefab(std::string inSetting, engine::GameObject* inTempObject) {
  // Hides the old background before the Ref is overwritten, since it cannot be reached afterwards.
  // inTempObject then stands in while the template loads.
  EngineHelper::SetActivity(_NowBackgroundObject.get(), false);
  _NowBackgroundObject = engine::Ref<engine::GameObject>(inTempObject);
  EngineHelper::SetActivity(_NowBackgroundObject.get(), true);
  // A local of a coroutine lives in its frame, so the reference captured below stays valid across
  // the co_yield. inSetting is taken by value for the same benefit.
  engine::Ref<engine::GameObject> loaded;
  co_yield FileSystem::Instance().CoLoadGameObjectAsync(
      inSetting, [&loaded](engine::GameObject* inTemplate) { loaded = engine::Ref<engine::GameObject>(inTemplate); });
  // If loading fails, the temporary object stays visible as the background.
  if (!loaded) co_return;
  EngineHelper::SetActivity(_NowBackgroundObject.get(), false);
  // The loaded object is a template, so an instance of it is shown. Without a BackgroundAnchor it
  // goes under the list itself.
  _NowBackgroundObject = engine::Ref<engine::GameObject>(
      engine::Instantiate(*loaded, BackgroundAnchor ? BackgroundAnchor->transform() : transform(), false));
}

void ActivityListPanel::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<ActivityListPanel>();
  ComponentRegistry::Register<ActivityEventButton>();
  // Each name is tied to its method by hand, so a new tab handler needs a line of its own here to
  // be found by name.
  UIHandlers::Register<ActivityListPanel>("OnSignIn_Month", &ActivityListPanel::OnSignIn_Month);
  UIHandlers::Register<ActivityListPanel>("OnMonthCard", &ActivityListPanel::OnMonthCard);
  UIHandlers::Register<ActivityListPanel>("OnMonthCard_IAP_Lv1", &ActivityListPanel::OnMonthCard_IAP_Lv1);
  UIHandlers::Register<ActivityListPanel>("OnMonthCard_IAP_Lv2", &ActivityListPanel::OnMonthCard_IAP_Lv2);
  UIHandlers::Register<ActivityListPanel>("OnFirstAddGold", &ActivityListPanel::OnFirstAddGold);
  UIHandlers::Register<ActivityListPanel>("OnLuckyCat", &ActivityListPanel::OnLuckyCat);
  UIHandlers::Register<ActivityListPanel>("OnAccumulateAddGold_A", &ActivityListPanel::OnAccumulateAddGold_A);
  UIHandlers::Register<ActivityListPanel>("OnAccumulateAddGold_B", &ActivityListPanel::OnAccumulateAddGold_B);
  UIHandlers::Register<ActivityListPanel>("OnAccumulateAddGold_C", &ActivityListPanel::OnAccumulateAddGold_C);
  UIHandlers::Register<ActivityListPanel>("OnAccumulateAddGold_Step", &ActivityListPanel::OnAccumulateAddGold_Step);
  UIHandlers::Register<ActivityListPanel>("OnCostGoldReward", &ActivityListPanel::OnCostGoldReward);
  UIHandlers::Register<ActivityListPanel>("OnGrowthPlan", &ActivityListPanel::OnGrowthPlan);
  UIHandlers::Register<ActivityListPanel>("OnSerialNumber", &ActivityListPanel::OnSerialNumber);
  UIHandlers::Register<ActivityListPanel>("OnOnlineReward_NewAccount", &ActivityListPanel::OnOnlineReward_NewAccount);
  UIHandlers::Register<ActivityListPanel>("OnOnlineReward", &ActivityListPanel::OnOnlineReward);
  UIHandlers::Register<ActivityListPanel>("OnAddGoldRank", &ActivityListPanel::OnAddGoldRank);
  UIHandlers::Register<ActivityListPanel>("OnAddGoldContinue", &ActivityListPanel::OnAddGoldContinue);
  UIHandlers::Register<ActivityListPanel>("OnFBShare", &ActivityListPanel::OnFBShare);
  UIHandlers::Register<ActivityListPanel>("OnAnnounce", &ActivityListPanel::OnAnnounce);
  // ClosePanel is not declared in ActivityListPanel; it comes from the UIPanel base and is
  // registered under the list's type.
  UIHandlers::Register<ActivityListPanel>("ClosePanel", &ActivityListPanel::ClosePanel);
}
