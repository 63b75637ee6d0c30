/*
 * Shows the expedition's fixed run of stages as a row of markers and one large card, and lets
 * subscribers sweep the stages already passed. Start asks for the day's record, and DisplayScenes
 * then fills Scenes and theExpeditionData, which the cards, the entry check and the sweep read.
 * The record's Info.Level is the index of the stage to fight next, so lower indices count as
 * passed. OnMoppingUp checks the stages and asks the player; MoppingUp then sends the requests one
 * at a time and shows the items gathered.
 */
#include "events/screens/activities/ExpeditionPanel.h"

#include "app/GameControl.h"
#include "battle/model/SceneResultData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "events/ExpeditionManager.h"
#include "events/SubscriptionManager.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/model/RoleData.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "net/WWWError.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

// The position in the list is the stage's level, counted from 0. The sweep walks it from the front
// and RefreshMopButton reads its first entry, so the order matters.
const std::array<std::string, ExpeditionPanel::StageCount> ExpeditionPanel::ExpeditionSceneIDs = {
    "1980", "1981", "1982", "1983", "1984", "1985", "1986", "1987",
    "1988", "1989", "1990", "1991", "1992", "1993", "1994"};

namespace {

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Points into the manager's own record instead of copying it, and is null until the manager holds
// one.
Expedition::ExpeditionData* Record() {
  ::AccountManager* root = Root();
  return root && root->ExpeditionManager && root->ExpeditionManager->ExpeditionData
             ? &*root->ExpeditionManager->ExpeditionData
             : nullptr;
}

// Today's entries of the stage have used up its daily limit.
bool IsPassLimitReached(const SceneData& inRecord) {
  // A PassLimit below 1 means no limit. The sum asks whether one more pass would go over: with a
  // limit of 1, no passes today gives 1 > 1, which is false, and one pass gives 2 > 1, which is
  // true.
  const SceneStaticData* row = inRecord.StaticData();
  return row && row->PassLimit >= 1 && inRecord.ToDayTimes + 1 > row->PassLimit;
}

void ShowMsg(std::string_view inKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get(inKey));
}

void OpenEnterScene(const SceneStaticData& inScene) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // The panel comes through a callback, so the stage is kept as an ID and its row looked up once
  // the panel is there.
  const std::string id = inScene.ID;
  canvas->ShowPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name), [id](EnterSceneUIControl* panel) {
    if (!panel) return;
    panel->SetEnterSceneStaticData(SceneStaticData::GetStaticData(id));
    panel->Reset();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
  });
}

}  // namespace

// ---- hero row

void ExpeditionRoleUI::SetData(const AccountData*, float inHPRate, const CharacterStaticData* inRole,
                               const RoleData* inRoleData) {
  if (inRole) {
    Role = inRole;
    if (Image) ItemIconControl::GetIconSrpite(inRole->Image, Image.get(), nullptr);
  }
  if (RoleSettingItem) {
    // The hero item takes its data as a selection entry, so the role is wrapped in one. Without
    // role data the entry carries only the HP rate.
    RoleSelectItemInfo entry;
    if (inRoleData) entry.FriendFightData.SetRole(*inRoleData);
    entry.HPRate = inHPRate;
    RoleSettingItem->SetData(entry, RoleSettingUIControl::SettingMode::RoleWithHP_Expedition);
  }
  if (HPBar) HPBar->SetValueWithoutNotify(inHPRate);
  // A rate of 0 means dead. SetNull empties the bar as well but hides this tip, since a row
  // without a hero isn't a dead hero.
  EngineHelper::SetActivity(DeadTip.get(), inHPRate <= 0);
}

void ExpeditionRoleUI::SetNull() {
  Role = nullptr;
  if (RoleSettingItem) RoleSettingItem->SetNull();
  if (HPBar) HPBar->SetValueWithoutNotify(0);
  EngineHelper::SetActivity(DeadTip.get(), false);
}

// ---- stage card

