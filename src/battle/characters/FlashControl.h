#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CharacterControl;

// The hit flash and colour looks of a body's renderers: the short bright
// flash of a hit, the frozen and the power-body looks, and the way back to the
// look each renderer had when first seen. The materials of the body's shaders
// brighten with "_Flash" (1 is the normal look) and tint with "_Color".
//
// Idle, it is disabled with "_Flash" at 1; a hit flash enables it until the
// fade is over; a colour look keeps it enabled, with the fade standing still,
// until ResetRenderer. The renderer map is built once per component; a model
// change replaces the component.
//
// Main thread only.
class FlashControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FlashControl";
  static constexpr std::string_view FlashProperty = "_Flash";
  static constexpr std::string_view ColorProperty = "_Color";

  // A mapped renderer with the look it had when first seen.
  struct SourceRenderer {
    SourceRenderer(engine::Ref<engine::Renderer> inRenderer, std::shared_ptr<engine::Material> inMaterial,
                   engine::Color inColor)
        : Renderer(std::move(inRenderer)), Material(std::move(inMaterial)), Color(inColor) {}
    engine::Ref<engine::Renderer> Renderer;
    // A copy of the renderer's own first material as it was saved.
    std::shared_ptr<engine::Material> Material;
    // That material's "_Color", black when it has none.
    engine::Color Color;
  };

  FlashControl() { set_enabled(false); }
  // A copy keeps the template's switches and builds its own map.
  FlashControl(const FlashControl& other)
      : Behaviour(other), IsTransparent(other.IsTransparent), CustomRenderMap(other.CustomRenderMap),
        MaxFlashValue(other.MaxFlashValue) {}

  // The red flash task is running.
  bool IsFlash = false;
  // Set on a template: hit flashes are ignored.
  bool IsTransparent = false;
  // Set on a template: when not empty, only these renderers take part.
  std::vector<engine::Ref<engine::Renderer>> CustomRenderMap;
  float FlashTime = 0;
  // The "_Flash" value last written.
  float FlashValue = 1;
  float MaxFlashValue = 300;
  // A colour look is on; the fade stands still.
  bool IsChangeColor = false;
  // Renderers dropped from the map after the next "_Flash" update.
  std::vector<engine::Ref<engine::Renderer>> m_TempDeleteList;

  // Replaces the combatant's flash control with a fresh one, so that the map
  // is built anew from the renderers it has now.
  static void ResetFlashControl(CharacterControl* inCharacterControl);
  // The instance form the combatant calls after putting its gear on.
  virtual void ResetFlashControl();

  // The renderers that take part, built at the first use.
  std::vector<SourceRenderer>& RendererMap();
  // Rebuilds the map from the renderers under the component now.
  void SaveNowSetting();
  void Flash();
  void PowerBody();
  void Freeze();
  void SetFlashValue();
  // Every mapped renderer gets its saved look back; any look stops.
  virtual void ResetRenderer();
  // A red flash for the build's flash time.
  engine::Task CoFlash();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<SourceRenderer> BuildMap(bool inUseCustom) const;
  void ColourLook(engine::Color inColor, float inFlashValue);

  std::vector<SourceRenderer> _RendererMap;
  bool m_MapBuilt = false;
};
BOOST_DESCRIBE_STRUCT(FlashControl, (engine::Behaviour), (IsTransparent, CustomRenderMap, MaxFlashValue))
