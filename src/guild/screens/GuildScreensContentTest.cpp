// The shipped guild view templates load with every widget their views use,
// and their buttons, toggles and row cells reach the views' handlers.

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "guild/model/GuildCheckinRewardStaticData.h"
#include "guild/model/GuildQuestStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "guild/screens/GuildActivityQuestUIPanel.h"
#include "guild/screens/GuildBossResultPanel.h"
#include "guild/screens/GuildCheckinRewardPanel.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildQuestPanel.h"
#include "guild/screens/GuildScreens.h"
#include "guild/screens/GuildShopPanel.h"
#include "guild/screens/GuildSkillViews.h"
#include "guild/screens/JoinGuildPanel.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rankings/RankingScreens.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "store/screens/StoreProductItemControl.h"
#include "store/screens/StoreUIControl.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Box = std::pair<std::string, std::string>;
using ::testing::ElementsAre;

// The store fixture's signed-in lobby with the guild's views registered, the
// shipped emblem pictures, and the account in guild "g1" of level 3 whose
// vice-leader it is.
class GuildScreensContent : public store_testing::StoreTest {
 protected:
  // The base set-up comes first because it provides the content root, the account and the
  // registries that the lines below use. The account view and ranking types are registered as
  // well, since guild templates hold some of them, such as the account view in a join request row.
  void SetUp() override {
    StoreTest::SetUp();
    GuildScreens::RegisterTypes();
    engine::ComponentRegistry::Register<AccountInfoUIControl>();
    RankingScreens::RegisterTypes();
    // The copy below creates the Guild folder itself but not its parents, so Icon has to exist
    // beforehand.
    std::filesystem::create_directories(root_ / "content" / "Icon");
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Icon" / "Guild",
                          root_ / "content" / "Icon" / "Guild", std::filesystem::copy_options::recursive);
    // The later tests count on these numbers: the third row's skill cost of 120 is the price of
    // raising a skill from 2 to 3, and level 4 is the last one. If the table does not load, the
    // assertion ends the set-up and the test body is skipped.
    ASSERT_TRUE(Guild::GuildStaticData::InitStaticData("Level,Cost,SkillCost\n1,100,0\n2,300,50\n3,600,120\n4,0,250\n", true));
    Guild::GuildData guild;
    guild._id = "g1";
    guild.GuildName = "Lions";
    guild.Leader = "L";
    guild.ViceLeader = "acc-1";
    guild.Level = 3;
    guild.Point = 1000;
    // The emblem is one string of three picture names joined by hyphens, in the order sign, frame,
    // background. The guild view test reads the middle part back as FrameGold.
    guild.Icon = "SignLion-FrameGold-BGBlue";
    // The account holds its own copy, so a test may change the stored guild freely; one of them
    // resets it to stand for a player without a guild.
    account().Guild = guild;
  }
  // The level table is static and would outlive the test, so it is cleared here, before the base
  // fixture goes away.
  void TearDown() override {
    Guild::GuildStaticData::ClearStaticData();
    StoreTest::TearDown();
  }

  // A copy of a shipped template under the main canvas, active; a warning
  // or error while it loads fails the test.
  template <class T>
  T* Make(const std::string& inPath) {
    // Capturing starts before the load and is read after the copy has been activated, so messages
    // from loading, copying and waking up are all checked.
    engine::testing::LogCapture capture;
    engine::GameObject* asset = engine::Resources::LoadTemplate(inPath);
    // A function that returns a value cannot use the ASSERT macros, hence the expectation followed
    // by an early return. Callers assert on the returned pointer themselves.
    EXPECT_NE(asset, nullptr) << inPath;
    if (!asset) return nullptr;
    engine::GameObject* go = FileSystem::InstantiateObject(asset);
    // The loaded template is needed only as the source of the copy; the copy lives on under the
    // canvas.
    engine::Destroy(asset);
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    go->SetActive(true);
    for (const auto& line : capture.Lines())
      if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << inPath << ": " << line.text;
    T* view = go->GetComponent<T>();
    EXPECT_NE(view, nullptr) << inPath;
    return view;
  }
  // The path is relative to the view's own transform and may step through children with slashes,
  // as in Skills/Close. A path that is not found is recorded as a failure with its text, and null
  // is returned.
  static engine::Button* ButtonAt(engine::Component* inView, const std::string& inPath) {
    engine::Transform* found = inView->transform()->Find(inPath);
    EXPECT_NE(found, nullptr) << inPath;
    return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  // The index counts the cells now on show, not the entries of the data behind the list. An index
  // past the end is recorded as a failure and gives null.
  static engine::GameObject* Shown(engine::RecyclingScrollList& inList, std::size_t inRow) {
    const auto cells = inList.ShownCells();
    EXPECT_LT(inRow, cells.size());
    return inRow < cells.size() ? cells[inRow]->gameObject() : nullptr;
  }
};

