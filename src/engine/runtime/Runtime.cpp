/*
 * Drives frames and carries behaviours from registration to teardown. NewObject puts objects into
 * objects_, and MakeLive registers a tree's behaviours in behaviours_ and pendingStart_; RunStarts
 * works off the second list, after which CallEach reaches them through the first. Destroy only
 * marks and queues; FlushDestroys and DestroyNow later run the callbacks, take the pointers out of
 * the lists and free the memory, in that order. Behaviour callbacks made here go through Call, so
 * an exception is logged and the frame goes on.
 */
#include "engine/runtime/Runtime.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/WallClock.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace engine {

namespace {

// Head of a chain linked through previous_, newest runtime first.
Runtime* g_current = nullptr;

// The clock's epoch is arbitrary, so only differences between two readings mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Runtime::Runtime(RuntimeConfig config) : config_(config), physics_(std::make_unique<PhysicsWorld>()) {
  time_.fixedDeltaTime = config.fixedDeltaTime;
  time_.maximumDeltaTime = config.maximumDeltaTime;
  activeScene_ = std::make_unique<Scene>("");
  steadyStart_ = SteadySeconds();
  mainThread_ = std::this_thread::get_id();
  previous_ = g_current;
  g_current = this;
}

Runtime::~Runtime() {
  shuttingDown_ = true;
  std::vector<GameObject*> roots = activeScene_->GetRootGameObjects();
  for (GameObject* go : persistentScene_.GetRootGameObjects()) roots.push_back(go);
  DestroyNow(roots);
  tasks_.StopAll();
  // Asset objects were not among the roots above, so they are freed here without OnDisable or
  // OnDestroy.
  objects_.clear();
  // Runtimes may end in any order: unlink this one wherever it is in the chain.
  if (g_current == this) {
    g_current = previous_;
  } else {
    // With C current and the chain C, B, A, ending B makes C.previous_ point to A, so ending C
    // later does not restore a dead runtime.
    for (Runtime* r = g_current; r; r = r->previous_)
      if (r->previous_ == this) {
        r->previous_ = previous_;
        break;
      }
  }
}

Runtime* Runtime::Current() { return g_current; }

Runtime& Runtime::Get() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}

template <typename F>
void Runtime::Call(Behaviour* behaviour, const char* phase, F&& f) {
  try {
    f();
  } catch (...) {
    Log::Errorf("[Runtime] {} on '{}' threw in {}: {}", behaviour->TypeName(), behaviour->name(), phase,
                ExceptionText(std::current_exception()));
  }
}

// The count is taken once, so behaviours added during the pass are left out of it. Entries are
// read by index each time because an added behaviour may reallocate the vector.
template <typename F>
void Runtime::CallEach(std::uint8_t idleBit, const char* phase, F&& f) {
  // By index: a call may add behaviours, which wait for the next pass.
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if (behaviours_[i].idle & idleBit) continue;
    Behaviour* b = behaviours_[i].behaviour;
    if (!b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
    Call(b, phase, [&] { f(b); });
    // idle_ may gain the bit during the call; copying it into the list lets later passes skip this
    // behaviour.
    if (b->idle_ & idleBit) behaviours_[i].idle |= idleBit;
  }
}

// RunStarts has to come before the passes that use CallEach, which skips behaviours that are not
// started. FlushDestroys comes after them, so objects marked during the frame stay readable until
// then.
void Runtime::Step(float dt) {
  BeginFrame(dt);                        // 1
  input_.BeginFrame();                   // 2
  RunStarts();                           // 3
  RunFixedSteps();                       // 4
  CallEach(Behaviour::kIdleUpdate, "Update", [](Behaviour* b) { b->Update(); });  // 5
  RunPosted();                           // 6
  tasks_.Resume(TaskPhase::Frame);
  Animator::StepAll(*this);              // 7
  CallEach(Behaviour::kIdleLateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });  // 8
  Camera::RenderAll();                   // 9
  tasks_.Resume(TaskPhase::EndOfFrame);  // 10
  FlushDestroys();                       // 11
  PlayerPrefs::FlushIfDirty();           // 12
}

void Runtime::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(dt);
  }
  // The last frame may have fulfilled the condition, so it is tested once more. With maxFrames 0
  // nothing is stepped and this is the only test.
  return done();
}

