/*
 * Shows one quest as a row of the quest screen and handles its buttons. SetQuest stores the quest
 * and its panel, then Refresh fills the widgets from them. OnReceive claims the reward through the
 * quest manager and updates the row when the answer arrives. OnGo checks the stage the quest
 * requires, then Go picks a destination by quest type and hands over to the Open helpers, which
 * log where they lead. Panels and answers arrive through callbacks, so these test what they are
 * given and fetch the account manager again.
 */
#include "quests/screens/QuestItem.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/screens/GuildPanel.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "online/screens/pvp/PVP1V1Panel.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "pets/screens/PetSelectUIControl.h"
#include "pets/screens/PetUIControl.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "quests/screens/QuestPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

::AccountManager* Root() {
  // Null while there is no game or it has no account manager, so every caller tests the result.
  // The pointer is borrowed from the game; callbacks call Root() again instead of capturing it.
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

std::string VersionInfo() {
  const ::AccountManager* root = Root();
  return root && root->VersionControlManager ? root->VersionControlManager->VersionInfo() : std::string();
}

// An unset widget is skipped here and in SetActive, so Refresh can fill a row that lacks some of
// them.
void SetText(const engine::Ref<engine::Text>& inText, std::string inValue) {
  if (engine::Text* text = inText.get()) text->text = std::move(inValue);
}

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool inActive) {
  if (engine::GameObject* go = inObject.get()) go->SetActive(inActive);
}

// The stage may be null, as LastPassStage returns it without account data; the log then shows an
// empty id. The stage list opens from the callback, because it belongs on top of a chapter list
// that has to be there first.
void OpenStageList(const SceneStaticData* inStage) {
  engine::Log::Infof("[QuestItem] go: the chapter list at '{}'", inStage ? inStage->ID : std::string());
  AdventureListUIControl::ShowPanel(inStage, [inStage](AdventureListUIControl* list) {
    if (list) AdventureSubListUIControl::ShowPanel(inStage, nullptr);
  });
}

const SceneStaticData* LastPassStage(SceneStaticData::eType inType) {
  ::AccountManager* root = Root();
  if (!root || !root->AccountData) return nullptr;
  return SceneStaticData::GetStaticData(root->AccountData->GetLastPassSceneID(inType),
                                        root->VersionControlManager.get());
}

void OpenHeroHub(RoleUIControl::eSelectMode inMode) {
  engine::Log::Infof("[QuestItem] go: the hero hub on tab {}", static_cast<int>(inMode));
  // The hero and the tab can only be set once the hub exists, hence the callback. The first hero
  // of the account is shown; with no hero SetRole is skipped, but the tab is still requested.
  RoleUIControl::ShowPanel([inMode](RoleUIControl* hub) {
    ::AccountManager* root = Root();
    if (!hub || !root || !root->AccountData) return;
    const std::vector<std::string> ids = root->AccountData->RoleIDs();
    if (!ids.empty())
      if (const RoleData* role = root->AccountData->GetRoleDataByID(ids.front())) hub->SetRole(*role);
    hub->SetMode(inMode);
  });
}

// The online activity list, and once it is up the window named, if any.
void OpenOnline(std::string_view inWindow = {}, std::function<void()> inThen = {}) {
  engine::Log::Info("[QuestItem] go: the online activity list");
  // Both lines are written when the list is requested, not when the window appears. QuestGoTest
  // relies on the list's line coming before the window's.
  if (!inWindow.empty()) engine::Log::Infof("[QuestItem] go: {}", inWindow);
  ActivityPanel::ShowPanel(true, std::move(inThen));
}

// Both player-against-player panels open over the online activity list, so
// their Back leads to it.
void OpenKing() {
  OpenOnline("the King PVP panel", [] { PVPKingPanel::ShowPanel(); });
}

void OpenDuel() {
  OpenOnline("the one-against-one panel", [] { PVP1V1Panel::ShowPanel(); });
}

void OpenSolo() {
  engine::Log::Info("[QuestItem] go: the solo activity list");
  ActivityPanel::ShowPanel(false);
}

void OpenWorldBoss() {
  OpenOnline("the world boss panel", [] { WorldBossPanel::ShowPanel(); });
}

