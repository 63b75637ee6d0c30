#include "battle/ai/AddObjectAction.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/DeadDestoryControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/PathGuard.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The last object in tree order (the root first) with that name; only active
// ones when asked. Objects already being destroyed are gone for this purpose.
engine::GameObject* LastNamed(engine::GameObject* inRoot, const std::string& inName, bool inActiveOnly) {
  if (!inRoot) return nullptr;
  engine::GameObject* found = nullptr;
  if (inRoot->name() == inName && !inRoot->IsDestroying() && (!inActiveOnly || inRoot->activeInHierarchy()))
    found = inRoot;
  engine::Transform* transform = inRoot->transform();
  for (int i = 0; i < transform->childCount(); ++i)
    if (engine::GameObject* below = LastNamed(transform->GetChild(i)->gameObject(), inName, inActiveOnly))
      found = below;
  return found;
}

// Lives in a task of the runner's scheduler for as long as one run of the
// action is current: every state or action change drops the runner's tasks,
// and with them this guard, which marks the run as over. It is the task's
// parameter, so it is in the frame before the task takes its first step.
class RunGuard {
 public:
  explicit RunGuard(std::shared_ptr<bool> inCurrent) : m_Current(std::move(inCurrent)) {}
  RunGuard(RunGuard&&) = default;
  RunGuard& operator=(RunGuard&&) = delete;
  ~RunGuard() {
    if (m_Current) *m_Current = false;
  }

 private:
  std::shared_ptr<bool> m_Current;
};

CoroutineTask HoldRun([[maybe_unused]] RunGuard inGuard) {
  while (true) co_yield WaitForTime(3600);
}

}  // namespace

void AddObjectAction::RemoveObject(FSMAIControl& inAI) {
  CharacterControl* character = inAI.OperateCharacter.get();
  if (!character) return;
  if (engine::GameObject* old = LastNamed(character->gameObject(), ObjectName, true)) engine::Destroy(old);
}

void AddObjectAction::StartAction(FSMAIControl& inAI) {
  RemoveObject(inAI);
  if (IsRemove) {
    BattleStageControl* battle = BattleStageControl::Instance();
    if (battle && battle->StageMissionControl && IsQuestRemove) battle->StageMissionControl->NotFound = false;
    inAI.EndAction();
    return;
  }

  // An authored name becomes a resource path only as a plain relative name.
  std::string path = PrefabName;
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::optional<PathGuard::Relative> guarded = PathGuard::Normalize(path);
  if (!guarded || guarded->isDirectory) {
    // Like a missing template: the runner stays here until a transfer fires.
    engine::Log::Error(PrefabName + " 不存在");
    return;
  }

  auto current = std::make_shared<bool>(true);
  inAI.CoroutineManager->StartCoroutine(HoldRun(RunGuard(current)));

  // The callback may outlive the graph and the runner: it keeps copies of
  // the fields and weak references only.
  engine::Ref<FSMAIControl> runner(&inAI);
  engine::Ref<CharacterControl> character = inAI.OperateCharacter;
  FileSystem::Instance().LoadGameObjectAsync(
      guarded->path,
      [runner, character, current, prefabName = PrefabName, objectName = ObjectName,
       boneName = BoneName](engine::GameObject* inTemplate) {
        if (!inTemplate) {
          engine::Log::Error(prefabName + " 不存在");
          return;
        }
        CharacterControl* owner = character.get();
        if (!owner || owner->IsDestroying() || !owner->gameObject()) return;
        engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate);
        if (!copy) return;
        copy->AddComponent<DeadDestoryControl>()->CharacterControl = owner;
        copy->set_name(objectName);
        engine::GameObject* root = owner->gameObject();
        engine::GameObject* parent = boneName.empty() ? nullptr : LastNamed(root, boneName, false);
        copy->transform()->SetParent((parent ? parent : root)->transform(), false);
        if (*current && runner) runner->EndAction();
      },
      false);
}
