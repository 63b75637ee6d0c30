#pragma once

// The player-against-player modes' tables (the rank rewards and the King
// score bands) take over their entries of the table registry. Run once at
// install, before the first table load; running it again changes nothing.
struct OnlineTables {
  static void Register();
};