// The rule and the answer are set before the panel is made, because the panel takes both up once
// it is active. Rule 1 corresponds to the AutoAllow toggle and rule 2 to NotAllow.
TEST_F(GuildScreensContent, TheRequestRowsButtonsActOnTheirOwnPlayerAndOnlyTheChosenRuleIsSent) {
  account().Guild->ExamineType = 1;
  Answer("GuildHandler.QueryGuildJoinRequest", R"({"Accounts":[{"_id":"p1","Name":"Ann"},{"_id":"p2","Name":"Bo"}]})");
  auto* panel = Make<GuildJoinRequestPanel>("UI/Guild/GuildJoinRequestPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->LoopScrollRect && panel->ListContent && panel->Toggle_NeedCheck && panel->Toggle_AutoAllow &&
              panel->Toggle_NotAllow);
  Frames(2);
  EXPECT_TRUE(panel->Toggle_AutoAllow->isOn());
  EXPECT_FALSE(panel->Toggle_NeedCheck->isOn()) << "one group: the stored rule alone is on";
  // Showing the stored rule moves the toggles, and that must not be mistaken for a leader's choice
  // and sent back to the server.
  EXPECT_EQ(Sent("GuildHandler.UpdateGuildExamineType"), 0u);

  ASSERT_EQ(panel->LoopScrollRect->ShownCells().size(), 2u);
  // The row is looked up anew at each use, since accepting a request reloads the list and its
  // cells may be filled again.
  auto row = [&](std::size_t inRow) { return Shown(*panel->LoopScrollRect, inRow)->GetComponent<JoinGruildRequestUI>(); };
  EXPECT_EQ(row(1)->AccountInfoUIControl->Name->text, "Bo");
  // The panel has already asked once on opening, so the reload is checked against this count
  // rather than against a fixed number.
  const std::size_t queries = Sent("GuildHandler.QueryGuildJoinRequest");
  ButtonAt(row(0), "Confirm")->Press();
  EXPECT_EQ(LastBody("GuildHandler.ConfirmJoin").at("JoinID"), "p1");
  EXPECT_EQ(Sent("GuildHandler.QueryGuildJoinRequest"), queries + 1) << "an accept reloads the list";
  // The canned answer still names both players after the reload, so row 1 is still p2 although p1
  // was accepted a moment ago.
  ButtonAt(row(1), "Remove")->Press();
  EXPECT_EQ(LastBody("GuildHandler.DeleteGuildJoinRequest").at("JoinID"), "p2");

  // Switching NotAllow on makes the group switch AutoAllow off, so two toggles change. Exactly one
  // request may result, and it carries the value 2 of the rule now on.
  panel->Toggle_NotAllow->SetIsOn(true);
  ASSERT_EQ(Sent("GuildHandler.UpdateGuildExamineType"), 1u) << "the rule switched off sends nothing";
  EXPECT_EQ(LastBody("GuildHandler.UpdateGuildExamineType").at("ExamineType"), 2);
  ButtonAt(panel, "RemoveAll")->Press();
  EXPECT_EQ(Sent("GuildHandler.DeleteGuildJoinRequestAll"), 1u);
}

