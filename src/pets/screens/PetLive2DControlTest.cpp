/*
 * Runs the pet view through fixed frame steps against a small test model and checks which motions
 * start, when a head hold counts as a petting, when a click is ignored and when a refill may be
 * asked for. The fixture builds the tables, the content and the view's object tree, then loads the
 * pet, so a test starts shortly after the greeting. Tests that need an idle pet first run 30
 * frames, 7.5 s, which outlasts the 5 s of kReactionWait. Pointer events go straight to the
 * handlers, with the touched object set in the event data.
 */
#include "pets/screens/PetLive2DControl.h"

#include "app/GameControl.h"
#include "engine/anim2d/Layered2D.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "lobby/showroom/testing/ShowroomFixture.h"
#include "pets/PetManager.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A quarter second is exact in binary floating point, so steps add up without rounding error and a
// test can tell a hold of exactly 1 s from one of 1.25 s.
constexpr float kStep = 0.25f;

// The lobby pet "12" with a model whose motions are the rows' names, its
// behaviour rows (a greeting, a head and a chest reaction with a bubble line
// that holds the first phase for 0.5 s, and an elsewhere reaction), and a
// view with its touch areas, hand, bar and bubble, loaded and idle.
class PetView : public showroom_testing::ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    PetManager::ResetCount = 0;
    ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,Live2DPartNames\n12,Pet_12\n", true));
    // The blanks around the names in row 29 matter: the chest tests expect " Chest.mtn " to arrive
    // in LastMotion as "Chest.mtn".
    ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(
        "TribeID,EventID,VoiceFile,UIEffectFile,FaceFile,BehaviorFile,Dialog\n"
        "12,26,,,Smile.mtn,Hello.mtn,\n"
        "12,28,,,Smile.mtn,Head.mtn,\n"
        "12,29,,, Smile.mtn , Chest.mtn ,UI_Line\n"
        "12,30,,,Smile.mtn,Other.mtn,\n",
        true));
    // Gathers the quoted paths for the prefab's MotionFiles array. The comma goes in front of each
    // entry but the first, which keeps the JSON valid.
    std::string motions;
    for (const char* m : {"Normal_Body.mtn", "Normal.mtn", "Laugh_Body.mtn", "Laugh.mtn", "Smile.mtn", "Hello.mtn",
                          "Head.mtn", "Chest.mtn", "Other.mtn"}) {
      WriteContent(std::string("Show/Data/") + m + ".json", std::string(R"({"name": ")") + m + R"(", "length": 1})");
      motions += std::string(motions.empty() ? "" : ", ") + "\"Show/Data/" + m + "\"";
    }
    WriteContent("Show/Data/M.moc.json", R"({"canvasWidth": 100, "canvasHeight": 100})");
    // The prefab's name has to match the Live2DPartNames value of pet 12 in the table above.
    WriteContent("Show/Pet_12.prefab",
                 R"({"name": "Pet_12", "components": [{"type": "RenderToTextureLive2dModel", "fields": {"mocFile": "Show/Data/M.moc", "MotionFiles": [)" +
                     motions + "]}}]}");
    root->Init();

    engine::GameObject* go = engine::GameObject::Create("PetLive2D");
    // The object stays inactive while its references are set, so the view is first enabled with
    // its areas, hand, bar and bubble in place.
    go->SetActive(false);
    view = go->AddComponent<PetLive2DControl>();
    view->Live2D = Child(go, "Live2D")->AddComponent<engine::RawImage>();
    view->TouchHead = Child(go, "TouchHead");
    view->TouchChest = Child(go, "TouchChest");
    view->TouchOther = Child(go, "TouchOther");
    view->HandRectTrans = Child(go, "Hand")->AddComponent<engine::RectTransform>();
    engine::GameObject* bar = Child(go, "Bar");
    view->TouchProgressBar = Child(bar, "Fill")->AddComponent<engine::Image>();
    view->ShowTouchProgressBar = true;
    view->Dialog = Child(Child(go, "Bubble"), "Text")->AddComponent<engine::Text>();
    view->OnTouchHeadSuccess = [this] { ++pettings; };
    go->SetActive(true);
    view->LoadLive2D("12");
    Frames(8, kStep);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use Model()
    // without a null check of their own.
    ASSERT_NE(Model(), nullptr);
    ASSERT_TRUE(view->Live2D->gameObject()->activeSelf());
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  RenderToTextureLive2dModel* Model() const { return root->LobbyPetLive2DControl->Model(); }
  // Gives the body motion started last, or an empty string while the model has no MotionMgr. Needs
  // a loaded model.
  std::string Body() const { return Model()->MotionMgr ? Started(*Model()->MotionMgr) : ""; }
  // The cast is unchecked and relies on the queues being StandInMotionQueue objects, which record
  // the names of started motions; the last entry is the newest.
  static std::string Started(engine::layered2d::MotionQueue& queue) {
    auto& standIn = static_cast<engine::layered2d::StandInMotionQueue&>(queue);
    return standIn.started.empty() ? "" : standIn.started.back();
  }
  // The handlers take a non-const reference, so callers keep the result in a named variable. A
  // null object stands for a pointer over nothing.
  engine::PointerEventData Over(const engine::Ref<engine::GameObject>& go) {
    engine::PointerEventData data;
    data.pointerCurrentRaycast = go;
    return data;
  }
  // Visibility is read from the fill's parent, the Bar object, because the bar is shown and hidden
  // as a whole.
  bool BarShown() const { return view->TouchProgressBar->transform()->parent()->gameObject()->activeSelf(); }

  PetLive2DControl* view = nullptr;
  int pettings = 0;
};

