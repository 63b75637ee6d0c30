/*
 * Tests the ranking rows and window on the shipped templates, with canned server replies and sent
 * requests read back by route. The fixture registers the component types and gives the account its
 * data; Row builds a single row for the tests that need no window. The window tests create the
 * panel, run frames so that it starts, then drive it through its toggles, handlers and close
 * button.
 */
#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/UIFramework.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rankings/RankItemUI.h"
#include "online/screens/rankings/RankingPanel.h"
#include "online/screens/rankings/RankingScreens.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

// A one-pixel picture, enough for a load to succeed where only its presence matters.
std::string Png() {
  auto bytes = engine::Texture2D(1, 1).EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class RankingScreensTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the lines after it use the running GameControl. The types
    // are registered before a test loads a template that names them.
    AppTest::SetUp();
    UIFramework::RegisterComponents();
    RankingScreens::RegisterTypes();
    GameControl::Instance()->AccountManager->AccountData = std::make_shared<::AccountData>();
  }
  // A row of the shipped template.
  RankItemUI* Row() {
    // The root points at the shipped content only while the template loads. It then goes back to
    // the test's own folder, where pictures written by a test are looked up.
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    engine::GameObject* source = engine::Resources::LoadTemplate("UI/LeaderBoard/RankItem");
    engine::Resources::SetRoot(root_ / "content");
    if (!source) return nullptr;
    return engine::Instantiate(*source)->GetComponent<RankItemUI>();
  }
  // Reads the image's own active flag, not its parents'. A missing image counts as not shown.
  static bool Shown(const engine::Ref<engine::Image>& inImage) { return inImage && inImage->gameObject()->activeSelf(); }
};

// A ranking lists what players wrote: the names and the second value (a
// guild's name on some boards) show their tags as written.
TEST_F(RankingScreensTest, ARankRowShowsOtherPlayersTextWithItsMarkupAsWritten) {
  RankItemUI* row = Row();
  ASSERT_NE(row, nullptr);
  ::RankData entry;
  entry.Rank = 4;
  entry.Name = "<color=red>Bo</color>";
  entry.SecendValue = "<size=200>Lions";
  row->SetRankData(entry);
  EXPECT_EQ(row->Name->text, MarkupText::Plain(entry.Name));
  EXPECT_EQ(row->SecondValue->text, MarkupText::Plain(entry.SecendValue));
  // Guards the two comparisons above: they would also hold if Plain returned its input unchanged,
  // with the tag still readable as one.
  EXPECT_EQ(row->Name->text.find("<color"), std::string::npos);
}

TEST_F(RankingScreensTest, TheCrownIsThePlacesPictureWhileThereIsOne) {
  RankItemUI* row = Row();
  ASSERT_NE(row, nullptr);
  auto gold = std::make_shared<engine::Sprite>();
  auto silver = std::make_shared<engine::Sprite>();
  row->CrownSprites = {gold, silver};
  struct Case {
    int rank;
    std::shared_ptr<engine::Sprite> crown;
  };
  // Shown and hidden places alternate on one row, so a crown left over from the case before would
  // be caught. With two sprites, 3 is the first place past the end.
  for (const Case& c : {Case{2, silver}, Case{0, nullptr}, Case{3, nullptr}, Case{1, gold}, Case{-1, nullptr}}) {
    row->SetRankData(RankData{.Rank = c.rank, .Name = "Aria", .Value = 900});
    EXPECT_EQ(Shown(row->Crown), c.crown != nullptr) << c.rank;
    if (c.crown) {
      EXPECT_EQ(row->Crown->sprite, c.crown) << c.rank;
    }
  }
  // The row still holds the last case, rank -1: the number is written as it is, even where no
  // crown fits.
  EXPECT_EQ(row->Rank->text, "-1");
  EXPECT_EQ(row->Name->text, "Aria");
  EXPECT_EQ(row->Value->text, "900");
}