// Follows one picture through the picker: the tab chooses the list, the cell fills the preview of
// that tab, and confirming reports the three previews and hides the picker.
TEST_F(GuildScreensContent, ThePickersTabsAndCellsFillOnlyTheirOwnPreview) {
  auto* picker = Make<GuildIconSelectPanel>("UI/Guild/GuildIconSelectPanel");
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->LoopScrollRect && picker->Icon_Sign && picker->Icon_Frame && picker->Icon_Color);
  for (const auto* names : {&picker->IconSignNames, &picker->IconFrameNames, &picker->IconBGNames})
    EXPECT_EQ(names->size(), 2u);
  std::vector<std::string> reported;
  // The callback receives sign, frame and background in that order, the same order in which an
  // emblem string is joined.
  picker->StartSelect([&](const std::string& s, const std::string& f, const std::string& b) { reported = {s, f, b}; });
  // The pictures arrive over several frames, so the test waits for all three lists to hold two
  // sprites, for at most 150 frames, instead of assuming a fixed time.
  ASSERT_TRUE(rt().RunUntil(
      [&] { return picker->FrameList.size() == 2 && picker->SignList.size() == 2 && picker->ColorList.size() == 2; }, 150,
      lobby_testing::kFrame));
  for (const auto* list : {&picker->SignList, &picker->FrameList, &picker->ColorList})
    for (const auto& sprite : *list) EXPECT_FALSE(sprite->name.empty()) << "every shipped picture loads";
  Frames(2);

  picker->transform()->Find("Tabs/Frame")->gameObject()->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_EQ(picker->_TabType, GuildIconSelectPanel::TabType::Frame);
  ASSERT_EQ(picker->LoopScrollRect->ShownCells().size(), 2u);
  auto* cell = Shown(*picker->LoopScrollRect, 1)->GetComponent<GuildIconItem>();
  const std::string frame = cell->PictureName();
  // The name proves that the tab change refilled the cells: a cell left over from another tab
  // would not contain Frame.
  EXPECT_THAT(frame, ::testing::HasSubstr("Frame"));
  cell->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(cell->Select->activeSelf());
  ButtonAt(picker, "Confirm")->Press();
  // Nothing was chosen for the sign or the background, so these two are reported as empty strings
  // instead of being filled with a default picture.
  EXPECT_THAT(reported, ElementsAre("", frame, "")) << "only the frame preview took the picture";
  EXPECT_FALSE(picker->gameObject()->activeSelf());
}

TEST_F(GuildScreensContent, TheGuildViewSkillRowAndStripReachTheirHandlers) {
  auto* view = Make<GuildDataUIControl>("UI/Guild/GuildDataUIControl");
  ASSERT_NE(view, nullptr);
  // The widgets are checked in groups so that a failure narrows a missing link down to a few
  // names.
  for (bool widget : {view->Name && view->Descrition && view->LeaderName && view->Point && view->Level,
                      view->GuildIcon && view->GuildIcon_Frame && view->GuildIcon_Color,
                      view->DescritionInput && view->AnnounceInput,
                      view->ChangeAnnounceButton && view->ChangeIconButton && view->LevelUPButton})
    EXPECT_TRUE(widget);
  Frames(2);
  view->SetGuildData(&*account().Guild);
  Frames(6);
  EXPECT_EQ(view->GuildIcon_Frame->sprite ? view->GuildIcon_Frame->sprite->name : "", "FrameGold");
  // The save is answered with an error on purpose. The fixture still records the request body, and
  // that body is what the check reads.
  http->errors["GuildHandler.UpdateGuildInfo"] = "GuildError";
  view->AnnounceInput->SetTextWithoutNotify("Be kind");
  ButtonAt(view, "Save")->Press();
  EXPECT_EQ(LastBody("GuildHandler.UpdateGuildInfo").at("Announce"), "Be kind");
  ButtonAt(view, "LevelUp")->Press();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Guild_AskLevelUp"}));
  CloseBoxes();

  auto* skill = Make<LevelSkillItem>("UI/Guild/LevelSkillItem");
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(skill->Icon && skill->Info && skill->Level && skill->CostInfo && skill->UpgradeButton && skill->LvUpButton);
  Guild::GuildData guild = *account().Guild;
  // The second skill stands at 3, the same as the guild's level. A skill may not pass its guild,
  // so pressing Upgrade gives the guild level refusal and not a question about the cost.
  guild.Skills = {0, 3, 0, 0, 0};
  skill->SetData(Guild::GuildStaticData::SkillType::ShopTreat, guild);
  ButtonAt(skill, "Upgrade")->Press();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Guild_CantSkillLevelUp_GuildLv"}));

  auto* strip = Make<GuildLevelSkillUIControl>("UI/Guild/GuildLevelSkillUIControl");
  ASSERT_NE(strip, nullptr);
  // The three lists run parallel, with one entry for each of the five skills, so the same index
  // must mean the same skill in all of them.
  ASSERT_EQ(strip->CanUseObjects.size(), 5u);
  ASSERT_EQ(strip->SkillButtonObjects.size(), 5u);
  ASSERT_EQ(strip->HaveNextObjects.size(), 5u);
  // With the strip at level 4, the skill at 3 has one step left to reach it, so its button is
  // enabled. The skill already at 4 has none, so its button and its marker are off.
  account().Guild->Skills = {4, 0, 3, 0, 0};
  strip->SetLevel(4);
  EXPECT_EQ(strip->LevelLabel->text, "LV.4");
  EXPECT_TRUE(strip->SkillButtonObjects[2]->enabled());
  EXPECT_TRUE(strip->CanUseObjects[2]->gameObject()->activeSelf());
  EXPECT_FALSE(strip->SkillButtonObjects[0]->enabled());
  EXPECT_FALSE(strip->CanUseObjects[0]->gameObject()->activeSelf());
  EXPECT_FALSE(strip->HaveNextObjects[0]->gameObject()->activeSelf()) << "level 4 is the table's last";
}

