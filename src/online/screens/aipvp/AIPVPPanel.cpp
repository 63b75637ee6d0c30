/*
 * Runs the AI battle's menu: it lists opponents, takes a challenge through hero ordering to the
 * loading of the battle stage, and shows past records. Screens read their data from the account's
 * manager, and most requests raise a shared waiting overlay that the reply lowers. Replies may
 * arrive after a screen is gone, so callbacks that touch one test their reference first. The order
 * last used for a challenge is shared by all instances of the panel and is separate from the order
 * the manager stores.
 */
#include "online/screens/aipvp/AIPVPPanel.h"

#include "app/GameControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "items/ItemManager.h"
#include "items/screens/drops/DropInfoControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "net/ConnectionUI.h"
#include "online/AIPVPManager.h"
#include "online/aipvp/AIPVPCamera.h"
#include "online/aipvp/AIPVPControl.h"
#include "online/screens/aipvp/AIPVPHUD.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "online/screens/aipvp/SetOrderPanel.h"
#include "online/screens/pvp/PVPWindowFlow.h"
#include "online/screens/rankings/RankItemUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>

namespace AIPVP {

namespace {

constexpr std::string_view kOverlayFlag = "AIPVP";

::AIPVPManager* Manager() {
  const GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->AIPVPManager.get() : nullptr;
}

int HeldTickets() {
  const GameControl* game = GameControl::Existing();
  const ::ItemManager* items = game && game->AccountManager ? game->AccountManager->ItemManager.get() : nullptr;
  // No item manager counts as no tickets, so a challenge is refused.
  return items ? items->GetItemCount(::AIPVPManager::EnterItemID) : 0;
}

// The owned heroes' ids, lowest first: the order of an account that never
// stored one.
AIPVPOrder OwnedOrder() {
  AIPVPOrder order(0);
  const GameControl* game = GameControl::Existing();
  if (const AccountData* own = game ? game->AccountData() : nullptr) {
    for (const auto& [id, role] : own->RoleMap) {
      try {
        // stoi throws on an id with no leading number or one too large for int, and that hero is
        // left out. Trailing text is ignored: "12a" reads as 12.
        order.Order.push_back(std::stoi(id));
      } catch (const std::exception&) {
      }
    }
  }
  // The ids are text in the map, and text order differs from number order: "10" sorts before "9".
  // Sorting the parsed numbers gives 9, 10.
  std::sort(order.Order.begin(), order.Order.end());
  return order;
}

void ShowMessage(std::string_view inKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(inKey));
}

}  // namespace

// Registers the whole feature from one place, including the HUD, result and order panels, which
// have their own RegisterTypes.
void AIPVPPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<AIPVPPanel>();
  engine::ComponentRegistry::Register<AIPVPRecordPanel>();
  engine::ComponentRegistry::Register<AIPVPWindow>();
  engine::ComponentRegistry::Register<AIPVPEntry>();
  engine::ComponentRegistry::Register<AIPVPControl>();
  engine::ComponentRegistry::Register<AIPVPCamera>();
  AIPVPHUD::RegisterTypes();
  AIPVPResultPanel::RegisterTypes();
  SetOrderPanel::RegisterTypes();
  using engine::UIHandlers;
  UIHandlers::Register<AIPVPPanel>("OnSetOrder", &AIPVPPanel::OnSetOrder);
  UIHandlers::Register<AIPVPPanel>("OnResetEnemy", &AIPVPPanel::OnResetEnemy);
  UIHandlers::Register<AIPVPPanel>("OnShowReward", &AIPVPPanel::OnShowReward);
  UIHandlers::Register<AIPVPWindow>("OnShowRecord", &AIPVPWindow::OnShowRecord);
  UIHandlers::Register<AIPVPWindow>("OnHideRecord", &AIPVPWindow::OnHideRecord);
  UIHandlers::Register<AIPVPWindow>("OnClose", &AIPVPWindow::OnClose);
  UIHandlers::Register<AIPVPEntry>("OnShowAIPVP", &AIPVPEntry::OnShowAIPVP);
}

void AIPVPPanel::OnEnable() { Init(); }