void ExpeditionSceneUI::SetSceneInfo(const ::SceneStaticData* inScene, const ::AccountData* inEnemy, int inLevel) {
  SceneStaticData = inScene;
  AccountData = inEnemy;
  // Kept even when the enemy is unknown, because OnEnterScene compares it with the record's level.
  Level = inLevel;
  EngineHelper::SetTextValue(SceneName.get(), inScene ? inScene->SceneName() : std::string());
  if (RewardUIItem) RewardUIItem->SetData(inScene ? std::string_view(inScene->DropID) : std::string_view());
  // Without an enemy the card shows question marks under its mask and stops here, since the rest
  // is read from the enemy's account.
  if (!inEnemy) {
    EngineHelper::SetTextValue(AccountName.get(), "????");
    if (LeaderIcon) ItemIconControl::GetIconSrpite("Icon/Head/C_000", LeaderIcon.get(), nullptr);
    EngineHelper::SetTextValue(LevelText.get(), "?");
    EngineHelper::SetTextValue(FightPoint.get(), "????");
    EngineHelper::SetActivity(Clear.get(), false);
    EngineHelper::SetActivity(Mask.get(), true);
    return;
  }
  // Stages below the record's level are cleared, and only the one equal to it can be entered. At
  // level 3, stages 0 to 2 show Clear, stage 3 has a live button and stage 4 has neither. A
  // missing record counts as level 0.
  const int now = Record() ? Record()->Info.Level : 0;
  EngineHelper::SetActivity(Clear.get(), inLevel < now);
  if (EnterButton)
    if (auto* button = EnterButton->GetComponent<engine::Selectable>()) button->interactable = inLevel == now;
  // An account may come without Info; the level, fight value and name texts are then emptied so
  // that they don't show the enemy drawn before.
  const AccountInfo* info = inEnemy->Info ? &*inEnemy->Info : nullptr;
  if (LeaderIcon && info)
    if (const HeadPicStaticData* head = HeadPicStaticData::GetStaticData(info->HeadPic))
      ItemIconControl::GetIconSrpite(head->IconFullName(), LeaderIcon.get(), nullptr);
  EngineHelper::SetTextValue(LevelText.get(), info ? std::to_string(info->Level) : std::string());
  EngineHelper::SetTextValue(FightPoint.get(), info ? std::to_string(info->FightValue) : std::string());
  EngineHelper::SetActivity(Mask.get(), false);
  EngineHelper::SetTextValue(AccountName.get(), info ? MarkupText::Plain(info->Name) : std::string());
  if (RoleUIs.empty()) return;
  const Expedition::ExpeditionData* record = Record();
  size_t i = 0;
  // Heroes take the rows in the map's order, and those beyond the last row are left out.
  for (const auto& [key, role] : inEnemy->RoleMap) {
    if (i >= RoleUIs.size()) break;
    if (ExpeditionRoleUI* row = RoleUIs[i].get()) {
      // The record keeps the enemy's health by hero and stage level, so damage from an earlier
      // fight shows here. Without a record a hero counts as unhurt, at 1.
      const float rate = record ? record->Info.GetEnemyRoleHPRate(role.StaticID, inLevel) : 1.0f;
      row->SetData(inEnemy, rate, role.CharacterStaticData(), &role);
    }
    ++i;
  }
  // i goes on from where the heroes ended, so rows filled for an earlier enemy are emptied: 3
  // heroes in 5 rows clear rows 3 and 4.
  for (; i < RoleUIs.size(); ++i)
    if (ExpeditionRoleUI* row = RoleUIs[i].get()) row->SetNull();
}

// ---- window

void ExpeditionPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<ExpeditionPanel>();
  engine::ComponentRegistry::Register<ExpeditionSceneUI>();
  engine::ComponentRegistry::Register<ExpeditionRoleUI>();
  using engine::UIHandlers;
  UIHandlers::Register<ExpeditionPanel>("OnEnterScene", &ExpeditionPanel::OnEnterScene);
  UIHandlers::Register<ExpeditionPanel>("OnStore", &ExpeditionPanel::OnStore);
  UIHandlers::Register<ExpeditionPanel>("OnMoppingUp", &ExpeditionPanel::OnMoppingUp);
  UIHandlers::Register<ExpeditionPanel>("OnSceneSelect", &ExpeditionPanel::OnSceneSelect);
}