void Runtime::BeginFrame(float dt) {
  WallClock::BeginFrame();
  // Written as a negation so that NaN, for which each comparison is false, becomes 0 just as a
  // negative value does.
  if (!(dt >= 0)) dt = 0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  if (config_.realTime == RealTimeSource::SteadyClock)
    time_.realtime = SteadySeconds() - steadyStart_;
  else
    time_.realtime += dt;
  // The cap applies before the scale: with the default maximum of 1/3, a dt of 0.5 at timeScale 2
  // gives about 0.667, while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Runtime::RunStarts() {
  // By index: a Start may add components, which start in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    // An inactive or disabled behaviour is passed over but stays in the list, so its Start comes
    // in the first frame that finds it active and enabled.
    if (b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not tried again.
    b->started_ = true;
    Call(b, "Start", [b] { b->Start(); });
  }
  std::erase_if(pendingStart_, [](Behaviour* b) { return b->started_ || b->IsDestroying(); });
}

void Runtime::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // A step of 0 would never advance fixedTime, and the loop below would not end.
  if (step <= 0) return;
  // Fixed steps catch up with game time; the frame time is already clamped, so
  // the count per frame is bounded.
  time_.inFixedStep = true;
  // The small tolerance keeps rounding from putting off a step that is due exactly now. At
  // timeScale 1, frames of 1/30 s with a 0.02 s step run 1, 2 and 2 steps in the first three
  // frames.
  while (time_.fixedTime + step <= time_.time + 1e-9) {
    time_.fixedTime += step;
    CallEach(Behaviour::kIdleFixedUpdate, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    physics_->Step();
    tasks_.Resume(TaskPhase::FixedUpdate);
  }
  time_.inFixedStep = false;
}

void Runtime::Post(std::function<void()> fn) {
  // frameCount is read only on the main thread, which also writes it; other threads store -1 and
  // so never touch it unlocked.
  const int frame = std::this_thread::get_id() == mainThread_ ? time_.frameCount : -1;
  std::lock_guard lock(postedMutex_);
  posted_.push_back({std::move(fn), frame});
}

void Runtime::RunPosted() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(postedMutex_);
    if (posted_.empty()) return;
    std::vector<PostedCall> waiting;
    for (PostedCall& call : posted_) {
      // A call posted on the main thread in frame 7 waits for frame 8. One from another thread
      // carries -1 and runs in frame 7 if it arrives before this phase.
      if (call.frame < time_.frameCount)
        calls.push_back(std::move(call.fn));
      else
        waiting.push_back(std::move(call));
    }
    posted_.swap(waiting);
  }
  // The lock is released by now, so a posted call can itself use Post without deadlocking.
  for (auto& call : calls) {
    try {
      call();
    } catch (...) {
      Log::Errorf("[Runtime] a posted call threw: {}", ExceptionText(std::current_exception()));
    }
  }
}

GameObject* Runtime::NewObject(std::string name, bool isAsset) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), isAsset));
  GameObject* raw = object.get();
  raw->scene_ = isAsset ? &assetScene_ : activeScene_.get();
  raw->scene_->roots_.push_back(raw->transform_);
  objects_.push_back(std::move(object));
  return raw;
}

void Runtime::Register(Behaviour* behaviour) {
  // Registering twice would put the behaviour in both lists twice and double its frame calls.
  if (behaviour->inRuntime_) return;
  behaviour->inRuntime_ = true;
  behaviours_.push_back({behaviour, behaviour->idle_});
  pendingStart_.push_back(behaviour);
}

// Brings the callbacks in line with the current flags and may be called repeatedly. Awake runs
// once, at the first time the object is active, even if the behaviour is disabled; enabledCalled_
// pairs each OnEnable with one OnDisable. The flags change before the callbacks, so a refresh from
// inside one does not repeat it.
void Runtime::RefreshBehaviour(Behaviour* b) {
  if (!b->inRuntime_ || b->tornDown_) return;
  GameObject* go = b->gameObject();
  if (go->activeInHierarchy() && !b->awoken_ && !b->IsDestroying()) {
    b->awoken_ = true;
    Call(b, "Awake", [b] { b->Awake(); });
  }
  // Awake may have changed either flag.
  const bool shouldRun = b->awoken_ && b->enabled_ && go->activeInHierarchy() && !b->IsDestroying();
  if (shouldRun && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    Call(b, "OnEnable", [b] { b->OnEnable(); });
  } else if (!shouldRun && b->enabledCalled_) {
    b->enabledCalled_ = false;
    Call(b, "OnDisable", [b] { b->OnDisable(); });
    b->StopAllCoroutines();
  }
}

