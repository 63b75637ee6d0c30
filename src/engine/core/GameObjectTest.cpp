/*
 * Runs live objects through real frames of the engine test fixture and checks lifecycle calls,
 * destruction, lookup, parenting, transforms and instantiation. Recorder components append
 * "label:Call" entries to the fixture's journal j. Tests compare the journal whole and in order,
 * clearing it between phases so that an expectation covers just the calls since the last clear.
 * Frames advance when a test calls rt().Step(seconds), so calls tied to a frame show up after a
 * step, while SetActive reports at once. Where the first Awake matters, the recorder goes onto an
 * inactive object, because its journal pointer is set after AddComponent returns.
 */
#include "engine/core/GameObject.h"

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
// The journal outlives the runtime, which still tears objects down after the
// test body.
class EngineObjects : public testing::EngineTest {
 protected:
  std::vector<std::string> j;
};

// Records its lifecycle calls into a shared journal as "name:Call".
class Recorder : public Behaviour {
 public:
  // Null until AddRecorder sets it; calls that arrive before then leave no trace.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Makes Update throw, but after its entry is written, so the journal still shows the call.
  bool throwInUpdate = false;

  // With label "a", the call "Awake" is stored as "a:Awake".
  void Note(const char* call) {
    if (journal) journal->push_back(label + ":" + call);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// AddComponent comes first, so on an active object Awake and OnEnable can run before the journal
// is known and go unrecorded. The component keeps a raw pointer to the journal, which must
// therefore outlive it.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal, std::string label) {
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->label = std::move(label);
  return r;
}

TEST_F(EngineObjects, LifecycleRunsInEngineOrder) {
  // Set the journal before Awake can run: add to an inactive object first.
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  AddRecorder(go, j, "a");
  EXPECT_TRUE(j.empty()) << "no Awake while inactive";
  go->SetActive(true);
  EXPECT_THAT(j, ElementsAre("a:Awake", "a:OnEnable"));
  j.clear();

  // 0.02 s fixed step, 0.025 s frame: one fixed update in the first frame.
  rt().Step(0.025f);
  // Start runs once, ahead of the first fixed update, not merely ahead of the first Update.
  EXPECT_THAT(j, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
  j.clear();

  rt().SendApplicationPause(true);
  rt().SendApplicationQuit();
  // Switching off and on again repeats OnDisable and OnEnable but neither Awake nor Start.
  go->SetActive(false);
  go->SetActive(true);
  Destroy(go);
  // Destroy has already been called here, yet the journal holds nothing from it: the teardown
  // calls wait for the next step.
  EXPECT_THAT(j, ElementsAre("a:Pause", "a:Quit", "a:OnDisable", "a:OnEnable"));
  j.clear();
  // Even with 0.005 s left over from the first frame this makes 0.015 s, short of the 0.02 s fixed
  // step, so no fixed update is due.
  rt().Step(0.01f);
  EXPECT_THAT(j, ElementsAre("a:OnDisable", "a:OnDestroy")) << "no update once destroyed";
}

TEST_F(EngineObjects, DisabledBehaviourIsAwokenButNotUpdated) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  Recorder* r = AddRecorder(go, j, "a");
  // Disabled before the object becomes active, so the first activation meets a behaviour that is
  // already off.
  r->set_enabled(false);
  go->SetActive(true);
  // Both steps of this test add up to 0.002 s, which keeps FixedUpdate out of the expected lists.
  rt().Step(0.001f);
  // Awake depends on the object being active; OnEnable, Start and the updates also need the
  // behaviour enabled.
  EXPECT_THAT(j, ElementsAre("a:Awake"));
  j.clear();
  // Start was held back during the first frame and comes now, with no second Awake.
  r->set_enabled(true);
  rt().Step(0.001f);
  EXPECT_THAT(j, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(EngineObjects, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  // Switching off the parent makes the child inactive in the hierarchy too, so both recorders get
  // their journals before they wake.
  parent->SetActive(false);
  AddRecorder(parent, j, "parent");
  AddRecorder(child, j, "child");
  parent->SetActive(true);
  // Gets Awake, Start and a full frame out of the way, so that after the clear the journal shows
  // teardown alone.
  rt().Step(0.01f);
  // A Ref tests false once its target is gone, so it can be checked after the free where the raw
  // pointers parent and child must not be used.
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
  j.clear();

  Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(parentRef->IsDestroying());
  rt().Step(0.01f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
  // The child gets both of its calls before the parent gets either, so a parent's OnDestroy cannot
  // count on its children. No Update appears, although a step ran after Destroy.
  EXPECT_THAT(j, ElementsAre("child:OnDisable", "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"));
  EXPECT_EQ(rt().BehaviourCount(), 0u);
  EXPECT_EQ(GameObject::Find("Parent"), nullptr);
}

TEST_F(EngineObjects, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("A");
  // Added without a journal, since this test looks at the references and not at the calls.
  Recorder* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Destroy(r);
  rt().Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(EngineObjects, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
  testing::LogCapture log;
  GameObject* a = GameObject::Create("Thrower");
  // The flag is set before the first step, so Update throws in both frames.
  AddRecorder(a, j, "a")->throwInUpdate = true;
  AddRecorder(GameObject::Create("B"), j, "b");
  rt().Step(0.01f);
  rt().Step(0.01f);
  // Two frames give two errors: a throwing behaviour stays enabled and is called again. The text
  // names the object, the method and what().
  EXPECT_EQ(log.Count(LogLevel::Error, "on 'Thrower' threw in Update: boom"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "b:LateUpdate"), 2);
  // An exception ends that one Update call; the thrower's own LateUpdate still runs in the same
  // frame.
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:LateUpdate"), 2);
}

TEST_F(EngineObjects, FindsByNamePathAndTypeRespectingInactive) {
  GameObject* ui = GameObject::Create("UI");
  GameObject* panel = GameObject::Create("Panel");
  GameObject* button = GameObject::Create("Button");
  panel->transform()->SetParent(ui->transform());
  button->transform()->SetParent(panel->transform());
  button->AddComponent<Recorder>();

  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("/UI/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Panel/Button"), button) << "a path may start below a root";
  EXPECT_EQ(GameObject::Find("/Panel/Button"), nullptr) << "a leading slash starts at a root";
  EXPECT_EQ(GameObject::Find("UI/Button"), nullptr) << "every name of the path is a parent in turn";
  // A transform path starts among the children of ui, so it leaves out the name "UI" itself.
  EXPECT_EQ(ui->transform()->Find("Panel/Button"), button->transform());
  EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), button->GetComponent<Recorder>());
  // The upward search starts at the object itself, so the button's own Transform is found before
  // the panel's.
  EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());

  // Deactivates the middle of the chain: the button keeps activeSelf but loses activeInHierarchy,
  // which is what the object searches go by.
  panel->SetActive(false);
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(GameObject::Find("UI/Panel/Button"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
  // The search gives up at the inactive panel and does not reach the button below it.
  EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(ui->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(ui->transform()->Find("Panel/Button"), button->transform()) << "transform paths see inactive objects";
}

// Screens sit under a canvas and their controls repeat names: a path finds
// the one whose parents match, past a same-named sibling that does not lead
// there or is inactive.
TEST_F(EngineObjects, APathFindsTheActiveObjectWhoseParentsMatch) {
  GameObject* canvas = GameObject::Create("Canvas");
  // Siblings are added in call order, so the decoys made first stand ahead of the object that
  // should be found.
  const auto child = [](GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    return go;
  };
  // A complete HUD/Anchor/Skill1 chain that matches by name but is switched off below.
  GameObject* hiddenHud = child(canvas, "HUD");
  GameObject* hiddenAnchor = child(hiddenHud, "Anchor");
  child(hiddenAnchor, "Skill1");
  GameObject* hud = child(canvas, "HUD");
  // An active Anchor without a Skill1: a search that settled for the first Anchor would fail here
  // and has to go on to the next one.
  GameObject* emptyAnchor = child(hud, "Anchor");
  child(emptyAnchor, "Joystick");
  GameObject* anchor = child(hud, "Anchor");
  GameObject* skill = child(anchor, "Skill1");
  hiddenHud->SetActive(false);

  EXPECT_EQ(GameObject::Find("Anchor/Skill1"), skill);
  EXPECT_EQ(GameObject::Find("HUD/Anchor/Skill1"), skill);
  EXPECT_EQ(GameObject::Find("/Canvas/HUD/Anchor/Skill1"), skill);
  // HUD lies under Canvas and is no root, so the leading slash rules it out.
  EXPECT_EQ(GameObject::Find("/HUD/Anchor/Skill1"), nullptr);
  // Skips the HUD level; a path may not jump over a parent.
  EXPECT_EQ(GameObject::Find("Canvas/Anchor/Skill1"), nullptr);
  EXPECT_EQ(GameObject::Find("/Canvas"), canvas);
  // After the trailing slash there is no name left to match, so the result is null and not Anchor
  // itself.
  EXPECT_EQ(GameObject::Find("Anchor/"), nullptr);
  // The Skill1 under the hidden HUD still exists, but being inactive it cannot stand in.
  anchor->SetActive(false);
  EXPECT_EQ(GameObject::Find("Anchor/Skill1"), nullptr) << "the only active match is gone";
}

TEST_F(EngineObjects, FindsTheFirstActiveObjectOfATag) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->set_tag("Target");
  second->set_tag("Target");
  // Both are roots, so the one created first comes first.
  EXPECT_EQ(GameObject::FindWithTag("Target"), first);
  first->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Target"), second);
  second->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Other"), nullptr);
}

TEST_F(EngineObjects, ReparentingKeepsWorldOrLocalLayoutAsAsked) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  parent->transform()->SetLocalEulerAngles({0, 90, 0});

  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({10, 0, 4});
  // Keeping the world layout means new local values: the offset (0, 0, 4) seen from a parent
  // turned 90 degrees and scaled 2 becomes local (-2, 0, 0) with local scale 0.5.
  a->transform()->SetParent(parent->transform(), true);
  const Vector3 p = a->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 4, 1e-4);
  EXPECT_NEAR(a->transform()->lossyScale().x, 1, 1e-5);

  GameObject* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({0, 0, 1});
  b->transform()->SetParent(parent->transform(), false);
  // Compared exactly, because with false the local values are kept as they are and not recomputed.
  EXPECT_EQ(b->transform()->localPosition(), Vector3(0, 0, 1));
  // One unit forward under a parent turned 90 degrees about Y and scaled 2.
  EXPECT_NEAR(b->transform()->position().x, 12, 1e-4);
  EXPECT_NEAR(b->transform()->position().z, 0, 1e-4);

  testing::LogCapture log;
  // b already sits under parent, so this would close a loop. The call is refused with a log line
  // and parent stays a root.
  parent->transform()->SetParent(b->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr) << "no cycles";
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(EngineObjects, TransformMatricesAgreeWithPointTransforms) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, -2, 3});
  parent->transform()->SetLocalEulerAngles({15, 90, -30});
  // An uneven parent scale over a turned child gives a sheared world matrix, which a single
  // position, rotation and scale could not reproduce.
  parent->transform()->SetLocalScale({2, 1, 0.5f});
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 2, 3});
  child->transform()->SetLocalEulerAngles({0, -45, 10});
  child->transform()->SetLocalScale({3, 3, 3});

  const Transform* t = child->transform();
  const Matrix4x4 toWorld = t->localToWorldMatrix();
  const Matrix4x4 toLocal = t->worldToLocalMatrix();
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -1, 2}, Vector3{-4, 0.5f, 7}}) {
    const Vector3 expected = t->TransformPoint(p);
    const Vector3 world = toWorld.MultiplyPoint3x4(p);
    EXPECT_NEAR(world.x, expected.x, 1e-3);
    EXPECT_NEAR(world.y, expected.y, 1e-3);
    EXPECT_NEAR(world.z, expected.z, 1e-3);
    // Feeds the matrix result back, so the round trip checks the inverse against the forward
    // matrix.
    const Vector3 back = toLocal.MultiplyPoint3x4(world);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    EXPECT_NEAR(back.z, p.z, 1e-3);
  }
  const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::zero());
  EXPECT_NEAR(Vector3::Distance(origin, t->position()), 0, 1e-4);
}