void AIPVPPanel::Init() {
  // Existing rows mean the panel was built before; enabling it again redraws from the manager's
  // data without asking the server. Building again would add a second set of rows.
  if (!RankItems.empty()) {
    RefreshData();
    return;
  }
  if (SetOrderPanel) SetOrderPanel->gameObject()->SetActive(false);
  if (RankItemPrefab) {
    engine::GameObject* source = RankItemPrefab->gameObject();
    // The prefab stays in the scene as a hidden template. Each copy is switched on separately
    // below.
    source->SetActive(false);
    engine::Ref<AIPVPPanel> self(this);
    for (int k = 0; k < RowCount; ++k) {
      engine::GameObject* made = engine::Instantiate(*source, source->transform()->parent());
      made->SetActive(true);
      engine::Ref<::RankItemUI> row(made->GetComponent<::RankItemUI>());
      if (engine::Button* button = made->GetComponent<engine::Button>())
        button->onClick.AddListener([self, row] {
          if (self) self->OnEnterScene(row.get());
        });
      RankItems.push_back(row);
    }
  }
  ::AIPVPManager* manager = Manager();
  if (!manager) return;
  ConnectionUI::Show(kOverlayFlag);
  // The first order wins: if a challenge has already set LastOrder, a late reply must not replace
  // the player's choice. Otherwise the owned heroes form the base and the stored order is copied
  // over it; a null reply leaves the base. This reply does not touch the overlay, which the
  // opponents' reply lowers.
  manager->GetOrder([](const WWWError*, const AIPVPOrder* inOrder) {
    if (LastOrder) return;
    LastOrder = OwnedOrder();
    if (inOrder) LastOrder->Copy(*inOrder);
  });
  engine::Ref<AIPVPPanel> self(this);
  manager->QueryEnemys([self](const WWWError*, const AIPVPEnemyInfo*) {
    ConnectionUI::Hide(kOverlayFlag);
    const ::AIPVPManager* held = Manager();
    // The check is on the manager's copy, not on the reply, because RefreshData and ProcessReward
    // read from there.
    if (!self || !held || !held->AIPVPEnemyInfo) return;
    self->RefreshData();
    self->ProcessReward();
  });
}

// Rows and m_Shown run in parallel by index, so a row without an opponent yields null and its tap
// does nothing. The pointer leads into m_Shown and is valid until the next RefreshData.
const AccountInfo* AIPVPPanel::RowAccount(const ::RankItemUI* inRow) const {
  for (std::size_t k = 0; k < RankItems.size() && k < m_Shown.size(); ++k)
    if (RankItems[k].get() == inRow) return &m_Shown[k];
  return nullptr;
}

void AIPVPPanel::RefreshData() {
  const ::AIPVPManager* manager = Manager();
  // Static so that the reference below can bind to a blank value without a copy when there is no
  // data yet.
  static const AIPVPEnemyInfo kNone;
  const AIPVPEnemyInfo& info = manager && manager->AIPVPEnemyInfo ? *manager->AIPVPEnemyInfo : kNone;
  EngineHelper::SetTextValue(Rank.get(), TextSource::Get("UI_Activity_AIPVPNowRank") + std::to_string(info.Rank));
  EngineHelper::SetTextValue(EnterItem.get(), std::to_string(HeldTickets()));

  std::vector<AccountInfo> opponents = info.Enemys;
  opponents.insert(opponents.end(), info.Breaks.begin(), info.Breaks.end());
  // Open and beaten opponents are merged into one list, weakest first, with ties broken by name.
  // For a full tie the stable sort keeps the open one ahead of the beaten one.
  std::stable_sort(opponents.begin(), opponents.end(), [](const AccountInfo& a, const AccountInfo& b) {
    if (a.FightValue != b.FightValue) return a.FightValue < b.FightValue;
    return a.Name < b.Name;
  });
  m_Shown.clear();
  for (std::size_t k = 0; k < opponents.size() && k < RankItems.size(); ++k) {
    const AccountInfo& opponent = opponents[k];
    // An opponent counts as beaten when the id is missing from the open list, so an id present in
    // both lists stays open.
    const bool broken = std::none_of(info.Enemys.begin(), info.Enemys.end(),
                                     [&](const AccountInfo& e) { return e.ID() == opponent.ID(); });
    if (::RankItemUI* row = RankItems[k].get()) SetInfoToUI(*row, opponent, broken);
    // Added even when the row object is gone, which keeps the indexes in step for RowAccount.
    m_Shown.push_back(opponent);
  }

  // All reward buttons go back to normal first, so a fresh set of opponents with fewer wins does
  // not keep old lit rewards.
  for (const engine::Ref<engine::Image>& button : RewardButtons)
    if (button) button->sprite = NormalRewardSprite;
  const int breaks = static_cast<int>(info.Breaks.size());
  for (int k = 0; k < static_cast<int>(ProgressImages.size()); ++k) {
    const bool shown = k < breaks;
    EngineHelper::SetActivity(ProgressImages[static_cast<std::size_t>(k)].get(), shown);
    if (!shown) continue;
    // Steps are compared with a zero-based index: a step of 2 lights its button once the third win
    // is shown. The progress images must reach that index for the button to light.
    for (std::size_t r = 0; r < std::size(RewardSteps); ++r)
      if (k == RewardSteps[r] && r < RewardButtons.size() && RewardButtons[r]) RewardButtons[r]->sprite = PassRewardSprite;
  }
  if (ProgressSliderImage) {
    // The 1 avoids dividing by zero when there are no images. Three wins over nine images fill a
    // third, and more wins than images are capped at full.
    const int steps = ProgressImages.empty() ? 1 : static_cast<int>(ProgressImages.size());
    ProgressSliderImage->fillAmount = std::min(1.0f, static_cast<float>(breaks) / static_cast<float>(steps));
  }
}