void ExpeditionPanel::ShowPanel(std::function<void()> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // The callback runs on this path too, so a caller that waits for it before going on isn't held
  // up.
  if (!canvas) {
    engine::Log::Warning("[ExpeditionPanel] no canvas to show it on");
    if (inCallback) inCallback();
    return;
  }
  canvas->GetPanelAsync<ExpeditionPanel>(std::string(Name), true,
                                         [inCallback = std::move(inCallback)](ExpeditionPanel* panel) {
                                           if (panel) {
                                             if (LobbyToolBar* bar = LobbyToolBar::Instance())
                                               bar->ShowPanel(panel->gameObject(), true);
                                             else
                                               panel->gameObject()->SetActive(true);
                                           }
                                           if (inCallback) inCallback();
                                           if (!panel) return;
                                           // The re-opener holds no pointer to this panel, which
                                           // may be gone by the time it runs. It goes through
                                           // ShowPanel again and passes inFinish on as the
                                           // callback.
                                           LobbyToolBar::SaveLoadActions().push_back([](std::function<void()> inFinish) {
                                             ShowPanel([inFinish] {
                                               if (inFinish) inFinish();
                                             });
                                           });
                                         });
}

// Pictures come in pairs, first not passed and then passed: 0 and 1 for a plain stage, 2 and 3 for
// a special one, 4 and 5 for the last. At level 6 a plain marker 5 gives 1 and a plain marker 6
// gives 0.
int ExpeditionPanel::GetStageImageIndex(int inMarker, int inLevel) {
  const bool passed = inMarker < inLevel;
  // Tested before the special stages, so the last marker gets its own pair even if it is listed
  // among them. With 15 stages, marker 14 turns to 5 at level 15.
  if (inMarker == StageCount - 1) return inLevel >= StageCount ? 5 : 4;
  if (std::find(SpecialStages.begin(), SpecialStages.end(), inMarker) != SpecialStages.end()) return passed ? 3 : 2;
  return passed ? 1 : 0;
}

void ExpeditionPanel::Start() {
  ::AccountManager* root = Root();
  // With no manager to ask, the window is drawn at once; DisplayScenes still refreshes the sweep
  // button and the stage list and stops when it finds no record.
  if (!root || !root->ExpeditionManager) {
    DisplayScenes();
    return;
  }
  engine::Ref<ExpeditionPanel> self = this;
  // The drawing goes ahead after an error as well, with whatever record the manager holds. The
  // panel is reached through a Ref because the answer may come after it is gone.
  root->ExpeditionManager->QueryData([self](const WWWError* inError, Expedition::ExpeditionData*) {
    if (inError) engine::Log::Warningf("[ExpeditionPanel] the day's record: {}", inError->ToString());
    if (ExpeditionPanel* panel = self.get()) panel->DisplayScenes();
  });
}

// The subscription and today's passes can change while the window is hidden, so the sweep button
// is worked out again on each showing.
void ExpeditionPanel::OnEnable() { RefreshMopButton(); }

void ExpeditionPanel::Update() {
  if (!ResetCountDownTime) return;
  const float now = engine::Time::time();
  // Update runs every frame, but the countdown text is built at most once a second.
  if (now < NextUpdateTime) return;
  NextUpdateTime = now + 1.0f;
  EngineHelper::SetActivity(ResetCountDownTime->gameObject(), true);
  ResetCountDownTime->text = TextSource::Get("UI_ResetTime") + TimeHelper::GetTimeStringToNextDay();
}