TEST_F(EngineObjects, SiblingOrderFollowsMoves) {
  GameObject* root = GameObject::Create("Root");
  std::vector<GameObject*> kids;
  for (const char* n : {"A", "B", "C"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform()->SetParent(root->transform());
  }
  auto order = [&] {
    std::string s;
    for (int i = 0; i < root->transform()->childCount(); ++i) s += root->transform()->GetChild(i)->name();
    return s;
  };
  kids[0]->transform()->SetAsLastSibling();
  EXPECT_EQ(order(), "BCA");
  // The index is the place in the finished list: A leaves the end of "BCA" and lands between B and
  // C.
  kids[0]->transform()->SetSiblingIndex(1);
  EXPECT_EQ(order(), "BAC");
  EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 2);
  kids[2]->transform()->SetAsFirstSibling();
  EXPECT_EQ(order(), "CBA");
}

// Covers the kinds of field a copy must handle: a plain value, a container, a reference to an
// object and one to a component.
struct Holder : Behaviour {
  int Count = 1;
  std::vector<std::string> Names;
  Ref<GameObject> Target;
  Ref<Holder> Peer;
};
// Lists the base and the fields for Boost.Describe. A field left out of this list is invisible to
// code that walks the description.
BOOST_DESCRIBE_STRUCT(Holder, (Behaviour), (Count, Names, Target, Peer))

