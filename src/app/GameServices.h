#pragma once

// The game's install sequence: every seam a lower layer or the application
// object calls through is pointed at the code that answers it, the table
// registry gets each area's parsers, and the screen types become known to
// templates. main() runs it once, inside the runtime and before the first
// scene; the hooks left empty afterwards are those of subsystems the game
// does not have yet.
//
// Hooks someone set before (a test's) are kept. Main thread only.
struct GameServices {
  // Every step below, in this order.
  static void Install();

  // The device's answers the engine's platform stand-in gives (its system
  // language, its id).
  static void InstallDevice();
  // The table registry's parsers, the text store, the catalogue, the
  // feature switches and the item colours.
  static void InstallTables();
  // What the UI framework and its request-layer host ask of the application
  // object and the account copy, and the types of the item widgets and the
  // reward popup that screen templates carry.
  static void InstallUIServices();
  // The effect control's types, its switch and its sound player.
  static void InstallEffects();
  // The battle's component types, and what the effects, the user settings
  // and the battle tables ask of the battle scene root and its combatants.
  static void InstallBattle();
  // What the application object asks of the UI framework and its screens.
  static void InstallScreens();
  // The sound control's settings and the login music, and the sound and
  // trail component types that content names.
  static void InstallSound();
  // The stage controller on the application object, and every scene change
  // the login screens, the slot choice and the loading screen ask of it.
  static void InstallStage();
  // The account root and the patch controller.
  static void InstallAccount();
  // What the stage entry and the stage requests ask of the stores: the
  // energy product and its purchase, the pre-battle buff's cost.
  static void InstallStore();
  // What the stage entry and the defeat screen ask of the activities.
  static void InstallActivities();
  // The login's first-failure queries and flag, on the login's manager.
  static void InstallBusinessActivities();
  // The publisher SDK, analytics and advertising answers, the analytics'
  // stage entry, and the outside services' screen types and the SDK answers
  // the platform's messages may reach.
  static void InstallSdk();
  // What the stage entry, the stage results and the battle's helpers ask of
  // the friends: who is a friend, the day's helper use, a lent hero's owner.
  static void InstallSocial();
};
