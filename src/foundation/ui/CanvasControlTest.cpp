/*
 * Exercises the panel registry with small templates written as test content: three panel types and
 * one object without a panel. Most requests start a load, so the tests hold the callback's result
 * in locals and run frames until it arrives; a result checked straight after the call proves
 * whether the request was answered within it. The connecting overlay's mark list shows which loads
 * are still pending. Canvases come from the fixture, and each call for one makes a new canvas.
 */
#include "foundation/ui/CanvasControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIPanel.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

class ShopPanel : public UIPanel<ShopPanel> {
 public:
  static constexpr std::string_view kTypeName = "TestShopPanel";
  // Serves as both registry name and load path. The two being equal is what allows the search for
  // a panel placed in the scene.
  static constexpr std::string_view Name = "UI/Test/ShopPanel";
};
BOOST_DESCRIBE_STRUCT(ShopPanel, (UIPanel<ShopPanel>), ())

class BagPanel : public UIPanel<BagPanel> {
 public:
  static constexpr std::string_view kTypeName = "TestBagPanel";
  static constexpr std::string_view Name = "UI/Test/BagPanel";
};
BOOST_DESCRIBE_STRUCT(BagPanel, (UIPanel<BagPanel>), ())

class NoticePopup : public UIPanel<NoticePopup> {
 public:
  static constexpr std::string_view kTypeName = "TestNoticePopup";
  static constexpr std::string_view Name = "UI/Test/NoticePopup";
  // Sends the panel to TopCanva instead of the main canvas; in a test without an extra canvas that
  // is still the main one.
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(NoticePopup, (UIPanel<NoticePopup>), ())

class CanvasControlTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::ComponentRegistry::Register<ShopPanel>();
    engine::ComponentRegistry::Register<BagPanel>();
    engine::ComponentRegistry::Register<NoticePopup>();
    // For "ShopPanel" this writes UI/Test/ShopPanel.prefab with one component of type
    // "TestShopPanel". The type has to equal the class's kTypeName, and the path without its
    // extension has to equal Name.
    for (const char* name : {"ShopPanel", "BagPanel", "NoticePopup"})
      WriteContent(std::string("UI/Test/") + name + ".prefab",
                   std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "Test)" + name + R"(" } ] })");
    // Loads properly but carries no panel component, which leads into the branch for a template of
    // the wrong kind.
    WriteContent("UI/Test/Plain.prefab", R"({ "name": "Plain" })");
  }

  // Asks for the panel and runs frames until it is answered.
  template <typename T>
  T* Fetch(CanvasControl* canvas, const std::string& name, const std::string& path, bool showLoading = true) {
    // Null is a valid answer, so the arrival of the callback is tracked apart from its result.
    bool answered = false;
    T* result = nullptr;
    canvas->GetPanelAsync<T>(name, path, showLoading, [&](T* panel) {
      answered = true;
      result = panel;
    });
    EXPECT_TRUE(Until([&] { return answered; })) << name;
    return result;
  }

  // The canvas's children in drawing order, the connecting overlay left out.
  static std::vector<std::string> ChildNames(CanvasControl* canvas) {
    std::vector<std::string> names;
    for (int i = 0; i < canvas->transform()->childCount(); ++i) {
      const std::string& name = canvas->transform()->GetChild(i)->gameObject()->name();
      // The overlay hangs on a canvas too and would otherwise turn up in the expected orders.
      if (name != "ConnectionUI") names.push_back(name);
    }
    return names;
  }
  static const std::vector<std::string>& Marks() { return ConnectionUI::Instance()->FlagList; }
};

// Follows one panel through both paths: the first request loads, clones and registers it, the
// second finds it in the registry.
TEST_F(CanvasControlTest, ARegisteredPanelIsAnsweredBeforeTheCallReturnsWithoutTheOverlay) {
  CanvasControl* canvas = MainCanvas();
  engine::testing::LogCapture log;
  ShopPanel* shown = nullptr;
  ShopPanel::ShowPanel([&](ShopPanel* panel) { shown = panel; });
  EXPECT_EQ(shown, nullptr) << "an unregistered panel loads first";
  EXPECT_TRUE(ConnectionUI::IsShow());
  EXPECT_THAT(Marks(), ::testing::ElementsAre("Canvas"));
  EXPECT_TRUE(log.Contains("Canvase show ConnectUI UI/Test/ShopPanel"));
  ASSERT_TRUE(Until([&] { return shown != nullptr; }));
  EXPECT_FALSE(ConnectionUI::IsShow()) << "the mark goes once the panel is there";
  EXPECT_EQ(shown->transform()->parent(), canvas->transform());
  EXPECT_TRUE(log.Contains("[CanvasControl] show UI/Test/ShopPanel"));
  EXPECT_TRUE(ShopPanel::IsShow());

  log.Clear();
  ShopPanel* again = nullptr;
  // This overload asks for the overlay by default, so its absence below shows that no load was
  // started, not that the overlay was declined.
  canvas->GetPanelAsync<ShopPanel>(std::string(ShopPanel::Name), [&](ShopPanel* panel) { again = panel; });
  EXPECT_EQ(again, shown) << "answered within the call";
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_FALSE(log.Contains("Canvase show ConnectUI"));
}