void AIPVPPanel::SetInfoToUI(::RankItemUI& inRow, const AccountInfo& inAccount, bool isBroken) {
  ::RankData data;
  data.SetInfo(inAccount);
  data.Value = inAccount.FightValue;
  inRow.SetRankData(data);
  if (engine::Transform* mark = inRow.transform()->Find("Break")) EngineHelper::SetActivity(mark->gameObject(), isBroken);
  if (engine::Button* button = inRow.gameObject()->GetComponent<engine::Button>()) button->interactable = !isBroken;
}

void AIPVPPanel::ProcessReward() {
  ::AIPVPManager* manager = Manager();
  // A reward id that tests false means nothing is waiting to be claimed, so no request is made.
  if (!manager || !manager->AIPVPEnemyInfo || !manager->AIPVPEnemyInfo->GetRewardID()) return;
  engine::Ref<AIPVPPanel> self(this);
  manager->GetExtraReward([self](const WWWError*, const AIPVPExtraRewardData* inData) {
    if (!inData) return;
    // The redraw needs the panel, but the reward window is shown even if the panel has gone, since
    // the items have been granted by then.
    if (self) self->RefreshData();
    ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_Activity_AIPVPGetBigReward"), inData->Items, nullptr, true);
  });
}

// Checks come before the request, in order: a known and still open opponent, a ticket, a stage to
// load, an order panel. After the player confirms an order, the fight is requested, and its reply
// starts the level.
void AIPVPPanel::OnEnterScene(::RankItemUI* inRow) {
  const AccountInfo* opponent = RowAccount(inRow);
  if (!opponent) return;
  const ::AIPVPManager* held = Manager();
  if (held && held->AIPVPEnemyInfo) {
    const auto& offered = held->AIPVPEnemyInfo->Enemys;
    // A beaten opponent's row takes no taps; a tap that reaches here anyway
    // changes nothing.
    if (std::none_of(offered.begin(), offered.end(), [&](const AccountInfo& e) { return e.ID() == opponent->ID(); }))
      return;
  }
  if (HeldTickets() <= 0) {
    ShowMessage("UI_Activity_AIPVPNoEnterItem");
    return;
  }
  // The challenge spends a ticket on the server: a battle that could not be
  // loaded afterwards is found out before anything is asked.
  if (!SceneStaticData::AIPVPSceneStaticData) {
    engine::Log::Errorf("[AIPVPPanel] no AI battle stage to load; the challenge is not sent");
    ShowMessage("UI_Activity_AIPVPNoScene");
    return;
  }
  if (!SetOrderPanel) return;
  if (!LastOrder) LastOrder = OwnedOrder();
  // Copied now because the confirm callback runs later, when a refresh may have refilled m_Shown
  // and left the opponent pointer dangling.
  const std::string enemyID = opponent->ID();
  SetOrderPanel->ShowPanel(*LastOrder, [enemyID](const AIPVPOrder* inOrder) {
    // Null means no order was chosen: LastOrder keeps its value and nothing is sent.
    if (!inOrder) return;
    LastOrder->Copy(*inOrder);
    ::AIPVPManager* manager = Manager();
    if (!manager) return;
    ConnectionUI::Show(kOverlayFlag);
    engine::Log::Infof("[AIPVPPanel] challenge {}", enemyID);
    manager->AIPVPFight(enemyID, *LastOrder, [](const WWWError*, const AIFightData* inScript) {
      ConnectionUI::Hide(kOverlayFlag);
      if (!inScript) return;
      const std::shared_ptr<SceneStaticData> stage = SceneStaticData::AIPVPSceneStaticData;
      StageControl* control = StageControl::Current();
      // Checked again because the stage data and the stage control may have changed while the
      // request was under way.
      if (!stage || !control) {
        engine::Log::Errorf("[AIPVPPanel] no AI battle stage to load");
        return;
      }
      auto level = std::make_shared<LoadLevelInfo>(stage->ID);
      level->TeamSet = 0;
      control->LoadLevelAsync(level, NewLoadingPanel::LoadingType::Random, false, false);
    });
  });
}

