/*
 * Drives the AI battle screens through a test lobby with canned server replies and checks what
 * they draw, send and spend. The fixture prepares the item table, four heroes, a ticket stack and
 * a battle stage; Open then loads the window on a chosen ladder. Tests call the handlers directly
 * or press a button, and read the result from the widgets, the sent requests and the item count.
 * Process-wide state such as the last order and the static tables is reset around each test, so
 * the tests do not depend on their order.
 */
#include "online/screens/aipvp/AIPVPPanel.h"

#include "app/GameControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/testing/LobbyFixture.h"
#include "online/AIPVPManager.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "online/screens/aipvp/SetOrderPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rankings/RankingScreens.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;
using namespace AIPVP;

// The shipped window in a hand-built lobby, for "Mira" owning heroes 0 to 3
// and holding two entry tickets. The heroes stand in the account copy by
// their ids alone: the screens read no hero row.
class AIPVPScreensTest : public lobby_testing::LobbyTest {
 protected:
  // The order matters: the item table is loaded before the lobby is built, and the account is
  // filled only once the lobby's game can be fetched.
  void SetUp() override {
    LobbyTest::SetUp();
    AIPVPPanel::ResetForTests();
    OnlineRooms::RegisterTypes();
    RankingScreens::RegisterTypes();
    AIPVPPanel::RegisterTypes();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT\n70,22,10\n1,0,\n", true));
    BuildLobby();
    game = Game();
    for (const char* id : {"0", "1", "2", "3"}) {
      RoleData hero;
      hero._id = std::string("r") + id;
      hero.StaticID = id;
      game->AccountData()->RoleMap.Set(id, hero);
    }
    // Both tickets sit in one stack, whose id "t1" a later test uses to spend them. InitItemsMap
    // comes after push_back so that the stack is in the list when the map is built.
    ItemData ticket;
    ticket._id = "t1";
    ticket._StaticID = "70";
    ticket.Count = 2;
    game->AccountData()->Items.push_back(ticket);
    game->ItemManager()->InitItemsMap();
    // A challenge needs this stage row. It is static, so TearDown drops it again, and one test
    // removes it to see the challenge refused.
    SceneStaticData::AIPVPSceneStaticData = std::make_shared<SceneStaticData>();
    SceneStaticData::AIPVPSceneStaticData->ID = "9";
  }
  // Clears the statics that would outlive the fixture: the stage row, the latest order and the
  // item table. The base fixture is torn down last.
  void TearDown() override {
    SceneStaticData::AIPVPSceneStaticData.reset();
    AIPVPPanel::ResetForTests();
    ItemStaticData::ClearStaticData();
    LobbyTest::TearDown();
  }
  ::AIPVPManager& Manager() { return *game->AccountManager->AIPVPManager; }