// The first multiplayer PVE activity running now, or none before the
// server has said which modes run.
const ActivityStaticData* FirstCoopActivity() {
  ::AccountManager* root = Root();
  // Each link is tested in turn, since the activity settings hang off two managers and the lookup
  // also needs the account data.
  if (!root || !root->AccountData || !root->ActivityManager || !root->ActivityManager->ActivityGroupSettingContainer)
    return nullptr;
  const std::vector<const ActivityStaticData*> rows =
      root->ActivityManager->ActivityGroupSettingContainer->GetAllMutiPVEActivitys(*root->AccountData);
  return rows.empty() ? nullptr : rows.front();
}

void OpenTrialStages() {
  const ActivityStaticData* first = FirstCoopActivity();
  // With no activity to name, the player still gets the online list, just without a window on top.
  if (!first) {
    OpenOnline();
    return;
  }
  const std::string id = first->ID;
  OpenOnline("the trial stage list of activity " + id, [id] {
    // Looked up again: a table reload while the list loads frees the rows.
    if (const ActivityStaticData* row = ActivityStaticData::GetStaticData(id)) DayActivityPanel::ShowPanel(row);
  });
}

// The event list on the tab the handler opens.
void OpenEventList(std::string_view inTab, void (ActivityListPanel::*inOpenTab)(bool)) {
  engine::Log::Infof("[QuestItem] go: the event list on its {} tab", inTab);
  ActivityListPanel::ShowPanel(
      [inOpenTab](ActivityListPanel* list) {
        // The handler is a member pointer chosen in Go, such as &ActivityListPanel::OnMonthCard,
        // so one function serves all the card tabs. It needs the loaded list to be called on.
        if (list) (list->*inOpenTab)(true);
      },
      {});
}

void OpenFriends() {
  // The friends panel is opened through the lobby's own button handler, so without a lobby there
  // is nothing to call and only a warning is logged.
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (!lobby) {
    engine::Log::Warning("[QuestItem] go: no lobby to open the friends panel from");
    return;
  }
  engine::Log::Info("[QuestItem] go: the friends panel");
  lobby->OnFriend();
}

void OpenGuild() {
  engine::Log::Info("[QuestItem] go: the guild panel");
  // This way in leaves one entry in LobbyToolBar::SaveLoadActions, where OpenGuildFromRegistry
  // leaves none. QuestGoTest checks the 1 and the 0, so the two are not interchangeable.
  GuildPanel::ShowGuildPanel({});
}

// The guild panel straight from the registry, on the tool bar's history,
// without the re-opener the lobby's own way in queues.
void OpenGuildFromRegistry() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  engine::Log::Info("[QuestItem] go: the guild panel on the tool bar's history");
  canvas->ShowPanelAsync<GuildPanel>(std::string(GuildPanel::Name), [](GuildPanel* panel) {
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}

void OpenPetDispatch() {
  engine::Log::Info("[QuestItem] go: the pet screen on its dispatch tab");
  PetUIControl::ShowPanel([](PetUIControl* screen) {
    if (screen) screen->SetMode(PetUIControl::eMainMode::Dispatch);
  });
}

void OpenLobbyPet() {
  engine::Log::Info("[QuestItem] go: the pet list on the lobby pet");
  PetSelectUIControl::ShowLobbyPet();
}

// The pet screen on the pet of the first pet item held; with none it opens
// with no pet chosen.
void OpenFirstPet() {
  std::string petID;
  if (::AccountManager* root = Root(); root && root->AccountData)
    for (const ItemData& item : root->AccountData->Items)
      if (item.PetData) {
        petID = item.PetID();
        break;
      }
  engine::Log::Infof("[QuestItem] go: the pet screen on pet '{}'", petID);
  // The id is captured by value because the callback can run after this function has returned.
  PetUIControl::ShowPanel([petID](PetUIControl* screen) {
    if (screen && !petID.empty()) screen->SetPetInfoData(petID);
  });
}

}  // namespace