TEST_F(EngineObjects, InstantiateCopiesFieldsIndependentlyAndRemapsInnerReferences) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* original = GameObject::Create("Original");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(original->transform());
  auto* h = original->AddComponent<Holder>();
  h->Count = 5;
  h->Names = {"x"};
  // The references point down the tree, back up it (Peer) and out of it (outside), so that each
  // case is checked on the copy.
  h->Target = child;
  auto* childHolder = child->AddComponent<Holder>();
  childHolder->Peer = h;
  childHolder->Target = outside;
  AddRecorder(child, j, "child");
  // The original is active already; clearing leaves the journal to the copy's calls.
  j.clear();

  GameObject* copy = Instantiate(*original);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->Count, 5);
  // Changes the copy, then reads the original: 5 and one name there show that nothing is shared.
  hc->Count = 9;
  hc->Names.push_back("y");
  EXPECT_EQ(h->Count, 5);
  EXPECT_EQ(h->Names.size(), 1u);

  GameObject* copiedChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(hc->Target.get(), copiedChild) << "reference inside the tree follows the copy";
  EXPECT_EQ(copiedChild->GetComponent<Holder>()->Peer.get(), hc);
  EXPECT_EQ(copiedChild->GetComponent<Holder>()->Target.get(), outside) << "reference outside stays";
  // The copied recorder carries the same label and journal pointer, so it writes to j as "child".
  // Its Awake being recorded shows the fields were filled in before it woke.
  EXPECT_THAT(j, ElementsAre("child:Awake", "child:OnEnable")) << "only the copy wakes, once built";
}

}  // namespace
}  // namespace engine
