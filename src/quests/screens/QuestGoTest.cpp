#include "quests/testing/QuestScreenFixture.h"

#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "events/screens/rewards/MonthCardPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "guild/screens/GuildPanel.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/StageListScreens.h"
#include "pets/screens/PetSelectUIControl.h"
#include "pets/screens/PetUIControl.h"
#include "quests/model/QuestType.h"
#include "sdk/screens/SdkScreens.h"
#include "social/screens/FriendUIControl.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

namespace {

using quest_testing::QuestScreenTest;

// Where a Go button leads, as the player sees it.
enum class Opens {
  Nothing,
  ChapterList,
  HeroHubOnItsSkillTab,
  HeroHubOnItsRoleTab,
  EventListOnMonthCard,
  EventListOnLevel1Card,
  EventListOnLevel2Card,
  Friends,
  GuildWithReOpener,
  GuildFromRegistry,
  PetDispatch,
  PetListOnLobbyPet,
  PetScreen,
  OnlineList,
  OnlineListThenKing,
  OnlineListThenDuel,
};

struct GoCase {
  QuestType type;
  int value;
  Opens opens;
};

void PrintTo(const GoCase& inCase, std::ostream* out) {
  *out << "type " << static_cast<int>(inCase.type) << " value " << inCase.value;
}

// Every quest type the shipped quest table uses, with the value of its
// shipped row where the value picks the screen, and the types whose screens
// only their Go button leads to.
constexpr GoCase kCases[] = {
    // Shipped types with no destination: the Go button stays inert.
    {QuestType::AutoComplate, 1, Opens::Nothing},
    {QuestType::GetMoney, 1000, Opens::Nothing},
    {QuestType::GetGold, 100, Opens::Nothing},
    {QuestType::CostEnergy, 30, Opens::Nothing},
    {QuestType::StageStar_Easy, 6, Opens::Nothing},
    {QuestType::PetMaxLevel, 5, Opens::Nothing},
    {QuestType::Level, 5, Opens::Nothing},
    {QuestType::EveryDayQuestCount, 3, Opens::Nothing},
    // The shipped row counts the clears of stage 101, which names no activity.
    {QuestType::Stage_Count, 101, Opens::Nothing},
    // Shipped types with a destination.
    {QuestType::StageProgress, 102, Opens::ChapterList},
    {QuestType::StageCount_All, 3, Opens::ChapterList},
    {QuestType::SkillUpgradeCount, 1, Opens::HeroHubOnItsSkillTab},
    {QuestType::HeroDrink, 10, Opens::HeroHubOnItsRoleTab},
    {QuestType::GuildActive, 1, Opens::GuildFromRegistry},
    {QuestType::MonthCard_IAP_Lv1, 1, Opens::EventListOnLevel1Card},
    {QuestType::MonthCard_IAP_Lv2, 1, Opens::EventListOnLevel2Card},
    // Types the shipped table does not use yet.
    {QuestType::MonthCard_Normal, 1, Opens::EventListOnMonthCard},
    {QuestType::MonthCard_AllLife, 1, Opens::EventListOnMonthCard},
    {QuestType::SendEnergy, 1, Opens::Friends},
    {QuestType::GuildSignIn, 1, Opens::GuildWithReOpener},
    {QuestType::GuildWarJoin, 1, Opens::GuildWithReOpener},
    {QuestType::GuildQuest_Count, 1, Opens::GuildWithReOpener},
    {QuestType::PetQuestCount, 1, Opens::PetDispatch},
    {QuestType::PetTouchHead, 1, Opens::PetListOnLobbyPet},
    {QuestType::PetEat, 1, Opens::PetScreen},
    // No multiplayer activity runs before the server says which do.
    {QuestType::PVE_Count, 1, Opens::OnlineList},
    {QuestType::PVP_Count, 1, Opens::OnlineListThenKing},
    {QuestType::PVP1V1Join, 1, Opens::OnlineListThenDuel},
    {QuestType::PVP1V1Cup, 1, Opens::OnlineListThenDuel},
    {QuestType::Stage_Count, 51, Opens::OnlineListThenDuel},
    {QuestType::Activity_Count, 53, Opens::OnlineListThenKing},
};

using lobby_testing::OpenObject;
using lobby_testing::OpenPanel;

class QuestGo : public QuestScreenTest, public ::testing::WithParamInterface<GoCase> {
 protected:
  void SetUp() override {
    QuestScreenTest::SetUp();
    ActivityScreens::RegisterTypes();
    StageListScreens::RegisterTypes();
    // The friends window carries the publisher's invite rewards.
    SdkScreens::RegisterTypes();
    game->GameReady = true;
  }

