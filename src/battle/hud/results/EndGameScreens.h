#pragma once

// The screens that close a stage: the star result screen, the victory
// reward screen and its experience rows, the defeat screen with the paid
// revive and the first-failure offer, the story end prompt and the
// continuous-fight countdown.
//
// RegisterTypes makes their component types and button handlers known to
// the template reader. Install plugs them into the level-end policies that
// open them and into the application object's battle back key.
//
// Main thread only.
class EndGameScreens {
 public:
  static void RegisterTypes();
  static void Install();
};