TEST_F(RankingScreensTest, AnEmblemLoadsEachPieceFromTheGuildFolderAndHidesWhatItLacks) {
  for (const char* name : {"a", "b", "c"}) WriteContent(std::string("Icon/Guild/") + name + ".png", Png());
  RankItemUI* row = Row();
  ASSERT_NE(row, nullptr);
  struct Case {
    const char* emblem;
    bool icon, frame, bg;
  };
  // The pieces between dashes are icon, frame and background in that order: "a-b" gives icon a and
  // frame b and hides the background. A piece that yields no picture hides its own image only, so
  // "missing-b" still shows its frame.
  for (const Case& c : {Case{"a-b", true, true, false}, Case{"a", true, false, false}, Case{"a-b-c", true, true, true},
                        Case{"missing-b", false, true, false}, Case{"../a-b", false, true, false}}) {
    // Clears the sprites and shows all three images before each case, so that a result can't come
    // from the emblem before it.
    for (engine::Image* image : {row->GuildIcon.get(), row->GuildFrame.get(), row->GuildBg.get()}) {
      image->sprite.reset();
      image->gameObject()->SetActive(true);
    }
    RankItemUI::DisplayGuildIcon(c.emblem, row->gameObject());
    // Runs a few frames before the checks to give the pictures time to load.
    rt().RunFrames(6);
    EXPECT_EQ(Shown(row->GuildIcon) && row->GuildIcon->sprite, c.icon) << c.emblem;
    EXPECT_EQ(Shown(row->GuildFrame) && row->GuildFrame->sprite, c.frame) << c.emblem;
    EXPECT_EQ(Shown(row->GuildBg), c.bg) << c.emblem;
  }
}

TEST_F(RankingScreensTest, PlayerRowsOpenTheCardAndGuildRowsDoNothing) {
  RankItemUI* row = Row();
  ASSERT_NE(row, nullptr);
  row->SetRankData(RankData{.Name = "Aria", .RoleIDs = {"2", "3"}});
  // IsShowPlayerCard is false by default and SetRankData leaves it alone, so this click must send
  // nothing; the same click sends one request once the flag is set.
  row->OnClick();
  EXPECT_TRUE(http->Routes("AccountHandler.GetPlayerCard").empty()) << "not offered";
  row->IsShowPlayerCard = true;
  row->OnClick();
  const auto sent = http->Routes("AccountHandler.GetPlayerCard");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("RoleIDs"), json::parse(R"(["2","3"])"));
}

TEST_F(RankingScreensTest, TabsAskTheServerAtMostOnceIn50SecondsAndGuildBoardsShowEmblems) {
  // The own player has rank 40 and is not among the two listed ranks. The board is expected to
  // hold three entries, with the own one last.
  http->replies["RankingHandler.QueryPlayerFightValue"] = json::parse(R"({
      "Ranks": [{"Name": "Aria", "Value": 900}, {"Name": "Bram", "Value": 800}],
      "PlayerData": {"_id": "acc-1", "Name": "Mira", "Value": 100, "Rank": 40}})")
                                                              .as_object();
  http->replies["RankingHandler.QueryGuildFightValue"] =
      json::parse(R"({"Ranks": [{"Name": "Dawn", "Icon": "a-b", "Value": 900}]})").as_object();
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  engine::GameObject* source = engine::Resources::LoadTemplate(RankingPanel::Name);
  ASSERT_NE(source, nullptr);
  RankingPanel* panel = engine::Instantiate(*source)->GetComponent<RankingPanel>();
  ASSERT_NE(panel, nullptr);
  // These frames let the panel's Start run, which opens the first tab without a click.
  rt().RunFrames(2);
  const auto sent = [&](const char* route) { return http->Routes(route).size(); };
  EXPECT_EQ(sent("RankingHandler.QueryPlayerFightValue"), 1u) << "the first tab runs at once";
  ASSERT_EQ(panel->NowRankDatas.Ranks.size(), 3u);
  const std::vector<engine::Transform*> cells = panel->LoopVerticalScrollRect->ShownCells();
  ASSERT_EQ(cells.size(), 3u);
  // The third cell is the own entry: it alone is checked to carry the mark, and its rank is the 40
  // of the reply, not its position 3.
  RankItemUI* own = cells[2]->gameObject()->GetComponent<RankItemUI>();
  EXPECT_TRUE(Shown(own->IsPlayer));
  EXPECT_EQ(own->Rank->text, "40");
  EXPECT_FALSE(Shown(cells[0]->gameObject()->GetComponent<RankItemUI>()->IsPlayer));
  EXPECT_TRUE(own->IsShowPlayerCard);

  // SetIsOn notifies, unlike the call in Start, so the tab's handler runs from the toggle itself.
  panel->GuildFightValueToggle->SetIsOn(true);
  EXPECT_EQ(sent("RankingHandler.QueryGuildFightValue"), 1u);
  EXPECT_EQ(panel->NowRankType, RankingPanel::RankType::GuildFightValue);
  EXPECT_EQ(panel->TypeIndex, 1);
  RankItemUI* guild = panel->LoopVerticalScrollRect->ShownCells().at(0)->gameObject()->GetComponent<RankItemUI>();
  EXPECT_FALSE(guild->IsShowPlayerCard);
  EXPECT_FALSE(Shown(guild->HeadPic));
  EXPECT_TRUE(Shown(guild->GuildIcon));

  panel->FightValueToggle->SetIsOn(true);
  // Calls the handler once more by hand, so the fight value tab has been asked again inside its
  // wait and the count must still be 1.
  panel->OnFightValue();
  EXPECT_EQ(sent("RankingHandler.QueryPlayerFightValue"), 1u) << "within 50 s: the kept board";
  EXPECT_EQ(panel->NowRankDatas.Ranks.size(), 3u);
  // Turning the fight value toggle on has turned this one off. OnTab returns before it touches
  // NowRankType, which is why the type checked below stays BestFightValue.
  panel->OnGuildFightValue();
  EXPECT_EQ(sent("RankingHandler.QueryGuildFightValue"), 1u) << "a tab that is off does nothing";
  EXPECT_EQ(panel->NowRankType, RankingPanel::RankType::BestFightValue);

  // 160 frames of a third of a second make about 53.3 seconds, just past the 50-second wait, so
  // the next call queries again.
  rt().RunFrames(160, 1.0f / 3.0f);
  panel->OnFightValue();
  EXPECT_EQ(sent("RankingHandler.QueryPlayerFightValue"), 2u);
}

