/*
 * Tests scene loading end to end on a real runtime, with scene files written to the fixture's
 * temporary content folder. Marker components note Awake and OnDestroy in the fixture's journal,
 * so a test can tell which objects woke or went and how often. A typical test starts a load, steps
 * frames with Finish() until it is done, then checks the journal, the active scene and the objects
 * left. Frames are stepped by hand, so progress can be checked frame by frame.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The journal a test's Marker components write to; it outlives the runtime.
std::vector<std::string>* g_journal = nullptr;

// Journals its calls as "label:call" and counts its updates; onUpdate lets a test act once from
// inside a frame's updates.
class Marker : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Marker";
  std::string label;
  int updates = 0;
  std::function<void(Marker&)> onUpdate;

 protected:
  void Note(const char* call) {
    if (g_journal) g_journal->push_back(label + ":" + call);
  }
  void Awake() override { Note("Awake"); }
  void Update() override {
    ++updates;
    // Taken out before the call so it runs once, and held in a local so it stays valid even if it
    // destroys this marker.
    if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
  }
  void OnDestroy() override { Note("OnDestroy"); }
};
BOOST_DESCRIBE_STRUCT(Marker, (Behaviour), (label))

class EngineScenes : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ComponentRegistry::Register<Marker>();
    g_journal = &j;
  }
  void TearDown() override {
    // The base goes first: destroying the runtime can still journal OnDestroy calls, so the
    // pointer must stay set until then.
    EngineTest::TearDown();
    g_journal = nullptr;
  }
  Marker* NewMarker(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* m = go->AddComponent<Marker>();
    m->label = name;
    return m;
  }
  // Steps until the load is done; the progress seen after each frame.
  std::vector<float> Finish(const std::shared_ptr<SceneLoad>& load) {
    std::vector<float> progress{load->progress()};
    // Capped at 10 frames so that a load that never completes fails the test's checks instead of
    // hanging it.
    for (int i = 0; i < 10 && !load->isDone(); ++i) {
      rt().Step(0.125f);
      progress.push_back(load->progress());
    }
    return progress;
  }
  std::vector<std::string> j;
};

TEST_F(EngineScenes, SceneFromTheContentLoadsWithProgress) {
  WriteContent("UI/Title.prefab",
               R"({"name": "Title", "components": [{"type": "Marker", "fields": {"label": "title"}}]})");
  WriteContent("Scenes/login.scene", R"({"objects": [
    {"name": "LoginRoot", "components": [{"type": "Marker", "fields": {"label": "root"}}], "children": [{"name": "Panel"}]},
    {"template": "UI/Title", "position": [0, 1, 0]}
  ]})");
  std::vector<std::string> loaded;
  SceneManager::AddSceneLoaded([&](Scene& s) { loaded.push_back(s.name()); });
  const std::size_t objectsBefore = rt().ObjectCount();

  auto load = SceneManager::LoadSceneAsync("login");
  // 0.1 is already there when LoadSceneAsync() returns, 0.9 comes with the first frame, and 1 with
  // the second, where the scene changes.
  EXPECT_THAT(Finish(load), ElementsAre(0.1f, 0.9f, 1.0f));
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "login");
  EXPECT_THAT(loaded, ElementsAre("login"));
  EXPECT_THAT(j, ElementsAre("root:Awake", "title:Awake")) << "the scene's objects wake once, live";
  EXPECT_NE(GameObject::Find("LoginRoot/Panel"), nullptr);
  GameObject* title = GameObject::Find("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform()->position(), Vector3(0, 1, 0));
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);

  rt().Step(0.125f);
  EXPECT_EQ(title->GetComponent<Marker>()->updates, 1);
  // The three are LoginRoot, its child Panel and Title; a leftover original would raise the count.
  EXPECT_EQ(rt().ObjectCount(), objectsBefore + 3) << "the description's asset objects are gone";
}

TEST_F(EngineScenes, RegisteredCodeBuildsTheSceneAfterTheDescriptionsObjects) {
  WriteContent("Scenes/lobby.scene", R"({"objects": [{"name": "Canvas"}]})");
  std::vector<std::string> sawCanvas;
  SceneManager::Register("lobby", [&](Scene& s) {
    // Looks for Canvas from inside the builder, which shows whether the description's objects
    // exist by then.
    sawCanvas.push_back(s.name() + (GameObject::Find("Canvas") ? " with canvas" : " without canvas"));
    NewMarker("LobbyControl");
  });
  SceneManager::Register("arena", [&](Scene&) { NewMarker("ArenaControl"); });
  EXPECT_TRUE(SceneManager::Exists("lobby"));
  EXPECT_TRUE(SceneManager::Exists("arena"));
  EXPECT_FALSE(SceneManager::Exists("nowhere"));

  Finish(SceneManager::LoadSceneAsync("lobby"));
  EXPECT_THAT(sawCanvas, ElementsAre("lobby with canvas"));
  EXPECT_NE(GameObject::Find("LobbyControl"), nullptr);

  auto load = SceneManager::LoadSceneAsync("arena");
  EXPECT_THAT(Finish(load), ElementsAre(0.1f, 0.9f, 1.0f));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "arena");
  EXPECT_EQ(GameObject::Find("LobbyControl"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
  EXPECT_NE(GameObject::Find("ArenaControl"), nullptr);
}

TEST_F(EngineScenes, KeptObjectsSurviveALoadAndTheRestIsDestroyed) {
  SceneManager::Register("battle", [](Scene&) {});
  Marker* kept = NewMarker("GameControl");
  GameObject* keptChild = GameObject::Create("Audio");
  keptChild->transform()->SetParent(kept->transform());
  DontDestroyOnLoad(kept->gameObject());
  Ref<Marker> gone(NewMarker("LoginPanel"));
  GameObject* goneChild = GameObject::Create("Child");
  goneChild->transform()->SetParent(gone->transform());
  Ref<GameObject> goneChildRef(goneChild);
  testing::LogCapture log;
  // A child can't be kept on its own: the call logs a message and the child still goes with its
  // parent.
  DontDestroyOnLoad(goneChild);
  EXPECT_TRUE(log.Contains("root objects only"));
  rt().Step(0.125f);
  j.clear();

  Finish(SceneManager::LoadSceneAsync("battle"));
  // Child has no Marker, so its destruction shows in goneChildRef rather than here.
  EXPECT_THAT(j, ElementsAre("LoginPanel:OnDestroy"));
  EXPECT_FALSE(gone);
  EXPECT_FALSE(goneChildRef);
  EXPECT_EQ(GameObject::Find("GameControl/Audio"), keptChild);
  EXPECT_EQ(kept->gameObject()->scene(), &rt().persistentScene());
  const int updates = kept->updates;
  rt().Step(0.125f);
  EXPECT_EQ(kept->updates, updates + 1);
}

TEST_F(EngineScenes, ObjectsDestroyedInTheFrameOfTheSceneChangeGoOnce) {
  SceneManager::Register("battle", [](Scene&) {});
  Marker* panel = NewMarker("Panel");
  Marker* button = NewMarker("Button");
  GameObject* other = GameObject::Create("Other");
  Marker* part = other->AddComponent<Marker>();
  part->label = "Part";
  rt().Step(0.125f);
  auto load = SceneManager::LoadSceneAsync("battle");
  rt().Step(0.125f);
  // The load now waits at its second yield, so the next step's task phase changes the scene.
  ASSERT_EQ(load->progress(), 0.9f);
  j.clear();

  // Destroyed in the updates of the frame whose task phase changes the scene.
  panel->onUpdate = [](Marker& m) { Destroy(m.gameObject()); };
  // Destroys just the component; its object Other and the Button itself are left for the scene
  // change.
  button->onUpdate = [part](Marker&) { Destroy(part); };
  rt().Step(0.125f);
  ASSERT_TRUE(load->isDone());
  // A duplicate entry would fail the match, so this also rules out a second OnDestroy from the
  // scene change.
  EXPECT_THAT(j, ::testing::UnorderedElementsAre("Panel:OnDestroy", "Button:OnDestroy", "Part:OnDestroy"));
  rt().Step(0.125f);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(EngineScenes, FailedLoadLeavesTheActiveSceneAsItWas) {
  // Ok is built before Bad fails on its unknown component, so this case also checks that objects
  // already built are removed.
  WriteContent("Scenes/broken.scene",
               R"({"objects": [{"name": "Ok"}, {"name": "Bad", "components": [{"type": "Sprite"}]}]})");
  WriteContent("Scenes/typo.scene", R"({"object": []})");
  SceneManager::Register("home", [](Scene&) {});
  Finish(SceneManager::LoadSceneAsync("home"));
  NewMarker("HomePanel");
  rt().Step(0.125f);
  const std::size_t objectsBefore = rt().ObjectCount();
  j.clear();

  struct Case {
    const char* scene;
    const char* message;
  };
  const Case cases[] = {
      {"nowhere", "no scene named 'nowhere'"},
      {"broken", "unknown component type \"Sprite\""},
      {"typo", "unknown key \"object\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    testing::LogCapture log;
    auto load = SceneManager::LoadSceneAsync(c.scene);
    Finish(load);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed);
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "home");
    EXPECT_NE(GameObject::Find("HomePanel"), nullptr);
    // Gives objects built by the failed load a frame to go before the count.
    rt().Step(0.125f);
    EXPECT_EQ(rt().ObjectCount(), objectsBefore);
  }
  EXPECT_THAT(j, IsEmpty());
}

TEST_F(EngineScenes, SceneListReadsOneNamePerLine) {
  EXPECT_THAT(SceneManager::SceneList(), IsEmpty());
  // Mixes both line endings, spaces, a tab, an empty line, a comment and a last line without a
  // newline.
  WriteContent("Scenes/SceneList.txt", "# first is the start scene\r\n  splash \r\n\r\nlogin\n\tlobby\nbattle_01");
  EXPECT_THAT(SceneManager::SceneList(), ElementsAre("splash", "login", "lobby", "battle_01"));
}

TEST_F(EngineScenes, ATaskCanWaitForALoad) {
  SceneManager::Register("town", [](Scene&) {});
  std::vector<std::string> seen;
  // The vector comes in as a parameter because parameters are copied into the coroutine frame,
  // while captures would stay in the lambda object.
  auto wait = [](std::vector<std::string>* seen) -> Task {
    auto load = SceneManager::LoadSceneAsync("town");
    co_yield load;
    seen->push_back(SceneManager::GetActiveScene().name());
  };
  GameObject* control = GameObject::Create("Control");
  // Without this the scene change would destroy the component that hosts the waiting coroutine.
  DontDestroyOnLoad(control);
  control->AddComponent<Marker>()->StartCoroutine(wait(&seen));
  rt().RunFrames(3, 0.125f);
  EXPECT_THAT(seen, ElementsAre("town"));
}

}  // namespace
}  // namespace engine
