// libFuzzer target for a template as a downloaded bundle carries it: JSON
// text read by the template reader with every component type the game
// registers (the engine's UI, the UI framework's and the start-up screens').
// Whatever the text, the reader gives a tree or an error naming the place,
// never both; a tree it gives can be copied and destroyed, and an error
// leaves no object behind.
//
// Runs from the repository root so references to other templates resolve
// against content/.

#include "engine/assets/AssetCache.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/runtime/Runtime.h"
#include "foundation/ui/UIFramework.h"
#include "startup/OpeningControl.h"
#include "startup/SplashSceneManager.h"
#include "startup/screens/LevelUpCheckUIControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/patch/GamePatchPanel.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<engine::Runtime> g_Runtime;

// Trees of the asset scene, the shared templates that fields name left out:
// those are read once and kept on purpose.
int AssetCount() {
  return engine::Runtime::Get().assetScene().rootCount() - static_cast<int>(engine::AssetCache::SharedTemplateCount());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Runtime = std::make_unique<engine::Runtime>();
  // The scene's objects clear the services' static handles as they go, so the
  // runtime has to go before those statics do at exit.
  std::atexit([] { g_Runtime.reset(); });
  engine::Resources::SetRoot("content");
  UIFramework::RegisterComponents();
  LoginScreens::RegisterTypes();
  LevelUpCheckUIControl::RegisterTypes();
  SplashSceneManager::RegisterTypes();
  OpeningControl::RegisterTypes();
  GamePatchPanel::RegisterTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec);
  if (ec || !parsed.is_object()) return 0;
  const int before = AssetCount();
  std::string error;
  engine::GameObject* go = engine::ReadTemplate(parsed.get_object(), "fuzz.prefab", error);
  if (go) {
    if (!error.empty()) std::abort();
    engine::GameObject* copy = g_Runtime->CloneAsset(*go);
    if (!copy || copy->transform()->childCount() != go->transform()->childCount()) std::abort();
    g_Runtime->Destroy(copy);
    g_Runtime->Destroy(go);
  } else if (error.empty()) {
    std::abort();
  }
  g_Runtime->Step(1.0f / 30.0f);
  if (AssetCount() != before) std::abort();
  return 0;
}