// Gives the label and the fill of the value bar for a quest's current value. Nothing is clamped
// here: a value of 12 against a target of 10 gives "12/10" and 1.2.
std::pair<std::string, float> QuestItem::Progress(const QuestStaticData& inRow, int inValue) {
  // For ranks a smaller number is better and 0 means no rank yet. With a limit of 100, rank 37
  // gives "1/1" and a full bar, while 0 and 101 both give "0/1".
  const auto rank = [inValue](int inLimit) -> std::pair<std::string, float> {
    const bool reached = inValue != 0 && inValue <= inLimit;
    return {reached ? "1/1" : "0/1", reached ? 1.0f : 0.0f};
  };
  switch (static_cast<QuestType>(inRow.Type)) {
    // The row's Value is the stage id here, as Go uses it, so it cannot serve as the target. The
    // progress is counted out of one instead.
    case QuestType::StageProgress:
      return {std::to_string(inValue) + "/1", static_cast<float>(inValue)};
    case QuestType::PVP_Rank:
    case QuestType::AIPvP_Rank:
    case QuestType::GuildActive:
      return rank(inRow.Value);
    // These three keep their limit in Value2, the three above in Value.
    case QuestType::GuildBoss_Rank:
    case QuestType::WorldBoss_Rank:
    case QuestType::WBossCup:
      return rank(inRow.Value2);
    // The target is fixed at six, whatever the row says: 3 gives "3/6" and half a bar.
    case QuestType::EquipSet:
      return {std::to_string(inValue) + "/6", static_cast<float>(inValue) / 6.0f};
    default: {
      // Value2 is the target when it is set, because Value may then name what is counted. With
      // Value 101 and Value2 3, two clears give "2/3"; with Value2 0 the target is Value itself. A
      // target of 0 leaves the bar empty rather than dividing by zero.
      const int target = inRow.Value2 >= 1 ? inRow.Value2 : inRow.Value;
      return {std::to_string(inValue) + "/" + std::to_string(target),
              target != 0 ? static_cast<float>(inValue) / static_cast<float>(target) : 0.0f};
    }
  }
}

std::string QuestItem::RewardText(const InsertionOrderedMap<int32_t>& inDrops) {
  std::string text;
  for (const auto& [id, count] : inDrops) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    // An item without a table row is shown by its id, so a drop of two of item 11 would read "11x2
    // ". Every entry ends in a space, the last one included.
    text += (row ? row->ItemName() : id) + "x" + std::to_string(count) + " ";
  }
  return text;
}

void QuestItem::Awake() {
  if (::ItemListUIControl* list = ItemListUIControl.get()) {
    // The list's handler holds a reference that is tested on each click, not a bare this, so it
    // does nothing once the row is gone.
    const engine::Ref<QuestItem> self(this);
    list->ClickEvent = [self](ItemIconControl* inIcon) {
      if (QuestItem* item = self.get()) item->OnShowItemInfo(inIcon);
    };
  }
}

// Redraws a row that is switched on again, provided the manager still holds its quest. A StaticID
// of 0 means SetQuest has not supplied one yet. The held entry only confirms the quest; Refresh
// draws the row's own copy.
void QuestItem::OnEnable() {
  if (QuestData.StaticID == 0) return;
  ::AccountManager* root = Root();
  if (!root || !root->QuestManager) return;
  for (const ::QuestData& held : root->QuestManager->Quests)
    if (held.StaticID == QuestData.StaticID) {
      Refresh();
      return;
    }
}

void QuestItem::SetQuest(const ::QuestData& inQuest, QuestPanel* inPanel) {
  QuestData = inQuest;
  // Set before Refresh, which reads the panel's current tab to decide on the Go button.
  QuestPanelRef = inPanel;
  Refresh();
}