  // Nine opponents O0 to O8 with fight values 900, 800, ... 200, and O8
  // level with O7 at 200; the first `broken` of them beaten.
  static json::object Ladder(int broken, int reward = 0) {
    // The lower bound of 2 makes the tie: for k = 7 the value is 2 * 100, and for k = 8 the 1 is
    // raised to 2, giving 200 again. Ladder(3) puts e0 to e2 in Breaks and the other six in
    // Enemys.
    json::array enemys, breaks;
    for (int k = 0; k < 9; ++k) {
      json::object opponent{{"_id", "e" + std::to_string(k)}, {"Name", "O" + std::to_string(k)},
                            {"FightValue", std::max(2, 9 - k) * 100}};
      (k < broken ? breaks : enemys).push_back(opponent);
    }
    return json::object{{"Rank", 12}, {"Reward", reward}, {"Enemys", enemys}, {"Breaks", breaks}};
  }
  // The replies are set before the window is shown, because opening it already asks for the ladder
  // and the order. The result is null if no window came, so callers assert on it first.
  AIPVPPanel* Open(const json::object& inLadder) {
    http->replies["AIPVPHandler.QueryEnemys"] = inLadder;
    http->replies["AIPVPHandler.GetOrder"] = json::parse(R"({"Order": [2, 0, 1, 3]})").as_object();
    AIPVPWindow* window = nullptr;
    AIPVPWindow::ShowPanel([&window](AIPVPWindow* inWindow) { window = inWindow; });
    Frames(3);
    AIPVPPanel* panel = window ? window->AIPVPPanel.get() : nullptr;
    // Passed tells the buttons apart by sprite identity. With both sprites null, an unpassed
    // button would compare equal to the passed one, so two distinct sprites are put in and the
    // section is drawn again.
    if (panel && !panel->PassRewardSprite) {
      panel->NormalRewardSprite = std::make_shared<engine::Sprite>();
      panel->PassRewardSprite = std::make_shared<engine::Sprite>();
      panel->RefreshData();
    }
    return panel;
  }
  std::vector<bool> Passed(const AIPVPPanel& panel) const {
    std::vector<bool> passed;
    for (const auto& button : panel.RewardButtons) passed.push_back(button->sprite == panel.PassRewardSprite);
    return passed;
  }
  // The badge's activity is checked before its text, because the picker hides a badge without
  // clearing the old number. The lookup uses the name "Badge"; one that the picker adds itself is
  // called "OrderBadge" and would read as empty here.
  static std::string Number(const NetPlayerItem& inEntry) {
    const engine::Transform* badge = inEntry.transform()->Find("Badge");
    if (!badge || !badge->gameObject()->activeSelf()) return "";
    return badge->Find("Order")->gameObject()->GetComponent<engine::Text>()->text;
  }

  GameControl* game = nullptr;
};

// The way in: the duel window's button, as shipped, opens the window over
// the tool bar and leaves the re-opener that brings it back after a battle.
TEST_F(AIPVPScreensTest, TheDuelWindowsAIBattleButtonOpensTheWindowOverTheToolBar) {
  // The button's call is looked up by handler name, so the duel window's types have to be
  // registered before the press.
  PVPScreens::RegisterTypes();
  engine::testing::LogCapture log;
  engine::GameObject* duel = engine::Resources::LoadTemplate("UI/Activity/PVP1V1Panel");
  ASSERT_NE(duel, nullptr);
  engine::GameObject* wired = nullptr;
  // Finds the button by the call wired to it, not by its object name, and searches inactive
  // children too.
  for (engine::Button* button : duel->GetComponentsInChildren<engine::Button>(true))
    for (const engine::PersistentCall& call : button->onClick.calls)
      if (call.method == "OnShowAIPVP") wired = button->gameObject();
  ASSERT_NE(wired, nullptr) << "the duel window has no AI battle button";
  // Only the button is copied, beside the tool bar, so the press is tested without showing the
  // duel window.
  engine::GameObject* pressed = engine::Instantiate(*wired, bar->transform()->parent());
  pressed->SetActive(true);
  http->replies["AIPVPHandler.QueryEnemys"] = Ladder(0);
  http->replies["AIPVPHandler.GetOrder"] = json::parse(R"({"Order": [0, 1, 2, 3]})").as_object();
  // Taken before the press, since the check below is for one more re-opener and not for a fixed
  // total.
  const std::size_t reopeners = LobbyToolBar::SaveLoadActions().size();

  pressed->GetComponent<engine::Button>()->Press();
  Frames(3);
  EXPECT_TRUE(AIPVPWindow::IsShow());
  ASSERT_FALSE(bar->HistoryPanels.empty());
  ASSERT_TRUE(bar->HistoryPanels.back());
  EXPECT_NE(bar->HistoryPanels.back()->GetComponent<AIPVPWindow>(), nullptr) << "the window is the bar's current panel";
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), reopeners + 1);
  // A press whose handler name is not registered would show up as a "no handler" line in the log.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("no handler"), std::string::npos) << line.text;
}