  // The case's row pressed on the daily tab of the quest screen.
  void PressGo(const GoCase& inCase) {
    Table(fmt::format("1,0,T,10,{},{},0,,>=,0,Q1,I1,1,,,\n", static_cast<int>(inCase.type), inCase.value));
    QuestPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->NowType = QuestPanel::QuestType::EveryDay;
    engine::GameObject* go = engine::Resources::LoadTemplate("UI/Quest/QuestItem");
    ASSERT_NE(go, nullptr);
    QuestItem* row = engine::Instantiate(*go, mainCanvas->gameObject()->transform(), false)->GetComponent<QuestItem>();
    row->gameObject()->SetActive(true);
    row->SetQuest(Quest(1, 0), panel);
    // The daily quest count has no Go button to press.
    ASSERT_EQ(row->GoButton->activeSelf(), inCase.type != QuestType::EveryDayQuestCount);
    historyBefore_ = bar->HistoryPanels.size();
    row->OnGo();
  }

  // Frames until the check holds, at most four seconds of them.
  bool Until(const std::function<bool()>& inCheck) {
    rt().RunUntil(inCheck, 120, lobby_testing::kFrame);
    return inCheck();
  }

  // The panel is the tool bar's current one.
  bool OnHistory(const engine::GameObject* inPanel) const {
    return inPanel && !bar->HistoryPanels.empty() && bar->HistoryPanels.back().get() == inPanel;
  }

  template <typename Window>
  static bool EventListOn() {
    const ActivityListPanel* list = OpenPanel<ActivityListPanel>();
    return list && list->NowPanel() && list->NowPanel() == OpenObject<Window>();
  }

