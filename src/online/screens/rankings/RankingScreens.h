#pragma once

// The leaderboard windows' and rows' component types and their template
// handlers. Run once at install; running it again changes nothing.
struct RankingScreens {
  static void RegisterTypes();
};