void ExpeditionPanel::RefreshMopButton() {
  const AccountData* account = Account();
  const std::string switches = account ? account->VersionControlInfo : std::string();
  // The sweep button needs both switches in the account's switch text; with just one it stays
  // hidden.
  EngineHelper::SetActivity(MopButton.get(),
                            VersionControlManager::IsVersionActive(switches, VersionControlManager::Subscription) &&
                                VersionControlManager::IsVersionActive(switches, VersionControlManager::SubscriptionGoogle));
  ::AccountManager* root = Root();
  const SubscriptionManager* subscription = root ? root->SubscriptionManager.get() : nullptr;
  // The used mark also stands for a player who can't sweep at all, for want of subscription data
  // or of the third subscription.
  bool used = !subscription || !subscription->SubscriptionData || !subscription->HaveSubscription_3();
  if (!used && account)
    if (const SceneData* first = account->GetSceneData(ExpeditionSceneIDs[0])) used = IsPassLimitReached(*first);
  EngineHelper::SetActivity(MopButton_used.get(), used);
}

// Reads the record found by the last DisplayScenes. Without one it gives 0, so a sweep then has no
// stages to cover.
int ExpeditionPanel::NowLevel() const { return theExpeditionData ? theExpeditionData->Info.Level : 0; }

void ExpeditionPanel::DisplayScenes() {
  RefreshMopButton();
  // The list stays empty when the expedition row or the account is missing. ShowCard and
  // OnShowScene check their index against it and pass a null stage on.
  Scenes.clear();
  const AccountData* account = Account();
  if (ActivityStaticData::ExpeditionActivityStaticData && account)
    for (SceneStaticData* scene : ActivityStaticData::ExpeditionActivityStaticData->GetActivityScenes(*account))
      Scenes.push_back(scene);
  // Borrowed from the manager and not owned here. Without a record neither the large card nor the
  // markers are drawn.
  theExpeditionData = Record();
  if (!theExpeditionData) return;
  const int level = NowLevel();
  // When the last stage is passed the level equals StageCount, one past the last index. With 15
  // stages, level 15 shows card 14, which then counts as cleared.
  ShowCard(std::min(level, StageCount - 1));
  for (int a = 0; a < static_cast<int>(StageList.size()); ++a) {
    engine::GameObject* marker = StageList[static_cast<size_t>(a)].get();
    if (!marker) continue;
    const int image = GetStageImageIndex(a, level);
    // The parts of a marker are found by their names in the scene; a marker lacking one is left
    // without that part of the drawing. StageImage may hold fewer pictures than the index asks
    // for, so its size is checked as well.
    if (engine::Transform* bg = marker->transform()->Find("Img_Bg"))
      if (auto* picture = bg->gameObject()->GetComponent<engine::Image>();
          picture && image < static_cast<int>(StageImage.size()))
        ItemIconControl::GetIconSrpite(StageImage[static_cast<size_t>(image)], picture, nullptr);
    // Only the marker of the stage to fight next keeps its arrow. At level 15 with 15 markers,
    // none does.
    if (engine::Transform* arrow = marker->transform()->Find("Arrow")) arrow->gameObject()->SetActive(a == level);
  }
}

void ExpeditionPanel::ShowCard(int inLevel) {
  if (!NowSceneUI) return;
  const SceneStaticData* scene =
      inLevel >= 0 && inLevel < static_cast<int>(Scenes.size()) ? Scenes[static_cast<size_t>(inLevel)] : nullptr;
  const AccountData* enemy = theExpeditionData ? theExpeditionData->GetEnemy(inLevel) : nullptr;
  NowSceneUI->SetSceneInfo(scene, enemy, inLevel);
}

// A stage that can't be fought yet may still be looked at; OnEnterScene is what holds entry to the
// current one.
void ExpeditionPanel::OnSceneSelect(int inLevel) { ShowCard(inLevel); }