  size_t historyBefore_ = 0;
};

TEST_P(QuestGo, TheGoButtonOpensTheScreenOfItsType) {
  const GoCase c = GetParam();
  engine::testing::LogCapture log;
  PressGo(c);
  if (HasFatalFailure()) return;
  switch (c.opens) {
    case Opens::Nothing:
      Frames(30);
      EXPECT_EQ(log.Count("[QuestItem] go:"), 0) << log.Text();
      EXPECT_EQ(bar->HistoryPanels.size(), historyBefore_);
      EXPECT_EQ(OpenPanel<ActivityListPanel>(), nullptr);
      EXPECT_EQ(OpenPanel<ActivityPanel>(), nullptr);
      break;
    case Opens::ChapterList:
      EXPECT_TRUE(Until([] { return OpenPanel<AdventureListUIControl>() != nullptr; })) << log.Text();
      break;
    case Opens::HeroHubOnItsSkillTab:
    case Opens::HeroHubOnItsRoleTab: {
      // The account has no hero to show, so the hub keeps the tab it opened
      // on; the log names the tab it was asked for.
      EXPECT_TRUE(Until([] { return OpenPanel<RoleUIControl>() != nullptr; })) << log.Text();
      const auto tab = c.opens == Opens::HeroHubOnItsSkillTab ? RoleUIControl::eSelectMode::Skill
                                                               : RoleUIControl::eSelectMode::Role;
      EXPECT_EQ(log.Count(fmt::format("[QuestItem] go: the hero hub on tab {}", static_cast<int>(tab))), 1);
      break;
    }
    case Opens::EventListOnMonthCard:
      EXPECT_TRUE(Until([] { return EventListOn<MonthCardPanel>(); })) << log.Text();
      break;
    case Opens::EventListOnLevel1Card:
      EXPECT_TRUE(Until([] { return EventListOn<MonthCard_IAP_Panel_Lv1>(); })) << log.Text();
      EXPECT_EQ(OpenPanel<MonthCard_IAP_Panel_Lv2>(), nullptr);
      break;
    case Opens::EventListOnLevel2Card:
      EXPECT_TRUE(Until([] { return EventListOn<MonthCard_IAP_Panel_Lv2>(); })) << log.Text();
      EXPECT_EQ(OpenPanel<MonthCard_IAP_Panel_Lv1>(), nullptr);
      break;
    case Opens::Friends:
      EXPECT_TRUE(Until([this] { return OnHistory(OpenObject<FriendUIControl>()); })) << log.Text();
      break;
    case Opens::GuildWithReOpener:
    case Opens::GuildFromRegistry:
      EXPECT_TRUE(Until([this] { return OnHistory(OpenObject<GuildPanel>()); })) << log.Text();
      // Only the lobby's own way in comes back after a battle.
      EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), c.opens == Opens::GuildWithReOpener ? 1u : 0u);
      break;
    case Opens::PetDispatch:
      EXPECT_TRUE(Until([] {
        const PetUIControl* screen = OpenPanel<PetUIControl>();
        return screen && screen->_MainMode == PetUIControl::eMainMode::Dispatch;
      })) << log.Text();
      break;
    case Opens::PetListOnLobbyPet:
      EXPECT_TRUE(Until([this] { return OnHistory(OpenObject<PetSelectUIControl>()); })) << log.Text();
      break;
    case Opens::PetScreen:
      // The account holds no pet: the screen opens with none chosen.
      EXPECT_TRUE(Until([this] { return OnHistory(OpenObject<PetUIControl>()); })) << log.Text();
      EXPECT_EQ(log.Count("[QuestItem] go: the pet screen on pet ''"), 1);
      break;
    case Opens::OnlineListThenKing:
    case Opens::OnlineListThenDuel: {
      // The panel opens over the online list, so its Back leads there.
      EXPECT_TRUE(Until([] {
        const ActivityPanel* list = OpenPanel<ActivityPanel>();
        return list && list->IsNetActivity;
      })) << log.Text();
      const std::string panel = c.opens == Opens::OnlineListThenKing ? "[QuestItem] go: the King PVP panel"
                                                                     : "[QuestItem] go: the one-against-one panel";
      const auto& lines = log.Lines();
      const auto at = [&lines](std::string_view inText) {
        return std::find_if(lines.begin(), lines.end(),
                            [inText](const auto& line) { return line.text.find(inText) != std::string::npos; });
      };
      EXPECT_TRUE(at("[QuestItem] go: the online activity list") < at(panel) && at(panel) != lines.end()) << log.Text();
      break;
    }
    case Opens::OnlineList:
      EXPECT_TRUE(Until([] {
        const ActivityPanel* list = OpenPanel<ActivityPanel>();
        return list && list->IsNetActivity;
      })) << log.Text();
      Frames(10);
      EXPECT_EQ(OpenPanel<DayActivityPanel>(), nullptr);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryQuestType, QuestGo, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoCase>& info) {
                           return fmt::format("Type{}Value{}", static_cast<int>(info.param.type), info.param.value);
                         });

// A quest type added to the shipped table needs its case above.
TEST(QuestGoCases, CoverEveryTypeTheShippedQuestTableUses) {
  std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "StaticData" / "Quest.txt");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(QuestStaticData::InitStaticData(text, true));
  ASSERT_FALSE(QuestStaticData::StaticDataMap().empty());
  std::set<int> covered;
  for (const GoCase& c : kCases) covered.insert(static_cast<int>(c.type));
  for (const auto& entry : QuestStaticData::StaticDataMap()) {
    const QuestStaticData& row = entry.second;
    EXPECT_TRUE(covered.contains(row.Type)) << "quest " << row.ID << " of type " << row.Type;
    if (row.Type != static_cast<int>(QuestType::Stage_Count) && row.Type != static_cast<int>(QuestType::Activity_Count))
      continue;
    EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&row](const GoCase& c) {
      return static_cast<int>(c.type) == row.Type && c.value == row.Value;
    })) << "quest " << row.ID << ": its value picks the screen";
  }
  QuestStaticData::ClearStaticData();
}

}  // namespace