// Both requests are made before a frame runs, so neither finds the name registered and both load.
// The first to finish registers its clone; the second finds that entry, destroys its own clone and
// answers with the registered panel.
TEST_F(CanvasControlTest, ConcurrentRequestsForOneNameShareOneInstance) {
  CanvasControl* canvas = MainCanvas();
  std::vector<ShopPanel*> answers;
  for (int i = 0; i < 2; ++i)
    canvas->GetPanelAsync<ShopPanel>(std::string(ShopPanel::Name), [&](ShopPanel* p) { answers.push_back(p); });
  EXPECT_THAT(Marks(), ::testing::ElementsAre("Canvas", "Canvas")) << "one mark per request";
  ASSERT_TRUE(Until([&] { return answers.size() == 2; }));
  // Destruction takes effect with the frame, so the surplus clone has to be given one before the
  // panels are counted.
  Frames(1);
  EXPECT_EQ(answers[0], answers[1]);
  ASSERT_NE(answers[0], nullptr);
  // Passing true counts inactive objects as well, so a clone that was merely hidden would be
  // noticed.
  EXPECT_EQ(canvas->gameObject()->GetComponentsInChildren<ShopPanel>(true).size(), 1u)
      << "the second clone is destroyed";
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(CanvasControlTest, ShowingMovesAPanelOnTopAndHidingANeverOpenedOneLoadsItFirst) {
  CanvasControl* canvas = MainCanvas();
  // The null pointer argument only carries the type, which lets the lambda deduce T; it is never
  // read.
  auto show = [&]<typename T>(T*) {
    bool done = false;
    T::ShowPanel([&](T*) { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
  };
  show(static_cast<ShopPanel*>(nullptr));
  show(static_cast<BagPanel*>(nullptr));
  // Each new panel becomes the last child, so the order is that of loading.
  EXPECT_THAT(ChildNames(canvas), ::testing::ElementsAre("EventSystem", "ShopPanel", "BagPanel"));
  ShopPanel::HidePanel();
  EXPECT_FALSE(ShopPanel::IsShow());
  EXPECT_TRUE(canvas->ContainPanel(ShopPanel::Name)) << "a hidden panel stays registered";
  show(static_cast<ShopPanel*>(nullptr));
  // ShopPanel was registered already, so this show loads nothing: it activates the panel again and
  // moves it behind BagPanel in the child list, which draws it on top.
  EXPECT_THAT(ChildNames(canvas), ::testing::ElementsAre("EventSystem", "BagPanel", "ShopPanel"));
  EXPECT_EQ(canvas->gameObject()->GetComponentsInChildren<ShopPanel>(true).size(), 1u);
  EXPECT_TRUE(ShopPanel::IsShow());

  engine::testing::LogCapture log;
  EXPECT_FALSE(canvas->ContainPanel(NoticePopup::Name));
  EXPECT_FALSE(canvas->IsPanelShow(NoticePopup::Name));
  NoticePopup::HidePanel();
  EXPECT_TRUE(log.Contains("Canvase show ConnectUI UI/Test/NoticePopup")) << "the hide loads it, with the overlay";
  // The panel appears in the registry only when its load completes, so this wait also covers the
  // hide that follows from it.
  ASSERT_TRUE(Until([&] { return canvas->ContainPanel(NoticePopup::Name); }));
  EXPECT_FALSE(NoticePopup::IsShow());
  EXPECT_TRUE(log.Contains("[CanvasControl] hide UI/Test/NoticePopup"));
}

// Covers the rule that the scene is searched only when name and load path are equal, and only for
// a specific panel type.
TEST_F(CanvasControlTest, TwoNamesOnOnePathAreTwoPanelsAndThePlacedPanelIsFoundForItsOwnName) {
  CanvasControl* main = MainCanvas();
  CanvasControl* top = TopCanvas();
  // A panel placed deep inside the main canvas by the scene.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform()->SetParent(main->transform(), false);
  engine::GameObject* placedObject = engine::GameObject::Create("PlacedBag");
  placedObject->transform()->SetParent(holder->transform(), false);
  // The placed panel is inactive on purpose: the scene search has to include inactive objects to
  // find it.
  placedObject->SetActive(false);
  BagPanel* placed = placedObject->AddComponent<BagPanel>();

  const std::string name(BagPanel::Name);
  // The suffix makes the name differ from the path, so the placed panel is passed over and the
  // template is cloned once for each name.
  BagPanel* normal = Fetch<BagPanel>(main, name + "_Nor", name);
  BagPanel* online = Fetch<BagPanel>(main, name + "_Nor_Net", name);
  ASSERT_NE(normal, nullptr);
  EXPECT_NE(normal, online) << "each name its own instance";
  EXPECT_NE(normal, placed) << "no scene search when the name is not the path";

  BagPanel* found = nullptr;
  // The search runs in the main canvas even though the extra canvas asks; the panel is then
  // registered with the asking canvas and moved below it.
  top->GetPanelAsync<BagPanel>(name, [&](BagPanel* p) { found = p; });
  EXPECT_EQ(found, placed) << "found in the main canvas within the call";
  EXPECT_EQ(placed->transform()->parent(), top->transform()) << "and moved under the canvas that asked";
  EXPECT_TRUE(top->ContainPanel(name));

  engine::Component* general = nullptr;
  WriteContent("UI/Test/Holder.prefab", R"({ "name": "HolderCopy" })");
  // A search for the base type would match the first component it met in the main canvas, so this
  // request has to go through a load although name and path are equal.
  main->GetPanelAsync<engine::Component>("UI/Test/Holder", [&](engine::Component* c) { general = c; });
  EXPECT_EQ(general, nullptr) << "the general type is never looked for in the scene";
  ASSERT_TRUE(Until([&] { return general != nullptr; }));
  EXPECT_EQ(general->gameObject()->name(), "HolderCopy");
}

// Fills both canvases, clears them, and asks for a panel again in the same frame, while the old
// objects are still waiting to be destroyed.
TEST_F(CanvasControlTest, ASceneChangeLeavesEachCanvasItsEventSystemAndTheLoadingScreen) {
  CanvasControl* main = MainCanvas();
  CanvasControl* top = TopCanvas();
  Fetch<ShopPanel>(main, std::string(ShopPanel::Name), std::string(ShopPanel::Name));
  Fetch<NoticePopup>(top, std::string(NoticePopup::Name), std::string(NoticePopup::Name));
  MessageBoxControl::ShowMessage("Title", "Text");
  NewLoadingPanel::Show(NewLoadingPanel::LoadingType::None, false, nullptr);
  ASSERT_TRUE(main->HasAnyPanel() && top->HasAnyPanel());

  CanvasControl::OnChangeScene();
  // No frame has run yet: the registries are empty at once, before the objects are gone.
  EXPECT_FALSE(main->HasAnyPanel());
  EXPECT_FALSE(top->ContainPanel(NoticePopup::Name));
  // As the stage controller does, the cached templates go too.
  FileSystem::Instance().ClearCacheMap();
  bool answeredAtOnce = false;
  // The old ShopPanel may still hang below the main canvas here. The search has to skip it as
  // leaving, or the caller would receive a panel that vanishes with the frame.
  top->GetPanelAsync<ShopPanel>(std::string(ShopPanel::Name), [&](ShopPanel*) { answeredAtOnce = true; });
  EXPECT_FALSE(answeredAtOnce) << "the panel going away is not found in the scene";
  ASSERT_TRUE(Until([&] { return answeredAtOnce; }));
  // The frames spent waiting have carried out the destruction, so only what survives a scene
  // change is left.
  EXPECT_THAT(ChildNames(main), ::testing::ElementsAre("EventSystem"));
  EXPECT_THAT(ChildNames(top), ::testing::UnorderedElementsAre("NewLoadingPanel", "ShopPanel"))
      << "the loading screen, and the panel asked for after the change";
  EXPECT_TRUE(NewLoadingPanel::IsShow()) << "the loading screen stays on screen";

  // The ShopPanel on the extra canvas does not answer this: each canvas has its own registry, and
  // the scene search looks only below the main canvas.
  ShopPanel* fresh = Fetch<ShopPanel>(main, std::string(ShopPanel::Name), std::string(ShopPanel::Name));
  EXPECT_NE(fresh, nullptr) << "a panel is made afresh after the change";
}

TEST_F(CanvasControlTest, TheTopCanvasIsTheFirstExtraCanvasElseTheMainOne) {
  // Without an extra canvas the call falls back to Instance, which is null before a main canvas
  // exists.
  EXPECT_EQ(CanvasControl::TopCanva(), nullptr);
  CanvasControl* main = MainCanvas();
  EXPECT_EQ(CanvasControl::Instance(), main);
  EXPECT_EQ(CanvasControl::TopCanva(), main);
  CanvasControl* first = TopCanvas();
  CanvasControl* second = TopCanvas();
  EXPECT_EQ(CanvasControl::TopCanva(), first);
  EXPECT_EQ(CanvasControl::TopCanvas(), (std::vector<CanvasControl*>{first, second}));
  engine::Destroy(first->gameObject());
  Frames(1);
  // The destroyed canvas drops out of the list and the next in creation order moves up.
  EXPECT_EQ(CanvasControl::TopCanva(), second);
  CanvasControl* newer = MainCanvas();
  EXPECT_EQ(CanvasControl::Instance(), newer) << "the newest main canvas takes over";
  engine::Destroy(newer->gameObject());
  Frames(1);
  // The first main canvas is still alive but does not return: only one reference is kept, and the
  // newer canvas had overwritten it.
  EXPECT_EQ(CanvasControl::Instance(), nullptr);
}

TEST_F(CanvasControlTest, FailedRequestsAnswerNullAndTakeTheirMarkAway) {
  CanvasControl* canvas = MainCanvas();
  engine::testing::LogCapture log;
  EXPECT_EQ(Fetch<ShopPanel>(canvas, "UI/Test/Missing", "UI/Test/Missing"), nullptr);
  EXPECT_FALSE(ConnectionUI::IsShow());
  // Here the template is found but lacks the panel type. It is refused before cloning, so nothing
  // is left on the canvas or in the registry.
  EXPECT_EQ(Fetch<ShopPanel>(canvas, "UI/Test/Plain", "UI/Test/Plain"), nullptr);
  EXPECT_TRUE(log.Contains("Load Resource :UI/Test/Plain failed."));
  EXPECT_FALSE(canvas->ContainPanel("UI/Test/Plain"));

  // Another request's mark goes with a load that showed no overlay itself.
  ConnectionUI::Show(CanvasControl::kLoadingMark);
  EXPECT_NE(Fetch<BagPanel>(canvas, std::string(BagPanel::Name), std::string(BagPanel::Name), false), nullptr);
  EXPECT_TRUE(Marks().empty());

  // A registered entry of another type that carries none of the asked type.
  EXPECT_EQ(Fetch<ShopPanel>(canvas, std::string(BagPanel::Name), std::string(BagPanel::Name)), nullptr);

  // A registered panel destroyed by someone else is loaded anew.
  BagPanel* bag = Fetch<BagPanel>(canvas, std::string(BagPanel::Name), std::string(BagPanel::Name));
  engine::Destroy(bag->gameObject());
  Frames(1);
  // The map may still hold the dead entry; the lookup treats it as missing, and the next load
  // writes over it.
  EXPECT_FALSE(canvas->ContainPanel(BagPanel::Name));
  BagPanel* again = Fetch<BagPanel>(canvas, std::string(BagPanel::Name), std::string(BagPanel::Name));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsDestroying());
}

// Both ways of leaving end the canvas's coroutine before the template arrives. The pending request
// then answers from its destructor, by way of a posted call, instead of from the coroutine.
TEST_F(CanvasControlTest, ACanvasGoneDuringTheLoadStillAnswersOnce) {
  struct Case {
    const char* name;
    void (*leave)(CanvasControl*);
  };
  const Case cases[] = {
      {"destroyed", [](CanvasControl* c) { engine::Destroy(c->gameObject()); }},
      {"deactivated", [](CanvasControl* c) { c->gameObject()->SetActive(false); }},
  };
  TopCanvas();  // the overlay hangs here, out of harm's way
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasControl* asking = TopCanvas();
    engine::testing::LogCapture log;
    std::vector<ShopPanel*> answers;
    asking->GetPanelAsync<ShopPanel>(std::string(ShopPanel::Name), [&](ShopPanel* p) { answers.push_back(p); });
    ASSERT_TRUE(ConnectionUI::IsShow());
    // No frame has run since the request, so the load is still in flight when the canvas leaves.
    c.leave(asking);
    // The null answer is posted for a later frame; the further frames would also reveal a second
    // answer.
    Frames(5);
    // The braces make a list with one null element, so both no answer and two answers fail.
    EXPECT_EQ(answers, std::vector<ShopPanel*>{nullptr});
    EXPECT_TRUE(log.Contains("the canvas went away while the panel loaded"));
    EXPECT_FALSE(ConnectionUI::IsShow()) << "its mark does not hold the overlay";
  }
}

}  // namespace