// The guild screen of one of the guild's leaders: the guild view's emblem
// button opens the picker, the member view's skill button the skills' view,
// whose rows each raise their own skill, and its close button hides it.
TEST_F(GuildScreensContent, ALeadersMemberViewOpensTheEmblemPickerAndTheSkillsWhoseRowsRaiseTheirOwnSkill) {
  account().Guild->Skills = {1, 0, 2, 0, 0};
  info().Guild = "g1";
  // The skills in this answer repeat the ones stored above, because the opened screen asks the
  // server and the answer replaces the stored guild. Different values would undo the test's
  // set-up.
  Answer("GuildHandler.QueryAllMember",
         R"({"Guild":{"_id":"g1","GuildName":"Lions","Leader":"L","ViceLeader":"acc-1","Level":3,"Point":1000,)"
         R"("Skills":[1,0,2,0,0]},"Members":[{"_id":"L","Name":"Lee"},{"_id":"acc-1"}],)"
         R"("CheckinResult":{"CheckinData":{"Checkined":true}}})");
  GuildPanel* panel = nullptr;
  // The screen opens over several frames and hands itself to the callback when ready, so the test
  // runs frames until the pointer is set.
  GuildPanel::ShowGuildPanel([&](GuildPanel* shown) { panel = shown; });
  ASSERT_TRUE(rt().RunUntil([&] { return panel != nullptr; }, 60, lobby_testing::kFrame));
  Frames(3);
  auto* members = panel->GetComponentInChildren<GuildInfoPanel>();
  ASSERT_NE(members, nullptr);
  ASSERT_TRUE(members->gameObject()->activeInHierarchy());
  ASSERT_EQ(members->SkillItems.size(), 5u);
  EXPECT_FALSE(members->SkillsView->activeSelf());

  ButtonAt(members->GuildDataUIControl.get(), "ChangeIcon")->Press();
  Frames(1);
  EXPECT_TRUE(panel->GuildIconSelectPanel->gameObject()->activeSelf()) << "the guild view's emblem button";
  // The picker is hidden by hand, without confirming, so it does not stay open over the rest of
  // the test.
  panel->GuildIconSelectPanel->gameObject()->SetActive(false);

  ButtonAt(members, "GuildSkills")->Press();
  EXPECT_TRUE(members->SkillsView->activeInHierarchy());
  // Each row's text ends in its own index. Two rows bound to the same skill would show up here
  // before any button is pressed.
  for (std::size_t skill = 0; skill < 5; ++skill) {
    LevelSkillItem* row = members->SkillItems[skill].get();
    ASSERT_TRUE(row && row->gameObject()->activeInHierarchy()) << skill;
    EXPECT_EQ(row->Info->text, "UI_Guild_Skill" + std::to_string(skill));
  }
  // The row shows the level reached, 2, next to the price of the next one: the table's row for
  // level 3 asks 120, which the guild's 1000 points cover, so the press below leads to the
  // question box.
  EXPECT_EQ(members->SkillItems[2]->Level->text, "LV.2");
  EXPECT_EQ(members->SkillItems[2]->CostInfo->text, "120") << "level 3's skill cost";
  ButtonAt(members->SkillItems[2].get(), "Upgrade")->Press();
  ASSERT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Guild_AskSkillLevelUp"}));
  // Nothing goes to the server until the question is confirmed; the OK press is what sends the
  // skill's index.
  OpenBoxes().front()->OnOKButtonClick();
  EXPECT_EQ(LastBody("GuildHandler.SkillLevelUp").at("SkillIndex"), 2) << "the row's own skill";

  ButtonAt(members, "Skills/Close")->Press();
  EXPECT_FALSE(members->SkillsView->activeSelf());
}