// The window the lobby's ranking button puts on the tool bar's panels:
// its close button leaves it as the tool bar's Back does, so the lobby's
// main screen shows again, not an empty lobby under the tool bar.
TEST_F(RankingScreensTest, TheCloseButtonOfTheToolBarsWindowGivesTheMainScreenBack) {
  // An empty board is enough here, as only the windows' visibility is checked.
  http->replies["RankingHandler.QueryPlayerFightValue"] = json::parse(R"({"Ranks": []})").as_object();
  engine::GameObject* home = engine::GameObject::Create("LobbyMain");
  LobbyToolBar* bar = engine::GameObject::Create("LobbyToolBar")->AddComponent<LobbyToolBar>();
  rt().RunFrames(1);
  bar->HomePanel = home;
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  engine::GameObject* source = engine::Resources::LoadTemplate(RankingPanel::Name);
  ASSERT_NE(source, nullptr);
  RankingPanel* panel = engine::Instantiate(*source)->GetComponent<RankingPanel>();
  bar->ShowPanel(panel->gameObject(), true);
  rt().RunFrames(2);
  // Makes sure the main screen really is hidden first; otherwise finding it active after the close
  // would prove nothing.
  ASSERT_FALSE(home->activeSelf());
  engine::Button* close = nullptr;
  // Finds the button by the handler name stored in the template, not by its object's name.
  // Invoking its click then also covers the binding of ClosePanel to OnClose.
  for (engine::Button* button : panel->gameObject()->GetComponentsInChildren<engine::Button>())
    for (const auto& call : button->onClick.calls)
      if (call.method == "ClosePanel") close = button;
  ASSERT_NE(close, nullptr) << "the shipped window has a close button";
  close->onClick.Invoke(close->gameObject());
  rt().RunFrames(2);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(home->activeSelf());
  // With no current panel on the tool bar, the next click on the same button takes the other
  // branch of OnClose.
  EXPECT_EQ(bar->NowPanel(), nullptr);

  // Shown on its own, the button only hides it.
  panel->gameObject()->SetActive(true);
  // NowPanel is null now, so OnClose goes straight to ClosePanel and the main screen, already
  // back, must stay active.
  close->onClick.Invoke(close->gameObject());
  rt().RunFrames(1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(home->activeSelf());
}

}  // namespace