TEST_F(AIPVPScreensTest, TheSectionListsTheLadderAndMarksBreaksAndRewards) {
  struct Case {
    int breaks;
    std::vector<bool> passed;
  };
  // Every reward of the step taken already, so none is claimed here.
  AIPVPPanel* panel = Open(Ladder(3, 3));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->RankItems.size(), 9u);
  // Beaten opponents are sorted in with the rest: O2, O1 and O0 have the highest values, 700 to
  // 900, and fill rows 6 to 8.
  EXPECT_EQ(panel->RankItems[0]->RankData().Name, "O7") << "lowest fight value first, equal ones by name";
  EXPECT_EQ(panel->RankItems[1]->RankData().Name, "O8");
  EXPECT_EQ(panel->RankItems[8]->RankData().Name, "O0");
  EXPECT_EQ(panel->EnterItem->text, "2");
  EXPECT_EQ(panel->Rank->text, TextSource::Get("UI_Activity_AIPVPNowRank") + "12");
  // One under another, each where the screen shows it and a tap finds it.
  float above = engine::RectTransform::ScreenRect().height;
  // Here y grows upward, so a row's top, y plus height, may not pass the bottom of the row before
  // it. The first row is held against the screen's height.
  for (const auto& row : panel->RankItems) {
    const engine::Rect at = engine::RectTransform::WorldRectOf(*row->gameObject());
    EXPECT_LE(at.y + at.height, above) << row->RankData().Name;
    EXPECT_GE(at.y, 0) << row->RankData().Name;
    above = at.y;
    // The hit may be the row itself or a child of it; anything else means that another object
    // covers the row's centre.
    engine::GameObject* hit = engine::EventSystem::RaycastTop(at.center());
    EXPECT_TRUE(hit && hit->transform()->IsChildOf(row->transform())) << row->RankData().Name;
  }
  for (const auto& row : panel->RankItems) {
    // Comparing the names as text works because each is "O" and a single digit.
    const bool broken = row->RankData().Name >= "O0" && row->RankData().Name <= "O2";
    EXPECT_EQ(row->transform()->Find("Break")->gameObject()->activeSelf(), broken) << row->RankData().Name;
    EXPECT_EQ(row->gameObject()->GetComponent<engine::Button>()->interactable, !broken) << row->RankData().Name;
  }
  // Drops the requests made while opening, so that the list stays empty only if the refused
  // challenge sends nothing.
  http->sent.clear();
  panel->OnEnterScene(panel->RankItems[8].get());
  EXPECT_FALSE(panel->SetOrderPanel->gameObject()->activeSelf()) << "a beaten opponent cannot be challenged";
  EXPECT_TRUE(http->sent.empty());

  // Later showings redraw from the manager's ladder, as the section's own
  // requests leave it.
  for (const Case& c : {Case{3, {true, false, false}}, Case{5, {true, false, false}}, Case{6, {true, true, false}},
                        Case{9, {true, true, true}}}) {
    // A reward counts as passed once the breaks exceed its step of 2, 5 or 8: five breaks pass
    // only the first, six pass the second and nine pass all three.
    SCOPED_TRACE(c.breaks);
    // The new reply must be in place before QueryEnemys, which renews the manager's ladder;
    // RefreshData then draws from that ladder.
    http->replies["AIPVPHandler.QueryEnemys"] = Ladder(c.breaks, 3);
    Manager().QueryEnemys(nullptr);
    panel->RefreshData();
    EXPECT_EQ(Passed(*panel), c.passed);
    // The bar fills by breaks over the nine opponents, so three breaks give a third.
    EXPECT_FLOAT_EQ(panel->ProgressSliderImage->fillAmount, static_cast<float>(c.breaks) / 9.0f);
  }
}