void ExpeditionPanel::OnShowScene(engine::Transform* inEntry, int inIndex) {
  ExpeditionSceneUI* card = inEntry ? inEntry->gameObject()->GetComponent<ExpeditionSceneUI>() : nullptr;
  if (!card) return;
  const SceneStaticData* scene =
      inIndex >= 0 && inIndex < static_cast<int>(Scenes.size()) ? Scenes[static_cast<size_t>(inIndex)] : nullptr;
  card->SetSceneInfo(scene, theExpeditionData ? theExpeditionData->GetEnemy(inIndex) : nullptr, inIndex);
  if (auto* toggle = inEntry->gameObject()->GetComponent<engine::Toggle>()) {
    // Rows are compared by address, as the large card takes its stage from the same Scenes list.
    // scene is tested first, or a cell without a stage would match a large card without one.
    const bool isNow = scene && NowSceneUI && NowSceneUI->SceneStaticData == scene;
    toggle->SetIsOnWithoutNotify(isNow);
    toggle->interactable = !isNow;
  }
}

void ExpeditionPanel::OnEnterScene() {
  // OnSceneSelect may have put another stage on the card, so its level is compared with the
  // record's before entry. Once all stages are passed no card matches, as the level then lies past
  // the last index.
  if (!NowSceneUI || !NowSceneUI->SceneStaticData || NowSceneUI->Level != NowLevel()) return;
  StageControl* stages = StageControl::Current();
  if (!stages) return;
  const std::string id = NowSceneUI->SceneStaticData->ID;
  stages->CheckLimit(
      NowSceneUI->SceneStaticData,
      [id](bool isPass) {
        if (!isPass) return;
        if (const SceneStaticData* scene = SceneStaticData::GetStaticData(id)) OpenEnterScene(*scene);
      },
      "", 1);
}

void ExpeditionPanel::OnStore() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<StoreUIControl>(std::string(StoreUIControl::Name), [](StoreUIControl* store) {
    if (!store) return;
    store->IsDynamicStore = true;
    store->ProcessActivityButton();
    store->RefreshOnEnable();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(store->gameObject(), true);
    store->SetActivityStoreSelect(ActivityStaticData::ExpeditionActivityStaticData.get());
  });
}

void ExpeditionPanel::OnMoppingUp() {
  ::AccountManager* root = Root();
  const SubscriptionManager* subscription = root ? root->SubscriptionManager.get() : nullptr;
  // Missing subscription data ends the call without a message; only data that is there and lacks
  // the third subscription brings one.
  if (!subscription || !subscription->SubscriptionData) return;
  if (!subscription->HaveSubscription_3()) {
    ShowMsg("UI_Subscription_NoLv3");
    return;
  }
  // The level is also the number of stages passed, so level 4 sweeps indices 0 to 3. The upper
  // bound keeps the loop inside ExpeditionSceneIDs.
  const int count = std::min(NowLevel(), StageCount);
  if (count < 1) {
    ShowMsg("UI_Subscription_MoppingTimesZero");
    return;
  }
  const AccountData* account = Account();
  StageControl* stages = StageControl::Current();
  if (!account || !stages) return;
  // Every stage's entry checks must answer yes before the sweep is offered;
  // a stage found used up on the way ends it, and the answers still to come
  // are then ignored.
  struct Pending {
    int answered = 0;
    bool failed = false;
  };
  // Shared by the callbacks below, which may answer after this method has returned, when a local
  // variable would be gone.
  auto pending = std::make_shared<Pending>();
  // A check that answers at once can set failed during the loop, and no further stages are then
  // checked.
  for (int i = 0; i < count && !pending->failed; ++i) {
    const std::string& id = ExpeditionSceneIDs[static_cast<size_t>(i)];
    const SceneData* record = account->GetSceneData(id);
    if (!record) {
      // Set before leaving, so that checks already sent for earlier stages can't open the question
      // when they answer.
      pending->failed = true;
      engine::Log::Warningf("Expedition NULL >>> {}", id);
      return;
    }
    if (IsPassLimitReached(*record)) {
      pending->failed = true;
      ShowMsg("UI_Subscription_Expedition");
      return;
    }
    engine::Log::Infof("[ExpeditionPanel] sweep check of stage {}", id);
    stages->CheckLimit(
        record->StaticData(),
        [pending, count](bool isPass) {
          if (!isPass) pending->failed = true;
          // Only the last answer can open the question, and only if none was a refusal: with count
          // 3, the first two return here and the third asks.
          if (++pending->answered < count || pending->failed) return;
          MessageBoxControl::ShowMessage(
              TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Subscription_Agree"),
              [count](MessageBoxControl::eMessageBoxResult inResult) {
                if (inResult != MessageBoxControl::eMessageBoxResult::Yes) return;
                // The sweep runs on GameControl and takes only the count, so it needs no open
                // window and covers exactly the stages that were checked.
                if (GameControl* game = GameControl::Existing()) game->StartCoroutine(MoppingUp(count));
              },
              true, true);
        },
        "", 1);
  }
}

