/*
 * Checks the stage widgets against small in-memory tables: the cost display, the stage button and
 * the stage link. The fixture fills the stage, cost and item tables and installs a fresh account,
 * and its helpers build each widget with child objects standing in for the layout. A test then
 * adds play records with Played, assigns a table row and reads the texts and active flags back.
 * The widgets read the records when they are filled, so a record added later shows only after
 * another assignment or a Refresh.
 */
#include "battle/screens/stage/SceneCostUIControl.h"
#include "battle/stage/StageLinkObject.h"
#include "battle/stage/StageObject.h"

#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "battle/model/SceneData.h"
#include "engine/core/GameObject.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Stages: 101 a battle costing energy (cost id 7: 6 for the first entry of
// the day, 9 from the second), 102 a free battle with four boss elements,
// 103 a story stage, 104 a stage whose entry costs two ores and no energy.
class StageWidgetsTest : public app_testing::AppTest {
 protected:
  // Tables come first, then the account, because the widgets look up both when a test fills them.
  // ASSERT_TRUE stops the setup if a stage or cost table does not parse.
  void SetUp() override {
    AppTest::SetUp();
    SceneStaticData::ResetForTests();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,SceneType,Energy,MinLevel,BossType\n"
        "101,S_101,battle_forest,1,7,12,11\n"
        "102,S_102,battle_forest,1,0,3,9-10-11-12\n"
        "103,S_103,battle_forest,4,0,5,\n"
        "104,S_104,battle_forest,1,8,1,\n",
        true));
    // Rows sharing an ID form one cost that changes with the entry of the day: id 7 gives 6 for
    // CostTimes 1 and 9 for CostTimes 2. Id 8 has Cost 0 and two ores, which exercises the item
    // part alone.
    ASSERT_TRUE(EnergyCostStaticData::InitStaticData("ID,CostTimes,Cost,ItemID,ItemCount,NetCosts\n"
                                                     "7,1,6,,0,\n"
                                                     "7,2,9,,0,\n"
                                                     "8,1,0,ore,2,\n",
                                                     true));
    item_testing::ResetItemTables();
    item_testing::Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,IsCountBag,Value,Color,DropTag\nore,16,,1,,,metal\n");
    game = GameControl::Instance();
    game->StopAllCoroutines();
    auto data = std::make_shared<AccountData>();
    data->Info = AccountInfo{};
    data->Info->_id = "a1";
    // The manager shares ownership of the account, so the raw pointer kept in the next line stays
    // usable after the local shared pointer is gone.
    game->AccountManager->AccountData = data;
    account = data.get();
    // Services is static and outlives a single test; clearing it makes stages start without an
    // activity.
    SceneCostUIControl::Services = {};
  }
  // Undoes the static state, the hook and the tables, before the base fixture tears down, so the
  // next test cannot see this one's rows.
  void TearDown() override {
    SceneCostUIControl::Services = {};
    EnergyCostStaticData::s_StaticDataMap.clear();
    SceneStaticData::ResetForTests();
    item_testing::ResetItemTables();
    AppTest::TearDown();
  }

  // The false argument asks SetParent not to preserve the world position, as for any child placed
  // relative to its parent.
  static engine::Text* Text(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<engine::Text>();
  }
  static engine::GameObject* Mark(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // EnergyImage and ItemImage stay unset, so the control's null checks skip the icon lookups and
  // the tests deal with texts only.
  SceneCostUIControl* Cost() {
    engine::GameObject* root = engine::GameObject::Create("Cost");
    auto* cost = root->AddComponent<SceneCostUIControl>();
    cost->EnergyCountText = Text("Energy", root);
    cost->ItemCountText = Text("Item", root);
    cost->ItemNameText = Text("ItemName", root);
    cost->ActivityCountText = Text("Activity", root);
    cost->ResetGoldText = Text("Reset", root);
    return cost;
  }
  // Builds a stage button with every part the tests read, including three star marks and four
  // element icons.
  StageObject* Button() {
    engine::GameObject* root = engine::GameObject::Create("Stage");
    auto* stage = root->AddComponent<StageObject>();
    stage->TypeText = Text("Type", root);
    stage->Name = Text("Name", root);
    stage->LevelValue = Text("Level", root);
    stage->Energy = Text("EnergyValue", root);
    stage->TitleImage = Mark("Title", root)->AddComponent<engine::Image>();
    stage->Star = Mark("Star", root);
    // One mark for each character of a star string, so index 0 belongs to the first character.
    for (int i = 0; i < 3; ++i) stage->GetStar.push_back(Mark("Got" + std::to_string(i), root));
    stage->Lock = Mark("Lock", root);
    stage->Select = Mark("Select", root);
    stage->Clear = Mark("Clear", root);
    // Four icons, one more than a battle shows, so that a test can see the last one stay hidden.
    for (int i = 0; i < 4; ++i)
      stage->TypeList.push_back(Mark("Element" + std::to_string(i), root)->AddComponent<engine::Image>());
    return stage;
  }
  // Appends a record to the account. The star string holds one digit per star, "110" meaning the
  // first two were won, and today is the number of entries already made that day.
  void Played(const char* id, const char* stars, int today = 0) {
    SceneData record;
    record.SceneID = id;
    record.StarString = stars;
    record.ToDayTimes = today;
    account->Scenes.push_back(record);
  }
  static SceneStaticData* Row(const char* id) { return SceneStaticData::GetStaticData(id); }

  // Both are borrowed pointers, set in SetUp and valid for the length of one test.
  GameControl* game = nullptr;
  AccountData* account = nullptr;
};

