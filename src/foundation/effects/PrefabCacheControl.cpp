/*
 * Finds or creates the cache component on the main canvas's object and serves templates from its
 * two maps, loading on a miss. A hit is answered inside the call; a miss is answered from the
 * loader's callback, which updates the map before it calls back. Map entries do not keep templates
 * alive, so each one found is checked with Alive before it is handed out.
 */
#include "foundation/effects/PrefabCacheControl.h"

#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"

namespace {

// Counts a component as gone once destruction of it or its object has begun, when a plain null
// test could still pass.
bool Alive(const engine::Component* c) {
  return c && !c->IsDestroying() && c->gameObject() && !c->gameObject()->IsDestroying();
}

}  // namespace

PrefabCacheControl* PrefabCacheControl::Instance() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!Alive(canvas)) return nullptr;
  engine::GameObject* host = canvas->gameObject();
  // The host comparison makes a remembered instance on another canvas's object count as a miss, so
  // a new main canvas gets its own cache.
  if (s_Instance && s_Instance->gameObject() == host) return s_Instance.get();
  PrefabCacheControl* found = host->GetComponent<PrefabCacheControl>();
  if (!found) found = host->AddComponent<PrefabCacheControl>();
  s_Instance = found;
  return found;
}

void PrefabCacheControl::ResetForTests() { s_Instance.reset(); }

void PrefabCacheControl::OnDestroy() {
  // An instance that is not the remembered one leaves s_Instance alone, since that may already
  // point at another canvas's cache.
  if (s_Instance.get() != this) return;
  MissilePrefabMap.clear();
  EffectPrefabMap.clear();
  s_Instance.reset();
}

void PrefabCacheControl::GetMissilePrefab(const std::string& inResourcesPath, const std::string& inName,
                                          std::function<void(IMissileControl*)> inCallback) {
  if (inName.empty()) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  if (auto it = MissilePrefabMap.find(inName); it != MissilePrefabMap.end()) {
    if (Alive(it->second.component())) {
      if (inCallback) inCallback(it->second.get());
      return;
    }
    // Its template went with its bundle: load it again.
    MissilePrefabMap.erase(it);
  }
  // The load may finish after this component is gone: the callback then finds self null, skips the
  // map and still answers the caller.
  engine::Ref<PrefabCacheControl> self(this);
  FileSystem::Instance().LoadGameObjectAsync(
      inResourcesPath + "/" + inName,
      [self, name = inName, inCallback](engine::GameObject* prefab) {
        IMissileControl* missile = prefab ? prefab->GetComponent<IMissileControl>() : nullptr;
        if (missile && self) {
          auto& map = self->MissilePrefabMap;
          // An entry made meanwhile stays, unless its template is gone too.
          if (auto it = map.find(name); it == map.end() || !Alive(it->second.component())) map[name] = missile;
        }
        if (inCallback) inCallback(missile);
      },
      false);
}

void PrefabCacheControl::GetEffectPrefab(const std::string& /*inResourcesPath*/, const std::string& inName,
                                         std::function<void(EffectControl*)> inCallback) {
  if (inName.empty()) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  if (auto it = EffectPrefabMap.find(inName); it != EffectPrefabMap.end() && Alive(it->second.get())) {
    if (inCallback) inCallback(it->second.get());
    return;
  }
  engine::Ref<PrefabCacheControl> self(this);
  EffectControl::GetPrefab(inName, [self, name = inName, inCallback](EffectControl* prefab) {
    if (prefab && self) self->EffectPrefabMap[name] = prefab;
    if (inCallback) inCallback(prefab);
  });
}