TEST_F(PetView, TheFirstLoadOfTheRunGreetsAndLaterLoadsPlayTheIdlePair) {
  EXPECT_EQ(view->LastMotion, "Hello.mtn") << "the set-up's load greeted";
  EXPECT_FALSE(GameControl::Instance()->IsShowLoginHello);
  Frames(30, kStep);
  EXPECT_EQ(Body(), "Normal_Body.mtn") << "back to idle after the reaction";

  // IsShowLoginHello is false by now, so this second load must start the idle pair and leave the
  // greeting out.
  view->LoadLive2D("12");
  Frames(4, kStep);
  EXPECT_EQ(view->LastMotion, "Normal_Body.mtn");
  EXPECT_EQ(Body(), "Normal_Body.mtn");
  EXPECT_EQ(Started(*Model()->FaceMotionMgr), "Normal.mtn");
}

TEST_F(PetView, AHeadHoldCompletesOnlyAfterStrictlyMoreThanTheHoldTimeWithTheBarFillingLinearly) {
  Frames(30, kStep);
  auto head = Over(view->TouchHead);
  view->OnBeginDrag(head);
  ASSERT_TRUE(view->IsDrag);
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(view->HandRectTrans->gameObject()->activeSelf());
  // Two steps are 0.5 s of the default TouchHeadTime of 1 s, hence a fill of 0.5; two more reach
  // 1.0 without completing the hold.
  Frames(2, kStep);
  EXPECT_FLOAT_EQ(view->TouchProgressBar->fillAmount, 0.5f);
  Frames(2, kStep);
  EXPECT_EQ(pettings, 0) << "exactly the hold time is not enough";
  EXPECT_FLOAT_EQ(view->TouchProgressBar->fillAmount, 1.0f);
  // The fifth step brings the hold to 1.25 s, the first value above the limit: the petting is
  // counted, the hold ends and the head reaction starts.
  Frames(1, kStep);
  EXPECT_EQ(pettings, 1);
  EXPECT_FALSE(view->IsDrag);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(view->LastMotion, "Head.mtn");
  Frames(4, kStep);
  EXPECT_EQ(pettings, 1) << "once per hold";
}