TEST_F(GuildScreensContent, TheCheckinWindowShowsTheLevelsRewardsInOrderAndHidesSpareRows) {
  // Three rows belong to the guild's level 3 and one to level 2. The window has four row widgets,
  // so the correct result is three filled rows and one hidden, never the level 2 reward in the
  // spare place.
  ASSERT_TRUE(Guild::GuildCheckinRewardStaticData::InitStaticData("Level,Count,DropID\n3,5,\n3,10,\n3,20,\n2,1,\n", true));
  auto* window = Make<GuildCheckinRewardPanel>("UI/Guild/GuildCheckinRewardPanel");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Rewards.size(), 4u);
  for (const auto& row : window->Rewards) ASSERT_TRUE(row && row->Info && row->ItemListUIControl);
  window->Display();
  // Hidden rows are passed over before their reward is read, since a spare row has none to give.
  std::vector<int> counts;
  for (const auto& row : window->Rewards)
    if (row->gameObject()->activeSelf()) counts.push_back(row->Reward()->Count);
  EXPECT_THAT(counts, ElementsAre(5, 10, 20));
  EXPECT_FALSE(window->Rewards[3]->gameObject()->activeSelf());
}

TEST_F(GuildScreensContent, TheStoreHubsActivityPageIsTheGuildShopPage) {
  engine::testing::LogCapture capture;
  // The template is examined as loaded, without a copy or activation. That is how its stored
  // state, a guild page that starts hidden, can be checked, and also why the test destroys the
  // asset itself at the end.
  engine::GameObject* asset = engine::Resources::LoadTemplate("UI/Store/StoreUIControl");
  ASSERT_NE(asset, nullptr);
  const StoreUIControl* hub = asset->GetComponent<StoreUIControl>();
  ASSERT_NE(hub, nullptr);
  const GuildShopPanel* page = hub->GuildStorePanel.get();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_TRUE(page->LoopScroll && page->GridLayoutGroup && page->ResetButton && page->ResetCostText && page->DKPItemIcon &&
              page->DKPCount && page->ResetTimeText);
  EXPECT_NE(page->LoopScroll->cellTemplate->GetComponent<StoreProductItemControl>(), nullptr);
  engine::Destroy(asset);
}