TEST_F(AIPVPScreensTest, ADueBreakRewardIsClaimedWhenTheLadderArrives) {
  // Set before Open, because the claim is sent while the window opens.
  http->replies["AIPVPHandler.GetExtraReward"] = json::parse(R"({"Data": {"Reward": 1}, "Items": []})").as_object();
  ASSERT_NE(Open(Ladder(3, 0)), nullptr);
  // Three breaks pass step 2 with no reward taken, so one claim is due. The reply raises Reward to
  // 1, and step 5 is not passed yet, so no second claim may follow.
  EXPECT_EQ(http->Routes("AIPVPHandler.GetExtraReward").size(), 1u);
  EXPECT_EQ(Manager().AIPVPEnemyInfo->Reward, 1);
}

TEST_F(AIPVPScreensTest, ThePickerTakesThreeRenumbersOnCancelAndCompletesTheOrder) {
  AIPVPPanel* panel = Open(Ladder(0, 3));
  ASSERT_NE(panel, nullptr);
  SetOrderPanel& picker = *panel->SetOrderPanel;
  std::optional<std::vector<int32_t>> result;
  // Starts from an empty order. A null order, which closing would give, leaves result empty and
  // the comparison at the end would fail.
  picker.ShowPanel(AIPVPOrder(std::vector<int32_t>{}), [&result](const AIPVPOrder* inOrder) {
    if (inOrder) result = inOrder->Order;
  });
  ASSERT_EQ(picker.NetPlayerItems.size(), 4u);
  // Entry k stands for hero k, because the fixture adds heroes 0 to 3 in that order.
  auto entry = [&picker](int k) { return picker.NetPlayerItems[static_cast<std::size_t>(k)].get(); };
  for (int k : {0, 1, 2, 3}) picker.OnSetNewOrder(entry(k));
  EXPECT_EQ(picker.AIPVPOrder.Order, (std::vector<int32_t>{0, 1, 2})) << "a fourth pick is refused";
  // Taking hero 1 out of [0, 1, 2] leaves [0, 2], so hero 2 moves from number 3 to number 2.
  picker.OnCancelOrder(entry(1));
  EXPECT_EQ((std::vector<std::string>{Number(*entry(0)), Number(*entry(1)), Number(*entry(2)), Number(*entry(3))}),
            (std::vector<std::string>{"1", "", "2", ""}));
  // Empties the order and picks 2, then 0. Confirm adds the missing heroes 1 and 3 in rising
  // order, giving [2, 0, 1, 3].
  picker.OnCancelOrder(entry(0));
  picker.OnCancelOrder(entry(2));
  picker.OnSetNewOrder(entry(2));
  picker.OnSetNewOrder(entry(0));
  picker.Confirm();
  EXPECT_EQ(result, (std::vector<int32_t>{2, 0, 1, 3}));
  EXPECT_FALSE(picker.gameObject()->activeSelf());
}

TEST_F(AIPVPScreensTest, ClosingThePickerSendsAndSpendsNothingAndNoTicketOpensNoPicker) {
  AIPVPPanel* panel = Open(Ladder(0, 3));
  ASSERT_NE(panel, nullptr);
  http->sent.clear();
  panel->OnEnterScene(panel->RankItems[0].get());
  ASSERT_TRUE(panel->SetOrderPanel->gameObject()->activeSelf());
  // SetUp cleared the latest order, so this one can only come from the GetOrder reply that Open
  // prepared.
  EXPECT_EQ(AIPVPPanel::LastOrder->Order, (std::vector<int32_t>{2, 0, 1, 3})) << "the stored order";
  panel->SetOrderPanel->Close();
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(game->ItemManager()->GetItemCount("70"), 2);

  // Spends both tickets, so the same tap that opened the picker above must now leave it closed.
  game->ItemManager()->CostItem("t1", 2);
  panel->OnEnterScene(panel->RankItems[0].get());
  Frames(2);
  EXPECT_FALSE(panel->SetOrderPanel->gameObject()->activeSelf());
  EXPECT_TRUE(http->sent.empty());
}