// Assigns several stages in turn to one widget, which also proves that nothing of the previous
// stage's counts remains.
TEST_F(StageWidgetsTest, TheCostShowsTheNextRunsEnergyAndExtraItemAndNothingForAFreeStage) {
  SceneCostUIControl* cost = Cost();
  // One frame lets Start run, which hides the reset price while no stage is set.
  rt().Step(1.0f / 60);
  EXPECT_FALSE(cost->ResetGoldText->gameObject()->activeSelf()) << "hidden before any stage";
  cost->set_SceneStaticData(Row("101"));
  EXPECT_EQ(cost->EnergyCountText->text, "6");
  // One entry already made today makes the next run the second, so the cost moves from the row
  // with 6 to the row with 9. The stage is assigned again because the widget reads the record only
  // then.
  Played("101", "100", 1);
  cost->set_SceneStaticData(Row("101"));
  EXPECT_EQ(cost->EnergyCountText->text, "9") << "the second entry of the day";
  cost->set_SceneStaticData(Row("102"));
  EXPECT_EQ(cost->EnergyCountText->text, "");
  EXPECT_EQ(cost->ActivityCountText->text, "") << "no activity";
  // Cost 0 leaves the energy text blank instead of writing "0", while the item part is still
  // filled from the same cost row.
  cost->set_SceneStaticData(Row("104"));
  EXPECT_EQ(cost->EnergyCountText->text, "");
  EXPECT_EQ(cost->ItemCountText->text, "2");
  EXPECT_EQ(cost->ItemNameText->text, ItemStaticData::GetStaticData("ore")->ItemName());
  cost->set_SceneStaticData(nullptr);
  EXPECT_EQ(cost->EnergyCountText->text, "");
  EXPECT_EQ(cost->ItemCountText->text, "");
}

// Feeds made-up activity standings through the hook and checks the entry text and the visibility
// of the price for each.
TEST_F(StageWidgetsTest, AnActivityStageShowsItsEntriesAndThePriceOnlyWhenAResetIsDue) {
  struct Case {
    SceneCostUIControl::ActivityCount count;
    const char* text;
    bool priceShown;
  };
  // The first case still has entries left and the second meets every condition for the price. The
  // third and fourth each remove one condition, the reset and the record, and the last is
  // unlimited, where a count below 0 wins over the rest. The expected text there is the key
  // itself, as no translation is loaded.
  const Case cases[] = {
      {{.Count = 3, .NowCanJoinCount = 2, .HasRecord = true, .CanReset = true, .ResetCost = 50}, "2/3", false},
      {{.Count = 3, .NowCanJoinCount = 0, .HasRecord = true, .CanReset = true, .ResetCost = 50}, "0/3", true},
      {{.Count = 3, .NowCanJoinCount = 0, .HasRecord = true, .CanReset = false, .ResetCost = 0}, "0/3", false},
      {{.Count = 3, .NowCanJoinCount = 0, .HasRecord = false, .CanReset = true, .ResetCost = 50}, "0/3", false},
      {{.Count = -1, .NowCanJoinCount = 0, .HasRecord = true, .CanReset = true, .ResetCost = 50}, "UI_Adventure_UnLimit",
       false},
  };
  SceneCostUIControl* cost = Cost();
  for (const Case& c : cases) {
    // The lambda holds the case by reference, which works because the hook is replaced before the
    // next assignment and cleared in TearDown. Only stage 102 gets an activity.
    SceneCostUIControl::Services.GetActivityCount = [&c](const SceneStaticData& row) {
      return row.ID == "102" ? std::optional(c.count) : std::nullopt;
    };
    cost->set_SceneStaticData(Row("102"));
    EXPECT_EQ(cost->ActivityCountText->text, c.text);
    EXPECT_EQ(cost->ResetGoldText->gameObject()->activeSelf(), c.priceShown) << c.text;
    // The price text is written only when it is shown, so its content is checked in that case
    // alone.
    if (c.priceShown) {
      EXPECT_EQ(cost->ResetGoldText->text, "50");
    }
  }
}

