#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

// The active scene's render settings: its sky material, which a scene may
// leave empty, and the three colours of its gradient ambient light (sky
// above, equator at the horizon, ground below). A scene load leaves them as
// they were; tests reset them. Main thread only.
class RenderSettings {
 public:
  static constexpr Color kDefaultAmbientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  static constexpr Color kDefaultAmbientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  static constexpr Color kDefaultAmbientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};

  static const std::shared_ptr<Material>& skybox() { return State().skybox; }
  static void set_skybox(std::shared_ptr<Material> value) { State().skybox = std::move(value); }

  static Color ambientSkyColor() { return State().ambientSkyColor; }
  static void set_ambientSkyColor(Color value) { State().ambientSkyColor = value; }
  static Color ambientEquatorColor() { return State().ambientEquatorColor; }
  static void set_ambientEquatorColor(Color value) { State().ambientEquatorColor = value; }
  static Color ambientGroundColor() { return State().ambientGroundColor; }
  static void set_ambientGroundColor(Color value) { State().ambientGroundColor = value; }

  static void Reset() { State() = {}; }

 private:
  struct Values {
    std::shared_ptr<Material> skybox;
    Color ambientSkyColor = kDefaultAmbientSkyColor;
    Color ambientEquatorColor = kDefaultAmbientEquatorColor;
    Color ambientGroundColor = kDefaultAmbientGroundColor;
  };
  static Values& State() {
    static Values values;
    return values;
  }
};

}  // namespace engine
