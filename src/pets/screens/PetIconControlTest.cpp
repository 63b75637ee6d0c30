/*
 * Tests the pet cell, the large picture loader and the love level popup against the content set up
 * by the shared fixture. One fixture builds a cell by hand with a prefab, an anchor, a name and a
 * dot; the other opens the popup through ShowLobby and finds it on the canvas. Loads can finish
 * later, so those tests step until a condition holds.
 */
#include "pets/screens/PetIconControl.h"

#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "pets/screens/PetFeelLevelUp.h"
#include "pets/screens/testing/PetScreensFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds a fresh cell for each test. Disable, Using and onClick stay unset, so the tests also run
// SetData without them.
class PetIcon : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    prefab = NewIcon();
    ASSERT_NE(prefab, nullptr);
    // The prefab is inactive, so the cell has to switch its own copy on.
    prefab->gameObject()->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("PetIcon");
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    cell = go->AddComponent<PetIconControl>();
    cell->ItemPrefab = prefab;
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->transform()->SetParent(go->transform(), false);
    cell->ItemIconAnchor = anchor->transform();
    engine::GameObject* name = engine::GameObject::Create("Name");
    name->transform()->SetParent(go->transform(), false);
    cell->Name = name->AddComponent<engine::Text>();
    // A known text lets a test tell an untouched name from a rewritten one.
    cell->Name->text = "before";
    engine::GameObject* remind = engine::GameObject::Create("Remind");
    remind->transform()->SetParent(go->transform(), false);
    remind->SetActive(false);
    cell->Remind = remind;
  }
  // SetData parents the icon to the anchor, so this child count shows whether a second one was
  // made.
  int Icons() const { return cell->ItemIconAnchor->childCount(); }

  ItemIconControl* prefab = nullptr;
  PetIconControl* cell = nullptr;
};

TEST_F(PetIcon, ARowThatIsNoPetLeavesTheCellAsItWas) {
  // A fragment row exists but is no pet type, while the next call passes no row at all; both must
  // return before the icon is made.
  cell->SetData(ItemStaticData::GetStaticData("f12"));
  cell->SetData(nullptr);
  EXPECT_EQ(cell->Name->text, "before");
  EXPECT_FALSE(cell->ItemIcon);
  EXPECT_EQ(Icons(), 0);
}

TEST_F(PetIcon, APetNotOwnedShowsItsNameTheOverlayABlankIconAndItsSummonDot) {
  Own("F1", "f12", 30);
  cell->SetData(ItemStaticData::GetStaticData("6012"));
  ASSERT_TRUE(cell->ItemIcon);
  EXPECT_EQ(cell->Name->text, ItemStaticData::GetStaticData("6012")->ItemName());
  EXPECT_TRUE(cell->ItemIcon->IsDisable());
  EXPECT_EQ(cell->ItemIcon->ItemData(), nullptr);
  EXPECT_TRUE(Shown(cell->Remind)) << "30 fragments summon pet 12";

  // The same cell moves to another pet, so the dot has to be switched off again, not just left
  // unset.
  cell->SetData(ItemStaticData::GetStaticData("6013"));
  EXPECT_FALSE(Shown(cell->Remind)) << "no fragments of pet 13";
  EXPECT_EQ(Icons(), 1) << "a second SetData refills the one icon";

  // The pet becomes owned between two calls with the same row, which proves that SetData looks the
  // owned item up again.
  OwnPet("P13", "13");
  cell->SetData(ItemStaticData::GetStaticData("6013"));
  EXPECT_FALSE(cell->ItemIcon->IsDisable());
  ASSERT_NE(cell->ItemIcon->ItemData(), nullptr);
  EXPECT_EQ(cell->ItemIcon->ItemData()->UID(), "P13");
  EXPECT_EQ(Icons(), 1);
}

TEST_F(PetIcon, ClicksDeliverTheRowShownOnlyOnceAnIconExists) {
  std::vector<std::string> clicked;
  cell->onClick = [&](const ItemStaticData& row) { clicked.push_back(row.ID); };
  cell->OnClick();
  EXPECT_TRUE(clicked.empty());
  cell->SetData(ItemStaticData::GetStaticData("6014"));
  // The direct click and the icon's click end in the same listener, hence the same id twice below.
  cell->OnClick();
  cell->OnItemIconClick(cell->ItemIcon.get());
  EXPECT_EQ(clicked, (std::vector<std::string>{"6014", "6014"}));
}

