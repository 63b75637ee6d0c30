#pragma once

#include "engine/core/GameObject.h"

#include <string_view>

// Start-up of the UI framework and the helpers its built-in screens share.
//
// Install registers the framework's component types and template handlers
// (with the engine's UI, render and audio types and the localizing text and
// image components), gives texts set through EngineHelper the shared font,
// installs the request layer's dialog and overlay host (UIConnectionHost)
// and answers the main-camera hook of UIServices from the engine's camera.
// Every canvas runs it when it wakes; running it again changes nothing. The
// application object's hooks into the framework are the game's to install.
//
// Main thread only.
class UIFramework {
 public:
  static void Install();
  // The component types and handlers alone (tools and tests that read
  // templates without a canvas).
  static void RegisterComponents();

  // A live copy of a template of the resource folder built into the app,
  // never of a bundle: the message box, input box, loading screen and
  // toasts come from there. Null, logged, when it is missing.
  static engine::GameObject* InstantiateBuiltIn(std::string_view path);
  // Under the top canvas (else, with anyCanvas, under any UI canvas of the
  // scene), local layout kept, and on top of its siblings.
  static void PutOnTopCanvas(engine::GameObject* go, bool anyCanvas = true);
};
