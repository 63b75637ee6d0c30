#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/Scene.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PhysicsWorld;

struct RuntimeConfig {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  RealTimeSource realTime = RealTimeSource::Steps;
};

// Owns every engine object and runs the frame. One runtime is current at a
// time (the one constructed last and not yet destroyed); the static engine
// APIs (GameObject::Create, Time, Input, SceneManager) act on it.
//
// Main thread only, except Post.
class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();
  static Runtime& Get();

  // One frame, in this order:
  //   1. clocks: wall clock sampled, frame and game times advanced
  //   2. input: this frame's key and touch transitions
  //   3. Start for behaviours that have not started
  //   4. fixed steps: FixedUpdate, the physics step (trigger and collision
  //      calls), then tasks waiting for a fixed update
  //   5. Update
  //   6. calls posted from other threads or earlier frames, then tasks
  //   7. animators: states, transitions, behaviours and clip events
  //   8. LateUpdate
  //   9. cameras render: targets cleared, after-render callbacks
  //  10. tasks waiting for the end of the frame
  //  11. destroyed objects freed
  //  12. the preference store written if it changed
  void Step(float dt);
  void RunFrames(int frames, float dt = 1.0f / 30.0f);
  // Steps until `done` holds (checked before each frame); false when it still
  // does not after maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, float dt = 1.0f / 30.0f);

  // Runs fn on the main thread in phase 6 of the next frame: a call posted on
  // the main thread while a frame runs (a posted call included) waits for the
  // frame after it. Any thread.
  void Post(std::function<void()> fn);

  // Marks the object (a game object with its children, or one component) for
  // destruction at the end of this frame.
  void Destroy(Object* object);
  // A live copy of a game object tree at the root of the active scene or under
  // `parent`; Awake and OnEnable run once the whole copy is built.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  // A copy that stays an asset (templates copy themselves this way).
  GameObject* CloneAsset(const GameObject& original);
  void DontDestroyOnLoad(GameObject* object);

  // Replaces the active scene: everything not kept across loads is destroyed at
  // once (OnDisable, OnDestroy), then an empty scene of that name is active.
  Scene& ReplaceActiveScene(const std::string& name);
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return persistentScene_; }
  Scene& assetScene() { return assetScene_; }

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool hasFocus);
  // OnApplicationQuit for every live behaviour; the caller then stops stepping.
  void SendApplicationQuit();

  TimeState& time() { return time_; }
  TaskScheduler& tasks() { return tasks_; }
  InputState& input() { return input_; }
  PhysicsWorld& physics() { return *physics_; }
  const RuntimeConfig& config() const { return config_; }

  std::size_t BehaviourCount() const { return behaviours_.size(); }
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  GameObject* NewObject(std::string name, bool isAsset);
  void Register(Behaviour* behaviour);
  // Awake/OnEnable or OnDisable as the behaviour's active state requires.
  void RefreshBehaviour(Behaviour* behaviour);
  void MakeLive(GameObject* root, Scene* scene);
  GameObject* CloneTree(const GameObject& original, CloneMap& map, std::vector<Component*>& copies);

  void BeginFrame(float dt);
  void RunStarts();
  void RunFixedSteps();
  void RunPosted();
  void FlushDestroys();
  void DestroyNow(std::vector<GameObject*> roots);
  void TearDown(GameObject* object);
  void TearDown(Behaviour* behaviour);
  void Unlink(GameObject* object);

  template <typename F>
  void Call(Behaviour* behaviour, const char* phase, F&& f);
  // Makes one frame call on every started, live, active and enabled
  // behaviour whose type does not leave it alone.
  template <typename F>
  void CallEach(std::uint8_t idleBit, const char* phase, F&& f);

  RuntimeConfig config_;
  TimeState time_;
  TaskScheduler tasks_;
  InputState input_;
  double steadyStart_ = 0;
  // Before the objects: their colliders leave it as they go.
  std::unique_ptr<PhysicsWorld> physics_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // In the order they came, each with the frame calls its type leaves alone
  // (Behaviour::idle_'s bits), copied here so that the frame loop passes
  // them by without reading the behaviour itself.
  struct Live {
    Behaviour* behaviour;
    std::uint8_t idle;
  };
  std::vector<Live> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Object*> pendingDestroy_;

  std::unique_ptr<Scene> activeScene_;
  Scene persistentScene_{"DontDestroyOnLoad"};
  Scene assetScene_{"Assets"};

  struct PostedCall {
    std::function<void()> fn;
    int frame;  // the main thread's frame count when posted; -1 from other threads
  };
  std::mutex postedMutex_;
  std::vector<PostedCall> posted_;
  std::thread::id mainThread_;
  bool shuttingDown_ = false;
  Runtime* previous_ = nullptr;
};

// The usual engine free functions over the current runtime.
inline void Destroy(Object* object) { Runtime::Get().Destroy(object); }
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
  return Runtime::Get().Instantiate(original, parent, worldPositionStays);
}
inline void DontDestroyOnLoad(GameObject* object) { Runtime::Get().DontDestroyOnLoad(object); }

}  // namespace engine