// Gives a text key, which the caller looks up in TextSource. A message not listed here counts as a
// network error.
std::string ExpeditionPanel::MoppingUpErrorText(const WWWError& inError) {
  const std::string& message = inError.Message;
  if (message == StageManager::ErrorEnergyNotEnough) return "UI_MsgBox_EnergyNotEnough";
  if (message == StageManager::ErrorStageNoOpen) return "UI_MsgBox_StageNoOpen";
  if (message == StageManager::ErrorDataError) return "UI_MsgBox_DataError";
  if (message == StageManager::ErrorTimesNotEnough) return "UI_MsgBox_TimesUsedUp";
  if (message == StageManager::ErrorBagFull) return "UI_MsgBox_BagFull";
  return "UI_MsgBox_NetError";
}

engine::Task ExpeditionPanel::MoppingUp(int inCount) {
  // Every early end of the loop below is a break and not a return, so the matching Hide is
  // reached.
  ConnectionUI::Show(MoppingUpFlag);
  auto items = std::make_shared<std::vector<ItemData>>();
  for (int i = 0; i < inCount && i < StageCount; ++i) {
    // Looked up again in each round, because the game objects may have gone while the coroutine
    // was waiting for an answer.
    GameControl* game = GameControl::Existing();
    ::StageManager* stages = game && game->AccountManager ? game->StageManager() : nullptr;
    if (!stages) break;
    struct Answer {
      bool done = false;
      bool ok = false;
    };
    // Each request has its own answer, shared between the callback that fills it and the wait that
    // watches it.
    auto answer = std::make_shared<Answer>();
    stages->MoppingUp(ExpeditionSceneIDs[static_cast<size_t>(i)], 1, "", StageControl::GetCharacterGenres(),
                      [answer, items](const WWWError* inError, const SceneResultData* inResult) {
                        // Set for failures too, or the wait below would never end.
                        answer->done = true;
                        if (inError || !inResult) {
                          const std::string text = inError ? MoppingUpErrorText(*inError) : "UI_MsgBox_NetError";
                          engine::Log::Warningf("[ExpeditionPanel] sweep stopped: {}", text);
                          FloatingUpMessage::ShowMessage(TextSource::Get(text), true, 0);
                          return;
                        }
                        answer->ok = true;
                        items->insert(items->end(), inResult->ItemList.begin(), inResult->ItemList.end());
                      });
    // The next request waits for this answer, so the stages are swept in order. If the one at
    // index 2 fails, the items of 0 and 1 are kept and nothing more is sent.
    engine::WaitUntil answered{[answer] { return answer->done; }};
    co_yield std::move(answered);
    if (!answer->ok) break;
  }
  ConnectionUI::Hide(MoppingUpFlag);
  engine::Log::Infof("[ExpeditionPanel] sweep of {} stages: {} items", inCount, items->size());
  // Reached after a failure as well, so the items won up to then are shown. If the very first
  // request fails, the list is empty.
  ExtraRewardUIControl::ShowPanel(TextSource::Get("T_Activity_Name_1005"), *items, {}, true);
  // The sweep holds no pointer to a window, so it asks for the panel by name and has to allow for
  // getting none.
  if (CanvasControl* canvas = CanvasControl::Instance())
    canvas->GetPanelAsync<ExpeditionPanel>(std::string(Name), false, [](ExpeditionPanel* panel) {
      if (panel) EngineHelper::SetActivity(panel->MopButton_used.get(), true);
    });
}