// The same button is checked before and after a play record exists, going from locked to open.
TEST_F(StageWidgetsTest, AStageNeverPlayedIsLockedWithoutStarsAndRefusesTheClick) {
  StageObject* stage = Button();
  int clicks = 0;
  stage->onClick = [&](StageObject* inStage) {
    EXPECT_EQ(inStage, stage);
    ++clicks;
  };
  // No record has been added yet, which is what makes the stage locked; its energy is already the
  // price of a first entry, 6.
  stage->SetData(Row("101"));
  EXPECT_EQ(stage->TypeText->text, "BATTLE");
  EXPECT_EQ(stage->TitleImage->color, StageObject::kBattleTint);
  EXPECT_TRUE(stage->Lock->activeSelf());
  EXPECT_FALSE(stage->Star->activeSelf());
  for (const auto& got : stage->GetStar) EXPECT_FALSE(got->activeSelf());
  EXPECT_FALSE(stage->Clear->activeSelf());
  EXPECT_FALSE(stage->Select->activeSelf());
  EXPECT_EQ(stage->LevelValue->text, "12");
  EXPECT_EQ(stage->Energy->text, "6");
  // The click is made directly on the handler, so the count staying 0 shows that the button itself
  // refuses it.
  stage->OnClick();
  EXPECT_EQ(clicks, 0);

  Played("101", "110");
  // Refresh rereads the account for the stage already set, so no second SetData is needed.
  stage->Refresh();
  EXPECT_FALSE(stage->Lock->activeSelf());
  EXPECT_TRUE(stage->Star->activeSelf());
  EXPECT_TRUE(stage->GetStar[0]->activeSelf());
  EXPECT_TRUE(stage->GetStar[1]->activeSelf());
  EXPECT_FALSE(stage->GetStar[2]->activeSelf());
  stage->OnClick();
  EXPECT_EQ(clicks, 1);
}

// Covers the two stage types side by side: the story button swaps its star row for the clear mark,
// the battle button limits its element icons.
TEST_F(StageWidgetsTest, AStoryStageIsBlueAndClearedWithThreeStarsAndABattleShowsAtMostThreeElements) {
  StageObject* story = Button();
  // The record is added before SetData, so the first fill already sees all three stars.
  Played("103", "111");
  story->SetData(Row("103"));
  EXPECT_EQ(story->TypeText->text, "STORY");
  EXPECT_EQ(story->TitleImage->color, StageObject::kStoryTint);
  EXPECT_TRUE(story->Clear->activeSelf());
  EXPECT_FALSE(story->Star->activeSelf());
  for (const auto& icon : story->TypeList) EXPECT_FALSE(icon->gameObject()->activeSelf());

  StageObject* battle = Button();
  // The row lists four elements, 9-10-11-12; the first three icons show and the fourth does not.
  battle->SetData(Row("102"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(battle->TypeList[i]->gameObject()->activeSelf()) << i;
  EXPECT_FALSE(battle->TypeList[3]->gameObject()->activeSelf());
  // Unlike the cost widget, the button writes "0" for a free stage.
  EXPECT_EQ(battle->Energy->text, "0");

  battle->SetData(nullptr);
  EXPECT_EQ(battle->SceneStaticData, Row("102")) << "no stage, no change";
}

// Text edited by hand serves as a marker: it survives a repeated SetData for the same stage and is
// replaced when the stage changes.
TEST_F(StageWidgetsTest, ALinkKeepsItsTextForTheStageItAlreadyShows) {
  engine::GameObject* root = engine::GameObject::Create("Link");
  auto* link = root->AddComponent<StageLinkObject>();
  link->Name = Text("Name", root);
  link->SetData(Row("101"));
  EXPECT_EQ(link->Name->text, Row("101")->SceneName());
  link->Name->text = "edited";
  link->SetData(Row("101"));
  EXPECT_EQ(link->Name->text, "edited");
  link->SetData(Row("103"));
  EXPECT_EQ(link->Name->text, Row("103")->SceneName());
  StageLinkObject* clicked = nullptr;
  link->OnClick = [&](StageLinkObject* inLink) { clicked = inLink; };
  // The callback receives the link itself, from which the listener can tell which one was pressed.
  link->OnButtonClick();
  EXPECT_EQ(clicked, link);
}

}  // namespace