// Edits the order the manager stores and sends it to the server; LastOrder, used for challenges,
// is left alone.
void AIPVPPanel::OnSetOrder() {
  ::AIPVPManager* manager = Manager();
  if (!manager || !SetOrderPanel) return;
  const AIPVPOrder stored = manager->AIPVPOrder ? *manager->AIPVPOrder : OwnedOrder();
  // The order shown is captured by value, so the comparison is with what the player started from.
  // Confirming 3, 1, 2 unchanged sends nothing, even if that was the default and the manager has
  // none stored.
  SetOrderPanel->ShowPanel(stored, [stored](const AIPVPOrder* inOrder) {
    ::AIPVPManager* held = Manager();
    if (!inOrder || !held || inOrder->IsSame(stored)) return;
    if (!held->AIPVPOrder) held->AIPVPOrder.emplace();
    held->AIPVPOrder->Copy(*inOrder);
    held->SetOrder(*inOrder);
  });
}

void AIPVPPanel::OnResetEnemy() {
  ::AIPVPManager* manager = Manager();
  if (!manager) return;
  ConnectionUI::Show(kOverlayFlag);
  engine::Ref<AIPVPPanel> self(this);
  manager->ResetEnemys([self](const WWWError* inError, const AIPVPEnemyInfo*) {
    ConnectionUI::Hide(kOverlayFlag);
    // This one error gets its own message and skips the redraw. Other errors fall through and
    // redraw whatever the manager holds.
    if (inError && inError->ID == ::AIPVPManager::ResetNoFastError) {
      ShowMessage("UI_Activity_AIPVPResetTime");
      return;
    }
    if (self) self->RefreshData();
  });
}

void AIPVPPanel::OnShowReward(int inNumber) {
  // 3 picks the nine-win drop and 2 the six-win drop; every other number falls back to the
  // three-win drop.
  const std::string_view drop = inNumber == 3   ? AIPVPRankData::NineDropID
                                : inNumber == 2 ? AIPVPRankData::SixDropID
                                                : AIPVPRankData::ThreeDropID;
  DropInfoControl::ShowPanel(TextSource::Get("UI_Activity_AIPVPGetBigReward"), std::string(drop));
}

void AIPVPRecordPanel::Start() {
  ::AIPVPManager* manager = Manager();
  if (!ScrollRect || !manager) return;
  engine::Ref<AIPVPRecordPanel> self(this);
  // Set before the request goes out, so it is in place when the reply has the list refill its
  // cells.
  ScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
    if (self) self->OnShowRow(inCell, inIndex);
  };
  ConnectionUI::Show(kOverlayFlag);
  manager->QueryAIPVPRecord([self](const WWWError*, const AIPVP::AIPVPRecordContainer* inList) {
    ConnectionUI::Hide(kOverlayFlag);
    if (!self || !inList) return;
    // The panel keeps its own copy, since cells are filled again while scrolling, long after the
    // reply's pointer has gone. It is stored before the refill because OnShowRow reads from it.
    self->AIPVPRecordContainer = *inList;
    self->ScrollRect->totalCount = static_cast<int>(inList->Datas.size());
    self->ScrollRect->RefillCells();
  });
}

// Cells may be reused for different indexes, so everything shown is set on each call. An index
// outside the records leaves the cell as it was.
void AIPVPRecordPanel::OnShowRow(engine::Transform* inRow, int inIndex) {
  if (!inRow || !AIPVPRecordContainer || inIndex < 0 || inIndex >= static_cast<int>(AIPVPRecordContainer->Datas.size()))
    return;
  ::RankItemUI* row = inRow->gameObject()->GetComponent<::RankItemUI>();
  if (!row) return;
  const AIPVPRecord& record = AIPVPRecordContainer->Datas[static_cast<std::size_t>(inIndex)];
  ::RankData data;
  data.SetInfo(static_cast<const AccountSubInfo&>(record));
  data.Value = record.FightValue;
  row->SetRankData(data);
  if (engine::Image* crown = row->Crown.get()) {
    // The sign of Result decides the sprite: 1 shows the win, 0 the draw and -1 the loss.
    crown->sprite = record.Result > 0 ? WinSprite : record.Result == 0 ? DrawSprite : LoseSprite;
    EngineHelper::SetActivity(crown, true);
  }
}

void AIPVPWindow::OnShowRecord() { EngineHelper::SetActivity(RecordView.get(), true); }

void AIPVPWindow::OnHideRecord() { EngineHelper::SetActivity(RecordView.get(), false); }

void AIPVPWindow::OnClose() { ClosePanel(); }

void AIPVPWindow::ShowWindow() {
  // The callback just logs; the window receives no data from here.
  pvp_window::ShowOverToolBar<AIPVPWindow>([](AIPVPWindow*) { engine::Log::Info("[AIPVPWindow] shown"); });
}

void AIPVPEntry::OnShowAIPVP() { AIPVPWindow::ShowWindow(); }

}  // namespace AIPVP