GameObject* Runtime::CloneTree(const GameObject& original, CloneMap& map, std::vector<Component*>& copies) {
  // The copy starts as an asset whatever the original is; Instantiate makes it live once the tree
  // is complete.
  GameObject* copy = NewObject(original.name_, true);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  const Transform* from = original.transform_;
  copy->transform_->localPosition_ = from->localPosition_;
  copy->transform_->localRotation_ = from->localRotation_;
  copy->transform_->localScale_ = from->localScale_;
  map.Add(&original, copy);
  map.Add(from, copy->transform_);
  // Starts at 1 because the transform's values and map entry have been dealt with above.
  for (std::size_t i = 1; i < original.components_.size(); ++i) {
    const Component& c = *original.components_[i];
    Component* cc = copy->AddComponentCopy(c);
    if (!cc) {
      Log::Errorf("[Runtime] {} on '{}' cannot be copied; the copy goes without it", c.TypeName(), original.name_);
      continue;
    }
    map.Add(&c, cc);
    copies.push_back(cc);
  }
  for (Transform* child : from->children_) {
    GameObject* childCopy = CloneTree(*child->gameObject(), map, copies);
    // NewObject listed the child as a root of the asset scene; left there, it would be both a root
    // and a child.
    std::erase(assetScene_.roots_, childCopy->transform_);
    childCopy->transform_->parent_ = copy->transform_;
    copy->transform_->children_.push_back(childCopy->transform_);
  }
  return copy;
}

GameObject* Runtime::CloneAsset(const GameObject& original) {
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* copy = CloneTree(original, map, copies);
  // Remapping waits for the whole tree, since a component may refer to an object that is copied
  // after it.
  for (Component* c : copies) c->ops_->remap(*c, map);
  copy->RefreshActive();
  return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  if (parent && parent->gameObject()->isAsset()) {
    Log::Error("[Runtime] Instantiate under an asset object is not allowed");
    return nullptr;
  }
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* copy = CloneTree(original, map, copies);
  for (Component* c : copies) c->ops_->remap(*c, map);

  std::erase(assetScene_.roots_, copy->transform_);
  Scene* scene = parent ? parent->gameObject()->scene_ : activeScene_.get();
  if (parent) {
    copy->transform_->parent_ = parent;
    parent->children_.push_back(copy->transform_);
    if (worldPositionStays) {
      // The template's values are world values: keep them under the parent.
      Transform* t = copy->transform_;
      // Both values are read before either setter runs. Under an unrotated, unscaled parent at x =
      // 10, a template at x = 3 ends at world x = 3; without worldPositionStays it would be at 13.
      // The local scale is kept as it is.
      const Vector3 p = t->localPosition_;
      const Quaternion r = t->localRotation_;
      t->SetPosition(p);
      t->SetRotation(r);
    }
  } else {
    scene->roots_.push_back(copy->transform_);
  }
  MakeLive(copy, scene);
  return copy;
}

// Registers the whole subtree first and refreshes it afterwards: RefreshBehaviour ignores a
// behaviour that is not registered, and an Awake may look at any other part of the tree.
void Runtime::MakeLive(GameObject* root, Scene* scene) {
  std::vector<GameObject*> subtree;
  root->CollectSubtree(subtree, true);
  for (GameObject* go : subtree) {
    go->isAsset_ = false;
    go->scene_ = scene;
    for (auto& c : go->components_)
      if (auto* b = c->AsBehaviour()) Register(b);
  }
  root->RefreshActive();
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->isAsset_ || object->IsDestroying()) return;
  if (object->transform_->parent_) {
    Log::Warningf("[Runtime] DontDestroyOnLoad works on root objects only; '{}' is a child", object->name_);
    return;
  }
  if (object->scene_ == &persistentScene_) return;
  // Must precede SetSceneOfSubtree, as scene_ still names the list that holds the root.
  std::erase(object->scene_->roots_, object->transform_);
  persistentScene_.roots_.push_back(object->transform_);
  Transform::SetSceneOfSubtree(object->transform_, &persistentScene_);
}

// Marks at once and frees later. The whole subtree is marked, but only its top is queued, so
// destroying a child after its parent adds nothing. Destroying the child first queues both, and
// TearDown's own flag keeps the callbacks from running twice.
void Runtime::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> subtree;
    go->CollectSubtree(subtree, true);
    for (GameObject* g : subtree) {
      g->destroying_ = true;
      for (auto& c : g->components_) c->destroying_ = true;
    }
    pendingDestroy_.push_back(go);
    return;
  }
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("[Runtime] a Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  object->destroying_ = true;
  pendingDestroy_.push_back(object);
}