void QuestItem::Refresh() {
  const QuestStaticData* row = QuestData.QuestStaticData();
  // A quest without a table row leaves the widgets as they were.
  if (!row) return;
  SetText(Title, LocalizationText::Get(row->Title));
  SetText(SubTitle, LocalizationText::Get(row->TypeString));
  SetText(Info, LocalizationText::Get(row->Info));
  SetActive(SubTitleImage, row->Days > 0);
  // The text and the icon list are both filled from this one result, so they show the same
  // rewards.
  const InsertionOrderedMap<int32_t> drops = DropManagerStaticData::GetShowItemDrops(row->Drop, VersionInfo());
  SetText(Reward, RewardText(drops));
  if (::ItemListUIControl* list = ItemListUIControl.get()) {
    list->IsShowCount = true;
    list->SetItems(drops);
  }
  const auto [text, fill] = Progress(*row, QuestData.Value);
  SetText(Value, text);
  if (engine::Image* bar = ValueBar.get()) bar->fillAmount = fill;
  if (!row->Icon.empty() && Icon) {
    // The load gets a reference to the image alone and tests it on arrival. If the image is gone
    // or no sprite was loaded, nothing changes.
    const engine::Ref<engine::Image> icon = Icon;
    FileSystem::Instance().LoadSpriteAsync(row->IconFullName(), [icon](std::shared_ptr<engine::Sprite> inSprite) {
      if (engine::Image* image = icon.get(); image && inSprite) image->sprite = std::move(inSprite);
    });
  }
  // CanReceive and GoObject are always opposites, while Received follows the Rewarded flag on its
  // own.
  const bool complete = QuestData.IsComplated();
  SetActive(Received, QuestData.Rewarded);
  SetActive(CanReceive, complete);
  SetActive(GoObject, !complete);
  const QuestPanel* panel = QuestPanelRef.get();
  // The Go button belongs to the daily and main-drama tabs; a row without a panel has none. The
  // daily quest count hides it even there, since no single screen advances it.
  const bool goTab = panel && (panel->NowType == QuestPanel::QuestType::EveryDay ||
                               panel->NowType == QuestPanel::QuestType::MainDrama);
  SetActive(GoButton, goTab && row->Type != static_cast<int32_t>(QuestType::EveryDayQuestCount));
  AssetBundleControl::ResetFont(gameObject());
}

void QuestItem::OnReceive() {
  if (!QuestData.IsCanReceieve()) return;
  ::AccountManager* root = Root();
  if (!root || !root->QuestManager) return;
  const engine::Ref<QuestItem> self(this);
  root->QuestManager->ComplateQuest(QuestData, [self](const std::vector<ItemData>* inItems) {
    QuestItem* item = self.get();
    // A null list means the claim brought nothing: the row stays unrewarded and the quests are not
    // queried again.
    if (!inItems || !item) return;
    // The row's copy is marked at once, so it shows as received without waiting for the query
    // below.
    item->QuestData.Rewarded = true;
    SetActive(item->Received, true);
    SetActive(item->CanReceive, item->QuestData.IsComplated());
    ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, {}, true);
    if (::AccountManager* again = Root(); again && again->QuestManager)
      again->QuestManager->QueryAllQuest([] {
        // Tested when the answer arrives, because the player may have left the quest screen in the
        // meantime.
        if (!QuestPanel::IsShow()) return;
        if (CanvasControl* canvas = CanvasControl::Instance())
          canvas->GetPanelAsync<QuestPanel>(std::string(QuestPanel::Name), [](QuestPanel* panel) {
            if (panel) panel->SetData();
          });
      });
    // Called without waiting for the query's answer. The quest passed on already has Rewarded set.
    if (item->OnReceiveAction) item->OnReceiveAction(item->QuestData);
  });
}

void QuestItem::OnShowItemInfo(ItemIconControl* inIcon) { ItemIconControl::OnShowItemInfo(inIcon); }

void QuestItem::OnGo() {
  if (QuestData.IsComplated()) return;
  const QuestStaticData* row = QuestData.QuestStaticData();
  if (!row) return;
  // A quest can require a stage the account has data for. Missing account data counts as not
  // having it. The message names the stage, or gives its id when the scene table has no such row.
  if (!row->GuideCondition_Stage.empty()) {
    ::AccountManager* root = Root();
    const ::AccountData* account = root ? root->AccountData.get() : nullptr;
    if (!account || !account->GetSceneData(row->GuideCondition_Stage)) {
      const SceneStaticData* stage = SceneStaticData::GetStaticData(row->GuideCondition_Stage);
      MessageBoxControl::ShowMessage(
          LocalizationText::Get("UI_MsgBox_Confirm"),
          LocalizationText::GetFormat("UI_Quest_NoUnLockStage", stage ? stage->SceneName() : row->GuideCondition_Stage));
      return;
    }
  }
  Go(*row);
}

