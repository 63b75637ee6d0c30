#pragma once

// The stepped and consecutive-day top-up windows, the top-up ranking with
// its leaderboard and the month-card windows, for templates: their
// component types and the handlers their buttons name.
class StepRankCardScreens {
 public:
  static void RegisterTypes();
};
