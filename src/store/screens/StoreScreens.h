#pragma once

// The store's widgets and screens for templates: their component types and
// the handlers their buttons name.
class StoreScreens {
 public:
  static void RegisterTypes();
};