// Maps a quest type to a screen. A type sharing a line or a run of cases with others opens the
// same screen as they do.
void QuestItem::Go(const QuestStaticData& inRow) {
  using Q = QuestType;
  using Mode = RoleUIControl::eSelectMode;
  switch (static_cast<Q>(inRow.Type)) {
    // The easy count and the count over all difficulties both start at the last stage passed on
    // Normal; the next two use Elite and Purgatory.
    case Q::StageCount_Easy:
    case Q::StageCount_All: OpenStageList(LastPassStage(SceneStaticData::eType::Normal)); break;
    case Q::StageCount_Normal: OpenStageList(LastPassStage(SceneStaticData::eType::Elite)); break;
    case Q::StageCount_Hard: OpenStageList(LastPassStage(SceneStaticData::eType::Purgatory)); break;
    case Q::StageProgress: {
      ::AccountManager* root = Root();
      // Value is a number but stages are looked up by text, so 102 becomes "102".
      OpenStageList(SceneStaticData::GetStaticData(std::to_string(inRow.Value),
                                                   root ? root->VersionControlManager.get() : nullptr));
      break;
    }
    case Q::PVP_Count: OpenKing(); break;
    case Q::PVE_Count: OpenTrialStages(); break;
    case Q::PVP1V1Join:
    case Q::PVP1V1Cup: OpenDuel(); break;
    case Q::WorldBoss_JoinCount: OpenWorldBoss(); break;
    case Q::Stage_Count:
    case Q::Activity_Count:
      // For these two types Value picks the screen: 51 leads to the duel, and both 8001 and 8730
      // still lead to the abyss. A value outside the branches, such as 101, opens nothing.
      if (inRow.Value == 51) {
        OpenDuel();
      } else if (inRow.Value == 53) {
        OpenKing();
      } else if (inRow.Value == 7) {
        OpenWorldBoss();
      } else if (inRow.Value == 55) {
        OpenOnline("the expedition panel", [] { ExpeditionPanel::ShowPanel(); });
      } else if (inRow.Value >= 8001 && inRow.Value <= 8730) {
        OpenOnline("the abyss panel", [] { AbyssPanel::ShowPanel(); });
      } else if (inRow.Value == 4 || inRow.Value == 2) {
        OpenSolo();
      }
      break;
    case Q::BuyItemOnStore:
    case Q::CostMoney:
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnShop();
      break;
    case Q::MonthCard_Normal:
    case Q::MonthCard_AllLife: OpenEventList("month-card", &ActivityListPanel::OnMonthCard); break;
    case Q::MonthCard_IAP_Lv1: OpenEventList("level-1 card", &ActivityListPanel::OnMonthCard_IAP_Lv1); break;
    case Q::MonthCard_IAP_Lv2: OpenEventList("level-2 card", &ActivityListPanel::OnMonthCard_IAP_Lv2); break;
    case Q::SendEnergy: OpenFriends(); break;
    case Q::GuildSignIn:
    case Q::GuildWarJoin:
    case Q::GuildQuest_Count: OpenGuild(); break;
    // Kept apart from the guild cases above because this one must not queue the re-opener.
    case Q::GuildActive: OpenGuildFromRegistry(); break;
    case Q::StageCount_Trial: OpenSolo(); break;
    case Q::HeroDrink: OpenHeroHub(Mode::Role); break;
    case Q::MaxFightValue:
    case Q::EquipLevel_Max:
    case Q::EquipQualityCount:
    case Q::EquipAddClass:
    case Q::EquipLevel_Total:
    case Q::EquipAddExpCount:
    case Q::EquipLevel_Part:
    case Q::EquipAddExpItemCount: OpenHeroHub(Mode::Equip); break;
    case Q::SkillCount_Total:
    case Q::SkillLevel_Total:
    case Q::SkillLevel_Max:
    case Q::SkillUpgradeCount:
    case Q::SkillUpgradeCount_Role: OpenHeroHub(Mode::Skill); break;
    case Q::RunePurpleCount:
    case Q::RuneMaxLevel:
    case Q::RuneLevelCount:
    case Q::RuneUpgradeLevel:
    case Q::RuneEquipCount:
    case Q::RuneAddExpItemCount: OpenHeroHub(Mode::Rune); break;
    case Q::PetQuestCount: OpenPetDispatch(); break;
    case Q::PetTouchHead: OpenLobbyPet(); break;
    case Q::PetEat: OpenFirstPet(); break;
    case Q::GemUpgradeTimes:
    case Q::ItemExchange:
      engine::Log::Info("[QuestItem] go: the forge");
      PetForgingPanel::ShowPanel(nullptr);
      break;
    // Types such as GetMoney or Level have no screen of their own, so pressing Go on them does
    // nothing. A new quest type ends up here until it gets a case.
    default: break;
  }
}
