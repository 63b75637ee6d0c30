/*
 * Runs the 2D pet control against small prefabs written as test content, covering reuse of a shown
 * pet, the fallback and a template without the model component. Loads here go through the file
 * system, not the scripted loader, so the tests run frames with Settle before looking at the
 * result.
 */
#include "lobby/showroom/LobbyPetLive2DControl.h"

#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "lobby/showroom/testing/ShowroomFixture.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pets A and B with their own model templates, C with a show row but no
// model name, and the fallback "Show/E000"; two images to draw into.
class LobbyPetViewer : public showroom_testing::ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,Live2DPartNames\nA,Pet_A\nB,Pet_B\nC,\nD,Broken\n", true));
    // The three working prefabs share this one model file and differ only in name, which is what
    // ModelName reads to tell them apart.
    WriteContent("Show/Data/M.moc.json", R"({"canvasWidth": 100, "canvasHeight": 100})");
    for (const char* name : {"Pet_A", "Pet_B", "E000"})
      WriteContent(std::string("Show/") + name + ".prefab",
                   std::string(R"({"name": ")") + name +
                       R"(", "components": [{"type": "RenderToTextureLive2dModel", "fields": {"mocFile": "Show/Data/M.moc"}}]})");
    // Loads as an object but has no RenderToTextureLive2dModel, so pet D reaches the failure
    // message instead of the fallback.
    WriteContent("Show/Broken.prefab", R"({"name": "Broken"})");
    root->Init();
    viewer = root->LobbyPetLive2DControl.get();
    first = engine::GameObject::Create("First")->AddComponent<engine::RawImage>();
    second = engine::GameObject::Create("Second")->AddComponent<engine::RawImage>();
  }

  // Loads run a frame or two; set-up the frame after.
  void Settle() { Frames(6); }
  std::string ModelName() const { return viewer->Model() ? viewer->Model()->gameObject()->name() : "none"; }

  Game::LobbyPetLive2DControl* viewer = nullptr;
  engine::RawImage* first = nullptr;
  engine::RawImage* second = nullptr;
};

// Shows A, then B, then A again. The last switch is checked with no frames run in between, which
// only a cached model can pass.
TEST_F(LobbyPetViewer, SwitchingBackToAShownPetLoadsNothingAndDrawsIntoTheNewImage) {
  ASSERT_NE(viewer, nullptr);
  viewer->SetPetID("A", first);
  EXPECT_EQ(viewer->Model(), nullptr) << "none while the load is pending";
  EXPECT_EQ(viewer->NowPetID(), "");
  Settle();
  ASSERT_NE(viewer->Model(), nullptr);
  RenderToTextureLive2dModel* a = viewer->Model();
  EXPECT_EQ(viewer->NowPetID(), "A");
  EXPECT_TRUE(a->IsInit);
  EXPECT_EQ(first->texture, a->RenderTexture);

  viewer->SetPetID("B", second);
  // Checked before Settle: the old model loses its image when the switch is asked for, not when B
  // arrives.
  EXPECT_EQ(a->image.get(), nullptr) << "the old model stops drawing";
  Settle();
  RenderToTextureLive2dModel* b = viewer->Model();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);

  // Set by hand so the check below can see that SetPetID clears a leftover motion.
  a->NowMotion = "Normal_Body.mtn";
  viewer->SetPetID("A", second);
  EXPECT_EQ(viewer->Model(), a) << "at once, no load";
  EXPECT_EQ(viewer->NowPetID(), "A");
  EXPECT_EQ(second->texture, a->RenderTexture);
  EXPECT_TRUE(a->NowMotion.empty());
  EXPECT_EQ(b->image.get(), nullptr);
  // Returning to A added no third entry.
  EXPECT_EQ(viewer->PetLive2DTextureMap().size(), 2u);
}

TEST_F(LobbyPetViewer, PetsWithoutAModelShowTheFallbackAndATemplateWithoutOneAsksNothingMore) {
  EXPECT_EQ(Game::LobbyPetLive2DControl::GetLive2DPath("A"), "Show/Pet_A");
  EXPECT_EQ(Game::LobbyPetLive2DControl::GetLive2DPath("Z"), "");
  // C has a show row and Z has none. C's path "Show/" is tried and gives nothing, while Z's empty
  // path skips that try; both end on E000.
  for (const char* pet : {"C", "Z"}) {
    SCOPED_TRACE(pet);
    viewer->SetPetID(pet, first);
    Settle();
    EXPECT_NE(ModelName().find("E000"), std::string::npos) << ModelName();
    // The current id stays the asked pet's, even though the model shown is the fallback.
    EXPECT_EQ(viewer->NowPetID(), pet);
  }

  // Gives the failure message a template to open, so its text can be found in the log.
  WriteContent("UI/MessageBox.prefab", engine::testing::ShippedText("UI/MessageBox.prefab"));
  engine::testing::LogCapture log;
  viewer->SetPetID("D", first);
  Settle();
  EXPECT_EQ(viewer->Model(), nullptr);
  // SetPetID cleared the previous pet "Z", and the failed load stops before it sets a new id.
  EXPECT_EQ(viewer->NowPetID(), "");
  EXPECT_TRUE(log.Contains("show Pet Live 2D: Load Pet Live2D [Show/Broken] Failed."));
}

}  // namespace