TEST_F(GuildScreensContent, TheGuildScreenFindsAGuildAsksToJoinAndSwitchesOnceAccepted) {
  // Undoes the fixture's membership in both places, the account's guild and the guild id in the
  // account info, so the screen takes the player as having no guild.
  account().Guild.reset();
  info().Guild.clear();
  Answer("GuildHandler.QueryAccountJoinRequest",
         R"({"Guilds":[{"_id":"k","GuildName":"Knights","Count":12},{"_id":"o","GuildName":"Owls"}]})");
  GuildPanel* panel = nullptr;
  // Opening twice shows that the re-opener is added per opening and not per panel: two openings
  // leave two entries in the toolbar's list.
  for (int opening = 0; opening < 2; ++opening) {
    GuildPanel::ShowGuildPanel([&](GuildPanel* shown) { panel = shown; });
    ASSERT_TRUE(rt().RunUntil([&] { return panel != nullptr; }, 60, lobby_testing::kFrame));
  }
  EXPECT_EQ(LobbyToolBar::SaveLoadActions().size(), 2u) << "each opening queues one re-opener";
  Frames(3);
  auto* finder = panel->GetComponentInChildren<JoinGuildPanel>();
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->transform()->Find("Views/Info")->gameObject()->activeSelf());
  ASSERT_EQ(finder->LoopScrollRect->ShownCells().size(), 2u);
  auto* row = Shown(*finder->LoopScrollRect, 0)->GetComponent<JoinGruildRequestUI>();
  EXPECT_EQ(row->GuildDataUIControl->Name->text, "Knights(12/30)");
  ButtonAt(row, "Confirm")->Press();
  // The request carries the id of the guild in the pressed row, k, and not the row's position.
  EXPECT_EQ(LastBody("GuildHandler.Join").at("_id"), "k");

  // The leader accepts: the next poll carries the guild.
  Answer("GuildHandler.QueryAllMember",
         R"({"Guild":{"_id":"k","GuildName":"Knights","Leader":"L"},"Members":[{"_id":"L","Name":"Lee"},{"_id":"acc-1"}],)"
         R"("CheckinResult":{"CheckinData":{"Checkined":false}}})");
  // The frame limit only bounds the wait. The loop ends as soon as a poll has brought the guild
  // and the screen has switched to its info view.
  ASSERT_TRUE(rt().RunUntil([&] { return panel->transform()->Find("Views/Info")->gameObject()->activeSelf(); },
                            30 * 40, lobby_testing::kFrame));
  Frames(3);
  auto* members = panel->GetComponentInChildren<GuildInfoPanel>();
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->LoopScrollRect->ShownCells().size(), 2u);
  // Members appear in the order of the answer, so index 1 is the player's own row. The check-in is
  // still open there because the answer says Checkined is false.
  auto* own = Shown(*members->LoopScrollRect, 1)->GetComponent<GuildMemberUIControl>();
  EXPECT_TRUE(own->CheckInButton->activeSelf());
  EXPECT_FALSE(own->AppointButton->activeSelf());
  EXPECT_FALSE(panel->transform()->Find("Tabs/RequestsTab")->gameObject()->activeSelf());
  ButtonAt(own, "CheckIn")->Press();
  EXPECT_EQ(Sent("GuildHandler.GetCheckinReward"), 1u);
}

TEST_F(GuildScreensContent, TheActivityQuestWindowHoldsEveryWidgetAndHidesWhileTheActivityIsOff) {
  // The path has to match the shipped template's own spelling, including Guld without its i.
  auto* window = Make<GuildActivityQuestUIPanel>("UI/Guild/GuildActivityQuest/GuldActivityQuestPanel");
  ASSERT_NE(window, nullptr);
  for (bool widget : {window->QuestLoopScrollRect && window->RankLoopScrollRect && window->ItemListUIControl,
                      window->InfoObject && window->SelfGuildActivityQuestRankItem && window->TimeText,
                      window->QuestCountText && window->QuestInfoText && window->ProgressText && window->ProgressImage,
                      window->GetQuestButton && window->ResetQuestButton && window->ReceiveQuestButton &&
                          window->GiveUpQuestButton && window->NotFinishButton})
    EXPECT_TRUE(widget);
  // The row is read from the list's cell template, because a window that hides itself shows no
  // cells to look at.
  auto* row = window->QuestLoopScrollRect->cellTemplate->GetComponent<GuildActivityQuestItem>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->StarList.size(), 5u);
  EXPECT_TRUE(row->Waitting && row->WaittingTime && row->QuestInfo && row->GuildIcon);
  EXPECT_FALSE(window->gameObject()->activeSelf()) << "no activity settings: the window hides itself";
}