void Runtime::FlushDestroys() {
  // OnDestroy may destroy more; those go in the next round, and whatever is
  // still left after a few rounds waits for the next frame.
  for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
    std::vector<Object*> batch;
    // Swapped out so that destroys requested by callbacks go into a fresh list and do not disturb
    // this loop.
    batch.swap(pendingDestroy_);
    std::vector<GameObject*> objects;
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        objects.push_back(go);
        continue;
      }
      auto* c = static_cast<Component*>(o);
      GameObject* owner = c->owner_;
      if (owner && owner->destroying_) continue;  // goes with its object
      if (auto* b = c->AsBehaviour()) TearDown(b);
      c->tornDown_ = true;
      std::erase_if(behaviours_, [c](const Live& live) { return live.behaviour == c; });
      std::erase_if(pendingStart_, [c](Behaviour* b) { return b == c; });
      // Last, because the owner holds the component: the lists above must have dropped their
      // pointers before it goes.
      if (owner) std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
    }
    DestroyNow(objects);
  }
}

// Works in passes over all roots: mark, tear down, unlink, then free. Every callback therefore
// runs while all the doomed objects still exist, and code in one can see from the marks that the
// others are going.
void Runtime::DestroyNow(std::vector<GameObject*> roots) {
  if (roots.empty()) return;
  for (GameObject* go : roots) {
    std::vector<GameObject*> subtree;
    go->CollectSubtree(subtree, true);
    for (GameObject* g : subtree) {
      g->destroying_ = true;
      for (auto& c : g->components_) c->destroying_ = true;
    }
  }
  for (GameObject* go : roots) TearDown(go);
  for (GameObject* go : roots) Unlink(go);
  // A scene change frees objects that may also be waiting for the end-of-frame
  // sweep; the sweep must not meet them again.
  std::erase_if(pendingDestroy_, [](Object* o) { return o->tornDown_; });
  std::erase_if(behaviours_, [](const Live& live) { return live.behaviour->tornDown_; });
  std::erase_if(pendingStart_, [](Behaviour* b) { return b->tornDown_; });
  // Comes last because the sweeps above read tornDown_ through pointers to these objects and their
  // components.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->tornDown_; });
}

void Runtime::TearDown(GameObject* object) {
  if (object->tornDown_) return;
  // Set before any callback, so a nested teardown that reaches this object again returns at once.
  object->tornDown_ = true;
  // Children first; copies of the lists, since callbacks may change them.
  std::vector<Transform*> children = object->transform_->children_;
  for (Transform* child : children) TearDown(child->gameObject());
  std::vector<Component*> components;
  for (auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) {
    if (auto* b = c->AsBehaviour()) TearDown(b);
    c->tornDown_ = true;
  }
}

void Runtime::TearDown(Behaviour* b) {
  if (b->tornDown_) return;
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    Call(b, "OnDisable", [b] { b->OnDisable(); });
  }
  b->StopAllCoroutines();
  // A behaviour that never woke gets no OnDestroy, so the call is always matched by an earlier
  // Awake.
  if (b->awoken_ && b->inRuntime_) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
  b->StopAllCoroutines();  // OnDestroy may have started one
  b->tornDown_ = true;
}

void Runtime::Unlink(GameObject* object) {
  Transform* t = object->transform_;
  if (t->parent_) {
    // A parent that is torn down as well takes its child list with it, so only a surviving parent
    // needs the entry removed.
    if (!t->parent_->gameObject()->tornDown_) std::erase(t->parent_->children_, t);
  } else if (object->scene_) {
    std::erase(object->scene_->roots_, t);
  }
}

// The old scene stays active while DestroyNow runs, so objects created by callbacks land in its
// emptied root list. Whatever is in that list afterwards is new and moves on.
Scene& Runtime::ReplaceActiveScene(const std::string& name) {
  std::vector<GameObject*> roots = activeScene_->GetRootGameObjects();
  activeScene_->roots_.clear();  // the whole list goes; no need to unlink one by one
  DestroyNow(roots);
  auto next = std::make_unique<Scene>(name);
  // Objects made by OnDestroy callbacks of the old scene move to the new one.
  for (Transform* root : activeScene_->roots_) {
    Transform::SetSceneOfSubtree(root, next.get());
    next->roots_.push_back(root);
  }
  // Frees the old scene, so references obtained earlier from activeScene() end here; the
  // survivors' scene pointers had to be changed first.
  activeScene_ = std::move(next);
  return *activeScene_;
}

// Reaches behaviours that are awake, including disabled ones and those whose Start has not run.
// Ones added by a callback are not told, as the count is fixed beforehand.
void Runtime::SendApplicationPause(bool paused) {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (b->awoken_ && !b->tornDown_) Call(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  }
}

void Runtime::SendApplicationFocus(bool hasFocus) {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (b->awoken_ && !b->tornDown_) Call(b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
  }
}

// Only notifies: nothing is destroyed here, and OnDisable and OnDestroy follow when the runtime
// itself is destroyed.
void Runtime::SendApplicationQuit() {
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (b->awoken_ && !b->tornDown_) Call(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  }
}

}  // namespace engine
