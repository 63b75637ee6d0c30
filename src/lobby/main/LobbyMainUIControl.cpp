/*
 * Runs the lobby's main screen: it keeps the current instance, starts the start-up work, and turns
 * state flags into visible buttons and reminder marks. The bool flags are the meeting point, since
 * code that sets one does not touch the scene. Update calls ApplyReminders about once a second,
 * and that copies the flags to their objects through two tables. ProcessActivity rebuilds the
 * holiday buttons from the activity rows and the rotations already held. The handlers at the end
 * open panels, and whatever depends on a panel being up is done in the callback that receives it.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/PetSendEnergyManager.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "events/screens/rewards/CharacterBonusGiftPanel.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "items/EquipmentManager.h"
#include "lobby/main/LobbyMainLookups.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "net/WWWError.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "pets/PetQuestManager.h"
#include "pets/screens/PetSelectUIControl.h"
#include "quests/screens/QuestPanel.h"
#include "sdk/AdModManager.h"
#include "sdk/VerrinControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"

#include <chrono>
#include "store/CustomStoreManager.h"

namespace {

using lobby_main::IsGameReady;
using lobby_main::IsVersionActive;

// Start fills this reference and OnDestroy clears it.
engine::Ref<LobbyMainUIControl>& Stored() {
  static engine::Ref<LobbyMainUIControl> instance;
  return instance;
}

}  // namespace

// Null before Start has run and after the screen is destroyed, so callers have to check it.
LobbyMainUIControl* LobbyMainUIControl::Instance() { return Stored().get(); }

::AccountData* LobbyMainUIControl::AccountData() const {
  // The application object may be missing, for instance while shutting down, and the answer is
  // then null.
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

::AccountManager* LobbyMainUIControl::AccountManager() const {
  const GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Pairs a flag with the object it shows or hides. The size must match the rows: too many fail to
// compile, while too few leave null member pointers at the end, which ApplyReminders would go on
// to use. A new flag does not reach its object through this pass until it has a row here.
const std::array<LobbyMainUIControl::FlagRow, 16>& LobbyMainUIControl::FlagTable() {
  static const std::array<FlagRow, 16> rows = {{
      {&LobbyMainUIControl::IsShowCarnivalNewAccount_Button, &LobbyMainUIControl::CarnivalButton},
      {&LobbyMainUIControl::IsShowCarnival_Button, &LobbyMainUIControl::ActivityCarnivalButton},
      {&LobbyMainUIControl::IsShowCarnivalNewAccount_Remind, &LobbyMainUIControl::Remind_Carnival},
      {&LobbyMainUIControl::IsShowCarnival_Remind, &LobbyMainUIControl::Remind_ActivityCarnival},
      {&LobbyMainUIControl::IsShowSignReward_Remind, &LobbyMainUIControl::Remind_SenveDay},
      {&LobbyMainUIControl::IsShowSignReward_Button, &LobbyMainUIControl::Button_SenveDay},
      {&LobbyMainUIControl::IsShowActivitySignReward_Remind, &LobbyMainUIControl::Remind_ActivitySevenDay},
      {&LobbyMainUIControl::IsShowActivitySignReward_Button, &LobbyMainUIControl::Button_ActivitySevenDay},
      {&LobbyMainUIControl::IsShowReturnSignReward_Remind, &LobbyMainUIControl::Remind_ReturnSevenDay},
      {&LobbyMainUIControl::IsShowReturnSignReward_Button, &LobbyMainUIControl::Button_ReturnSevenDay},
      {&LobbyMainUIControl::IsShowFirstAddGold_Button, &LobbyMainUIControl::Button_FirstAddGoldReward},
      {&LobbyMainUIControl::IsShowFirstAddGold_Remind, &LobbyMainUIControl::Remind_FirstAddGoldReward},
      {&LobbyMainUIControl::IsShowCustomStore_Remind, &LobbyMainUIControl::Remind_CustomStore},
      {&LobbyMainUIControl::IsShowStoreRemind, &LobbyMainUIControl::Remind_Store},
      {&LobbyMainUIControl::IsShowLittleMary_Button, &LobbyMainUIControl::LittleMaryButton},
      {&LobbyMainUIControl::IsShowLittleMary_Remind, &LobbyMainUIControl::LittleMaryRemind},
  }};
  return rows;
}

// These flags share one mark, Remind_BusinessActivity, which is lit while at least one of them is
// set. The count must match the list here too, for the same reason as in FlagTable.
const std::array<bool LobbyMainUIControl::*, 15>& LobbyMainUIControl::BusinessActivityFlags() {
  static const std::array<bool LobbyMainUIControl::*, 15> flags = {
      &LobbyMainUIControl::IsShowSignReward_Month_Remind,
      &LobbyMainUIControl::IsShowMonthCard_Remind,
      &LobbyMainUIControl::IsShowLuckyCat_Remind,
      &LobbyMainUIControl::IsShowAddGoldReward_A_Remind,
      &LobbyMainUIControl::IsShowAddGoldReward_B_Remind,
      &LobbyMainUIControl::IsShowAddGoldReward_C_Remind,
      &LobbyMainUIControl::IsShowGrowthPlan_Remind,
      &LobbyMainUIControl::IsShowCostGoldReward_Remind,
      &LobbyMainUIControl::IsShowMonthCard_IAP_Lv1_Remind,
      &LobbyMainUIControl::IsShowMonthCard_IAP_Lv2_Remind,
      &LobbyMainUIControl::IsShowOnlineReward_NewAccount_Remind,
      &LobbyMainUIControl::IsShowOnlineReward_Remind,
      &LobbyMainUIControl::IsShowAddGoldRank_Remind,
      &LobbyMainUIControl::IsShowAddGoldContinue_Remind,
      &LobbyMainUIControl::IsShowFBShare_Remind,
  };
  return flags;
}

void LobbyMainUIControl::Start() {
  // Stored before the start-up coroutine is launched, so code it runs can already find the screen
  // through Instance().
  Stored() = this;
  // An empty BGM name makes no call, so whatever is playing goes on.
  if (!BGM.empty())
    if (SoundControl* sound = SoundControl::Instance()) sound->PlayBGM(BGM);
  GameControl* game = GameControl::Existing();
  if (game) {
    game->OnStartTime("LobbyMainUIStart");
    // The coroutine is run by the application object and not by this screen, so it is handed a
    // reference to the screen that it can test.
    game->StartCoroutine(StartLobby(engine::Ref<LobbyMainUIControl>(this)));
  } else {
    engine::Log::Error("[LobbyMainUIControl] no application object to run the lobby start-up on");
  }
  animator = MsgBg ? MsgBg->GetComponent<engine::Animator>() : nullptr;
  EngineHelper::SetActivity(VerrinBindAccountButton.get(), VerrinControl::IsGuestPlayerButton());
  // This is not the time that paces Update, which uses _NextUpdateTime.
  m_NextRefreshTime = 0;
}

// Holds what has to be done again whenever the screen is enabled, such as starting the three
// coroutines. The one-time set-up is in Start.
void LobbyMainUIControl::OnEnable() {
  GameControl::ResumeGame();
  StartCoroutine(CoLoadLive2D());
  StartCoroutine(RefreshRemind());
  StartCoroutine(GameReadyProcess());
  EngineHelper::SetActivity(PetFeelObject.get(), false);
  EngineHelper::SetActivity(TouchHeadObject.get(), false);
  const GameControl* game = GameControl::Existing();
  EngineHelper::SetActivity(MarqueeUIBottom.get(), game && game->IsShowMarquee);
  ProcessLobbyShopTip();
  if (Game::LobbyControl* showroom = Game::LobbyControl::Instance()) showroom->HideModels();
}

void LobbyMainUIControl::Update() {
  // While the game is not ready the timer is not moved on, so the first pass need not wait another
  // second after readiness. A pass at 12.3 puts the next one at 13.3 or later.
  if (!IsGameReady() || engine::Time::time() < _NextUpdateTime) return;
  _NextUpdateTime = engine::Time::time() + 1.0f;
  ApplyReminders();
}

// Brings the scene in line with the flags in one pass. It writes both states, so an object of
// FlagTable that other code shows or hides directly is put back at the next pass. To change it for
// good, set the flag.
void LobbyMainUIControl::ApplyReminders() {
  bool business = false;
  for (bool LobbyMainUIControl::*flag : BusinessActivityFlags()) business = business || this->*flag;
  EngineHelper::SetActivity(Remind_BusinessActivity.get(), business);

  ::AccountManager* root = AccountManager();
  if (root && root->AdModManager && root->AdModManager->AdMobData && IsVersionActive(VersionControlManager::AdMod))
    EngineHelper::SetTextValue(AdMobNextTime.get(), "");

  for (const auto& [flag, object] : FlagTable()) EngineHelper::SetActivity((this->*object).get(), this->*flag);

  // Tested only while the button is visible: this can hide it once the player is no longer a
  // guest, but it does not bring it back.
  if (VerrinBindAccountButton && VerrinBindAccountButton->activeInHierarchy())
    EngineHelper::SetActivity(VerrinBindAccountButton.get(), VerrinControl::IsGuestPlayerButton());

  ProcessMarqueeBar();

  if (root && root->PetSendEnergyManager && root->PetSendEnergyManager->PetSendEnergyTable) {
    const DateTime now = TimeHelper::NowTime();
    // True only in the last second of an hour. At 09:59:59 one second later is 10:00:00, the hours
    // differ and the gifts are processed; at 09:59:58 they are equal and nothing happens.
    if (now.Hour() != (now + std::chrono::seconds(1)).Hour()) ProcessPetGift();
  }
  ProcessPetTouchHead();
}

void LobbyMainUIControl::OnDestroy() {
  // A newer screen may have stored itself before this one is destroyed. Clearing without the
  // comparison would drop the newer one.
  if (Stored().get() == this) Stored().reset();
}

engine::Task LobbyMainUIControl::GameReadyProcess() {
  // IsVersionActive answers false while no account is signed in. Asking before the game is ready
  // could hide the guild button, and this coroutine does not ask a second time.
  co_yield engine::WaitUntil([] { return IsGameReady(); });
  EngineHelper::SetActivity(GuildButton.get(), IsVersionActive(VersionControlManager::GuildVerID));
}

// Can be called repeatedly, because the earlier copies are destroyed before new ones are made.
void LobbyMainUIControl::ProcessActivity() {
  for (const engine::Ref<engine::GameObject>& made : HolidayButtons)
    if (made) engine::Destroy(made.get());
  HolidayButtons.clear();
  // Done before the early return, so the template is hidden even when there is no account manager.
  EngineHelper::SetActivity(HolidayButton.get(), false);
  ::AccountManager* root = AccountManager();
  if (!root || !root->ActivityManager) return;
  CreateHolidayButtons(*root->ActivityManager);
  // The buttons above were built from the rotations already held. This answer is merely logged and
  // does not rebuild them.
  root->ActivityManager->QueryActivityContainer([](const WWWError*, const ActivityDataContainer* inData) {
    engine::Log::Infof("[LobbyMainUIControl] activity container {}", inData ? "loaded" : "failed");
  });
  root->ActivityManager->QueryOutcastEndTimeList([](const WWWError*, const OutcastTimeDataContainer* inData) {
    engine::Log::Infof("[LobbyMainUIControl] side-story end times {}", inData ? "loaded" : "failed");
  });
}

// The template's button stays hidden; each running holiday gets a copy named
// by the holiday's localized name, which is how OnHolidayActivity finds the
// row again. The handler takes the pressed object, which no template call
// can pass, so the copies are bound here.
void LobbyMainUIControl::CreateHolidayButtons(const ::ActivityManager& inActivities) {
  const ::AccountData* account = AccountData();
  const ::ActivityGroupSettingContainer* rotations = inActivities.ActivityGroupSettingContainer.get();
  // The template, the account's switches and the rotations are all needed. If one is missing, no
  // button is made.
  if (!HolidayButton || !account || !rotations) return;
  engine::GameObject& source = *HolidayButton;
  engine::Ref<LobbyMainUIControl> self(this);
  for (const ActivityStaticData* row :
       ActivityStaticData::GetStaticDatasByType(ActivityStaticData::HolidayType, account->VersionControlInfo)) {
    // The query above filters by type and switch, and this adds the time condition: a holiday with
    // no running rotation is skipped.
    if (!row || !rotations->CheckActivity(row)) continue;
    // The copy goes under the template's own parent, so it appears beside it.
    engine::GameObject* made = engine::Instantiate(source, source.transform()->parent());
    made->set_name(row->NameText());
    // The template was hidden by ProcessActivity, so its copy has to be switched on explicitly.
    made->SetActive(true);
    // The listener keeps references to the screen and the button and tests both, so a press that
    // comes after either is gone does nothing.
    engine::Ref<engine::GameObject> pressed(made);
    if (engine::Button* button = made->GetComponent<engine::Button>())
      button->onClick.AddListener([self, pressed] {
        if (self && pressed) self->OnHolidayActivity(pressed.get());
      });
    if (engine::Text* label = made->GetComponentInChildren<engine::Text>()) label->text = row->NameText();
    // Kept so that the next ProcessActivity can find and destroy it.
    HolidayButtons.push_back(pressed);
    engine::Log::Infof("[LobbyMainUIControl] holiday button '{}' for activity {}", made->name(), row->ID);
  }
}

void LobbyMainUIControl::RefreshPet() {
  if (!Remind_Pet) return;
  // Switched off first, so that a missing account manager leaves the mark hidden and not in its
  // previous state.
  EngineHelper::SetActivity(Remind_Pet.get(), false);
  ::AccountManager* root = AccountManager();
  if (!root) return;
  const bool improvable = root->SetManager && root->SetManager->IsAnyItemCanEquipOrUpgrade("Pet", true);
  // Both checks run every time, even when the first has already decided the result.
  const bool dispatch = root->PetQuestManager && root->PetQuestManager->DispatchRemindCheck();
  if (improvable || dispatch) EngineHelper::SetActivity(Remind_Pet.get(), true);
}

void LobbyMainUIControl::ProcessLobbyShopTip() {
  ::AccountManager* root = AccountManager();
  const std::string tip = root && root->CustomStoreManager ? root->CustomStoreManager->LobbyShopTip : std::string();
  // With no tip the two objects stay as they are; nothing is hidden here.
  if (tip.empty()) return;
  EngineHelper::SetActivity(ShopTipObj.get(), true);
  EngineHelper::SetTextValue(ShopTipText.get(), tip);
}

bool LobbyMainUIControl::IsNewItem() const {
  if (!IsGameReady()) return false;
  const ::AccountData* data = AccountData();
  // Compares the stored number with the account's next item number. With 40 stored and 41 next the
  // result is true, and with 41 stored it is false. With nothing stored, 0 is used, so any
  // positive number counts as new.
  return data && engine::PlayerPrefs::GetInt("UISeeItemUID", 0) < data->ItemNextUID;
}


void LobbyMainUIControl::OnStartButtonClick() { AdventureListUIControl::ShowPanel(nullptr, nullptr); }

void LobbyMainUIControl::OpenNetScene() { NetLobbyPanel::ShowPanel(); }

void LobbyMainUIControl::OnNewTeamSet() { RoleSelectUIControl::ShowPanel(nullptr); }

void LobbyMainUIControl::OnNewPet() { PetSelectUIControl::ShowLobbyPet(); }

void LobbyMainUIControl::OnActivity() { ActivityPanel::ShowPanel(false); }

// Opens the same panel as OnActivity and differs only in the argument.
void LobbyMainUIControl::OnNetRoomPanel() { ActivityPanel::ShowPanel(true); }

void LobbyMainUIControl::OnQuest() {
  QuestPanel::ShowPanel([](QuestPanel* panel) {
    // Counted once the panel exists, so an opening that yields null is left out of the statistics.
    if (panel && GameControl::DataAnalysis) ++GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByQuest;
  });
}

void LobbyMainUIControl::OnActivityList() {
  // The panel may arrive after this screen is gone, so the callback holds a reference and tests it
  // before touching the strip.
  const engine::Ref<LobbyMainUIControl> self(this);
  // The strip is hidden only when the panel has really come up. The second callback is for the
  // closing, when the strip is shown again.
  ActivityListPanel::ShowPanel(
      [self](ActivityListPanel* panel) {
        if (panel && self) EngineHelper::SetActivity(self->TopActivityListObject.get(), false);
      },
      ShowStripOnClose());
}

void LobbyMainUIControl::OnQuestDrama() {
  QuestPanel::ShowPanel([](QuestPanel* panel) {
    if (!panel) return;
    if (GameControl::DataAnalysis) ++GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByDrama;
    // The tab is chosen even when there is no statistics object, as only the counting depends on
    // that.
    panel->SelectTab(QuestPanel::QuestType::MainDrama);
  });
}

void LobbyMainUIControl::OnCharacterBonusGift() {
  // The data is filled in from the callback because there is no panel to fill before it.
  CharacterBonusGiftPanel::ShowPanel([](CharacterBonusGiftPanel* inPanel) {
    if (inPanel) inPanel->SetData();
  });
}