// Reads the offer table that ships with the game, so the ids 1, 3 and 12 used here must stay in
// that file for the test to hold.
TEST_F(GuildScreensContent, TheDonationTabListsTheShippedOfferAndItsRowsHandIn) {
  std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "StaticData" / "GuildQuest.txt");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_TRUE(Guild::GuildQuestStaticData::InitStaticData(text.str(), true));
  BaseBitData open;
  // The bits are set out of order on purpose; the rows must still come out as 1, 3, 12, which
  // shows that the order does not depend on how the offer was put together.
  for (int id : {12, 3, 1}) open.SetIndex(id);
  BaseBitData done;
  done.SetIndex(1);
  GuildAccountInfo& state = account().GuildAccountInfo.emplace();
  state.OpenQuests = open.GetBitString();
  state.Quests = done.GetBitString();
  info().Guild = "g1";
  GuildPanel* panel = nullptr;
  GuildPanel::ShowGuildPanel([&](GuildPanel* shown) { panel = shown; });
  ASSERT_TRUE(rt().RunUntil([&] { return panel != nullptr; }, 60, lobby_testing::kFrame));
  Frames(2);
  ASSERT_TRUE(panel->transform()->Find("Tabs/DonationTab")->gameObject()->activeInHierarchy()) << "a member's tab";
  ButtonAt(panel, "Tabs/DonationTab")->Press();
  Frames(2);
  // The argument true makes the search include inactive children, so a window that failed to open
  // is still found and the next assertion can say what is wrong.
  auto* window = panel->GetComponentInChildren<GuildQuestPanel>(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->transform()->Find("Views/Info")->gameObject()->activeSelf());
  ASSERT_TRUE(window->LoopScrollRect);
  ASSERT_EQ(window->LoopScrollRect->ShownCells().size(), 3u);
  std::vector<int> ids;
  for (std::size_t i = 0; i < 3; ++i) ids.push_back(Shown(*window->LoopScrollRect, i)->GetComponent<GuildQuestUI>()->StaticData()->ID);
  EXPECT_THAT(ids, ElementsAre(1, 3, 12));
  auto* first = Shown(*window->LoopScrollRect, 0)->GetComponent<GuildQuestUI>();
  EXPECT_FALSE(first->Button->activeSelf()) << "handed in today";
  EXPECT_TRUE(first->Finish->activeSelf());
  auto* gems = Shown(*window->LoopScrollRect, 1)->GetComponent<GuildQuestUI>();
  ASSERT_TRUE(gems->Name && gems->Description && gems->Icon && gems->RewardUIItem);
  // The row with id 3 is open and not yet handed in, so its button works. The account holds none
  // of what the row asks for, and the press ends in a refusal box.
  ButtonAt(gems, "Donate")->Press();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_MsgBox_ItemNotEnough"})) << "no gems held";
  // The quest table is static and this test alone loads it, so it is cleared here and not in the
  // fixture's tear-down.
  Guild::GuildQuestStaticData::ClearStaticData();
}

TEST_F(GuildScreensContent, TheBossResultHoldsItsWidgetsAndConfirmRunsTheCloseAction) {
  auto* result = Make<GuildBossResultPanel>(std::string(GuildBossResultPanel::UIName));
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->BossName && result->Reward && result->DamageText && result->MaxDamageText && result->LastHP &&
              result->DamageValueBar && result->MaxDamageValueBar && result->LastHPValueBar && result->MonsterIcon);
  Guild::GuildBoss::GuildBossData match;
  // The two damage numbers differ so that the check can tell them apart: 99,999,999 of 999,999,999
  // reads 10.000%, while the match's own 499,999,999 would have read about 50%.
  match.Info.Damage = 499999999;
  result->SetData(match, 99999999, GuildBossResultPanel::BossType::GuildBoss);
  EXPECT_EQ(result->MaxDamageText->text, "-");
  EXPECT_EQ(result->DamageText->text, "10.000%") << "of the 999,999,999 taken without the boss's stats";
  int closed = 0;
  result->Callback = [&] { ++closed; };
  ButtonAt(result, "Confirm")->Press();
  EXPECT_EQ(closed, 1);
}

}  // namespace