TEST_F(AIPVPScreensTest, WithoutTheAIBattleStageAChallengeSaysSoBeforeAnythingIsSpent) {
  AIPVPPanel* panel = Open(Ladder(0, 3));
  ASSERT_NE(panel, nullptr);
  // Removed only after Open, so the window loads as usual and the missing stage is first met by
  // the challenge.
  SceneStaticData::AIPVPSceneStaticData.reset();
  http->sent.clear();
  panel->OnEnterScene(panel->RankItems[0].get());
  Frames(2);
  EXPECT_FALSE(panel->SetOrderPanel->gameObject()->activeSelf()) << "no order to pick for a battle that cannot load";
  EXPECT_TRUE(http->sent.empty()) << "the challenge, which spends a ticket, is not sent";
  EXPECT_EQ(game->ItemManager()->GetItemCount("70"), 2);
  std::vector<std::string> shown;
  // Collects the text of each open message box, so a second box would fail the comparison as well.
  for (const MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (box->IsOpen() && box->ContentText) shown.push_back(box->ContentText->text);
  EXPECT_EQ(shown, (std::vector<std::string>{TextSource::Get("UI_Activity_AIPVPNoScene")}));
}

TEST_F(AIPVPScreensTest, TheResultShowsEveryDuelRowWithAnEmptyPortraitForAMissingFighter) {
  AIFightData script;
  script.PlayerOrder = AIPVPOrder({0, 1, 2, 3});
  script.EnemyOrder = AIPVPOrder({1, 2, 9});
  // Three duels: the player wins the first, the enemy the second, and nobody the third, as IsWin
  // is false by default. With one win each the whole battle is a draw.
  script.PlayerInfos = {{.IsWin = true}, {}, {}};
  script.EnemyInfos = {{}, {.IsWin = true}, {}};
  // Stored before the window is shown, because its Start already reads the record.
  Manager().LastAIFightData = script;
  AIPVPResultPanel* result = nullptr;
  AIPVPResultPanel::ShowPanel([&result](AIPVPResultPanel* inPanel) { result = inPanel; });
  Frames(3);
  ASSERT_NE(result, nullptr);
  // Four portraits cover ids 0 to 3, which puts the enemy's hero 9 outside the list. The sprites
  // arrive after Start has run, hence the second Refresh.
  for (int k = 0; k < 4; ++k) result->CharacterIconSprites.push_back(std::make_shared<engine::Sprite>());
  result->NoCharacterSprite = std::make_shared<engine::Sprite>();
  result->Refresh();
  ASSERT_EQ(result->RoleInfos.size(), 4u);
  EXPECT_EQ(result->ResultText->text, TextSource::Get("UI_Activity_AIPVPDraw"));
  EXPECT_FALSE(result->PlayerWinTag->gameObject()->activeSelf());
  EXPECT_FALSE(result->EnemyWinTag->gameObject()->activeSelf());
  // Gives the pair of player's lose tag and enemy's lose tag for a row.
  auto lose = [&](int k) {
    return std::pair{result->PlayerLoseTags[static_cast<std::size_t>(k)]->gameObject()->activeSelf(),
                     result->EnemyLoseTags[static_cast<std::size_t>(k)]->gameObject()->activeSelf()};
  };
  EXPECT_EQ(lose(0), std::pair(false, true));
  EXPECT_EQ(lose(1), std::pair(true, false));
  EXPECT_EQ(lose(2), std::pair(true, true)) << "a draw";
  EXPECT_EQ(lose(3), std::pair(true, true)) << "no duel";
  // The fourth row stays visible because the player has a hero there, though the enemy's order
  // holds only three.
  EXPECT_TRUE(result->RoleInfos[3]->activeSelf());
  EXPECT_EQ(result->PlayerIcons[3]->sprite, result->CharacterIconSprites.at(3));
  EXPECT_EQ(result->EnemyIcons[3]->sprite, result->NoCharacterSprite) << "no fourth opponent";
  EXPECT_EQ(result->EnemyIcons[2]->sprite, result->NoCharacterSprite) << "a hero past the portraits";
  EXPECT_NE(result->NoCharacterSprite, nullptr);
}

}  // namespace