TEST_F(PetIcon, BigPicturesLoadOnlyFromInsideTheResourceRoot) {
  // The picture is copied outside the content folder so that the last case names a file that
  // exists. From content/Icon/PetBig three steps up lead to root_, so "../../../outside" would
  // reach it; a null sprite then means the path was refused, not that the file was missing.
  std::filesystem::copy_file(root_ / "content" / "Icon/PetBig/Pet_12.png", root_ / "outside.png");
  struct Case {
    std::string name;
    bool loads;
  };
  for (const Case& c : std::vector<Case>{{"Pet_12", true}, {"", false}, {"Missing", false}, {"../../../outside", false}}) {
    bool answered = false;
    std::shared_ptr<engine::Sprite> sprite;
    PetIconControl::GetBigImage(c.name, [&](std::shared_ptr<engine::Sprite> s) {
      answered = true;
      sprite = std::move(s);
    });
    // The callback writes to locals of this loop pass, so the wait also keeps them alive until the
    // answer comes.
    EXPECT_TRUE(Until([&] { return answered; }, 1)) << c.name;
    EXPECT_EQ(sprite != nullptr, c.loads) << c.name;
  }
}

class PetFeelLevelUpPopup : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    GameControl* game = GameControl::Instance();
    // The popup's click records the stage with this controller, so one is added where the game has
    // none.
    if (!game->StageControl) game->StageControl = game->gameObject()->AddComponent<StageControl>();
  }
  // Opening is asynchronous: the condition stores what Find returns, and the popup stays null if
  // it never appears.
  PetFeelLevelUp* Open(const std::string& petID, const std::string& sceneID) {
    PetFeelLevelUp::ShowLobby(petID, sceneID);
    PetFeelLevelUp* popup = nullptr;
    EXPECT_TRUE(Until([&] { return (popup = Find()) != nullptr; }, 2));
    return popup;
  }
  // Looks only at direct children of the canvas and returns the first popup there, or null.
  static PetFeelLevelUp* Find() {
    for (int i = 0; i < CanvasControl::Instance()->transform()->childCount(); ++i)
      if (auto* p = CanvasControl::Instance()->transform()->GetChild(i)->gameObject()->GetComponent<PetFeelLevelUp>())
        return p;
    return nullptr;
  }
};

TEST_F(PetFeelLevelUpPopup, TheLobbyFormShowsThePictureAndTheButtonRecordsTheStoryStage) {
  PetFeelLevelUp* popup = Open("12", "9012");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsLobby);
  EXPECT_TRUE(Until([&] { return Shown(popup->PetImage); }, 1));
  EXPECT_NE(popup->PetImage->sprite, nullptr);

  StageControl* stage = StageControl::Current();
  ASSERT_NE(stage, nullptr);
  popup->OnClick();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  ASSERT_TRUE(stage->CurrentLevelInfo);
  EXPECT_EQ(stage->CurrentLevelInfo->LevelName, "9012");
  EXPECT_EQ(stage->OpenUIFunction(), "PetStory-9012");
}

TEST_F(PetFeelLevelUpPopup, APetWithoutARowOnlyClosesAndOneWithoutAPictureStaysHidden) {
  StageControl* stage = StageControl::Current();
  ASSERT_NE(stage, nullptr);
  // Cleared first, so a value found after the click could only come from the click.
  stage->CurrentLevelInfo = nullptr;
  PetFeelLevelUp* popup = Open("99", "9099");
  ASSERT_NE(popup, nullptr);
  popup->OnClick();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(stage->CurrentLevelInfo, nullptr) << "the stage controller is not touched";

  // The closed popup is reused: the id is replaced by hand, then Refresh runs as ShowLobby would
  // run it.
  popup->PetStaticID = "14";
  popup->gameObject()->SetActive(true);
  popup->Refresh(true);
  // Nothing signals that a picture will not come, so time is stepped to give a wrong one the
  // chance to appear.
  StepFor(0.2f);
  EXPECT_FALSE(Shown(popup->PetImage)) << "pet 14 has no large picture";
}

TEST_F(PetFeelLevelUpPopup, TheLobbyCornerFindsTheStoryStageOfTheLevelAndOpensThePopup) {
  // The hooks are static and outlive this test, so a copy is taken here and written back on the
  // last line.
  const LobbyMainUIControl::PetCornerHooks saved = LobbyMainUIControl::PetCorner;
  // Emptied so that the hooks checked below can only come from Install.
  LobbyMainUIControl::PetCorner = {};
  PetScreens::Install();
  ASSERT_TRUE(LobbyMainUIControl::PetCorner.StorySceneOfLevel);
  ASSERT_TRUE(LobbyMainUIControl::PetCorner.ShowFeelLevelUp);
  EXPECT_EQ(LobbyMainUIControl::PetCorner.StorySceneOfLevel("99", 2), "") << "no pet row";
  LobbyMainUIControl::PetCorner.ShowFeelLevelUp("12", "9012");
  EXPECT_TRUE(Until([&] { return Find() != nullptr && Find()->PetStorySceneID == "9012"; }, 2));
  LobbyMainUIControl::PetCorner = saved;
}

}  // namespace
