#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/IMissileControl.h"
#include "foundation/effects/InterfaceRef.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The missile and effect templates that battle code asks for by name in the
// current scene, so repeated requests skip the resource loader. A component
// on the scene's main canvas object, it lives and dies with the scene.
//
// Keys are the names exactly as the caller writes them; the folder is not
// part of a key, so one missile name under two folders answers the first one
// loaded. An entry whose template has been destroyed since (its bundle went)
// is loaded again. Each request calls back exactly once, possibly before it
// returns. Two requests for one uncached name both go to the loader: for
// missiles the first answer fills the map, for effects the last one does.
//
// Main thread only.
class PrefabCacheControl final : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PrefabCacheControl";

  PrefabCacheControl() = default;
  // A copy starts empty.
  PrefabCacheControl(const PrefabCacheControl& other) : Behaviour(other) {}

  // The component on the main canvas's object, added there on first use;
  // none while the scene has no main canvas.
  static PrefabCacheControl* Instance();

  // The missile component of each loaded missile template.
  std::map<std::string, InterfaceRef<IMissileControl>> MissilePrefabMap;
  // The effect component of each loaded effect template.
  std::map<std::string, engine::Ref<EffectControl>> EffectPrefabMap;

  // The missile component of the template inResourcesPath + "/" + inName
  // (callers pass "Missile"), or none: no name, no template, or a template
  // without one (which leaves no entry).
  void GetMissilePrefab(const std::string& inResourcesPath, const std::string& inName,
                        std::function<void(IMissileControl*)> inCallback);
  // The effect component of the template "Effect/" + inName, or none. The
  // folder argument is not used: effects always load from "Effect/".
  void GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                       std::function<void(EffectControl*)> inCallback);

  // Forgets the instance, for a test's fresh runtime.
  static void ResetForTests();

 protected:
  void OnDestroy() override;

 private:
  static inline engine::Ref<PrefabCacheControl> s_Instance;
};
BOOST_DESCRIBE_STRUCT(PrefabCacheControl, (engine::Behaviour), ())
