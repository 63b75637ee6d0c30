#pragma once

// Plugs the localized text store, the word filters, the public constants, the
// stage catalogue, the loading screens and the feature switches into the
// seams of the areas that read them: the foundation's text source, the
// application object's text hooks, the table registry's language loader, the
// request layer's texts, the hero formulas' constants and the UI framework's
// hooks, and registers the scene components of these tables for templates.
//
// Called once at start, before the application object is first reached.
// Hooks that are already set (a test's, another area's) are kept.
class StaticDataServices {
 public:
  static void Install();
  // The text store's part alone: the text source, the registry's language
  // loader, the application object's text hooks and the UI framework's
  // current language.
  static void InstallText();
};
