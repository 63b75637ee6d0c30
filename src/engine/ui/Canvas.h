#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace engine {

// The root of a UI tree drawn over the screen. Root canvases draw in order of
// sortingOrder (then scene order), each its elements in hierarchy order: the
// last sibling is drawn on top and is the first a touch meets.
class Canvas : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  // Overlay draws over everything; camera space draws on a plane
  // planeDistance in front of worldCamera, so scene effects may sit in front
  // of the UI. Headless, both cover the screen alike.
  enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  int sortingOrder = 0;
  // The camera a battle scene draws its canvas with; none draws over the
  // screen.
  Ref<Camera> worldCamera;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;
  // Pixels per UI unit, as the screen's scaler sets it.
  float scaleFactor = 1;

  // The pixels the canvas covers: the device's screen (the UI keeps its
  // layout at any render resolution), for a root canvas as for the canvases
  // inside it.
  Rect pixelRect() const;

  // No canvas above this object.
  static bool IsRoot(const GameObject& go);
  // The active root canvases, the one drawn last at the end.
  static std::vector<Canvas*> RootsInDrawOrder();
};
BOOST_DESCRIBE_STRUCT(Canvas, (Behaviour), (sortingOrder, planeDistance, scaleFactor))

// Fades and locks a UI subtree: its alpha multiplies the subtree's, and
// clearing interactable or blocksRaycasts turns off the controls or the touch
// targets below it, up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CanvasGroup";

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The groups' verdicts for an object, from it upward.
  static bool AllowsInteraction(const GameObject& go);
  static bool AllowsRaycasts(const GameObject& go);
};
BOOST_DESCRIBE_STRUCT(CanvasGroup, (Behaviour), (alpha, interactable, blocksRaycasts, ignoreParentGroups))

}  // namespace engine