TEST_F(PetView, AHoldSlidingOntoTheChestReactsThereWithoutAPettingAndEndsOnLeavingEveryObject) {
  Frames(30, kStep);
  auto head = Over(view->TouchHead);
  view->OnBeginDrag(head);
  view->OnDrag(head);
  EXPECT_EQ(view->LastMotion, "Laugh_Body.mtn") << "over the head the pet laughs";
  auto chest = Over(view->TouchChest);
  // Moving onto another touch area ends the hold at once and starts that area's reaction, with no
  // click needed.
  view->OnDrag(chest);
  EXPECT_FALSE(view->IsDrag);
  EXPECT_EQ(view->LastMotion, "Chest.mtn") << "the row's names, trimmed";
  // Two more seconds are twice the hold time, so a hold that was still counting would show up in
  // pettings.
  Frames(8, kStep);
  EXPECT_EQ(pettings, 0);

  Frames(30, kStep);
  view->OnBeginDrag(head);
  // With no object under the pointer the hold also ends, but the pet goes back to its idle motion
  // instead of reacting.
  auto nothing = Over(nullptr);
  view->OnDrag(nothing);
  EXPECT_FALSE(view->IsDrag);
  EXPECT_EQ(view->LastMotion, "Normal_Body.mtn");
  Frames(8, kStep);
  EXPECT_EQ(pettings, 0);
}

// IsCanTouch gates the hold alone; a chest click still works without it. IsPlayMotion is what
// blocks clicks, and only until the first phase is over.
TEST_F(PetView, ClicksReactWithoutTouchRightsButNotDuringTheFirstPhase) {
  Frames(30, kStep);
  view->IsCanTouch = false;
  auto head = Over(view->TouchHead);
  view->OnBeginDrag(head);
  EXPECT_FALSE(view->IsDrag) << "no hold without touch rights";
  view->OnPointerClick(head);
  EXPECT_EQ(view->LastMotion, "Normal_Body.mtn") << "a click on the head does nothing";

  auto chest = Over(view->TouchChest);
  view->OnPointerClick(chest);
  EXPECT_TRUE(view->IsPlayMotion);
  EXPECT_EQ(view->LastMotion, "Chest.mtn");
  EXPECT_EQ(view->Dialog->text, "UI_Line");
  auto other = Over(view->TouchOther);
  view->OnPointerClick(other);
  EXPECT_EQ(view->LastMotion, "Chest.mtn") << "ignored in the first phase";
  // Three steps, 0.75 s, pass the 0.5 s first phase but not the whole reaction, so the next click
  // is accepted while the chest reaction is still in its later wait.
  Frames(3, kStep);
  EXPECT_FALSE(view->IsPlayMotion);
  view->OnPointerClick(other);
  EXPECT_EQ(view->LastMotion, "Other.mtn");
}

TEST_F(PetView, TheRefillAsksOnlyWithTriesLeftAndEnoughDiamonds) {
  // The price has a fraction so that the 50 set below falls just short of 50.5; a price cut to 50
  // would count as affordable.
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nPetResetTimes,2,\nPetResetPrice,50.5,\n",
                                                       true));
  WriteContent("UI/MessageBox.prefab", engine::testing::ShippedText("UI/MessageBox.prefab"));
  engine::testing::LogCapture log;
  // The log keeps everything since its creation, so the case that must show no box has to come
  // before the one that does.
  PetManager::ResetCount = 2;
  view->OnResetPetTouchHead();
  EXPECT_FALSE(log.Contains("[MessageBoxControl] show")) << "at the limit: nothing";

  // One of two tries is used, so the check moves on from the count to the price and ends in the
  // not-enough message without sending a reset request.
  PetManager::ResetCount = 1;
  GameControl::Instance()->AccountData()->Info->SetGold(50);
  view->OnResetPetTouchHead();
  EXPECT_TRUE(log.Contains("UI_MsgBox_GoldNotEnoughConfirmBuy"));
  EXPECT_TRUE(http->Routes("PetHandler.ResetTouchHead").empty());
  // The table map is static and outlives the test, so its rows are removed to keep them from later
  // tests.
  PublicVariableStaticData::s_StaticDataMap.clear();
}

}  // namespace
